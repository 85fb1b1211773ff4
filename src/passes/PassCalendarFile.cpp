/*
 * Builds a one-event iCalendar text for a single pass and saves it to the Downloads folder.
 * content assembles the lines, with times in UTC and text values run through escapeText.
 * description and radioDetails end each of their lines with an escaped "\n", so the whole
 * description stays one property value on one physical line. download checks the start, builds the
 * content with the application clock, and returns a status text for every outcome instead of
 * throwing.
 */
#include "passes/PassCalendarFile.h"

#include "core/Clock.h"
#include "core/FileReplacer.h"
#include "catalogue/SatelliteDefaultsData.h"
#include "n2yo/PassReader.h"
#include "passes/PassExportTexts.h"
#include "passes/PassFormat.h"
#include "passes/PassQuality.h"
#include "platform/KnownFolders.h"

#include <QStringList>

const QString PassCalendarFile::uidDomain = QStringLiteral("orbiqa.app");

namespace {

// The escaped line break between the description's lines.
const QString lineBreak = QStringLiteral("\\n");

// Each line is escaped on its own and followed by the two characters backslash and n, not a real
// line feed.
QString description(const PassRecord& record)
{
    const auto maxElevation = PassReader::getMaxElevation(record);
    const PassReader::Azimuths azimuths = PassReader::getAosLosAzimuth(record);
    QStringList lines{
        QStringLiteral("Satellite Pass Details:"),
        QString(),
        QStringLiteral("Max Elevation: ") + PassFormat::formatElevation(maxElevation),
        QStringLiteral("Quality: ") + PassQuality::classOf(maxElevation),
        QStringLiteral("AOS Azimuth: ") + PassFormat::formatAzimuthWithDirection(azimuths.aos),
        QStringLiteral("LOS Azimuth: ") + PassFormat::formatAzimuthWithDirection(azimuths.los),
    };
    QString text;
    for (const QString& line : lines)
        text += PassCalendarFile::escapeText(line) + lineBreak;
    return text;
}

// Appended only when defaults exist for the displayed name; the leading empty line separates it
// from the pass details.
QString radioDetails(const SatelliteDefaults& radio)
{
    const QStringList lines{
        QString(),
        QStringLiteral("Frequencies:"),
        QStringLiteral("Mode: ") + radio.mode,
        QStringLiteral("TX: ") % radio.txFreq % QStringLiteral(" MHz (") % radio.txBand % QLatin1Char(')'),
        QStringLiteral("RX: ") % radio.rxFreq % QStringLiteral(" MHz (") % radio.rxBand % QLatin1Char(')'),
    };
    QString text;
    for (const QString& line : lines)
        text += PassCalendarFile::escapeText(line) + lineBreak;
    return text;
}

}  // namespace

QString PassCalendarFile::escapeText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Backslash, semicolon and comma gain a leading backslash. A CR LF pair, a lone CR and a lone
    // LF each become one escaped "\n". For example, "a,b" CR LF "c" becomes a\,b\nc.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(','))
            escaped += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;  // the line feed that follows stands for the pair
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            escaped += lineBreak;
        else
            escaped += c;
    }
    return escaped;
}

QString PassCalendarFile::formatIcsDateTime(const QDateTime& time)
{
    // Any time zone is converted to UTC first, and the trailing Z marks the value as UTC.
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString PassCalendarFile::fileName(const PassRecord& record, const PassPageContext& page)
{
    // The display name goes through PassExportTexts::fileNamePart before "_pass.ics" is appended.
    return PassExportTexts::fileNamePart(page.displayName(record)) + QStringLiteral("_pass.ics");
}

std::optional<QString> PassCalendarFile::content(const PassRecord& record, const PassPageContext& page,
                                                 const QString& locator, const QDateTime& now)
{
    const auto start = PassReader::getPassStartTime(record);
    if (!start)
        return std::nullopt;
    // Ten minutes stand in only for an end the pass does not give at all; an
    // end it gives but that cannot be read would be a guess shown as a fact.
    const bool hasEnd = !PassReader::getPassValue(record, PassRecord::endKeys).isNull();
    // An end key that is entirely absent gives start plus 600 s. An end that is present but does
    // not read makes `end` none, and the whole content none.
    const auto end = hasEnd ? PassReader::getPassEndTime(record) : start->addSecs(600);
    if (!end)
        return std::nullopt;
    const QString satellite = page.displayName(record);
    QString details = description(record);
    if (const auto radio = SatelliteDefaultsData::getDefaults(satellite))
        details += radioDetails(*radio);

    const QStringList lines{
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("PRODID:-//Orbiqa//Satellite Pass//EN"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("UID:") % escapeText(satellite) % QLatin1Char('-') %
            QString::number(start->toMSecsSinceEpoch()) % QLatin1Char('@') % uidDomain,
        QStringLiteral("DTSTAMP:") + formatIcsDateTime(now),
        QStringLiteral("DTSTART:") + formatIcsDateTime(*start),
        QStringLiteral("DTEND:") + formatIcsDateTime(*end),
        QStringLiteral("SUMMARY:") + escapeText(QStringLiteral("Satellite Pass - ") + satellite),
        QStringLiteral("DESCRIPTION:") + details,
        QStringLiteral("LOCATION:") + escapeText(locator.trimmed()),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    // Lines are joined with a bare LF, not CR LF.
    return lines.join(QLatin1Char('\n'));
}

QString PassCalendarFile::download(const PassRecord& record, const PassPageContext& page, const QString& locator)
{
    // A start key that is missing gives its own text. A start that is present but does not read
    // makes content none and falls to the generic failure below.
    if (PassReader::getPassValue(record, PassRecord::startKeys).isNull())
        return QStringLiteral("Unable to get pass start time");
    const std::optional<QString> text = content(record, page, locator, Clock::now());
    if (!text)
        return QStringLiteral("Failed to create calendar file. Please try again");
    const QString folder = KnownFolders::downloads();
    // An empty path is taken to mean the Downloads folder could not be found.
    if (folder.isEmpty())
        return QStringLiteral("Unable to access Downloads folder");
    const QString name = fileName(record, page);
    // The text is written as UTF-8 through FileReplacer, and any error's message is appended to
    // the status.
    const FileWriteError error = FileReplacer::replace(folder + QLatin1Char('/') + name, text->toUtf8());
    if (error.isError())
        return QStringLiteral("Failed to create calendar file. Please try again. ") + error.message();
    return QStringLiteral("Calendar file saved to Downloads: ") + name;
}
