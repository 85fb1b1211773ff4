/*
 * Opens the settings store, then copies the dark-mode setting into the global flag and starts the
 * notification service. A store that does not open skips both steps, and any exception is logged
 * and swallowed.
 */
#include "app/Startup.h"

#include "core/GlobalData.h"
#include "core/Log.h"
#include "notifications/NotificationService.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

QCoro::Task<> _initializeServices()
{
    try {
        const bool opened = co_await SettingsStore::instance().open();
        if (!opened)
            co_return;
        isDarkMode = Settings::darkModeEnabled.value();
        co_await NotificationService::instance().initialize();
    } catch (...) {
        qCWarning(lcApp) << "Start-up goes on in light mode without armed reminders:" << currentExceptionText();
    }
}
