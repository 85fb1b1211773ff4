/*
 * Checks Timer and Scheduler::sleep on Clock's virtual time, and then on the real system clock.
 * init() sets the virtual clock to a fixed start, and Clock::advanceForTesting() moves it forward,
 * firing every timer due on the way, in time order, with Clock::now() at that timer's due time.
 * The timer() helper starts a Timer whose timeout records its name and the elapsed milliseconds
 * since the start, so expected runs are written as name@ms lists. cleanup() returns the clock to
 * the system time, and resetForTesting() stops any virtual timers still pending.
 */
#include "core/Clock.h"
#include "core/Scheduler.h"
#include "core/Timer.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Just before the clocks in Berlin go forward: virtual time counts elapsed
// milliseconds, not wall-clock fields.
const QDateTime start(QDate(2025, 3, 30), QTime(1, 59, 59, 800), QTimeZone("Europe/Berlin"));

// What fired, with the clock's distance from the start when it did.
struct Firing {
    QString name;
    qint64 atMs;
    // Defaulted equality lets QCOMPARE compare whole lists of firings.
    bool operator==(const Firing&) const = default;
};

}  // namespace

QT_BEGIN_NAMESPACE
inline char* toString(const Firing& f)
{
    return QTest::toString(f.name + u'@' + QString::number(f.atMs));
}
QT_END_NAMESPACE

// Timers and sleeps on virtual time fire in time order with the clock at their
// due time; on the system clock they are ordinary timers.
class SchedulerTest : public QObject
{
    Q_OBJECT

    QList<Firing> _fired;

    std::unique_ptr<Timer> timer(const QString& name, std::chrono::milliseconds interval, bool singleShot = true)
    {
        auto t = std::make_unique<Timer>();
        t->setSingleShot(singleShot);
        // This handler is connected before any a test adds, so it runs first on each timeout.
        connect(t.get(), &Timer::timeout, this, [this, name] { _fired.append({name, start.msecsTo(Clock::now())}); });
        t->start(interval);
        return t;
    }

private Q_SLOTS:
    void init()
    {
        _fired.clear();
        Clock::setForTesting(start);
    }

    void cleanup() { Clock::resetForTesting(); }

    void dueTimersFireInTimeOrderWithTheClockAtTheirTime()
    {
        // Timers are started out of due order. The two 200 ms timers must fire in the order they
        // were started, the repeating one fires at 150 and 300, and "beyond" stays pending at 401.
        const auto late = timer(QStringLiteral("late"), 300ms);
        const auto early = timer(QStringLiteral("early"), 100ms);
        const auto tieFirst = timer(QStringLiteral("tie-first"), 200ms);
        const auto tieSecond = timer(QStringLiteral("tie-second"), 200ms);
        const auto repeating = timer(QStringLiteral("every-150"), 150ms, false);
        const auto beyond = timer(QStringLiteral("beyond"), 401ms);
        QVERIFY(_fired.isEmpty());

        Clock::advanceForTesting(400);

        const QList<Firing> expected{{QStringLiteral("early"), 100},     {QStringLiteral("every-150"), 150},
                                     {QStringLiteral("tie-first"), 200}, {QStringLiteral("tie-second"), 200},
                                     {QStringLiteral("late"), 300},      {QStringLiteral("every-150"), 300}};
        QCOMPARE(_fired, expected);
        QCOMPARE(Clock::now(), start.addMSecs(400));
        // 01:59:59.800 plus 400 ms crosses the 02:00 jump in Berlin, so the wall clock reads
        // 03:00:00.200.
        QCOMPARE(Clock::now().time(), QTime(3, 0, 0, 200));
        QVERIFY(!early->isActive());
        QVERIFY(repeating->isActive());
        QVERIFY(beyond->isActive());

        Clock::advanceForTesting(1);
        QCOMPARE(_fired.last(), (Firing{QStringLiteral("beyond"), 401}));
    }

    void aTimeoutMayStartAndStopOthers()
    {
        // At 100 the handler stops "stopped" (due 200), deletes "deleted" (due 250) and starts
        // "chained" due at 150.
        auto stopped = timer(QStringLiteral("stopped"), 200ms);
        auto deleted = timer(QStringLiteral("deleted"), 250ms);
        auto restarted = timer(QStringLiteral("restarted"), 100ms);
        std::unique_ptr<Timer> chained;
        connect(restarted.get(), &Timer::timeout, this, [&] {
            stopped->stop();
            deleted.reset();
            chained = timer(QStringLiteral("chained"), 50ms);
            // _fired already has one entry on the first timeout only, so "restarted" runs once
            // more, at 200, and "chained" is recreated due at 250.
            if (_fired.size() == 1)
                restarted->start();
        });

        Clock::advanceForTesting(1000);

        const QList<Firing> expected{{QStringLiteral("restarted"), 100},
                                     {QStringLiteral("chained"), 150},
                                     {QStringLiteral("restarted"), 200},
                                     {QStringLiteral("chained"), 250}};
        QCOMPARE(_fired, expected);
    }

    void settingTheClockForwardFiresOverdueTimersAtTheNewTime()
    {
        const auto overdue = timer(QStringLiteral("overdue"), 100ms);
        // Setting the clock jumps it without firing anything. The next advance, even by 0, fires
        // the overdue timer with the clock at 60000 ms.
        Clock::setForTesting(start.addSecs(60));
        QVERIFY(_fired.isEmpty());

        Clock::advanceForTesting(0);

        QCOMPARE(_fired, (QList<Firing>{{QStringLiteral("overdue"), 60000}}));
    }

    void sleepResumesWhenItsTimeComes()
    {
        bool resumed = false;
        auto sleeper = [&resumed]() -> QCoro::Task<> {
            // 30 s is 30000 ms, so advancing by 29999 must not resume the coroutine.
            co_await Scheduler::sleep(30s);
            resumed = true;
        };
        QCoro::Task<> task = sleeper();

        Clock::advanceForTesting(29999);
        QVERIFY(!resumed);
        Clock::advanceForTesting(1);
        QVERIFY(resumed);
        QVERIFY(task.isReady());
    }

    void resetLeavesVirtualTimersStopped()
    {
        const auto pending = timer(QStringLiteral("pending"), 100ms);
        // The reset stops the virtual timer, and setting a virtual clock again does not bring it
        // back.
        Clock::resetForTesting();
        QVERIFY(!pending->isActive());
        Clock::setForTesting(start);
        Clock::advanceForTesting(1000);
        QVERIFY(_fired.isEmpty());
    }

    void onTheSystemClockTimersAreReal()
    {
        // On the system clock, the 20 ms timer must really fire within the one-second wait.
        Clock::resetForTesting();
        Timer real;
        real.setSingleShot(true);
        QSignalSpy fired(&real, &Timer::timeout);
        real.start(20ms);
        QVERIFY(real.isActive());
        QVERIFY(fired.wait(1000));
        QVERIFY(!real.isActive());

        bool resumed = false;
        auto sleeper = [&resumed]() -> QCoro::Task<> {
            co_await Scheduler::sleep(20ms);
            resumed = true;
        };
        // waitFor runs an event loop until the real 20 ms sleep has resumed the coroutine.
        QCoro::waitFor(sleeper());
        QVERIFY(resumed);
    }
};

QTEST_GUILESS_MAIN(SchedulerTest)
#include "SchedulerTest.moc"
