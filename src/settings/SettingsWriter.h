#pragma once

#include "settings/SettingsForm.h"

#include <QCoroTask>

// The two whole-settings writes of the settings page. Each is one atomic
// replacement of the settings file: every value is stored or none is, and on
// failure no notifier fires. On success isDarkMode follows the stored value
// and the four notifiers fire in their fixed order.
class SettingsWriter
{
public:
    enum class Outcome {
        Saved,
        // The keychain refused the new API key; everything else is stored.
        SavedWithoutKey,
        NotSaved,
    };

    static QCoro::Task<Outcome> save(SettingsForm form);
    // Empties the store (first-launch flag, request counter, reminders and
    // all) and writes the values of a fresh installation.
    static QCoro::Task<bool> reset();

private:
    static void announce(bool darkMode);
};
