/*
 * Checks UrlLauncher::canOpen and UrlLauncher::open against a table of URLs, with a hook installed
 * through setOpenHookForTesting that records each URL handed on to the desktop. In the table only
 * https with a host, mailto and existing local files are allowed. A refused URL must make open
 * return false and never reach the hook, and open must also return false when the hook reports
 * failure for an allowed URL.
 */
#include "platform/UrlLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class UrlLauncherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void canOpenAndOpen_data();
    void canOpenAndOpen();
    void reportsDesktopFailure();

private:
    // One directory for the whole test case; initTestCase creates the existing file once, before
    // any data function runs.
    QTemporaryDir _dir;
    QString _existingFile;
    QList<QUrl> _opened;
};

void UrlLauncherTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    _existingFile = _dir.filePath(u"manual.pdf"_s);
    QFile file(_existingFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
}

void UrlLauncherTest::cleanup()
{
    _opened.clear();
    // Removing the hook after each test keeps a lambda that captures this from outliving the test.
    UrlLauncher::setOpenHookForTesting({});
}

void UrlLauncherTest::canOpenAndOpen_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("https") << QUrl(u"https://www.n2yo.com/api/"_s) << true;
    QTest::newRow("mailto") << QUrl(u"mailto:support@example.org?subject=Support%20Request"_s) << true;
    // _existingFile is already set here, because initTestCase runs before the data functions.
    QTest::newRow("existing file") << QUrl::fromLocalFile(_existingFile) << true;
    // A local file URL is refused when the file does not exist.
    QTest::newRow("missing file") << QUrl::fromLocalFile(_dir.filePath(u"gone.pdf"_s)) << false;
    QTest::newRow("plain http") << QUrl(u"http://www.n2yo.com/"_s) << false;
    QTest::newRow("https without host") << QUrl(u"https://"_s) << false;
    QTest::newRow("javascript") << QUrl(u"javascript:alert(1)"_s) << false;
    QTest::newRow("custom scheme") << QUrl(u"smb://server/share"_s) << false;
    QTest::newRow("no scheme") << QUrl(u"www.n2yo.com"_s) << false;
    QTest::newRow("empty") << QUrl() << false;
}

void UrlLauncherTest::canOpenAndOpen()
{
    QFETCH(QUrl, url);
    QFETCH(bool, allowed);
    UrlLauncher::setOpenHookForTesting([this](const QUrl& u) {
        _opened << u;
        return true;
    });

    QCOMPARE(UrlLauncher::canOpen(url), allowed);
    QCOMPARE(UrlLauncher::open(url), allowed);
    // An allowed URL reaches the hook exactly once; a refused one not at all.
    QCOMPARE(_opened, allowed ? QList<QUrl>{url} : QList<QUrl>{});
}

void UrlLauncherTest::reportsDesktopFailure()
{
    UrlLauncher::setOpenHookForTesting([](const QUrl&) { return false; });
    // The URL is allowed, so the false comes from the hook and open must pass it on.
    QVERIFY(!UrlLauncher::open(QUrl(u"https://www.n2yo.com/"_s)));
}

QTEST_GUILESS_MAIN(UrlLauncherTest)
#include "UrlLauncherTest.moc"
