/*
 * Tests ApiHitCounter's daily reset, counting, share and warnings against a temporary settings
 * store and a controlled clock. init opens a fresh store, resets the singleton and sets the clock.
 * Each test then writes settings through SettingsStore, blocks on one of the counter's coroutines
 * with QCoro::waitFor, and reads the store back. The budget is 1000 hits: the warning text fires
 * at 800 and the limit text at 1000, each once until a reset.
 */
#include "TempSettings.h"
#include "n2yo/ApiHitCounter.h"
#include "core/Clock.h"
#include "settings/Settings.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

#include <vector>

namespace {

// Settings written before a resetRules row; an empty optional leaves that setting unwritten, as on
// a first start.
struct Stored {
    std::optional<QString> lastResetDate;
    std::optional<QString> lastApiKey;
    std::optional<QStringList> usedKeys;
    qint64 count = 0;
};

void wait(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

SettingsStore& store()
{
    return SettingsStore::instance();
}

qint64 storedCount()
{
    return QCoro::waitFor(ApiHitCounter::getCurrentCount());
}

void setCount(qint64 count)
{
    // QVERIFY in a void helper only returns from the helper, so a failed write is reported but the
    // calling test carries on.
    QVERIFY(QCoro::waitFor(store().setInt(Settings::apiHitCounter.key(), count)));
}

}  // namespace

Q_DECLARE_METATYPE(Stored)

class ApiHitCounterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void resetRules_data();
    void resetRules();
    void incrementsAccumulateAndSetTheShare_data();
    void incrementsAccumulateAndSetTheShare();
    void warningsShowOnceEach();
    void warningsNeedALiveScreenButStillCount();
    void resetClearsWarningsAndShare();
    void overlappingIncrementsLoseNothing();
    void warningColours();

private:
    std::unique_ptr<TempSettings> _settings;
    // Passed as the screen argument of increments; warningRaised carries it back as its first
    // argument.
    QObject _screen;
};

void ApiHitCounterTest::init()
{
    _settings = std::make_unique<TempSettings>();
    _settings->openStore();
    ApiHitCounter::instance().resetForTesting();
    Clock::setForTesting(QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC));
}

void ApiHitCounterTest::cleanup()
{
    Clock::resetForTesting();
    _settings.reset();
}

void ApiHitCounterTest::resetRules_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<std::optional<QString>>("currentKey");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("lastKey");
    QTest::addColumn<QStringList>("usedKeys");

    const QDateTime noon = QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC);
    const QString today = QStringLiteral("2024-03-05");
    const QString yesterday = QStringLiteral("2024-03-04");
    using Key = std::optional<QString>;

    // With nothing stored, every start resets. The current key, or an empty string when none is
    // set, becomes the only used key.
    QTest::newRow("first start") << Stored{} << Key("A") << noon << true << "A" << QStringList{"A"};
    QTest::newRow("first start without a key") << Stored{} << Key() << noon << true << "" << QStringList{""};
    QTest::newRow("same day, same key") << Stored{today, "A", QStringList{"A"}, 5} << Key("A") << noon << false << "A"
                                        << QStringList{"A"};
    // A key not yet used today resets the count and is added to the used list.
    QTest::newRow("same day, new key") << Stored{today, "A", QStringList{"A"}, 5} << Key("B") << noon << true << "B"
                                       << QStringList{"A", "B"};
    // Switching back to a key already used today does not reset, and lastApiKey keeps the newer
    // key.
    QTest::newRow("same day, key switched back")
        << Stored{today, "B", QStringList{"A", "B"}, 7} << Key("A") << noon << false << "B" << QStringList{"A", "B"};
    // An empty key on the same day changes nothing.
    QTest::newRow("same day, empty key") << Stored{today, "A", QStringList{"A"}, 5} << Key("") << noon << false << "A"
                                         << QStringList{"A"};
    // A new day resets the count and cuts the used list down to the current key.
    QTest::newRow("new day, same key") << Stored{yesterday, "A", QStringList{"A", "B"}, 900} << Key("A") << noon << true
                                       << "A" << QStringList{"A"};
    QTest::newRow("new day, empty key") << Stored{yesterday, "A", QStringList{"A"}, 9} << Key() << noon << true << ""
                                        << QStringList{""};
    // At UTC+10 the UTC date changes at 10:00 local time, not at midnight.
    const QTimeZone plusTen(10 * 3600);
    // 09:59 at UTC+10 is 23:59 UTC on the previous day, the same as the stored date, so there is
    // no reset; one minute later the UTC day has changed.
    QTest::newRow("UTC+10, 09:59 local") << Stored{yesterday, "A", QStringList{"A"}, 9} << Key("A")
                                         << QDateTime(QDate(2024, 3, 5), QTime(9, 59), plusTen) << false << "A"
                                         << QStringList{"A"};
    QTest::newRow("UTC+10, 10:00 local") << Stored{yesterday, "A", QStringList{"A"}, 9} << Key("A")
                                         << QDateTime(QDate(2024, 3, 5), QTime(10, 0), plusTen) << true << "A"
                                         << QStringList{"A"};
    // Dates are compared as zero-padded ISO strings, so an unpadded stored date never matches and
    // forces a reset.
    QTest::newRow("padded month and day") << Stored{QStringLiteral("2024-3-5"), "A", QStringList{"A"}, 9} << Key("A")
                                          << noon << true << "A" << QStringList{"A"};
}

