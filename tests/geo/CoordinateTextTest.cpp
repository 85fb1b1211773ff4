/*
 * Checks CoordinateText's two readers with data-driven rows. parseNumber must read one number in
 * plain ASCII decimal or exponent form and refuse everything else. parsePair must split latitude
 * and longitude at a single comma and range-check both. Each *_data slot builds a table whose
 * valid column says whether a result is expected, and the matching slot fetches and compares each
 * row. numbersIgnoreTheLocale switches both Qt's and the C library's locale to German around the
 * parse.
 */
#include "geo/CoordinateText.h"

#include "GeoTestSupport.h"

#include <QLocale>
#include <QTest>

#include <clocale>

using namespace Qt::Literals::StringLiterals;

class CoordinateTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseNumber_data();
    void parseNumber();
    void numbersIgnoreTheLocale();
    void parsePair_data();
    void parsePair();
};

void CoordinateTextTest::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    QTest::newRow("decimal") << u"48.1"_s << true << 48.1;
    QTest::newRow("negative") << u"-74.0060"_s << true << -74.006;
    QTest::newRow("plus sign") << u"+1.5"_s << true << 1.5;
    QTest::newRow("integer") << u"12"_s << true << 12.0;
    QTest::newRow("leading dot") << u".5"_s << true << 0.5;
    QTest::newRow("trailing dot") << u"5."_s << true << 5.0;
    QTest::newRow("exponent") << u"1e1"_s << true << 10.0;
    QTest::newRow("signed exponent") << u"25E-1"_s << true << 2.5;

    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("blank") << u" "_s << false << 0.0;
    // The number reader trims nothing, so a leading blank makes the text invalid; parsePair strips
    // blanks around each part itself, as the blanks-around-parts row shows.
    QTest::newRow("surrounding blanks are the caller's") << u" 48.1"_s << false << 0.0;
    // Non-finite spellings are refused, although strtod-style parsers accept them as numbers.
    QTest::newRow("NaN") << u"NaN"_s << false << 0.0;
    QTest::newRow("nan") << u"nan"_s << false << 0.0;
    QTest::newRow("inf") << u"inf"_s << false << 0.0;
    QTest::newRow("-Infinity") << u"-Infinity"_s << false << 0.0;
    QTest::newRow("blank inside") << u"4 8.1"_s << false << 0.0;
    QTest::newRow("blank after sign") << u"- 8"_s << false << 0.0;
    // A comma is never a decimal separator here; in parsePair it splits the two numbers instead.
    QTest::newRow("decimal comma") << u"48,1"_s << false << 0.0;
    QTest::newRow("thousands separator") << u"1'000.5"_s << false << 0.0;
    QTest::newRow("two dots") << u"1.2.3"_s << false << 0.0;
    QTest::newRow("hex") << u"0x1A"_s << false << 0.0;
    QTest::newRow("hex float") << u"0x1p3"_s << false << 0.0;
    QTest::newRow("sign only") << u"-"_s << false << 0.0;
    QTest::newRow("dot only") << u"."_s << false << 0.0;
    QTest::newRow("exponent without digits") << u"1e"_s << false << 0.0;
    QTest::newRow("exponent sign only") << u"1e+"_s << false << 0.0;
    QTest::newRow("exponent without mantissa") << u"e5"_s << false << 0.0;
    QTest::newRow("double sign") << u"--1"_s << false << 0.0;
    QTest::newRow("Arabic-Indic digits") << u"\u0664\u0668"_s << false << 0.0;
    QTest::newRow("full-width digits") << u"\uFF14\uFF18"_s << false << 0.0;
    // 1e400 overflows double, and the row expects no result rather than infinity.
    QTest::newRow("beyond double") << u"1e400"_s << false << 0.0;
    QTest::newRow("trailing letter") << u"48.1N"_s << false << 0.0;
}

void CoordinateTextTest::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);

    const std::optional<double> number = CoordinateText::parseNumber(text);
    QCOMPARE(number.has_value(), valid);
    // The expected column is only read for valid rows.
    if (valid)
        QCOMPARE(*number, expected);
}

void CoordinateTextTest::numbersIgnoreTheLocale()
{
    // Qt applications take LC_NUMERIC from the environment, which is where
    // strtod-style parsing would start reading "48.1" as 48.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German uses a decimal comma, so a locale-dependent reader would stop at the dot in "48.1".
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    const std::optional<double> number = CoordinateText::parseNumber(u"48.1");
    const std::optional<GeoPoint> pair = CoordinateText::parsePair(u"48.1,11.6");

    // Both locales are restored before any QCOMPARE, because a failing comparison returns from the
    // slot and would leave the German locale set for the slots that follow.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    QCOMPARE(number, std::optional<double>(48.1));
    // A tolerance of 0.0 requires the pair to equal the literals exactly.
    QVERIFY(pointMatches(pair, true, 48.1, 11.6, 0.0));
}

void CoordinateTextTest::parsePair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    QTest::newRow("pair") << u"48.1,11.6"_s << true << 48.1 << 11.6;
    QTest::newRow("blanks around parts") << u" 40.7128 ,\t-74.0060 "_s << true << 40.7128 << -74.006;
    // The range ends -90 and 180 are inclusive.
    QTest::newRow("corners included") << u"-90,180"_s << true << -90.0 << 180.0;
    // Worked case: "48,1" has one comma, so it is read as latitude 48 and longitude 1.
    QTest::newRow("comma-decimal reads as two numbers") << u"48,1"_s << true << 48.0 << 1.0;
    QTest::newRow("longitude 200") << u"48.1,200"_s << false << 0.0 << 0.0;
    QTest::newRow("latitude 91") << u"91,0"_s << false << 0.0 << 0.0;
    QTest::newRow("latitude NaN") << u"NaN,11.6"_s << false << 0.0 << 0.0;
    QTest::newRow("longitude inf") << u"48.1,inf"_s << false << 0.0 << 0.0;
    // Only one comma is allowed; a third number makes the whole text invalid.
    QTest::newRow("three numbers") << u"1,2,3"_s << false << 0.0 << 0.0;
    QTest::newRow("empty second part") << u"48.1,"_s << false << 0.0 << 0.0;
    QTest::newRow("empty first part") << u",11.6"_s << false << 0.0 << 0.0;
    QTest::newRow("no comma") << u"48.1"_s << false << 0.0 << 0.0;
    QTest::newRow("blank inside number") << u"4 8.1,11.6"_s << false << 0.0 << 0.0;
}

void CoordinateTextTest::parsePair()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    QVERIFY(pointMatches(CoordinateText::parsePair(text), valid, latitude, longitude, 0.0));
}

QTEST_APPLESS_MAIN(CoordinateTextTest)
#include "CoordinateTextTest.moc"
