#pragma once

#include "qso/QsoStatistics.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

// The statistics card as a PNG picture handed to the share sheet: drawn from
// an export card at three pixels per layout unit, written to the temporary
// folder and removed again by the share's outcome (15 seconds after sharing,
// at once when dismissed, kept when sharing is unavailable; the page's
// clean-up takes it an hour later).
class QsoStatisticsExport
{
public:
    QsoStatisticsExport() = delete;

    static constexpr qreal kPixelRatio = 3.0;
    static constexpr std::chrono::seconds deleteAfterSharing{15};

    // "QSO_Statistics_" + the local time as yyyyMMdd_HHmmss + ".png".
    static QString fileName(const QDateTime& now);
    static bool isOwnTemporaryFile(const QString& name);

    // The picture's PNG bytes, empty when nothing could be drawn.
    static QByteArray renderPng(const QsoYearStatistics& statistics, QDate today);

    // Answers the page's message, or nothing once `page` is gone.
    static QCoro::Task<std::optional<QString>> share(QsoYearStatistics statistics, QPointer<QWidget> page);

    // Deletes this export's pictures an hour old or older.
    static void _cleanupOldTempFiles();
};
