#pragma once

#include "n2yo/PassRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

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

    // Reminder key of a pass: display name, "_", AOS in milliseconds since
    // 1970 UTC; none when the pass has no readable start.
    std::optional<QString> reminderKey(const PassRecord& record) const;
    static QString reminderKey(const QString& satelliteName, const QDateTime& aos);

private:
    PassPageKind _kind;
    QString _fallbackName;
};