void ApiHitCounterTest::resetRules()
{
    QFETCH(Stored, stored);
    QFETCH(std::optional<QString>, currentKey);
    QFETCH(QDateTime, now);
    QFETCH(bool, reset);
    QFETCH(QString, lastKey);
    QFETCH(QStringList, usedKeys);
    if (stored.lastResetDate)
        QVERIFY(QCoro::waitFor(store().setString(Settings::lastResetDate.key(), *stored.lastResetDate)));
    if (stored.lastApiKey)
        QVERIFY(QCoro::waitFor(store().setString(Settings::lastApiKey.key(), *stored.lastApiKey)));
    if (stored.usedKeys)
        QVERIFY(QCoro::waitFor(store().setStringList(Settings::usedApiKeysToday.key(), *stored.usedKeys)));
    if (currentKey)
        QVERIFY(QCoro::waitFor(store().setString(Settings::n2yoApiKey.key(), *currentKey)));
    setCount(stored.count);
    // The clock is set after the writes and overrides init's time, so this row's now decides the
    // reset.
    Clock::setForTesting(now);

    wait(ApiHitCounter::checkAndResetIfNeeded());

    QCOMPARE(storedCount(), reset ? 0 : stored.count);
    QCOMPARE(store().getString(Settings::lastApiKey.key()).value_or(QString()), lastKey);
    QCOMPARE(store().getStringList(Settings::usedApiKeysToday.key()).value_or(QStringList()), usedKeys);
    // A reset stores the UTC date of now in ISO form; otherwise the stored date is left as it was.
    const QString expectedDate = reset ? now.toUTC().date().toString(Qt::ISODate) : *stored.lastResetDate;
    QCOMPARE(store().getString(Settings::lastResetDate.key()), expectedDate);
}

void ApiHitCounterTest::incrementsAccumulateAndSetTheShare_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<double>("share");
    // The share is count / 1000; for example, 412 gives 0.412. From 1000 on, it shows as 1.0 while
    // the stored count keeps growing.
    QTest::newRow("one") << qint64(0) << qint64(1) << qint64(1) << 0.001;
    QTest::newRow("several") << qint64(400) << qint64(12) << qint64(412) << 0.412;
    QTest::newRow("past the budget, not capped") << qint64(990) << qint64(30) << qint64(1020) << 1.0;
    // A zero or negative n leaves the count alone, emits no change and keeps the share at its
    // reset value of 0.
    QTest::newRow("zero changes nothing") << qint64(400) << qint64(0) << qint64(400) << 0.0;
    QTest::newRow("negative changes nothing") << qint64(400) << qint64(-3) << qint64(400) << 0.0;
}

void ApiHitCounterTest::incrementsAccumulateAndSetTheShare()
{
    QFETCH(qint64, before);
    QFETCH(qint64, n);
    QFETCH(qint64, after);
    QFETCH(double, share);
    setCount(before);
    QSignalSpy changes(&ApiHitCounter::instance(), &ApiHitCounter::percentageChanged);

    wait(ApiHitCounter::incrementByAndCheck(&_screen, n));

    QCOMPARE(storedCount(), after);
    QCOMPARE(ApiHitCounter::instance().percentage(), share);
    QCOMPARE(changes.size(), n > 0 ? 1 : 0);
    // getHitPercentage works from the stored count and clamps it, so for the zero and negative
    // rows it gives 0.4 while percentage() stays at 0.
    QCOMPARE(QCoro::waitFor(ApiHitCounter::getHitPercentage()), std::clamp(after / 1000.0, 0.0, 1.0));
}

