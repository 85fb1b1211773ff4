/*
 * Builds the QSO list's export texts: the CSV content, a per-satellite summary, timestamped file
 * names, and the subjects and bodies given to sharing. Every function is static and keeps no
 * state. csvFileName, adifFileName and pictureFileName all start with "qso_log_", so
 * isOwnTemporaryFile accepts each of them. jsonFileName's "qso_log.json" has no underscore after
 * the prefix and ends in .json, so that test never matches it.
 */
#include "qso/QsoExport.h"

#include "core/CountText.h"
#include "core/CsvWriter.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

QString stamp(const QDateTime& now)
{
    // There are no separators and the fields run from largest to smallest, so names sort by time.
    // For example, 5 March 2025 14:07:09 gives "20250305_140709". Two exports within the same
    // second get the same name.
    return now.toString(u"yyyyMMdd_HHmmss"_s);
}

QLocale english()
{
    // A fixed English locale, so month names in headerDate and the share text do not follow the
    // device language.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString qsos(qsizetype count)
{
    return CountText::of(count, u"QSO"_s, u"QSOs"_s);
}

}  // namespace

QString QsoExport::_generateCsvContent(const QList<QsoRecord>& records)
{
    QString csv = u"Callsign,Grid,Date,Time,Satellite,Mode,TX_Band,TX_Freq,RX_Band,RX_Freq,My_Callsign,My_Grid\n"_s;
    for (const QsoRecord& r : records) {
        // The date and time columns come from the record's formatted getters, not from the raw
        // qsoDate and timeOn texts.
        CsvWriter::appendLine(csv, {r.callsign, r.grid, r.getFormattedDate(), r.getFormattedTime(), r.satellite, r.mode,
                                    r.txBand, r.txFreq, r.rxBand, r.rxFreq, r.myCallsign, r.myGrid});
    }
    return csv;
}

QString QsoExport::_generateSummary(const QList<QsoRecord>& records)
{
    if (records.isEmpty())
        return u"No QSOs found"_s;
    QStringList order;
    QHash<QString, qsizetype> counts;
    for (const QsoRecord& r : records) {
        // counts[] inserts zero for a new satellite, so the post-increment test is true only on
        // that satellite's first record, which records the order of first appearance. For example,
        // AO-91, SO-50, AO-91 lists AO-91 with 2 QSOs, then SO-50 with 1 QSO. An empty satellite
        // name gets its own line.
        if (counts[r.satellite]++ == 0)
            order.append(r.satellite);
    }
    QString text = u"QSOs by Satellite:\n"_s;
    for (const QString& satellite : order)
        text += u"- "_s + satellite + u": "_s + qsos(counts[satellite]) + u'\n';
    return text;
}

QString QsoExport::csvFileName(const QDateTime& now)
{
    return u"qso_log_"_s + stamp(now) + u".csv"_s;
}

QString QsoExport::jsonFileName()
{
    return u"qso_log.json"_s;
}

QString QsoExport::adifFileName(const QDateTime& now)
{
    return u"qso_log_"_s + stamp(now) + u".adi"_s;
}

QString QsoExport::pictureFileName(const QDateTime& now)
{
    return u"qso_log_"_s + stamp(now) + u".png"_s;
}

bool QsoExport::isOwnTemporaryFile(const QString& fileName)
{
    // The prefix may appear anywhere in the name, so a full path passed in also matches.
    return fileName.contains("qso_log_"_L1) &&
           (fileName.endsWith(".png"_L1) || fileName.endsWith(".csv"_L1) || fileName.endsWith(".adi"_L1));
}

QString QsoExport::shareText(qsizetype count, const QDateTime& now)
{
    // The count is passed in rather than taken from records, and the date uses the English locale
    // in the QDateTime's own zone.
    return u"Ham Radio QSO Log\n\nTotal QSOs: "_s + QString::number(count) + u"\nExport Date: "_s +
           english().toString(now, u"yyyy-MM-dd HH:mm:ss"_s);
}

QString QsoExport::emailText(const QList<QsoRecord>& records)
{
    return u"Ham Radio QSO Log\n\nTotal QSOs: "_s + QString::number(records.size()) + u"\n\n"_s +
           _generateSummary(records) +
           u"\n\nAttached files:\n- CSV format for spreadsheet applications\n- JSON format for data processing"_s;
}

QString QsoExport::csvSubject(qsizetype count)
{
    return u"QSO Log CSV - "_s + qsos(count);
}

QString QsoExport::jsonSubject(qsizetype count)
{
    return u"QSO Log JSON - "_s + qsos(count);
}

QString QsoExport::adifSubject(qsizetype count)
{
    return u"QSO Log ADIF - "_s + qsos(count);
}

QString QsoExport::subject(qsizetype count)
{
    return u"QSO Log - "_s + qsos(count);
}

QString QsoExport::countText(qsizetype count)
{
    return qsos(count);
}

QString QsoExport::headerDate(const QDateTime& time)
{
    return english().toString(time, u"MMM dd, yyyy HH:mm"_s);
}
