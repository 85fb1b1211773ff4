/*
 * Keeps the stored reminder list as pairs of stored text and parsed record, so reading, editing
 * and writing leave unreadable entries unchanged and in place. Edits only touch entries whose
 * record parsed. markDelivered regenerates the text of each entry it changes, and write saves
 * every text in list order.
 */
#include "notifications/ReminderStore.h"

#include "settings/Settings.h"

QCoro::Task<std::optional<ReminderStore>> ReminderStore::read()
{
    const Setting<QStringList>& setting = Settings::scheduledNotifications;
    const auto texts = setting.stored();
    // The preference is missing only when nothing was stored and the key is absent. A present key
    // that stored() cannot give back is the one case that yields no store.
    if (!texts && SettingsStore::instance().contains(setting.key()))
        co_return std::nullopt;
    ReminderStore list;
    for (const QString& text : texts.value_or(QStringList{}))
        list._entries.append({text, ScheduledNotification::fromJsonText(text)});
    co_return list;
}

QList<ScheduledNotification> ReminderStore::records() const
{
    QList<ScheduledNotification> result;
    for (const Entry& entry : _entries) {
        if (entry.record)
            result.append(*entry.record);
    }
    return result;
}

qsizetype ReminderStore::removeIf(const std::function<bool(const ScheduledNotification&)>& match)
{
    return _entries.removeIf([&match](const Entry& e) { return e.record && match(*e.record); });
}

void ReminderStore::append(const ScheduledNotification& record)
{
    // The stored text of a new entry is generated from the record, so it always has the form
    // toJson writes.
    _entries.append({record.toJson(), record});
}

qsizetype ReminderStore::markDelivered(const QString& id)
{
    qsizetype marked = 0;
    for (Entry& entry : _entries) {
        if (entry.record && entry.record->id == id && !entry.record->delivered) {
            entry.record->delivered = true;
            // Only the changed entry's text is regenerated; every other entry keeps its stored
            // text unchanged.
            entry.text = entry.record->toJson();
            ++marked;
        }
    }
    return marked;
}

QCoro::Task<bool> ReminderStore::write() const
{
    QStringList texts;
    for (const Entry& entry : _entries)
        texts.append(entry.text);
    co_return co_await Settings::scheduledNotifications.write(texts);
}
