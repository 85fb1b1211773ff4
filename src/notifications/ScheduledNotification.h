#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One stored pass reminder. Its JSON text is the stored form, so the writer
// and the strict reader below are the only places that know the format.
struct ScheduledNotification {
    QString id;  // decimal text of the notification id
    QString satelliteName;
    QDateTime aosTime;           // local time
    QDateTime notificationTime;  // aosTime minus minutesBefore minutes
    double maxElevation = 0.0;
    double aosAzimuth = 0.0;
    double losAzimuth = 0.0;
    QString duration;  // as the pass page shows it, e.g. "9m 41s"
    int minutesBefore = 0;
    // Shown already: a restart must not show it again. Stored only once true,
    // so records written before the mark existed read as not delivered.
    bool delivered = false;

    // DD-MM-YYYY HH:mm of the AOS, e.g. 05-03-2025 14:07.
    QString formattedAosTime() const;

    // Whether this is the reminder of the pass of `satelliteName` starting at
    // `aos`. The sources of passes disagree on a pass's start by a second or
    // so (N2YO gives whole seconds, the orbit computed here does not), while
    // one satellite's passes lie an orbit apart: starts within
    // kSamePassSeconds of each other are one pass, whichever source found it.
    bool isForPass(const QString& satelliteName, const QDateTime& aos) const;
    static constexpr qint64 kSamePassSeconds = 60;

    // One object with the nine keys in the stored order, then "delivered":true
    // when it was shown: local ISO-8601 times
    // without zone, doubles in their shortest round-tripping form with a
    // fraction (45.0), minutesBefore as an integer. Non-finite angles cannot
    // be written as JSON; callers keep them out (the service refuses them).
    QString toJson() const;

    // Every key with its type or no record: there are no defaults, except a
    // missing "delivered", which means not yet shown.
    static std::optional<ScheduledNotification> fromJson(const QJsonObject& json);
    static std::optional<ScheduledNotification> fromJsonText(const QString& text);

    // Local ISO-8601 text as stored: YYYY-MM-DDTHH:MM:SS.mmm.
    static QString isoLocal(const QDateTime& time);

    bool operator==(const ScheduledNotification&) const = default;
};
