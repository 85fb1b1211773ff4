#include "orbit/ElementStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class ElementStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestRule_data();
    void requestRule();
    void survivesRestart();
    void setsAsideAnUnreadableFile();
};

namespace {
const QDateTime noon(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
const QString line1 = QStringLiteral("1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927");
const QString line2 = QStringLiteral("2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
} // namespace

void ElementStoreTest::requestRule_data()
{
    QTest::addColumn<int>("fetchedHoursAgo");   // -1: never fetched
    QTest::addColumn<int>("requestedHoursAgo"); // -1: only when fetched
    QTest::addColumn<bool>("ask");
    QTest::newRow("nothing stored") << -1 << -1 << true;
    QTest::newRow("fetched an hour ago") << 1 << -1 << false;
    QTest::newRow("fetched 23 hours ago") << 23 << -1 << false;
    QTest::newRow("fetched a day ago") << 24 << -1 << true;
    QTest::newRow("old, but asked 11 hours ago") << 72 << 11 << false;
    QTest::newRow("old, asked 12 hours ago") << 72 << 12 << true;
    QTest::newRow("never answered, asked an hour ago") << -1 << 1 << false;
}

void ElementStoreTest::requestRule()
{
    QFETCH(int, fetchedHoursAgo);
    QFETCH(int, requestedHoursAgo);
    QFETCH(bool, ask);
    QTemporaryDir dir;
    ElementStore store(dir.filePath(QStringLiteral("elements.json")));
    if (fetchedHoursAgo >= 0)
        QVERIFY(store.storeFetched(25544, line1, line2, noon.addSecs(-3600 * fetchedHoursAgo)));
    if (requestedHoursAgo >= 0)
        QVERIFY(store.noteRequest(25544, noon.addSecs(-3600 * requestedHoursAgo)));
    QCOMPARE(store.shouldRequest(25544, noon), ask);
    QVERIFY(store.shouldRequest(7530, noon));
}

void ElementStoreTest::survivesRestart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data/elements.json"));
    ElementStore(path).storeFetched(25544, line1, line2, noon);
    const auto entry = ElementStore(path).entry(25544);
    QVERIFY(entry);
    QCOMPARE(entry->line1, line1);
    QCOMPARE(entry->line2, line2);
    QCOMPARE(entry->fetched, noon);
}

void ElementStoreTest::setsAsideAnUnreadableFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elements.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"25544\": {\"line1\": ");
    file.close();
    ElementStore store(path);
    QVERIFY(!store.entry(25544));
    QVERIFY(store.storeFetched(25544, line1, line2, noon));
    QFile aside(path + QStringLiteral(".unreadable"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("{\"25544\": {\"line1\": "));
}

QTEST_GUILESS_MAIN(ElementStoreTest)
#include "ElementStoreTest.moc"
