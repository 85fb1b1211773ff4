#pragma once

#include "settings/SettingsForm.h"

#include <QCoroTask>

// The two whole-settings sequences of the settings page. Each write is
// awaited before the next; a failed write stops the sequence there and no
// notifier fires. On success isDarkMode follows the stored value and the four
// notifiers fire in their fixed order.
class SettingsWriter
{
public:
    static QCoro::Task<bool> save(SettingsForm form);
    // Empties the store (first-launch flag, request counter, reminders and
    // all) and writes the values of a fresh installation.
    static QCoro::Task<bool> reset();

private:
    static void notifyAll();
};
