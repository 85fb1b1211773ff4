/*
 * Reads and writes the reminder preferences through the shared settings store, opening it first on
 * every call. The boolean getters and setters hand their key to boolOr or writeBool, and the
 * minutes pair does the same steps inline. Each path awaits openedStore, which throws
 * SettingsError when the store cannot be opened, so that error reaches the caller's co_await
 * rather than turning into a default.
 */
#include "settings/NotificationSettingsManager.h"

#include "settings/SettingsError.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

namespace {
// SettingsStore::open returns at once once the store is open, so awaiting this on every call costs
// only a flag check after the first.
QCoro::Task<SettingsStore*> openedStore()
{
    auto& store = SettingsStore::instance();
    const bool opened = co_await store.open();
    if (!opened)
        throw SettingsError("The settings could not be opened");
    co_return &store;
}
}  // namespace

NotificationSettingsManager& NotificationSettingsManager::instance()
{
    static NotificationSettingsManager manager;
    return manager;
}

QCoro::Task<bool> NotificationSettingsManager::boolOr(QString key, bool absent)
{
    auto* store = co_await openedStore();
    // A key that is absent, or stored with another type, yields the given default; a fresh store
    // answers isSoundEnabled with true and isNotificationEnabled with false.
    co_return store->getBool(key).value_or(absent);
}

QCoro::Task<bool> NotificationSettingsManager::writeBool(QString key, bool value)
{
    auto* store = co_await openedStore();
    co_return co_await store->setBool(key, value);
}

QCoro::Task<bool> NotificationSettingsManager::isNotificationEnabled()
{
    return boolOr(SettingsKeys::notifEnabled, false);
}

QCoro::Task<bool> NotificationSettingsManager::isSoundEnabled()
{
    return boolOr(SettingsKeys::notifSoundEnabled, true);
}

QCoro::Task<bool> NotificationSettingsManager::isVibrationEnabled()
{
    return boolOr(SettingsKeys::notifVibrationEnabled, true);
}

QCoro::Task<int> NotificationSettingsManager::getMinutesBefore()
{
    auto* store = co_await openedStore();
    // An absent key, or one not stored as an integer, gives 5 minutes.
    co_return int(store->getInt(SettingsKeys::notifMinutesBefore).value_or(5));
}

QCoro::Task<bool> NotificationSettingsManager::setNotificationEnabled(bool enabled)
{
    return writeBool(SettingsKeys::notifEnabled, enabled);
}

QCoro::Task<bool> NotificationSettingsManager::setSoundEnabled(bool enabled)
{
    return writeBool(SettingsKeys::notifSoundEnabled, enabled);
}

QCoro::Task<bool> NotificationSettingsManager::setVibrationEnabled(bool enabled)
{
    return writeBool(SettingsKeys::notifVibrationEnabled, enabled);
}

QCoro::Task<bool> NotificationSettingsManager::setMinutesBefore(int minutes)
{
    auto* store = co_await openedStore();
    co_return co_await store->setInt(SettingsKeys::notifMinutesBefore, minutes);
}