void ApiHitCounterTest::warningsShowOnceEach()
{
    QSignalSpy warnings(&ApiHitCounter::instance(), &ApiHitCounter::warningRaised);
    setCount(798);

    // Nothing fires at 799; the warning fires on reaching 800, and 801 adds nothing.
    wait(ApiHitCounter::incrementAndCheck(&_screen));  // 799
    QCOMPARE(warnings.size(), 0);
    wait(ApiHitCounter::incrementAndCheck(&_screen));  // 800
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.at(0).at(0).value<QObject*>(), &_screen);
    QCOMPARE(warnings.at(0).at(1).toString(), ApiHitCounter::warningText);
    wait(ApiHitCounter::incrementAndCheck(&_screen));  // 801
    setCount(998);
    wait(ApiHitCounter::incrementAndCheck(&_screen));  // 999
    QCOMPARE(warnings.size(), 1);
    wait(ApiHitCounter::incrementAndCheck(&_screen));  // 1000
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(warnings.at(1).at(1).toString(), ApiHitCounter::limitText);
    // Going further past 1000 raises nothing new.
    wait(ApiHitCounter::incrementByAndCheck(&_screen, 50));
    QCOMPARE(warnings.size(), 2);
}

void ApiHitCounterTest::warningsNeedALiveScreenButStillCount()
{
    QSignalSpy warnings(&ApiHitCounter::instance(), &ApiHitCounter::warningRaised);
    setCount(0);

    // A jump past the limit brings the limit warning, and the 80 % one later.
    wait(ApiHitCounter::incrementByAndCheck(nullptr, 1200));
    QCOMPARE(warnings.size(), 0);
    // The first increment with a screen raises the warning text, and the next raises nothing more.
    wait(ApiHitCounter::incrementAndCheck(&_screen));
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.at(0).at(1).toString(), ApiHitCounter::warningText);
    wait(ApiHitCounter::incrementAndCheck(&_screen));
    QCOMPARE(warnings.size(), 1);
    // 1200 plus two single increments.
    QCOMPARE(storedCount(), 1202);
}

void ApiHitCounterTest::resetClearsWarningsAndShare()
{
    QVERIFY(QCoro::waitFor(store().setString(Settings::n2yoApiKey.key(), QStringLiteral("A"))));
    // The first check stores the current date and key A, so the later check compares against them.
    wait(ApiHitCounter::checkAndResetIfNeeded());
    setCount(799);
    QSignalSpy warnings(&ApiHitCounter::instance(), &ApiHitCounter::warningRaised);
    wait(ApiHitCounter::incrementAndCheck(&_screen));
    QCOMPARE(ApiHitCounter::instance().percentage(), 0.8);

    // 24 hours later the UTC date differs, so the next check resets the count, the share and the
    // shown warnings.
    Clock::advanceForTesting(24 * 3600 * 1000);
    wait(ApiHitCounter::checkAndResetIfNeeded());
    QCOMPARE(ApiHitCounter::instance().percentage(), 0.0);
    setCount(799);
    wait(ApiHitCounter::incrementAndCheck(&_screen));

    // The warning fired once before and once after the reset.
    QCOMPARE(warnings.size(), 2);
}

void ApiHitCounterTest::overlappingIncrementsLoseNothing()
{
    // All hundred start before any of them finishes persisting.
    std::vector<QCoro::Task<>> increments;
    // All tasks are created before any is awaited, so the hundred increments overlap; none may be
    // lost.
    for (int i = 0; i < 100; ++i)
        increments.push_back(ApiHitCounter::incrementAndCheck(&_screen));
    for (auto& increment : increments)
        wait(std::move(increment));

    QCOMPARE(storedCount(), 100);
    // Restarting and reopening the store shows that the count was persisted, not only held in
    // memory.
    _settings->restart();
    _settings->openStore();
    QCOMPARE(storedCount(), 100);
}

void ApiHitCounterTest::warningColours()
{
    // The background colour is chosen from the message text.
    QCOMPARE(ApiHitCounter::warningBackground(ApiHitCounter::warningText), 0xFFF57C00u);
    QCOMPARE(ApiHitCounter::warningBackground(ApiHitCounter::limitText), 0xFFD32F2Fu);
}

QTEST_GUILESS_MAIN(ApiHitCounterTest)
#include "ApiHitCounterTest.moc"
