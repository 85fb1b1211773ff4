/*
 * Tests the hit counter bar and the warning bars, both driven by the shared ApiHitCounter instance
 * and a temporary settings store. init opens a fresh store, resets the counter and installs the
 * warning bars, so each test starts at zero with no bars shown. The bar tests sample colours from
 * a grabbed image of the widget. The warning tests set a stored count, increment it through a page
 * widget, and then look for the labels by object name under its window.
 */
#include "TempSettings.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/ui/ApiHitCounterBar.h"
#include "n2yo/ui/ApiHitWarningBar.h"
#include "settings/Settings.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

namespace {

// The colour at a fraction of the bar's width, on its middle line.
QColor barColourAt(ApiHitCounterBar& bar, double fraction)
{
    // The device pixel ratio converts logical coordinates into image pixels on scaled screens.
    const QImage image = bar.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // The bar is the last 12 pixels of the centred column.
    const int column = bar.sizeHint().height();
    const int top = (bar.height() - column) / 2 + column - ApiHitCounterBar::barHeight;
    // The bar is centred horizontally; for example, fraction 0.25 samples a quarter of barWidth in
    // from its left edge.
    const int x = (bar.width() - ApiHitCounterBar::barWidth) / 2 + int(fraction * ApiHitCounterBar::barWidth);
    return image.pixelColor(int(x * ratio), int((top + ApiHitCounterBar::barHeight / 2) * ratio));
}

QList<QLabel*> warningBars(QWidget& window)
{
    // Warning bars are QLabel children named apiHitWarningBar, found at any depth under the
    // window.
    return window.findChildren<QLabel*>(QStringLiteral("apiHitWarningBar"));
}

}  // namespace

class ApiHitCounterBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void fillColour_data();
    void fillColour();
    void loadsTheStoredShareWhenShownAndFollowsChanges();
    void warningBarsShowOnceOverTheWindow();
    void hiddenScreenGetsNoWarningBar();

private:
    std::unique_ptr<TempSettings> _settings;
};

void ApiHitCounterBarTest::init()
{
    _settings = std::make_unique<TempSettings>();
    _settings->openStore();
    ApiHitCounter::instance().resetForTesting();
    ApiHitWarningBar::install();
}

void ApiHitCounterBarTest::fillColour_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<QColor>("colour");
    // Below 0.8 the fill is green, from 0.8 up to below 1.0 it is orange, and at 1.0 it is red.
    QTest::newRow("empty") << 0.0 << QColor::fromRgba(0xFF4CAF50);
    QTest::newRow("0.799 green") << 0.799 << QColor::fromRgba(0xFF4CAF50);
    QTest::newRow("0.8 orange") << 0.8 << QColor::fromRgba(0xFFFF9800);
    QTest::newRow("0.999 orange") << 0.999 << QColor::fromRgba(0xFFFF9800);
    QTest::newRow("1.0 red") << 1.0 << QColor::fromRgba(0xFFF44336);
}

void ApiHitCounterBarTest::fillColour()
{
    QFETCH(double, share);
    QFETCH(QColor, colour);
    QCOMPARE(ApiHitCounterBar::fillColor(share), colour);
}

void ApiHitCounterBarTest::loadsTheStoredShareWhenShownAndFollowsChanges()
{
    // 500 stored hits, which read as share 0.5 once loaded.
    QVERIFY(QCoro::waitFor(SettingsStore::instance().setInt(Settings::apiHitCounter.key(), 500)));
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: black"));
    auto* bar = new ApiHitCounterBar(&window);
    bar->resize(bar->sizeHint());
    QCOMPARE(bar->width(), 70);
    // Still 0 before show: the stored count is only read once the bar is shown.
    QCOMPARE(ApiHitCounter::instance().percentage(), 0.0);

    window.show();
    // Loading is asynchronous, so the test polls until the share arrives.
    QTRY_COMPARE(ApiHitCounter::instance().percentage(), 0.5);
    QCOMPARE(barColourAt(*bar, 0.25), QColor::fromRgba(0xFF4CAF50));
    const QColor empty = barColourAt(*bar, 0.75);
    // Right of the fill the bar has some unfilled colour, which must not be green.
    QVERIFY(empty != QColor::fromRgba(0xFF4CAF50));

    // 350 more makes 850, share 0.85, so the fill turns orange and reaches past the sample point
    // at 0.75.
    QCoro::waitFor(ApiHitCounter::incrementByAndCheck(nullptr, 350));
    QCOMPARE(barColourAt(*bar, 0.75), QColor::fromRgba(0xFFFF9800));
    window.grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/api-hit-counter-bar.png"));
    // 150 more reaches 1000, a full share, and the fill is red.
    QCoro::waitFor(ApiHitCounter::incrementByAndCheck(nullptr, 150));
    QCOMPARE(barColourAt(*bar, 0.9), QColor::fromRgba(0xFFF44336));
}

void ApiHitCounterBarTest::warningBarsShowOnceOverTheWindow()
{
    QWidget window;
    window.resize(400, 600);
    auto* page = new QWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With 799 stored, the first increment reaches 800, and the second must not add another bar.
    QVERIFY(QCoro::waitFor(SettingsStore::instance().setInt(Settings::apiHitCounter.key(), 799)));

    QCoro::waitFor(ApiHitCounter::incrementAndCheck(page));
    QCoro::waitFor(ApiHitCounter::incrementAndCheck(page));
    QCOMPARE(warningBars(window).size(), 1);
    QLabel* orange = warningBars(window).first();
    QCOMPARE(orange->text(), ApiHitCounter::warningText);
    QVERIFY(orange->isVisible());
    // The bar lies inside the window, at least 16 pixels above its bottom edge.
    QVERIFY(orange->geometry().bottom() <= window.height() - 16);
    const QImage picture = orange->grab().toImage();
    picture.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/api-hit-warning-bar.png"));
    QCOMPARE(picture.pixelColor(10, picture.height() / 2), QColor::fromRgba(0xFFF57C00));

    // With 999 stored, crossing 1000 adds the limit bar while the orange one is still present.
    QVERIFY(QCoro::waitFor(SettingsStore::instance().setInt(Settings::apiHitCounter.key(), 999)));
    QCoro::waitFor(ApiHitCounter::incrementAndCheck(page));
    QCoro::waitFor(ApiHitCounter::incrementAndCheck(page));
    QCOMPARE(warningBars(window).size(), 2);
    QCOMPARE(warningBars(window).last()->text(), ApiHitCounter::limitText);

    // They go away by themselves.
    QTRY_VERIFY_WITH_TIMEOUT(warningBars(window).isEmpty(), ApiHitWarningBar::displayMilliseconds + 2000);
}

void ApiHitCounterBarTest::hiddenScreenGetsNoWarningBar()
{
    QWidget window;
    // The window is never shown, so no bar appears even though the count reaches 800.
    auto* page = new QWidget(&window);
    QVERIFY(QCoro::waitFor(SettingsStore::instance().setInt(Settings::apiHitCounter.key(), 799)));

    QCoro::waitFor(ApiHitCounter::incrementAndCheck(page));

    QVERIFY(warningBars(window).isEmpty());
}

QTEST_MAIN(ApiHitCounterBarTest)
#include "ApiHitCounterBarTest.moc"
