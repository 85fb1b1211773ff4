/*
 * Checks the user manual in two places: the built PDFs on disk, and the page that shows them. The
 * built PDFs must match the assets the app reads, hold at least two text-heavy pages and contain
 * the named sections. The page keeps one themed copy of the manual in the temporary folder and
 * drops it when the theme changes or the page goes. Each test gets a fresh temporary root through
 * KnownFolders. cleanup then restores the real folders, the real URL launcher and the light theme,
 * so no test sees another's files, hook or theme. Downloads and opening go through the page's
 * buttons, and their results are read back from the window's message bar.
 */
#include "core/GlobalData.h"
#include "fixtures/TempSettings.h"
#include "pages/UserManualFiles.h"
#include "pages/ui/UserManualPage.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"
#include "platform/UrlLauncher.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

class UserManualTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _root;

    // An asset that cannot be opened gives an empty array, so the comparison against real bytes
    // fails instead of the test crashing.
    static QByteArray asset(bool dark)
    {
        QFile f(UserManualFiles::assetPath(dark));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Returns the tool's standard output, waiting at most 30 s. When the tool is not on PATH, the
    // returned text names it, so the assertion that reads the output fails and prints that hint.
    static QString run(const QString& program, const QStringList& args)
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return QStringLiteral("(%1 missing: install poppler-utils)").arg(program);
        QProcess p;
        p.start(path, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The page writes its copy on its own schedule, so a non-empty temporaryPath marks it ready. A
    // null return, when no path appears within qWaitFor's default timeout, lets callers QVERIFY
    // the page instead of going on with one that is not ready.
    std::unique_ptr<UserManualPage> openPage()
    {
        auto page = std::make_unique<UserManualPage>();
        page->resize(700, 600);
        page->show();
        if (!QTest::qWaitFor([&] { return !page->temporaryPath().isEmpty(); }))
            return nullptr;
        return page;
    }

    static QString message(UserManualPage& page) { return MessageBar::currentText(page.window()); }

private Q_SLOTS:
    // Assigning a new QTemporaryDir destroys the previous one, so each test's downloads and
    // temporary copies start in an empty tree.
    void init()
    {
        isDarkMode = false;
        _root = std::make_unique<QTemporaryDir>();
        KnownFolders::setRootForTesting(_root->path());
    }

    void cleanup()
    {
        // An empty root and an empty hook put the real folders and the real launcher back for
        // whatever runs next.
        KnownFolders::setRootForTesting(QString());
        UrlLauncher::setOpenHookForTesting({});
        isDarkMode = false;
    }

    void bothEditionsAreBuiltAsPdfsWithText_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void bothEditionsAreBuiltAsPdfsWithText()
    {
        QFETCH(bool, dark);
        // ORBIQA_MANUAL_DIR is where the build writes the PDFs. Comparing them with asset(dark)
        // ties the build output to the bytes the page will copy.
        const QString built = QStringLiteral(ORBIQA_MANUAL_DIR "/") + UserManualFiles::fileName(dark);
        QFile file(built);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(built));
        const QByteArray bytes = file.readAll();
        // A minimal check of the PDF header and trailer. trimmed() allows a final line feed after
        // %%EOF.
        QVERIFY(bytes.startsWith("%PDF-1."));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        QCOMPARE(asset(dark), bytes);

        const QString info = run(QStringLiteral("pdfinfo"), {built});
        // Reads the page count from pdfinfo's "Pages: N" line. When pdfinfo is missing, the hint
        // text has no such line and is printed as the failure message.
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        QVERIFY(pages.captured(1).toInt() >= 2);
        // Each of the first two pages is extracted alone with -f and -l and must still hold over
        // 1000 characters once whitespace is collapsed. A blank or picture-only opening page
        // therefore fails.
        for (int page = 1; page <= 2; ++page) {
            const QString text =
                run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                  QString::number(page), built, QStringLiteral("-")});
            QVERIFY2(text.simplified().size() > 1000, qPrintable(text));
        }
        // simplified() joins phrases that pdftotext wraps across lines, so multi-word headings
        // still match.
        const QString all = run(QStringLiteral("pdftotext"), {built, QStringLiteral("-")}).simplified();
        for (const char* words : {"Get your free N2YO API key", "Reminders on this desktop", "Exports on this desktop",
                                  "One Sat", "Many Sats", "New QSO", "My Settings"})
            QVERIFY2(all.contains(QLatin1String(words)), words);
    }

    void copyFollowsTheThemeAndGoesWithThePage()
    {
        auto page = openPage();
        QVERIFY(page);
        // init set the light theme, so the first copy must be the light file, named
        // user_manual.pdf, directly inside the temporary folder.
        const QString light = page->temporaryPath();
        QCOMPARE(QFileInfo(light).fileName(), QStringLiteral("user_manual.pdf"));
        QCOMPARE(QFileInfo(light).absolutePath(), QDir(KnownFolders::temporary()).absolutePath());
        QFile copy(light);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), asset(false));

        isDarkMode = true;
        // The theme flag is global, so rebuild() is what makes the page notice the change. QTRY
        // waits for the dark copy, and the light copy must already be gone. Resetting the page
        // then removes the dark copy.
        page->rebuild();
        QTRY_COMPARE(QFileInfo(page->temporaryPath()).fileName(), QStringLiteral("user_manual_dark.pdf"));
        QVERIFY(!QFile::exists(light));
        const QString dark = page->temporaryPath();
        QVERIFY(QFile::exists(dark));
        page.reset();
        QVERIFY(!QFile::exists(dark));
    }

    void downloadTwiceReplacesTheFile()
    {
        auto page = openPage();
        QVERIFY(page);
        // The stale file is longer than nothing in particular but different from the manual. If a
        // save only overwrote bytes in place, its tail would survive and the equality below would
        // fail.
        const QString target = QDir(KnownFolders::downloads()).filePath(QStringLiteral("user_manual.pdf"));
        QFile stale(target);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("an older, longer file that must not survive the download");
        stale.close();
        auto* button = page->findChild<QPushButton*>(QStringLiteral("downloadPdf"));
        // A second click must replace the first click's file. The final listing shows that no
        // renamed duplicate was made beside it.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(message(*page), QStringLiteral("PDF downloaded to Downloads folder"));
            QFile saved(target);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), asset(false));
        }
        QCOMPARE(QDir(KnownFolders::downloads()).entryList(QDir::Files), QStringList{"user_manual.pdf"});
    }

    void withoutDownloadsFolder()
    {
        // A plain file where the folder should be: there is no Downloads folder to be had.
        QFile blocker(_root->filePath(QStringLiteral("Downloads")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto page = openPage();
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("downloadPdf")), Qt::LeftButton);
        QCOMPARE(message(*page), QStringLiteral("Unable to access Downloads folder"));
    }

    void openInSystemViewer()
    {
        // The hook records every URL and returns canOpen, which it reads by reference at each
        // call. Setting canOpen to false later makes the second open report failure.
        QList<QUrl> opened;
        bool canOpen = true;
        UrlLauncher::setOpenHookForTesting([&](const QUrl& url) {
            opened << url;
            return canOpen;
        });
        auto page = openPage();
        QVERIFY(page);
        auto* button = page->findChild<QPushButton*>(QStringLiteral("openPdf"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(page->temporaryPath())});
        // A successful open leaves the message bar empty.
        QCOMPARE(message(*page), QString());
        canOpen = false;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(message(*page), QStringLiteral("Unable to open PDF"));
    }

    void screenshots()
    {
        // Saves one picture of the page per theme into the test output folder. Beyond the page
        // opening, nothing is asserted.
        for (const bool dark : {false, true}) {
            isDarkMode = dark;
            auto page = openPage();
            QVERIFY(page);
            page->grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/user-manual-page-") +
                              (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral(".png"));
        }
    }
};

QTEST_MAIN(UserManualTest)
#include "UserManualTest.moc"
