/*
 * Tests N2yoElementSource, which gets orbital element sets from a fake N2YO server on a virtual
 * clock, keeps them in an ElementStore file and serves them from that file until a new request is
 * due. Each test builds a Setup that holds the fake environment, a temporary directory, the store
 * and the source. The store's file lives in that directory, and the source works over that store.
 * init resets the clock and the API hit counter before every test. fetch and counted block on
 * their coroutines with QCoro::waitFor, so each check sees a finished result.
 */
#include "N2YOTestEnvironment.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2yoElementSource.h"

#include <QTemporaryDir>
#include <QtTest>

using Answer = FakeN2yoServer::Answer;
// Registers Answer as a metatype so that failureWithoutStoredSet_data can use it as a QTest column
// type.
Q_DECLARE_METATYPE(FakeN2yoServer::Answer)

namespace {

// The virtual clock's starting moment. Stored sets are dated relative to it, and the tests advance
// the clock from it.
const QDateTime noon(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
const QString line1 = QStringLiteral("1 25544U 98067A   26340.50000000  .00020000  00000-0  35000-3 0  9993");
const QString line2 = QStringLiteral("2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002");
// The raw strings put a JSON escape for CR LF between the two lines, so the tle field decodes to
// line1 and line2 joined by a Windows line break.
const QByteArray tleAnswer = R"({"info":{"satid":25544,"satname":"SPACE STATION","transactionscount":1},"tle":")" +
                             line1.toLatin1() + R"(\r\n)" + line2.toLatin1() + R"("})";
const QByteArray serverError("Internal Server Error");

// Milliseconds, the unit that Clock::advanceForTesting takes here; 50 * 1000 is fifty seconds.
constexpr qint64 minute = 60 * 1000;

// Always asks for catalogue number 25544 under the name ISS, which is the name every expected
// message quotes.
ElementSource::Result fetch(ElementSource& source)
{
    return QCoro::waitFor(source.elementsFor(25544, QStringLiteral("ISS"), nullptr));
}

// Reads the shared hit counter, which init zeroes before each test.
qint64 counted()
{
    return QCoro::waitFor(ApiHitCounter::getCurrentCount());
}

// The fake service, a fresh store and the source over it, on the clock at noon.
struct Setup {
    // Members are built in declaration order. dir must exist before store takes a path inside it,
    // and store must exist before source is built over it.
    N2YOTestEnvironment env;
    QTemporaryDir dir;
    ElementStore store{dir.filePath(QStringLiteral("elements.json"))};
    N2yoElementSource source{store};

    // Sets the clock to noon again when the Setup is built, on top of the reset in init.
    Setup() { Clock::setForTesting(noon); }
};

}  // namespace

