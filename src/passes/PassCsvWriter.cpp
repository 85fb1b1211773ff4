/*
 * Turns a pass list into CSV text: one header line, then one line per pass, each added through
 * CsvWriter::appendLine. Each line's twenty fields come from PassReader values formatted by
 * PassFormat and PassQuality, and from SatelliteDefaultsData's radio row for the pass's satellite.
 * Any value that is missing becomes "N/A".
 */
#include "passes/PassCsvWriter.h"

#include "catalogue/SatelliteDefaultsData.h"
#include "core/CsvWriter.h"
#include "n2yo/PassReader.h"
#include "passes/PassFormat.h"
#include "passes/PassQuality.h"

#include <QStringList>

// The column order here must match the order of `fields` in csv(), or values land under the wrong
// headings.
const QString PassCsvWriter::header = QStringLiteral(
    "Pass_No,Sat,Date_local,AOS_local,LOS_local,Date_utc,AOS_utc,LOS_utc,Dur,Time_Until,Max_El,Qual,AOS_Az,AOS_Dir,"
    "LOS_Az,LOS_Dir,Mode,Tone,TX,RX");

QString PassCsvWriter::csv(const PassExportSource& source, const QDateTime& now)
{
    // The header gets its line feed here. Data lines are added by CsvWriter.
    QString text = header + QLatin1Char('\n');
    const QString notAvailable = QStringLiteral("N/A");
    for (qsizetype i = 0; i < source.passes.size(); ++i) {
        const PassRecord& record = source.passes[i];
        // On the "One Sat" page every row takes the satellite field. Otherwise each record's name
        // comes from the page.
        const QString satellite = source.isOneSat() ? source.satellite() : source.page.satelliteName(record);
        const auto start = PassReader::getPassStartText(record);
        const auto end = PassReader::getPassEndText(record);
        const auto maxElevation = PassReader::getMaxElevation(record);
        const PassReader::Azimuths azimuths = PassReader::getAosLosAzimuth(record);
        // A satellite without a defaults row gets "N/A" in all four radio columns.
        const auto radio = SatelliteDefaultsData::getDefaults(satellite);

        // Max_El is a bare number with one decimal and no "°", unlike formatElevation. Each
        // azimuth and its compass point get separate columns.
        const QStringList fields{
            QString::number(i + 1),
            satellite,
            PassFormat::formatDate(start),
            PassFormat::formatTime(start),
            PassFormat::formatTime(end),
            PassFormat::formatDateUtc(start),
            PassFormat::formatTimeUtc(start),
            PassFormat::formatTimeUtc(end),
            PassFormat::getPassDuration(record),
            PassFormat::getTimeUntilPass(record, now),
            maxElevation ? QString::number(*maxElevation, 'f', 1) : notAvailable,
            PassQuality::classOf(maxElevation),
            PassFormat::formatAzimuth(azimuths.aos),
            PassFormat::azimuthToDirection(azimuths.aos),
            PassFormat::formatAzimuth(azimuths.los),
            PassFormat::azimuthToDirection(azimuths.los),
            radio ? radio->mode : notAvailable,
            radio ? radio->tone : notAvailable,
            radio ? radio->txFreq : notAvailable,
            radio ? radio->rxFreq : notAvailable,
        };
        CsvWriter::appendLine(text, fields);
    }
    // With no passes, the text is only the header line.
    return text;
}
