#pragma once

#include "notifications/ScheduledNotification.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

// The stored reminder list (preference scheduled_notifications), read whole
// and written whole. An entry that cannot be read is kept exactly as stored,
// in its place: one damaged entry must never cost the operator the others.
class ReminderStore
{
public:
    // No list when the preference holds a value of another type, which no
    // write may then replace. A missing preference is an empty list.
    static QCoro::Task<std::optional<ReminderStore>> read();

    // The readable entries, in stored order.
    QList<ScheduledNotification> records() const;

    // Removes the readable entries that match; answers how many went.
    qsizetype removeIf(const std::function<bool(const ScheduledNotification&)>& match);
    void append(const ScheduledNotification& record);
    // Marks the readable entries with that id as shown; answers how many.
    qsizetype markDelivered(const QString& id);

    QCoro::Task<bool> write() const;

private:
    struct Entry {
        QString text;
        std::optional<ScheduledNotification> record;
    };
    QList<Entry> _entries;
};