// Element sets through the fake N2YO server on the virtual clock: at most
// one request a day per satellite once answered, each counted; a failure
// tried again after a growing pause, never a day; one request in flight
// per satellite, whoever asks.
class N2yoElementSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Clock::setForTesting(noon);
        ApiHitCounter::instance().resetForTesting();
    }

    void fetchesOnceADay()
    {
        Setup setup;
        // The structured binding names the four members of setup, so the test body can use them
        // directly.
        auto& [env, dir, store, source] = setup;
        env.server.setAnswer(Answer::withBody(tleAnswer));

        const auto first = fetch(source);
        QVERIFY(first.elements);
        QCOMPARE(first.elements->catalogueNumber, 25544);
        QCOMPARE(env.server.lastRequestPath(), QByteArray("/rest/v1/satellite/tle/25544/&apiKey=TEST-KEY-1234"));
        QCOMPARE(counted(), 1);

        // Twenty-three hours after the first answer is still within a day, so the stored set
        // serves and the server's count stays at 1.
        Clock::advanceForTesting(23 * 60 * minute);
        QVERIFY(fetch(source).elements);
        QCOMPARE(env.server.requestCount(), 1);

        // A new run of the application reads the file, not the service.
        ElementStore reopened(dir.filePath(QStringLiteral("elements.json")));
        // A second source over a store reopened from the same file finds the set already there.
        N2yoElementSource again(reopened);
        QVERIFY(fetch(again).elements);
        QCOMPARE(env.server.requestCount(), 1);

        // Two more hours make 25 since the answer, past a day, so the service is asked again.
        Clock::advanceForTesting(2 * 60 * minute);
        QVERIFY(fetch(source).elements);
        QCOMPARE(env.server.requestCount(), 2);
        QCOMPARE(counted(), 1);  // the first of a new UTC day
    }

    // A failed request costs a minute, then five, then fifteen; the stored
    // set, however old, serves meanwhile, and an answer ends the pauses.
    void aFailureIsTriedAgainAfterAGrowingPause()
    {
        Setup setup;
        auto& [env, dir, store, source] = setup;
        // A set three days old is stored first, so every failure below still returns elements
        // alongside its message.
        store.store(25544, line1, line2, noon.addDays(-3), ElementStore::Origin::Service);
        env.server.setAnswer(Answer::withStatus(500, serverError));

        auto result = fetch(source);
        QVERIFY(result.elements);
        QCOMPARE(result.message, QStringLiteral("Elements for ISS could not be fetched (N2YO API Error: 500 - "
                                                "Internal Server Error); next try in 1 minute"));
        QCOMPARE(env.server.requestCount(), 1);

        // Fifty seconds is inside the one-minute pause, so no request is made. Ten more seconds
        // reach sixty, the second request fails, and the pause grows to five minutes.
        Clock::advanceForTesting(50 * 1000);
        QVERIFY(fetch(source).elements);
        QCOMPARE(env.server.requestCount(), 1);
        Clock::advanceForTesting(10 * 1000);
        result = fetch(source);
        QCOMPARE(env.server.requestCount(), 2);
        QVERIFY(result.message.endsWith(QStringLiteral("next try in 5 minutes")));

        // Four minutes after the second failure is still inside the five-minute pause. One more
        // minute ends it, and the good answer then stops the pauses.
        Clock::advanceForTesting(4 * minute);
        fetch(source);
        QCOMPARE(env.server.requestCount(), 2);
        Clock::advanceForTesting(minute);
        env.server.setAnswer(Answer::withBody(tleAnswer));
        result = fetch(source);
        QCOMPARE(env.server.requestCount(), 3);
        QVERIFY(result.message.isEmpty());
        // The stored entry's fetch time becomes the virtual now, in UTC.
        QCOMPARE(store.entry(25544)->fetched, Clock::now().toUTC());

        // The pauses start over after an answer.
        Clock::advanceForTesting(25 * 60 * minute);
        // Twenty-five hours after the answer a request is due again. Its failure gets the first,
        // one-minute pause, not the five-minute one.
        env.server.setAnswer(Answer::withStatus(500, serverError));
        QVERIFY(fetch(source).message.endsWith(QStringLiteral("next try in 1 minute")));
    }

    // Each row gives the server's answer, whether an API key is set, the expected message and the
    // number of requests that reach the server. No row has a stored set, so no elements come back.
    void failureWithoutStoredSet_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        // A satid of 0 with an empty tle reads as the service having no elements for the
        // satellite. It is paused like any other failure.
        QTest::newRow("unknown satellite") << Answer::withBody(R"({"info":{"satid":0},"tle":""})") << true
                                           << "N2YO has no orbital elements for ISS; next try in 1 minute" << 1;
        QTest::newRow("bad key") << Answer::withStatus(401, QByteArray("Unauthorized")) << true
                                 << "Elements for ISS could not be fetched (Invalid N2YO API key. Please check your "
                                    "API key in Settings.); next try in 1 minute"
                                 << 1;
        // Without a key no request is sent, even though the server would answer well, and the
        // message carries no retry time.
        QTest::newRow("no key") << Answer::withBody(tleAnswer) << false
                                << "N2YO API key not configured. Please add your API key in Settings." << 0;
    }

    void failureWithoutStoredSet()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, withKey);
        QFETCH(QString, message);
        QFETCH(int, requests);
        Setup setup;
        auto& [env, dir, store, source] = setup;
        if (!withKey)
            env.removeApiKey();
        env.server.setAnswer(answer);

        const auto result = fetch(source);
        QVERIFY(!result.elements);
        QCOMPARE(result.message, message);
        QCOMPARE(env.server.requestCount(), requests);
    }

    // The map and a pass tab asking at once share one request.
    void twoAskersShareOneRequest()
    {
        Setup setup;
        auto& [env, dir, store, source] = setup;
        env.server.setAnswer(Answer::withBody(tleAnswer));

        // Both tasks are created before either is awaited, so the second request for the satellite
        // comes while the first is in flight. They share one server request and one counted hit.
        QCoro::Task<ElementSource::Result> first = source.elementsFor(25544, QStringLiteral("ISS"), nullptr);
        QCoro::Task<ElementSource::Result> second = source.elementsFor(25544, QStringLiteral("ISS"), nullptr);
        QVERIFY(QCoro::waitFor(std::move(first)).elements);
        QVERIFY(QCoro::waitFor(std::move(second)).elements);
        QCOMPARE(env.server.requestCount(), 1);
        QCOMPARE(counted(), 1);
    }
};

QTEST_MAIN(N2yoElementSourceTest)
#include "N2yoElementSourceTest.moc"
