/*
 * Drives the main window MyApp in-process and checks what it shows. It covers the tab labels and
 * title switching with the language button, tab changes that keep earlier pages alive, stored dark
 * mode colouring the pixels, a theme notification repainting the window, and the welcome dialog
 * appearing only on a first launch. Each test makes a TempSettings, then startApp finishes service
 * initialization, keeps map tiles local and shows the window. init resets the isEnglish and
 * isDarkMode globals, which tests change, and cleanup deletes leftover FirstTimeDialog windows.
 * Pixel checks compare against colours computed from the background gradient with the translucent
 * bar colours laid over it.
 */
#include "kit/AppBar.h"
#include "kit/Background.h"
#include "app/BottomNavBar.h"
#include "core/GlobalData.h"
#include "app/HomeWrapper.h"
#include "app/LanguageButton.h"
#include "app/MasterPage.h"
#include "app/MyApp.h"
#include "kit/Page.h"
#include "app/Startup.h"
#include "kit/ThemeColors.h"
#include "fixtures/TempSettings.h"
#include "pages/ui/FirstTimeDialog.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"

#include <QLineEdit>
#include <QtTest>

class TestShell : public QObject
{
    Q_OBJECT

    static bool near(QColor a, QColor b, int tolerance = 4)
    {
        // Alpha is ignored and each channel may differ by the tolerance, 4 by default, to absorb
        // rounding in painting and grabbing.
        return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
               qAbs(a.blue() - b.blue()) <= tolerance;
    }

    static QColor over(QColor top, QColor below)
    {
        // Source-over blend of a translucent colour on an opaque one; e.g. red at alpha 0.5 over
        // black gives red 0.5.
        const double a = top.alphaF();
        return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                                top.blueF() * a + below.blueF() * (1 - a));
    }

    static QColor gradientAt(const QSize& size, QPoint p)
    {
        // Projection of p onto the top-left to bottom-right diagonal.
        const double w = size.width() - 1, h = size.height() - 1;
        // t is 0 at the top-left pixel and 1 at the bottom-right; for a 1000x700 grab the point
        // (3,3) gives (3*999+3*699)/(999²+699²) = 5094/1486602 ≈ 0.0034.
        const double t = (p.x() * w + p.y() * h) / (w * w + h * h);
        const auto [a, b] = Background::gradientStops();
        // Each channel is interpolated linearly between the two stops at t.
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    }

    static void saveShot(QWidget& w, const QString& name)
    {
        // Shots go to the compile-time output directory as shell-<name>.png; a failed save does
        // not fail the test.
        w.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/shell-") + name + QStringLiteral(".png"));
    }

    std::unique_ptr<MyApp> startApp(TempSettings& settings)
    {
        // Services are initialized to completion before the window is built; a window that is
        // never exposed yields null, which the callers' QVERIFY(app) turns into a failure.
        QCoro::waitFor(_initializeServices());
        settings.keepTilesLocal();
        auto app = std::make_unique<MyApp>();
        app->resize(1000, 700);
        app->show();
        if (!QTest::qWaitForWindowExposed(app.get()))
            return nullptr;
        return app;
    }

