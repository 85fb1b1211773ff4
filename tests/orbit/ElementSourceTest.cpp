/*
 * Runs ElementSource against the fake server from N2YOTestEnvironment, with the clock set to a
 * fixed noon UTC. Each test points a fresh ElementStore at a file in a temporary directory. Each
 * test then checks the elements and message returned, the fake server's request count and, in
 * fetchesOnceADay, ApiHitCounter's count of API hits. The cases cover one request a day, the
 * stored set kept when a request fails, and the messages given when there is nothing to fall back
 * on.
 */
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2YOTestEnvironment.h"
#include "orbit/ElementSource.h"

#include <QTemporaryDir>
#include <QtTest>

// Element sets through the fake N2YO server on the virtual clock: one
// request a day per satellite at most, each counted, the stored set used
// when the service fails.
class ElementSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchesOnceADay();
    void keepsTheStoredSetWhenTheServiceFails();
    void failureWithoutStoredSet_data();
    void failureWithoutStoredSet();
};

using Answer = FakeN2yoServer::Answer;
// Registers Answer as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(FakeN2yoServer::Answer)

namespace {
const QDateTime noon(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
const QByteArray tleAnswer =
    R"({"info":{"satid":25544,"satname":"SPACE STATION","transactionscount":1},"tle":")"
    R"(1 25544U 98067A   26340.50000000  .00020000  00000-0  35000-3 0  9993\r\n)"
    R"(2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002"})";

ElementSource::Result fetch(ElementSource& source)
{
    // QCoro::waitFor runs the task to completion before returning. Every test asks for the same
    // catalogue number, with no context object.
    return QCoro::waitFor(source.elementsFor(25544, nullptr));
}

qint64 counted()
{
    // The counter is read through a task as well, so it is also waited for.
    return QCoro::waitFor(ApiHitCounter::getCurrentCount());
}
} // namespace

void ElementSourceTest::fetchesOnceADay()
{
    N2YOTestEnvironment env;
    Clock::setForTesting(noon);
    env.server.setAnswer(Answer::withBody(tleAnswer));
    QTemporaryDir dir;
    ElementStore store(dir.filePath(QStringLiteral("elements.json")));
    ElementSource source(store);

    const auto first = fetch(source);
    QVERIFY(first.elements);
    QCOMPARE(first.elements->catalogueNumber, 25544);
    // The path carries the catalogue number and the environment's test key.
    QCOMPARE(env.server.lastRequestPath(), QByteArray("/rest/v1/satellite/tle/25544/&apiKey=TEST-KEY-1234"));
    QCOMPARE(counted(), 1);

    // Noon plus 23 h is still within a day of the first fetch, so the store answers and the
    // request count stays at 1.
    Clock::advanceForTesting(23 * 3600 * 1000LL);
    QVERIFY(fetch(source).elements);
    QCOMPARE(env.server.requestCount(), 1);

    // A new run of the application reads the file, not the service.
    ElementStore reopened(dir.filePath(QStringLiteral("elements.json")));
    ElementSource again(reopened);
    QVERIFY(fetch(again).elements);
    QCOMPARE(env.server.requestCount(), 1);

    // 25 h after the first fetch, more than a day has passed and the set is due again.
    Clock::advanceForTesting(2 * 3600 * 1000LL);
    QVERIFY(fetch(source).elements);
    QCOMPARE(env.server.requestCount(), 2);
    // The hit count is per UTC day: 25 h after noon is 13:00 the next day, so this request is the
    // first counted there.
    QCOMPARE(counted(), 1); // the first of a new UTC day
}

void ElementSourceTest::keepsTheStoredSetWhenTheServiceFails()
{
    N2YOTestEnvironment env;
    Clock::setForTesting(noon);
    QTemporaryDir dir;
    ElementStore store(dir.filePath(QStringLiteral("elements.json")));
    store.storeFetched(25544, QStringLiteral("1 25544U 98067A   26340.50000000  .00020000  00000-0  35000-3 0  9993"),
                       QStringLiteral("2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002"),
                       noon.addDays(-3));
    env.server.setAnswer(Answer::withStatus(500, QByteArray("Internal Server Error")));
    ElementSource source(store);

    const auto result = fetch(source);
    QVERIFY(result.elements);
    // On failure the result holds both the stored set and the service's status and text.
    QCOMPARE(result.message, QStringLiteral("N2YO API Error: 500 - Internal Server Error"));
    QCOMPARE(env.server.requestCount(), 1);

    // Not asked again within twelve hours, answered or not.
    Clock::advanceForTesting(11 * 3600 * 1000LL);
    QVERIFY(fetch(source).elements);
    QCOMPARE(env.server.requestCount(), 1);
}

void ElementSourceTest::failureWithoutStoredSet_data()
{
    // A reply with satid 0 and an empty tle means the satellite is unknown, and a 401 gives the
    // key message. With no key configured, no request is made at all.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("requests");
    QTest::newRow("unknown satellite") << Answer::withBody(R"({"info":{"satid":0},"tle":""})") << true
                                       << "N2YO has no orbital elements for NORAD ID 25544." << 1;
    QTest::newRow("bad key") << Answer::withStatus(401, QByteArray("Unauthorized")) << true
                             << "Invalid N2YO API key. Please check your API key in Settings." << 1;
    QTest::newRow("no key") << Answer::withBody(tleAnswer) << false
                            << "N2YO API key not configured. Please add your API key in Settings." << 0;
}

void ElementSourceTest::failureWithoutStoredSet()
{
    QFETCH(Answer, answer);
    QFETCH(bool, withKey);
    QFETCH(QString, message);
    QFETCH(int, requests);
    N2YOTestEnvironment env;
    Clock::setForTesting(noon);
    if (!withKey)
        env.removeApiKey();
    env.server.setAnswer(answer);
    QTemporaryDir dir;
    ElementStore store(dir.filePath(QStringLiteral("elements.json")));
    ElementSource source(store);

    const auto result = fetch(source);
    // The store is empty, so a failed request leaves no elements.
    QVERIFY(!result.elements);
    QCOMPARE(result.message, message);
    QCOMPARE(env.server.requestCount(), requests);
}

QTEST_MAIN(ElementSourceTest)
#include "ElementSourceTest.moc"
