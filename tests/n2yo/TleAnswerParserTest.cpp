/*
 * Checks TleAnswerParser::parse against JSON bodies shaped like the N2YO TLE answer. A well-formed
 * body yields both lines and parsed elements. Every malformed or mismatched body must throw
 * N2YOError, and its message must contain the fragment given in the data row. Every call asks for
 * NORAD ID 25544.
 */
#include "n2yo/N2YOError.h"
#include "n2yo/TleAnswerParser.h"

#include <QTest>

class TleAnswerParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheServiceAnswer();
    void rejects_data();
    void rejects();
};

namespace {
// The \\r\\n is a JSON escape, so the parser sees CR LF between the two 69-character lines only
// after decoding the JSON string.
const QByteArray iss = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\\r\\n"
                       "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// The TLE text is spliced raw into the JSON string, so it must already be JSON-escaped.
QByteArray answer(const QByteArray& tle, qint64 satid = 25544)
{
    return R"({"info":{"satid":)" + QByteArray::number(satid) + R"(,"satname":"SPACE STATION","transactionscount":4},"tle":")" +
           tle + "\"}";
}
} // namespace

void TleAnswerParserTest::readsTheServiceAnswer()
{
    const TleAnswerParser::Answer a = TleAnswerParser::parse(answer(iss), 25544);
    const TwoLineElements& e = a.elements;
    QVERIFY(a.line1.startsWith(u"1 25544U") && a.line1.size() == 69);
    QCOMPARE(e.catalogueNumber, 25544);
    QCOMPARE(e.meanMotionRevolutionsPerDay, 15.72125391);
}

void TleAnswerParserTest::rejects_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("error field") << QByteArray(R"({"error":"Invalid API Key!"})") << "N2YO API Error: Invalid API Key!";
    QTest::newRow("not JSON") << QByteArray("<html>") << "not a JSON object";
    // An empty tle with satid 0 must be reported against the requested ID, not the 0 in the body.
    QTest::newRow("no elements (unknown satellite)") << answer("", 0) << "no orbital elements for NORAD ID 25544";
    QTest::newRow("one line") << answer(iss.left(69)) << "in 1 lines instead of 2";
    QTest::newRow("bad checksum") << answer(QByteArray(iss).replace("2927", "2928")) << "fails its checksum";
    QTest::newRow("another satellite")
        << answer("1 07530U 74089B   26339.75000000 -.00000030  00000-0  30000-3 0  9998\\r\\n"
                  "2 07530 101.9900 330.0000 0012000 150.0000 210.0000 12.53600000100003",
                  7530)
        << "NORAD ID 7530 when asked for 25544";
}

void TleAnswerParserTest::rejects()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, messagePart);
    try {
        TleAnswerParser::parse(body, 25544);
        QFAIL("accepted");
    } catch (const N2YOError& error) {
        QVERIFY2(error.message().contains(messagePart), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TleAnswerParserTest)
#include "TleAnswerParserTest.moc"
