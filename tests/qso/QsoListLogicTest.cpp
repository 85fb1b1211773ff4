/*
 * Checks three pieces of the QSO list's logic against fixed records: which positions the filter
 * keeps for a callsign text and a satellite text, how the CSV export lays out and quotes each
 * field, and the per-satellite summary text. The CSV is read back with a small local parser, so
 * each field is judged by the column it lands in rather than by its raw bytes. The contact helper
 * fills every exported field with fixed values, so only the field under test varies.
 */
#include "qso/QsoExport.h"
#include "qso/QsoListFilter.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a record whose date and time are in the compact stored form of eight and six digits;
// csvColumns expects them back as 31/01/2025 and 14:30:05.
QsoRecord contact(const QString& callsign, const QString& satellite, const QString& mode = u"FM"_s)
{
    QsoRecord r;
    r.callsign = callsign;
    r.satellite = satellite;
    r.qsoDate = u"20250131"_s;
    r.timeOn = u"143005"_s;
    r.mode = mode;
    r.grid = u"KN22"_s;
    r.txBand = u"2M"_s;
    r.txFreq = u"145.990"_s;
    r.rxBand = u"70CM"_s;
    r.rxFreq = u"437.800"_s;
    r.myCallsign = u"ZZ9ZZ"_s;
    r.myGrid = u"JO62"_s;
    return r;
}

// An RFC 4180 reader: the fields of each line.
QList<QStringList> readCsv(const QString& text)
{
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    // A row is added only when its line feed is read. Text that does not end in a line feed
    // therefore loses its last row, and a carriage return would stay inside the last field, so the
    // comparisons expect rows ended by a bare line feed.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character, and commas and line
            // feeds are kept as field text.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << std::exchange(field, {});
        } else if (c == u'\n') {
            fields << std::exchange(field, {});
            lines << std::exchange(fields, {});
        } else {
            field += c;
        }
    }
    return lines;
}

}  // namespace

// The QSO list's filters and its CSV and summary texts.
class QsoListLogicTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<QList<qsizetype>>("shown");
        // The records sit at positions 0 to 4 in the order given in filters(). For "zz0 and so",
        // positions 0 and 1 match both texts, 2 fails on AO-7, 3 fails on ISS and 4 fails on
        // RS-44.
        QTest::newRow("none") << QString() << QString() << QList<qsizetype>{0, 1, 2, 3, 4};
        QTest::newRow("zz0 and so") << u"zz0"_s << u"so"_s << QList<qsizetype>{0, 1};
        // Expects the texts to be trimmed and compared without case, and a text of blanks only to
        // act as no filter at all.
        QTest::newRow("upper case, blanks") << u"  ZZ0 "_s << u" SO "_s << QList<qsizetype>{0, 1};
        QTest::newRow("blanks only") << u"   "_s << u"\t"_s << QList<qsizetype>{0, 1, 2, 3, 4};
        QTest::newRow("satellite only") << QString() << u"iss"_s << QList<qsizetype>{3};
        QTest::newRow("no match") << u"zz7"_s << QString() << QList<qsizetype>{};
    }

    void filters()
    {
        QFETCH(QString, callsign);
        QFETCH(QString, satellite);
        QFETCH(QList<qsizetype>, shown);
        QsoListFilter filter;
        filter.setRecords({contact(u"ZZ0ABC"_s, u"SO-50"_s), contact(u"zz0x"_s, u"SONATE-2"_s),
                           contact(u"ZZ0ABC"_s, u"AO-7"_s), contact(u"ZZ0Q"_s, u"ISS"_s),
                           contact(u"ZZ1ZZ0"_s, u"RS-44"_s)});
        // shownPositions answers with indexes into the list given to setRecords, in ascending
        // order for every row here.
        QCOMPARE(filter.shownPositions(callsign, satellite), shown);
    }

    // A field with a comma, a quote or a line break stays in its column.
    void csvColumns_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("plain") << u"FM"_s;
        QTest::newRow("comma") << u"FM, SSB"_s;
        // This only survives the round trip if the export wraps the field in quotes and doubles
        // the inner quotes.
        QTest::newRow("quote") << u"\"FM\""_s;
        QTest::newRow("line break") << u"FM\nSSB"_s;
    }

    void csvColumns()
    {
        QFETCH(QString, mode);
        const QString csv = QsoExport::_generateCsvContent({contact(u"ZZ1A"_s, u"ISS"_s, mode)});
        const QList<QStringList> lines = readCsv(csv);
        // One header row plus one data row; a mode with a line break still gives two rows only if
        // the break sits inside a quoted field.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].join(u','),
                 u"Callsign,Grid,Date,Time,Satellite,Mode,TX_Band,TX_Freq,RX_Band,RX_Freq,My_Callsign,My_Grid"_s);
        QCOMPARE(lines[1], (QStringList{u"ZZ1A"_s, u"KN22"_s, u"31/01/2025"_s, u"14:30:05"_s, u"ISS"_s, mode, u"2M"_s,
                                        u"145.990"_s, u"70CM"_s, u"437.800"_s, u"ZZ9ZZ"_s, u"JO62"_s}));
        // A field with nothing to escape must be written without quotes.
        if (mode == u"FM")
            QVERIFY(!csv.contains(u'"'));
    }

    void summary()
    {
        QCOMPARE(QsoExport::_generateSummary({}), u"No QSOs found"_s);
        // One satellite has two contacts and one has a single contact, so both the plural and the
        // singular wording are checked.
        QCOMPARE(QsoExport::_generateSummary(
                     {contact(u"A"_s, u"SO-50"_s), contact(u"B"_s, u"ISS"_s), contact(u"C"_s, u"SO-50"_s)}),
                 u"QSOs by Satellite:\n- SO-50: 2 QSOs\n- ISS: 1 QSO\n"_s);
    }
};

QTEST_GUILESS_MAIN(QsoListLogicTest)
#include "QsoListLogicTest.moc"
