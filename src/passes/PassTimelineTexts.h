#pragma once

#include <QDateTime>
#include <QString>

// The texts of the pass timeline page and of its picture export.
class PassTimelineTexts
{
public:
    PassTimelineTexts() = delete;

    // "Timeline dd/MM/yy HH:mm - dd/MM/yy HH:mm".
    static QString title(const QDateTime& startTime, const QDateTime& endTime);
    // "Pass_Timeline_yyyyMMdd_HHmmss.png" at the local time of the export.
    static QString fileName(const QDateTime& now);
    // A picture this page exported, for the clean-up of old ones.
    static bool isTimelineExport(const QString& fileName);
    static QString subject();
    static QString shareText(const QString& location, const QDateTime& startTime, const QDateTime& endTime,
                             int passCount);
    // The page's message for a failed export, by the words of the failure.
    static QString failureMessage(const QString& failure);
};
