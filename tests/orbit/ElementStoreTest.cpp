/*
 * Tests the persistent element store. It checks when a satellite is due for a new request, that
 * entries survive a reopen of the file, and that a file which does not parse is set aside rather
 * than overwritten. Each test works in a fresh temporary directory, so no file carries over
 * between tests.
 */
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
    // Sets from the service are due again after a full day (23 h not yet, 24 h yes). Sets from a
    // file are not due even after 720 h (30 days). Nothing stored is due.
    QTest::addColumn<int>("fetchedHoursAgo"); // -1: never fetched
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("due");
    QTest::newRow("nothing stored") << -1 << false << true;
    QTest::newRow("fetched an hour ago") << 1 << false << false;
    QTest::newRow("fetched 23 hours ago") << 23 << false << false;
    QTest::newRow("fetched a day ago") << 24 << false << true;
    QTest::newRow("loaded from a file a month ago") << 720 << true << false;
}

void ElementStoreTest::requestRule()
{
    QFETCH(int, fetchedHoursAgo);
    QFETCH(bool, fromFile);
    QFETCH(bool, due);
    QTemporaryDir dir;
    ElementStore store(dir.filePath(QStringLiteral("elements.json")));
    const auto origin = fromFile ? ElementStore::Origin::File : ElementStore::Origin::Service;
    if (fetchedHoursAgo >= 0)
        QVERIFY(store.store(25544, line1, line2, noon.addSecs(-3600 * fetchedHoursAgo), origin));
    QCOMPARE(store.isDue(25544, noon), due);
    // A catalogue number never stored is due.
    QVERIFY(store.isDue(7530, noon));
}

void ElementStoreTest::survivesRestart()
{
    QTemporaryDir dir;
    // The data subdirectory does not exist yet, so reading the entry back shows the store created
    // it when writing.
    const QString path = dir.filePath(QStringLiteral("data/elements.json"));
    // This store is gone at the end of the statement, so the next one can only learn the entry
    // from the file.
    ElementStore(path).store(25544, line1, line2, noon, ElementStore::Origin::Service);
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
    // Truncated JSON, which cannot be parsed.
    file.write("{\"25544\": {\"line1\": ");
    file.close();
    ElementStore store(path);
    // An unreadable file leaves the store empty instead of failing.
    QVERIFY(!store.entry(25544));
    QVERIFY(store.store(25544, line1, line2, noon, ElementStore::Origin::Service));
    QFile aside(path + QStringLiteral(".unreadable"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // After the next write, the original bytes are still there under the .unreadable suffix.
    QCOMPARE(aside.readAll(), QByteArray("{\"25544\": {\"line1\": "));
}

QTEST_GUILESS_MAIN(ElementStoreTest)
#include "ElementStoreTest.moc"
