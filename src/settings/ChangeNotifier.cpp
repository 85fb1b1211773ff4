/*
 * Each accessor owns one function-local static notifier, built on its first call and shared by
 * every later caller for the rest of the process.
 */
#include "settings/ChangeNotifier.h"

ChangeNotifier& SatelliteSettingsNotifier()
{
    static ChangeNotifier notifier;
    return notifier;
}

ChangeNotifier& GridHuntersNotifier()
{
    static ChangeNotifier notifier;
    return notifier;
}

ChangeNotifier& LocationSettingsNotifier()
{
    static ChangeNotifier notifier;
    return notifier;
}

ChangeNotifier& ThemeNotifier()
{
    static ChangeNotifier notifier;
    return notifier;
}
