/*
 * Checks QsoEntry, the form's texts: how a typed time is rewritten to the stored form, and how an
 * entry becomes a record and is rebuilt from one.
 */
#include "qso/QsoEntry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The form's texts as the log stores them.
class QsoEntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizeTimeFormat_data();
    void normalizeTimeFormat();
    void recordTakesTheStoredForms();
};

// Only four or six ASCII digits, or hours and minutes with a colon, gain colons and seconds;
// "1430" gives "14:30:00". Blanks around are dropped, hours and minutes are not range-checked, and
// every other shape is kept as typed.
void QsoEntryTest::normalizeTimeFormat_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("four digits") << u"1430"_s << u"14:30:00"_s;
    QTest::newRow("hours and minutes") << u"14:30"_s << u"14:30:00"_s;
    QTest::newRow("six digits") << u"143005"_s << u"14:30:05"_s;
    QTest::newRow("full time") << u"14:30:05"_s << u"14:30:05"_s;
    QTest::newRow("blanks around") << u" 0905 "_s << u"09:05:00"_s;
    QTest::newRow("no range check") << u"99:99"_s << u"99:99:00"_s;
    QTest::newRow("one-digit hour") << u"2:30"_s << u"2:30"_s;
    QTest::newRow("dot") << u"14.30"_s << u"14.30"_s;
    QTest::newRow("five digits") << u"14305"_s << u"14305"_s;
    QTest::newRow("seconds too long") << u"14:30:059"_s << u"14:30:059"_s;
    // Only ASCII digits are rearranged.
    QTest::newRow("Arabic-Indic digits") << u"١٤٣٠"_s << u"١٤٣٠"_s;
    QTest::newRow("empty") << QString() << QString();
}

void QsoEntryTest::normalizeTimeFormat()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(QsoEntry::_normalizeTimeFormat(typed), stored);
}

// Texts are trimmed, and callsigns, grids, mode and bands upper-cased; the satellite keeps its
// case, and a blank rxFreq becomes empty. The operator's own callsign and grid passed in are
// upper-cased too.
void QsoEntryTest::recordTakesTheStoredForms()
{
    const QsoEntry entry{u" dl1abc "_s, u"jo62qm "_s, u" 20250520"_s, u"1430"_s,  u" Tiangong (CSS) "_s,
                         u"fm"_s,       u"2m"_s,      u" 145.990 "_s, u"70cm "_s, u" "_s};
    const QsoRecord record = entry.record(u"oe3xyz"_s, u"jn88ee"_s);
    QCOMPARE(record.callsign, u"DL1ABC"_s);
    QCOMPARE(record.grid, u"JO62QM"_s);
    QCOMPARE(record.qsoDate, u"20250520"_s);
    QCOMPARE(record.timeOn, u"14:30:00"_s);
    QCOMPARE(record.satellite, u"Tiangong (CSS)"_s);
    QCOMPARE(record.mode, u"FM"_s);
    QCOMPARE(record.txBand, u"2M"_s);
    QCOMPARE(record.txFreq, u"145.990"_s);
    QCOMPARE(record.rxBand, u"70CM"_s);
    QCOMPARE(record.rxFreq, QString());
    QCOMPARE(record.myCallsign, u"OE3XYZ"_s);
    QCOMPARE(record.myGrid, u"JN88EE"_s);

    // An edit shows the stored texts as they are.
    const QsoEntry shown = QsoEntry::fromRecord(record);
    // fromRecord shows the stored time, so the rebuilt entry gives back the same record.
    QCOMPARE(shown.timeOn, u"14:30:00"_s);
    QCOMPARE(shown.record(u"OE3XYZ"_s, u"JN88EE"_s), record);
}

QTEST_GUILESS_MAIN(QsoEntryTest)
#include "QsoEntryTest.moc"
