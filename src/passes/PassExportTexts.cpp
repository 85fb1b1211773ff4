/*
 * Builds the file names, share texts, mail subject and summary for an exported pass list. Each
 * text picks its "One Sat" or "Many Sats" wording through PassExportSource::isOneSat. Times come
 * from the caller's `now`, so names and texts do not depend on the clock. isPassListExport
 * recognises the names that csvFileName and pictureFileName produce by their common marker and
 * their extensions.
 */
#include "passes/PassExportTexts.h"

#include "core/CountText.h"
#include "passes/PassQuality.h"
#include "passes/SatellitePassGroups.h"
#include "n2yo/PassReader.h"

#include <QLocale>

#include <utility>

namespace {

// Formatted in `now`'s own time spec. Fixed-width digits make the names sort in time order as
// text.
QString timestamp(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString baseName(const PassExportSource& source, const QString& manySatsName)
{
    // A "One Sat" name starts with the satellite field, made safe for a file name. For example,
    // "A/B" gives "A_B_Pass_Predictions_".
    return source.isOneSat() ? PassExportTexts::fileNamePart(source.satellite()) + QStringLiteral("_Pass_Predictions_")
                             : manySatsName;
}

// One "- name: N passes" line per entry, in the order given, each ending in a line feed.
QString countLines(const QList<std::pair<QString, int>>& counts)
{
    QString lines;
    for (const auto& [name, count] : counts)
        lines += QStringLiteral("- ") % name % QStringLiteral(": ") %
                 CountText::of(count, QStringLiteral("pass"), QStringLiteral("passes")) % u'\n';
    return lines;
}

QString qualityBreakdown(const QList<PassRecord>& passes)
{
    // The classes are seeded in a fixed order, best to worst, so the breakdown keeps that order
    // whatever order the passes come in. A class string outside these five is never counted.
    QList<std::pair<QString, int>> counts;
    for (const char* quality : {"Excellent", "Good", "Fair", "Poor", "Unknown"})
        counts.append({QString::fromLatin1(quality), 0});
    for (const PassRecord& record : passes) {
        const QString quality = PassQuality::classOf(PassReader::getMaxElevation(record));
        for (auto& [name, count] : counts) {
            if (name == quality)
                ++count;
        }
    }
    // Classes with no passes are dropped, so only classes that occur are listed.
    counts.removeIf([](const auto& entry) { return entry.second == 0; });
    return QStringLiteral("Quality Breakdown:\n") + countLines(counts);
}

QString passesBySatellite(const PassExportSource& source)
{
    QList<std::pair<QString, int>> counts;
    // Satellites appear in the order SatellitePassGroups gives its groups, with the size of each
    // group.
    for (const SatellitePassGroups::Group& group : SatellitePassGroups(source.passes, source.page).groups())
        counts.append({group.name, int(group.passes.size())});
    return QStringLiteral("Passes by Satellite:\n") + countLines(counts);
}

}  // namespace

QString PassExportTexts::csvFileName(const PassExportSource& source, const QDateTime& now)
{
    // The "Many Sats" CSV name differs from the "Many Sats" picture name, which starts with
    // "Multi_".
    return baseName(source, QStringLiteral("Satellite_Pass_Predictions_")) % timestamp(now) % QStringLiteral(".csv");
}

QString PassExportTexts::pictureFileName(const PassExportSource& source, const QDateTime& now)
{
    return baseName(source, QStringLiteral("Multi_Satellite_Pass_Predictions_")) % timestamp(now) %
           QStringLiteral(".png");
}

bool PassExportTexts::isPassListExport(const QString& fileName)
{
    // Both the extension and the marker must match; a ".csv" without the marker is not counted.
    if (!fileName.endsWith(QLatin1String(".png")) && !fileName.endsWith(QLatin1String(".csv")))
        return false;
    // The "One Sat" marker is contained in both "Many Sats" names.
    return fileName.contains(QLatin1String("Pass_Predictions_"));
}

QString PassExportTexts::summaryText(const PassExportSource& source)
{
    // Checked first, so an empty list never shows a breakdown heading with nothing under it.
    if (source.passes.isEmpty())
        return QStringLiteral("No passes found");
    return source.isOneSat() ? qualityBreakdown(source.passes) : passesBySatellite(source);
}

QString PassExportTexts::csvShareText(const PassExportSource& source, const QDateTime& now)
{
    const QString count = QString::number(source.passes.size());
    QString details;
    if (source.isOneSat())
        details = source.satellite() % QStringLiteral(" Pass Predictions Export\n\nExport Details:\n- Satellite: ") %
                  source.satellite() % QStringLiteral("\n- Location: ") % source.locator;
    else
        details = QStringLiteral("Satellite Pass Predictions Export\n\nExport Details:\n- Location: ") %
                  source.locator % QStringLiteral("\n- Period: ") % source.date % QLatin1Char(' ') % source.time %
                  QStringLiteral(" + ") %
                  CountText::of(source.durationHours, QStringLiteral("hour"), QStringLiteral("hours"));
    // Both pages share this tail: total, export date, format, summary and closing line.
    return details % QStringLiteral("\n- Total Passes: ") % count % QStringLiteral("\n- Export Date: ") %
           exportDate(now) % QStringLiteral("\n- File Format: CSV\n\nSummary:\n") % summaryText(source) %
           QStringLiteral("\n\nUse this data to plan your satellite tracking sessions!");
}

QString PassExportTexts::pictureShareText(const PassExportSource& source, const QDateTime& now)
{
    const QString title = source.isOneSat() ? source.satellite() + QStringLiteral(" Pass Predictions")
                                            : QStringLiteral("Multi-Satellite Pass Predictions");
    return title % QStringLiteral("\n\nTotal Passes: ") % QString::number(source.passes.size()) %
           QStringLiteral("\nExport Date: ") % exportDate(now);
}

QString PassExportTexts::subject(const PassExportSource& source)
{
    const QString title = source.isOneSat() ? source.satellite() + QStringLiteral(" Pass Predictions - ")
                                            : QStringLiteral("Satellite Pass Predictions - ");
    // The count uses capitalised "Pass" and "Passes", unlike the lower-case summaries.
    return title % CountText::of(source.passes.size(), QStringLiteral("Pass"), QStringLiteral("Passes"));
}

QString PassExportTexts::fileNamePart(const QString& text)
{
    QString part = text;
    // Only the two path separators are replaced; every other character is kept.
    part.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return part;
}

QString PassExportTexts::exportDate(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString PassExportTexts::headerDate(const QDateTime& time)
{
    // A fixed English (United States) locale keeps the month names the same whatever the system
    // language is.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("MMM dd, yyyy HH:mm"));
}
