#pragma once

#include <QObject>

// A change notifier carries no data: it tells every listener, synchronously
// and in the order they connected, that settings were saved or reset.
class ChangeNotifier : public QObject
{
    Q_OBJECT
public:
    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

// The four process-wide notifiers, fired in this order after a save or reset.
ChangeNotifier& SatelliteSettingsNotifier();
ChangeNotifier& GridHuntersNotifier();
ChangeNotifier& LocationSettingsNotifier();
ChangeNotifier& ThemeNotifier();
