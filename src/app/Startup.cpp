#include "app/Startup.h"

#include "core/GlobalData.h"
#include "notifications/NotificationService.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

QCoro::Task<> _initializeServices()
{
    try {
        auto& store = SettingsStore::instance();
        const bool opened = co_await store.open();
        if (!opened)
            co_return;
        isDarkMode = store.getBool(SettingsKeys::darkModeEnabled).value_or(false);
        co_await NotificationService::instance().initialize();
    } catch (...) {
        // Start-up goes on in light mode.
    }
}