private Q_SLOTS:
    void init()
    {
        // Tests flip these globals, so each one starts in English and light mode.
        isEnglish = true;
        isDarkMode = false;
    }

    void cleanup()
    {
        // A welcome dialog is its own top-level window, so it is deleted here instead of lingering
        // into the next test.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<FirstTimeDialog*>(w))
                delete w;
        }
    }

    void tabsAndTitleFollowTheLanguageButton()
    {
        TempSettings settings;
        auto app = startApp(settings);
        QVERIFY(app);
        MasterPage* shell = app->masterPage();
        BottomNavBar* nav = shell->bottomNavBar();
        // The trailing blank in "Many Sats " is part of the expected label, since the list
        // comparison is exact.
        const QStringList english{"Map", "One Sat", "Many Sats ", "New QSO", "My Settings", "About"};
        const QStringList arabic{"خريطة", "محطة واحدة", "عدة محطات", "جديد QSO", "اعداداتي", "عن التطبيق"};
        QStringList labels;
        for (int i = 0; i < nav->count(); ++i)
            labels << nav->label(i);
        QCOMPARE(labels, english);
        QCOMPARE(shell->appBar()->title(), QStringLiteral("Orbiqa"));
        QCOMPARE(shell->selectedIndex(), 0);
        QCOMPARE(LanguageButton::ringColor(), QColor::fromRgb(0xFF762508));
        saveShot(*app, QStringLiteral("light-english"));

        // One click switches the labels, the title and the language button's ring colour to the
        // Arabic set.
        QTest::mouseClick(shell->languageButton(), Qt::LeftButton);
        labels.clear();
        for (int i = 0; i < nav->count(); ++i)
            labels << nav->label(i);
        QCOMPARE(labels, arabic);
        QCOMPARE(shell->appBar()->title(), QStringLiteral("أوربيكا"));
        QCOMPARE(LanguageButton::ringColor(), QColor::fromRgb(0xFF522311));
        saveShot(*app, QStringLiteral("light-arabic"));
    }

    void tappingATabShowsItsPageAndKeepsTheOthersAlive()
    {
        TempSettings settings;
        auto app = startApp(settings);
        QVERIFY(app);
        MasterPage* shell = app->masterPage();
        Page* oneSat = shell->page(1);
        // The field is a child of the page, so its text surviving the round trip, together with
        // the same page pointer, shows the page was hidden, not rebuilt.
        auto* field = new QLineEdit(oneSat);
        field->setText(QStringLiteral("AO-91"));

        BottomNavBar* nav = shell->bottomNavBar();
        // Clicks land at the centre of each tab's item rectangle.
        QTest::mouseClick(nav, Qt::LeftButton, {}, nav->itemRect(1).center());
        QCOMPARE(shell->selectedIndex(), 1);
        QVERIFY(oneSat->isVisible());
        QTest::mouseClick(nav, Qt::LeftButton, {}, nav->itemRect(0).center());
        QVERIFY(!oneSat->isVisible());
        QTest::mouseClick(nav, Qt::LeftButton, {}, nav->itemRect(1).center());
        QCOMPARE(shell->page(1), oneSat);
        QCOMPARE(field->text(), QStringLiteral("AO-91"));
    }

    void storedDarkModePaintsTheShellDark_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void storedDarkModePaintsTheShellDark()
    {
        QFETCH(bool, dark);
        TempSettings settings;
        // Both values are stored before the restart and the app start; turning off the
        // first-launch flag keeps the welcome dialog out of the shot.
        QVERIFY(QCoro::waitFor(settings.openStore().setBool(Settings::darkModeEnabled.key(), dark)));
        QVERIFY(QCoro::waitFor(settings.openStore().setBool(Settings::firstTimeLaunch.key(), false)));
        settings.restart();
        auto app = startApp(settings);
        QVERIFY(app);
        QCOMPARE(isDarkMode, dark);

        // A tab that leaves the backdrop showing (the map covers it).
        app->masterPage()->selectTab(2);
        const QImage shot = app->grab().toImage();
        const QSize size = shot.size();
        const QPoint inAppBar(3, 3);
        // Points 3 px inside the top-left and bottom-right corners fall in the app bar and the nav
        // bar; the body point sits near the left edge at half height.
        const QPoint inNavBar(size.width() - 3, size.height() - 3);
        const QPoint inBody(20, size.height() / 2);
        // A bar pixel is expected to be the bar colour composited over the gradient at that same
        // point.
        QVERIFY(near(shot.pixelColor(inAppBar), over(ThemeColors::appBarColor(), gradientAt(size, inAppBar))));
        QVERIFY(near(shot.pixelColor(inNavBar), over(ThemeColors::bottomNavBarColor(), gradientAt(size, inNavBar))));
        QVERIFY(near(shot.pixelColor(inBody), gradientAt(size, inBody)));
        if (dark)
            QVERIFY(near(Background::gradientStops().first, QColor::fromRgb(0xFF0A192F), 0));
        saveShot(*app, dark ? QStringLiteral("dark-english") : QStringLiteral("light-english-stored"));

        // The Arabic screenshot is only taken for the dark row.
        if (dark) {
            QTest::mouseClick(app->masterPage()->languageButton(), Qt::LeftButton);
            saveShot(*app, QStringLiteral("dark-arabic"));
        }
    }

    void themeNotifierRepaintsWithoutARestart()
    {
        TempSettings settings;
        auto app = startApp(settings);
        QVERIFY(app);
        const QPoint inAppBar(3, 3);
        const QColor before = app->grab().toImage().pixelColor(inAppBar);
        // The global is flipped and the notifier fired with no restart; the app-bar pixel must
        // then differ by more than 10 in some channel and be darker.
        isDarkMode = true;
        ThemeNotifier().notify();
        const QColor after = app->grab().toImage().pixelColor(inAppBar);
        QVERIFY(!near(before, after, 10));
        QVERIFY(after.lightness() < before.lightness());
    }

    void welcomeDialogOnlyOnTheFirstLaunch_data()
    {
        QTest::addColumn<bool>("storedFlag");
        QTest::addColumn<bool>("expectDialog");
        QTest::newRow("first launch") << false << true;
        QTest::newRow("later launch") << true << false;
    }

    void welcomeDialogOnlyOnTheFirstLaunch()
    {
        QFETCH(bool, storedFlag);
        QFETCH(bool, expectDialog);
        TempSettings settings;
        if (storedFlag)
            QVERIFY(QCoro::waitFor(settings.openStore().setBool(Settings::firstTimeLaunch.key(), false)));
        settings.restart();

        // The timer starts before service initialization, so the elapsed time covers the whole
        // start.
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(_initializeServices());
        settings.keepTilesLocal();
        MyApp app;
        // The spy is attached before show() so the signal cannot be missed; its first argument
        // says whether the dialog was opened.
        QSignalSpy done(app.homeWrapper(), &HomeWrapper::firstRunCheckDone);
        app.show();
        QVERIFY(done.wait(3000));
        QCOMPARE(done.first().first().toBool(), expectDialog);
        FirstTimeDialog* dialog = app.findChild<FirstTimeDialog*>();
        QCOMPARE(dialog != nullptr, expectDialog);
        if (expectDialog) {
            // Qt's coarse timers may fire up to 5 % early.
            QVERIFY2(timer.elapsed() >= 475, qPrintable(QString::number(timer.elapsed())));
            QVERIFY(dialog->isVisible());
        }
    }
};

QTEST_MAIN(TestShell)
#include "ShellTest.moc"
