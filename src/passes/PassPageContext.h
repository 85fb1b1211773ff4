#pragma once

#include "n2yo/PassRecord.h"
#include "notifications/ScheduledNotification.h"

#include <QList>
#include <QString>

// Which of the two pass pages a card, dialog or export belongs to.
enum class PassPageKind { OneSat, ManySats };

// The points in which the two pass pages read a pass differently: how they
// find its satellite name, and whether an empty name falls back to the
// satellite the operator asked for ("One Sat" only).
class PassPageContext
{
public:
    // `satelliteField`: the "One Sat" satellite field as typed; unused on
    // "Many Sats".
    explicit PassPageContext(PassPageKind kind = PassPageKind::OneSat, const QString& satelliteField = {});

    PassPageKind kind() const { return _kind; }
    // The satellite field trimmed and in upper case ("One Sat"), else empty.
    const QString& fallbackName() const { return _fallbackName; }

    // The page's own reader of the satellite name; empty when there is none.
    QString satelliteName(const PassRecord& record) const;
    // As satelliteName, with the "One Sat" fallback for an empty name: the
    // name reminders, dialog titles and the compass dialog use.
    QString displayName(const PassRecord& record) const;

    // Whether one of `reminders` is for this pass (by display name and start,
    // ScheduledNotification::isForPass); never for a pass without a readable start.
    bool hasReminder(const PassRecord& record, const QList<ScheduledNotification>& reminders) const;

private:
    PassPageKind _kind;
    QString _fallbackName;
};
