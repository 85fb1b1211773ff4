/*
 * Builds the fixed English texts of the pass timeline and its picture export: the page title, the
 * PNG file name, the share subject and body, and a message for a failed export. Every date goes
 * through one helper that formats with the English locale, so the output does not follow the
 * device language. isTimelineExport recognises the names that fileName produces.
 */
#include "passes/PassTimelineTexts.h"

#include <QLocale>

namespace {

// Each pattern passed here is numeric, so the English locale only fixes the digits and separators.
// It keeps results stable whatever the system locale is.
QString english(const QDateTime& time, const QString& pattern)
{
    return QLocale(QLocale::English).toString(time, pattern);
}

}  // namespace

QString PassTimelineTexts::title(const QDateTime& startTime, const QDateTime& endTime)
{
    const QString pattern = QStringLiteral("dd/MM/yy HH:mm");
    return QStringLiteral("Timeline ") % english(startTime, pattern) % QStringLiteral(" - ") %
           english(endTime, pattern);
}

QString PassTimelineTexts::fileName(const QDateTime& now)
{
    // The pattern sorts by time, with no separators other than the underscore between date and
    // time of day.
    return QStringLiteral("Pass_Timeline_") % english(now, QStringLiteral("yyyyMMdd_HHmmss")) % QStringLiteral(".png");
}

bool PassTimelineTexts::isTimelineExport(const QString& fileName)
{
    // The prefix may sit anywhere in the name, so a full path still matches. Both checks are
    // case-sensitive.
    return fileName.contains(QLatin1String("Pass_Timeline_")) && fileName.endsWith(QLatin1String(".png"));
}

QString PassTimelineTexts::subject()
{
    return QStringLiteral("Satellite Pass Timeline");
}

QString PassTimelineTexts::shareText(const QString& location, const QDateTime& startTime, const QDateTime& endTime,
                                     int passCount)
{
    const QString pattern = QStringLiteral("dd-MM-yyyy HH:mm");
    return QStringLiteral("Satellite Pass Timeline\nLocation: ") % location % QStringLiteral("\nPeriod: ") %
           english(startTime, pattern) % QStringLiteral(" to ") % english(endTime, pattern) %
           QStringLiteral("\nTotal Passes: ") % QString::number(passCount);
}

QString PassTimelineTexts::failureMessage(const QString& failure)
{
    // The checks run in this order and the first hit wins. For example, a failure that mentions
    // both "file_creation" and "permission" gets the save-file message, not the permission one.
    if (failure.contains(QLatin1String("render_context")))
        return QStringLiteral("Unable to generate timeline image. Please try again");
    if (failure.contains(QLatin1String("image_conversion")))
        return QStringLiteral("Failed to create image. Please try again");
    if (failure.contains(QLatin1String("file_creation")))
        return QStringLiteral("Unable to save image file. Please check storage permissions");
    if (failure.contains(QLatin1String("permission")))
        return QStringLiteral("Storage permission denied. Please enable storage access in Settings");
    if (failure.contains(QLatin1String("space")) || failure.contains(QLatin1String("storage")))
        return QStringLiteral("Not enough storage space. Please free up some space and try again");
    return QStringLiteral("Export failed. Please try again");
}
