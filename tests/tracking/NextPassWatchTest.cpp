// The next pass over the station on virtual time, from a pass source that
// counts what it is asked: the line counts down, moves on as each pass
// starts, and asks again only when the kept passes run out.

#include "core/Clock.h"
#include "n2yo/N2YOError.h"
#include "tracking/NextPassWatch.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QTest>

#include <map>

namespace {

const QDateTime start(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());

class ListedPasses : public PassSource
{
public:
    // Seconds from `start` at which each satellite rises; a satellite absent
    // from the list fails.
    std::map<QString, QList<qint64>> rises;
    int asked = 0;

    QCoro::Task<QList<PassRecord>> radioPasses(Query query, QObject*) override
    {
        ++asked;
        const auto found = rises.find(query.satellite);
        if (found == rises.end())
            throw N2YOError(QStringLiteral("no answer"));
        QList<PassRecord> passes;
        for (const qint64 at : found->second) {
            PassRecord pass;
            pass.insert(QStringLiteral("satellite"), query.satellite);
            pass.insert(QStringLiteral("start"), start.addSecs(at).toString(Qt::ISODate));
            passes.append(pass);
        }
        co_return passes;
    }
};

}  // namespace

class NextPassWatchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::setForTesting(start); }
    void cleanup() { Clock::resetForTesting(); }

    void countdown_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("now") << qint64(0) << QStringLiteral("0:00");
        QTest::addRow("under a minute") << qint64(59) << QStringLiteral("0:59");
        QTest::addRow("minutes") << qint64(46 * 60 + 12) << QStringLiteral("46:12");
        QTest::addRow("hours") << qint64(2 * 3600 + 5 * 60 + 10) << QStringLiteral("2:05:10");
    }
    void countdown()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(NextPassWatch::countdown(seconds), text);
    }

    void countsDownAndMovesOnWithoutAskingAgain()
    {
        auto source = std::make_shared<ListedPasses>();
        source->rises = {{QStringLiteral("AO-91"), {46 * 60 + 12, 3 * 3600}}, {QStringLiteral("SO-50"), {3600}}};
        NextPassWatch watch([source] { return source; }, nullptr);
        // ISS fails: the others still count.
        watch.start(GeoPoint{52.5, 13.4}, {QStringLiteral("AO-91"), QStringLiteral("ISS"), QStringLiteral("SO-50")});
        Clock::advanceForTesting(1000);
        QTRY_COMPARE(watch.text(), QStringLiteral("Next: AO-91 in 46:11"));
        QCOMPARE(source->asked, 3);

        Clock::advanceForTesting(59 * 1000);
        QCOMPARE(watch.text(), QStringLiteral("Next: AO-91 in 45:12"));
        // AO-91 rises: SO-50 is next, from what was kept.
        Clock::advanceForTesting(45 * 60 * 1000 + 12 * 1000);
        QCOMPARE(watch.text(), QStringLiteral("Next: SO-50 in 13:48"));
        Clock::advanceForTesting(828 * 1000);
        QCOMPARE(watch.text(), QStringLiteral("Next: AO-91 in 2:00:00"));
        QCOMPARE(source->asked, 3);

        // The last kept pass starts: the passes are asked again, once.
        source->rises[QStringLiteral("SO-50")] = {4 * 3600};
        Clock::advanceForTesting(2 * 3600 * 1000);
        QTRY_COMPARE(watch.text(), QStringLiteral("Next: SO-50 in 1:00:00"));
        QCOMPARE(source->asked, 6);
    }

    void stopsAndAsksAgainForANewStation()
    {
        auto source = std::make_shared<ListedPasses>();
        source->rises = {{QStringLiteral("AO-91"), {600}}};
        NextPassWatch watch([source] { return source; }, nullptr);
        watch.start(GeoPoint{52.5, 13.4}, {QStringLiteral("AO-91")});
        Clock::advanceForTesting(1000);
        QTRY_COMPARE(watch.text(), QStringLiteral("Next: AO-91 in 9:59"));
        watch.start(GeoPoint{52.5, 13.4}, {QStringLiteral("AO-91")});
        QCOMPARE(source->asked, 1);
        watch.start(GeoPoint{40.0, -74.0}, {QStringLiteral("AO-91")});
        Clock::advanceForTesting(1000);
        QTRY_COMPARE(source->asked, 2);
        watch.stop();
        QVERIFY(watch.text().isEmpty());
        Clock::advanceForTesting(3600 * 1000);
        QCOMPARE(source->asked, 2);
    }
};

QTEST_GUILESS_MAIN(NextPassWatchTest)
#include "NextPassWatchTest.moc"
