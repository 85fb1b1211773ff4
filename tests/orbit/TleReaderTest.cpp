/*
 * Exercises TleReader::read and TwoLineElements. The tests check the parsed fields of a valid
 * pair, the reading of old sets with blank fields and two-digit years, and the rejection of
 * malformed lines with the right TleError kind and message text. They also check ageInDays either
 * side of the epoch. Every rejection case is built from the shared iss1/iss2 pair through edited.
 * That helper overwrites chosen 1-based columns and normally rewrites the column-69 checksum, so
 * each case fails on the one fault it names.
 */
#include "orbit/TleError.h"
#include "orbit/TleReader.h"

#include <QTest>

class TleReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFields();
    void readsOldBlankFields();
    void rejects_data();
    void rejects();
    void age();
};

namespace {
// Both lines are exactly 69 columns with a valid checksum; every rejects row derives its faulty
// input from them.
const QString iss1 = QStringLiteral("1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927");
const QString iss2 = QStringLiteral("2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");

// Replaces columns first..first+text.size()-1 (1-based) and fixes the
// checksum, so a case shows one fault and only that one.
QString edited(QString line, int first, const QString& text, bool fixChecksum = true)
{
    // Converts the 1-based column to a 0-based index and replaces the same number of characters,
    // so later columns stay aligned. For example, edited(iss2, 3, "25545") overwrites indexes 2 to
    // 6.
    line.replace(first - 1, text.size(), text);
    if (fixChecksum)
        line[68] = QChar(u'0' + TleReader::checksum(line));
    return line;
}
} // namespace

void TleReaderTest::readsFields()
{
    const TwoLineElements e = TleReader::read(QString(iss1 + QStringLiteral("\r\n")), QString(iss2 + QStringLiteral("  ")));
    QCOMPARE(e.catalogueNumber, 25544);
    QCOMPARE(e.internationalDesignator, QStringLiteral("98067A"));
    // Epoch 08264.51782528 gives 2008, day 264, which is September 20 in a leap year (244 days
    // precede it). The fraction times 86400 gives 44740.104 s, which is 12:25:40.104.
    QCOMPARE(e.epoch(), QDateTime(QDate(2008, 9, 20), QTime(12, 25, 40, 104), Qt::UTC));
    QCOMPARE(e.meanMotionDot, -0.00002182);
    QCOMPARE(e.meanMotionDDot, 0.0);
    // "-11606-4" has an implied leading decimal point, so it reads as -0.11606e-4. The fuzzy
    // compare tolerates rounding from the mantissa-and-exponent parse.
    QVERIFY(qFuzzyCompare(e.bstar, -0.11606e-4));
    // The element set number comes from the columns before the final checksum digit: " 2927" gives
    // 292, and the 7 is the checksum.
    QCOMPARE(e.elementSetNumber, 292);
    QCOMPARE(e.inclinationDegrees, 51.6416);
    QCOMPARE(e.rightAscensionDegrees, 247.4627);
    QVERIFY(qFuzzyCompare(e.eccentricity, 0.0006703));
    QCOMPARE(e.argumentOfPerigeeDegrees, 130.5360);
    QCOMPARE(e.meanAnomalyDegrees, 325.0288);
    QCOMPARE(e.meanMotionRevolutionsPerDay, 15.72125391);
    // "15.72125391563537" splits into a mean motion of 15.72125391, revolution number 56353 and
    // checksum 7.
    QCOMPARE(e.revolutionNumber, 56353);
}

void TleReaderTest::readsOldBlankFields()
{
    // A 1980 set with no designator, no element set number and a 19xx year.
    const TwoLineElements e =
        TleReader::read(QStringLiteral("1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87"),
                        QStringLiteral("2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058"));
    QCOMPARE(e.internationalDesignator, QString());
    // The two-digit year 80 maps to 1980, and day 275 of that leap year is October 1.
    QCOMPARE(e.epoch().date(), QDate(1980, 10, 1));
    QVERIFY(qFuzzyCompare(e.meanMotionDDot, 0.13844e-3));
}

void TleReaderTest::rejects_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<TleError::Kind>("kind");
    QTest::addColumn<QString>("messagePart");

    using K = TleError::Kind;
    // Dropping the last column leaves 68 characters, and the message must name that count.
    QTest::newRow("short line") << iss1.left(68) << iss2 << K::LineLength << "68 columns";
    QTest::newRow("text after column 69") << iss1 << QString(iss2 + QStringLiteral(" x")) << K::LineLength << "Line 2";
    // Swapped lines must fail on the line-number check, before any field parsing.
    QTest::newRow("lines swapped") << iss2 << iss1 << K::LineNumber << "Line 1";
    QTest::newRow("bad checksum") << iss1 << edited(iss2, 69, QStringLiteral("8"), false) << K::Checksum
                                  << "column 69 says \"8\"";
    QTest::newRow("catalogue numbers differ")
        << iss1 << edited(iss2, 3, QStringLiteral("25545")) << K::CatalogueMismatch << "25544 and 25545";
    QTest::newRow("letter in inclination")
        << iss1 << edited(iss2, 9, QStringLiteral(" 51.64x6")) << K::NotNumeric << "columns 9-16 (inclination)";
    QTest::newRow("point in eccentricity")
        << iss1 << edited(iss2, 27, QStringLiteral(".006703")) << K::NotNumeric << "eccentricity";
    QTest::newRow("drag term without exponent")
        << edited(iss1, 54, QStringLiteral("-1160600")) << iss2 << K::NotNumeric << "drag term";
    // A blank field is reported as NotNumeric, not as out of range.
    QTest::newRow("blank epoch day") << edited(iss1, 21, QStringLiteral("            ")) << iss2 << K::NotNumeric
                                     << "epoch day";
    QTest::newRow("day 367") << edited(iss1, 21, QStringLiteral("367.00000000")) << iss2 << K::OutOfRange
                             << "epoch day";
    QTest::newRow("inclination above 180")
        << iss1 << edited(iss2, 9, QStringLiteral("181.6416")) << K::OutOfRange << "inclination";
    QTest::newRow("zero mean motion")
        << iss1 << edited(iss2, 53, QStringLiteral(" 0.00000000")) << K::OutOfRange << "mean motion";
}

void TleReaderTest::rejects()
{
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(TleError::Kind, kind);
    QFETCH(QString, messagePart);
    // read must throw a TleError. Returning normally reaches QFAIL, and any other exception type
    // escapes this catch.
    try {
        TleReader::read(line1, line2);
        QFAIL("read an invalid element set");
    } catch (const TleError& error) {
        QCOMPARE(error.kind(), kind);
        QVERIFY2(QString::fromStdString(error.what()).contains(messagePart), error.what());
    }
}

void TleReaderTest::age()
{
    const TwoLineElements e = TleReader::read(iss1, iss2);
    // Thirty-six hours after the epoch is exactly 1.5 days.
    QVERIFY(std::abs(e.ageInDays(e.epoch().addSecs(36 * 3600)) - 1.5) < 1e-6);
    // Dates before the epoch give a negative age rather than zero.
    QVERIFY(e.ageInDays(e.epoch().addDays(-1)) < 0);
}

QTEST_GUILESS_MAIN(TleReaderTest)
#include "TleReaderTest.moc"
