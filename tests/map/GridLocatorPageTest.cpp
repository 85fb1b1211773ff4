// The "Map" tab as the operator meets it: the station and device markers, the
// location messages, and every control button, drawing tiles from a local
// tile server and positions from a source the test sets.

#include "FakeTileServer.h"
#include "MapPageOpener.h"
#include "TempSettings.h"

#include "core/GlobalData.h"
#include "location/LocationAccess.h"
#include "map/MapCamera.h"
#include "map/ui/GridController.h"
#include "map/ui/GridLocatorPage.h"
#include "map/ui/MapControlButton.h"
#include "map/ui/MapView.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "tracking/SatelliteTracker.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace std::chrono_literals;

namespace {

// How the position source answers at start: a position or one error.
enum class Answer { Position, Refused, ServiceOff, TimedOut };

bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

}  // namespace

// Registers Answer with Qt's meta-type system, which QTest::addColumn<Answer> and QFETCH need.
Q_DECLARE_METATYPE(Answer)

class GridLocatorPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls initTestCase once, init and cleanup around every test function, and runs each
    // test once per row its _data function supplies.
    void initTestCase();
    void init();
    void cleanup();

    void start_data();
    void start();
    void gridReadOutFollowsTheZoom_data();
    void gridReadOutFollowsTheZoom();
    void zoomButtonsStayWithinTheLimits_data();
    void zoomButtonsStayWithinTheLimits();
    void buttonsThatMoveTheView_data();
    void buttonsThatMoveTheView();
    void gridSwitch_data();
    void gridSwitch();
    void buttonsKeepTheirPlaces_data();
    void buttonsKeepTheirPlaces();
    void keysAfterAClick_data();
    void keysAfterAClick();
    void pinButtonRemovesThePinOrReturns();
    void satelliteButtonsFollowTracking();
    void stationFollowsTheLocationSettings();
    void deviceMovesAreTakenWithoutMovingTheView();
    void pictures_data();
    void pictures();

private:
    // A shown page, initialised, with its map ready.
    std::unique_ptr<GridLocatorPage> openPage(Answer answer);

    // Started once in initTestCase; each init writes its URL templates into the fresh settings.
    FakeTileServer _tiles;
    // A new settings store and tile cache per test function, both released in cleanup.
    std::unique_ptr<TempSettings> _settings;
    std::unique_ptr<QTemporaryDir> _cache;
};

void GridLocatorPageTest::initTestCase()
{
    QVERIFY(_tiles.start());
}

void GridLocatorPageTest::init()
{
    // Light scheme for every test; only pictures switches to dark, and cleanup switches back.
    isDarkMode = false;
    _settings = std::make_unique<TempSettings>();
    _settings->openStore();
    _cache = std::make_unique<QTemporaryDir>();
    // Both schemes draw tiles from the local server only.
    QVERIFY(QCoro::waitFor(Settings::tileUrlLight.write(_tiles.lightTemplate())));
    QVERIFY(QCoro::waitFor(Settings::tileUrlDark.write(_tiles.darkTemplate())));
    QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("JO62qm"))));
}

void GridLocatorPageTest::cleanup()
{
    isDarkMode = false;
    _settings.reset();
    _cache.reset();
}

// Position leaves the error empty, so the source answers with the device position; each other
// answer becomes the matching Qt position error.
std::unique_ptr<GridLocatorPage> GridLocatorPageTest::openPage(Answer answer)
{
    std::optional<QGeoPositionInfoSource::Error> error;
    if (answer == Answer::Refused)
        error = QGeoPositionInfoSource::AccessError;
    else if (answer == Answer::ServiceOff)
        error = QGeoPositionInfoSource::ClosedError;
    else if (answer == Answer::TimedOut)
        error = QGeoPositionInfoSource::UpdateTimeoutError;
    // Every page here opens at 800×600 with the same device position, which go_to_current and the
    // Y key expect as their centre.
    return MapPageOpener::open(_cache->path(), {800, 600}, GeoPoint{48.137, 11.575}, error);
}

void GridLocatorPageTest::start_data()
{
    QTest::addColumn<QString>("qth");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("hasQth");
    QTest::addColumn<bool>("hasDevice");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("zoom");

    // The words themselves are LocationServiceTest's; here, which one is shown.
    const QString refused = locationAccessMessage(LocationAccess::RefusedForGood);
    const QString off = locationAccessMessage(LocationAccess::ServiceOff);

    // A device answer opens at zoom 6 with no message; the rows without a device open at zoom 3.
    QTest::newRow("locator and position") << "JO62qm" << Answer::Position << true << true << QString() << 6.0;
    QTest::newRow("coordinates") << "52.5, 13.4" << Answer::Position << true << true << QString() << 6.0;
    // Text that is neither a locator nor a coordinate pair leaves no station and hides go_to_qth,
    // while the device still works.
    QTest::newRow("unparseable QTH") << "somewhere" << Answer::Position << false << true << QString() << 6.0;
    QTest::newRow("empty QTH") << "" << Answer::Position << false << true << QString() << 6.0;
    QTest::newRow("unparseable QTH, refused") << "somewhere" << Answer::Refused << false << false << refused << 3.0;
    QTest::newRow("refused for good") << "JO62qm" << Answer::Refused << true << false << refused << 3.0;
    QTest::newRow("service off") << "JO62qm" << Answer::ServiceOff << true << false << off << 3.0;
    // A timed-out answer gives no device and, unlike refused and service off, no message either.
    QTest::newRow("no answer in time") << "JO62qm" << Answer::TimedOut << true << false << QString() << 3.0;
}

void GridLocatorPageTest::start()
{
    QFETCH(QString, qth);
    QFETCH(Answer, answer);
    QFETCH(bool, hasQth);
    QFETCH(bool, hasDevice);
    QFETCH(QString, message);
    QFETCH(double, zoom);

    // Written before the page opens, so the page reads this row's station at start.
    QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(qth)));
    auto page = openPage(answer);
    QVERIFY(page);
    // MapPageOpener::open hands back a page that has finished loading.
    QVERIFY(!page->isLoading());

    QCOMPARE(page->qthLocation().has_value(), hasQth);
    QCOMPARE(page->qthText().has_value(), hasQth);
    QCOMPARE(page->controlButton(QStringLiteral("go_to_qth"))->isVisible(), hasQth);
    QCOMPARE(page->currentLocation().has_value(), hasDevice);
    QCOMPARE(page->controlButton(QStringLiteral("go_to_current"))->isVisible(), hasDevice);
    // The "You" marker is looked for at the device's screen position; it is there only with a
    // device answer.
    QCOMPARE(page->mapView()->markerAt(page->mapView()->camera().geoToScreen(GeoPoint{48.137, 11.575})) ==
                 QStringLiteral("you"),
             hasDevice);
    QCOMPARE(MessageBar::currentText(page.get()), message);
    QCOMPARE(page->zoom(), zoom);

    // Without a device position the station stands in as the observer; without either, (0, 0).
    const ObserverPosition observer = page->observer();
    QCOMPARE(observer.fromDevice, hasDevice);
    if (!hasDevice && !hasQth)
        QCOMPARE(observer.point, (GeoPoint{0.0, 0.0}));
    if (!hasDevice && hasQth)
        QCOMPARE(observer.point, *page->qthLocation());
}

void GridLocatorPageTest::gridReadOutFollowsTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("grid");

    // The rows sit on each side of the readout's steps: two characters below 4.5, four from 4.5 to
    // 8.4, six from 8.5, and eight at 12.
    QTest::newRow("4.4: field") << 4.4 << "JO";
    QTest::newRow("4.5: square") << 4.5 << "JO62";
    QTest::newRow("8.4: square") << 8.4 << "JO62";
    QTest::newRow("8.5: subsquare") << 8.5 << "JO62qm";
    QTest::newRow("12: extended") << 12.0 << "JO62qm80";
}

void GridLocatorPageTest::gridReadOutFollowsTheZoom()
{
    QFETCH(double, zoom);
    QFETCH(QString, grid);

    auto page = openPage(Answer::Position);
    QVERIFY(page);
    MapPageOpener::settle(*page, GeoPoint{52.5, 13.4}, zoom);
    QCOMPARE(page->zoom(), zoom);
    QCOMPARE(page->currentGrid(), grid);
    QVERIFY(page->visibleBounds());
    QVERIFY(page->visibleBounds()->contains(GeoPoint{52.5, 13.4}));
}

void GridLocatorPageTest::zoomButtonsStayWithinTheLimits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");

    // One button press moves one zoom level; 14.5 and 1.4 are the closest and farthest views these
    // rows reach.
    QTest::newRow("in from 13.5") << "zoom_in" << 13.5 << 14.5;
    // A step that would pass the limit is not taken: the zoom stays at 14.5 rather than moving
    // partway.
    QTest::newRow("in from 14.5: 15.5 is too close") << "zoom_in" << 14.5 << 14.5;
    QTest::newRow("out from 2.4") << "zoom_out" << 2.4 << 1.4;
    QTest::newRow("out from 1.4: 0.4 is too far") << "zoom_out" << 1.4 << 1.4;
}

void GridLocatorPageTest::zoomButtonsStayWithinTheLimits()
{
    QFETCH(QString, button);
    QFETCH(double, from);
    QFETCH(double, to);

    auto page = openPage(Answer::Position);
    QVERIFY(page);
    MapPageOpener::settle(*page, GeoPoint{52.5, 13.4}, from);
    QTest::mouseClick(page->controlButton(button), Qt::LeftButton);
    // QTRY because the page's zoom may settle after the click; the latitude check shows zooming
    // keeps the centre.
    QTRY_VERIFY(near(page->zoom(), to));
    QVERIFY(near(page->mapView()->camera().zoom(), to));
    QVERIFY(near(page->center().latitude, 52.5, 1e-6));
}

void GridLocatorPageTest::buttonsThatMoveTheView_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");

    // JO62qm's centre and the position the source reports.
    QTest::newRow("go_to_qth") << "go_to_qth" << GeoPoint{52.52083333, 13.375} << 10.0;
    QTest::newRow("go_to_current") << "go_to_current" << GeoPoint{48.137, 11.575} << 10.0;
    // point_north only turns the map; centre and zoom 7 stay.
    QTest::newRow("point_north keeps the view") << "point_north" << GeoPoint{40.0, -3.0} << 7.0;
}

void GridLocatorPageTest::buttonsThatMoveTheView()
{
    QFETCH(QString, button);
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);

    auto page = openPage(Answer::Position);
    QVERIFY(page);
    // Starts turned by 35°, the fourth settle argument, so point_north has a rotation to undo.
    MapPageOpener::settle(*page, GeoPoint{40.0, -3.0}, 7.0, 35.0);
    QCOMPARE(page->mapView()->camera().rotation(), 35.0);

    QTest::mouseClick(page->controlButton(button), Qt::LeftButton);
    QTRY_VERIFY(near(page->zoom(), zoom));
    QVERIFY(near(page->center().latitude, center.latitude, 1e-4));
    QVERIFY(near(page->center().longitude, center.longitude, 1e-4));
    if (button == QStringLiteral("point_north"))
        QCOMPARE(page->mapView()->camera().rotation(), 0.0);
}

void GridLocatorPageTest::gridSwitch_data()
{
    QTest::addColumn<bool>("huntingEnabled");
    QTest::addColumn<bool>("placeGridLines");
    QTest::addColumn<QString>("message");
    QTest::newRow("grid lines wanted") << true << true << QString();
    // nothingToDrawHint gives different text for hunting on and off; the test also requires either
    // text to name the grid lines switch.
    QTest::newRow("grid lines off: the message says where to switch them on")
        << true << false << GridController::nothingToDrawHint(true);
    QTest::newRow("grid hunting off: the message names both switches")
        << false << false << GridController::nothingToDrawHint(false);
}

void GridLocatorPageTest::gridSwitch()
{
    QFETCH(bool, huntingEnabled);
    QFETCH(bool, placeGridLines);
    QFETCH(QString, message);
    QVERIFY(QCoro::waitFor(Settings::gridHuntingEnabled.write(huntingEnabled)));
    QVERIFY(QCoro::waitFor(Settings::placeGridLines.write(placeGridLines)));
    auto page = openPage(Answer::Position);
    QVERIFY(page);
    MapPageOpener::settle(*page, GeoPoint{50.0, 10.0}, 5.0);
    auto* grid = page->controlButton(QStringLiteral("toggle_grid"));
    // The grid is off on every open.
    QCOMPARE(grid->glyph(), QStringLiteral("grid_off"));

    QTest::mouseClick(grid, Qt::LeftButton);
    QVERIFY(page->showGrid());
    QCOMPARE(grid->glyph(), QStringLiteral("grid_on"));
    QCOMPARE(grid->fill(), ThemeColors::MapControl::Grid);
    // Lines and labels exist only when placeGridLines is on; hunting being on does not draw them.
    QCOMPARE(page->grid().lines.isEmpty(), !placeGridLines);
    QCOMPARE(page->grid().labels.isEmpty(), !placeGridLines);
    QCOMPARE(MessageBar::currentText(page.get()), message);
    QVERIFY(message.isEmpty() || message.contains(u"Place Grid Lines on the Map"_qs));

    // The grid follows the view to the next level.
    MapPageOpener::settle(*page, GeoPoint{50.0, 10.0}, 8.0);
    // At zoom 8 the labels carry six characters.
    if (placeGridLines)
        QCOMPARE(page->grid().labels.first().text.size(), 6);

    // The second click hides the grid and clears lines and labels, also where none were drawn.
    QTest::mouseClick(grid, Qt::LeftButton);
    QVERIFY(!page->showGrid());
    QVERIFY(page->grid().lines.isEmpty());
    QVERIFY(page->grid().labels.isEmpty());
    // The button returns to the off fill once the grid is hidden.
    QCOMPARE(grid->fill(), ThemeColors::MapControl::Off);
}

void GridLocatorPageTest::buttonsKeepTheirPlaces_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("pin");
    QTest::newRow("tracking starts") << true << false << false;
    QTest::newRow("a satellite selected: ground track, follow and live pass show") << true << true << false;
    QTest::newRow("a pin dropped") << false << false << true;
    QTest::newRow("all at once") << true << true << true;
}

// A button that shows or hides moves none of the others, so a second click
// where the first one went lands on the same button.
void GridLocatorPageTest::buttonsKeepTheirPlaces()
{
    QFETCH(bool, tracking);
    QFETCH(bool, selected);
    QFETCH(bool, pin);

    auto page = openPage(Answer::Position);
    QVERIFY(page);
    const auto places = [&page] {
        // Flushes pending layout requests so mapTo reads positions after the visibility changes
        // have been laid out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QHash<QString, QPoint> found;
        // findChildren also returns hidden buttons, so the twelve entries include buttons not yet
        // shown, and their slots are compared too.
        for (MapControlButton* button : page->findChildren<MapControlButton*>())
            found.insert(button->objectName(), button->mapTo(page.get(), QPoint(0, 0)));
        return found;
    };
    const QHash<QString, QPoint> before = places();
    QCOMPARE(before.size(), 12);

    page->setTracking(tracking);
    page->setSatelliteSelected(selected);
    if (pin)
        page->setPin(GeoPoint{50.0, 8.0}, false);
    // Ground track and follow appear only with tracking on and a satellite selected; center_north
    // only with a pin.
    QCOMPARE(page->controlButton(QStringLiteral("toggle_ground_track"))->isVisible(), tracking && selected);
    QCOMPARE(page->controlButton(QStringLiteral("follow_satellite"))->isVisible(), tracking && selected);
    QCOMPARE(page->controlButton(QStringLiteral("center_north"))->isVisible(), pin);
    QCOMPARE(places(), before);
    // A point 18 px inside toggle_iss's top-left corner must still hit that button after the
    // others changed.
    const QPoint satelliteButton = before.value(QStringLiteral("toggle_iss")) + QPoint(18, 18);
    QCOMPARE(page->childAt(satelliteButton), page->controlButton(QStringLiteral("toggle_iss")));

    // And back when tracking stops and the pin goes.
    page->setTracking(false);
    // center_north removes the tapped pin, hiding its own button.
    if (pin)
        QTest::mouseClick(page->controlButton(QStringLiteral("center_north")), Qt::LeftButton);
    QCOMPARE(places(), before);
}

void GridLocatorPageTest::keysAfterAClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("rotation");

    // The view before: (40, -3) at zoom 7, turned by 35°.
    QTest::newRow("+ zooms in") << int(Qt::Key_Plus) << "zoom_in"
                                << "Zoom in (+)" << GeoPoint{40.0, -3.0} << 8.0 << 35.0;
    QTest::newRow("= (+ without Shift) zooms in") << int(Qt::Key_Equal) << "zoom_in"
                                                  << "Zoom in (+)" << GeoPoint{40.0, -3.0} << 8.0 << 35.0;
    // The tooltip shows a minus sign (U+2212), not a hyphen, for the key.
    QTest::newRow("- zooms out") << int(Qt::Key_Minus) << "zoom_out"
                                 << "Zoom out (\u2212)" << GeoPoint{40.0, -3.0} << 6.0 << 35.0;
    QTest::newRow("N points north") << int(Qt::Key_N) << "point_north"
                                    << "Point north (N)" << GeoPoint{40.0, -3.0} << 7.0 << 0.0;
    // H and Y keep the 35° turn; only N resets it.
    QTest::newRow("H goes home to the QTH") << int(Qt::Key_H) << "go_to_qth"
                                            << "Go to QTH (H)" << GeoPoint{52.52083333, 13.375} << 10.0 << 35.0;
    QTest::newRow("Y goes to the device") << int(Qt::Key_Y) << "go_to_current"
                                          << "Go to my location (Y)" << GeoPoint{48.137, 11.575} << 10.0 << 35.0;
}

// After a click on a button the keyboard is the map's again: its own arrow
// keys move it, and the buttons' keys do what the buttons do.
void GridLocatorPageTest::keysAfterAClick()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(QString, tooltip);
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);
    QFETCH(double, rotation);

    auto page = openPage(Answer::Position);
    QVERIFY(page);
    // The window must be active so key clicks reach the focus widget.
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    MapPageOpener::settle(*page, GeoPoint{40.0, -3.0}, 7.0, 35.0);
    QCOMPARE(page->controlButton(button)->toolTip(), tooltip);

    auto* grid = page->controlButton(QStringLiteral("toggle_grid"));
    // Two clicks leave the grid as it was; the point is where focus ends, on the map view and not
    // the button.
    QTest::mouseClick(grid, Qt::LeftButton);
    QTest::mouseClick(grid, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), page->mapView());

    // An arrow key pans the map, proving it has the keyboard; the view is then set back before the
    // button's key is pressed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTRY_VERIFY(!near(page->center().longitude, -3.0, 1e-3));
    MapPageOpener::settle(*page, GeoPoint{40.0, -3.0}, 7.0, 35.0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(near(page->zoom(), zoom));
    QVERIFY(near(page->center().latitude, center.latitude, 1e-4));
    QVERIFY(near(page->center().longitude, center.longitude, 1e-4));
    QCOMPARE(page->mapView()->camera().rotation(), rotation);
}

void GridLocatorPageTest::pinButtonRemovesThePinOrReturns()
{
    auto page = openPage(Answer::Position);
    QVERIFY(page);
    auto* button = page->controlButton(QStringLiteral("center_north"));
    QVERIFY(!button->isVisible());

    // A tapped pin: the button removes it.
    page->setPin(GeoPoint{50.0, 8.0}, false);
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Remove pin (Backspace)"));
    QCOMPARE(button->glyph(), QStringLiteral("close"));
    // The pin lies away from the device, so its distance is positive; removing the pin resets it
    // to 0.
    QVERIFY(page->pinDistance() > 0.0);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!page->pinnedLocation());
    QVERIFY(!button->isVisible());
    QCOMPARE(page->pinDistance(), 0.0);

    // A jump to a typed locator: the button returns to the view before it.
    MapPageOpener::settle(*page, GeoPoint{30.0, 20.0}, 4.0);
    // true makes a jump pin: the button now returns, and the view it keeps is the one at this
    // call, (30, 20) at zoom 4.
    page->setPin(GeoPoint{-33.9, 18.4}, true);
    QCOMPARE(button->toolTip(), QStringLiteral("Return to previous view (Backspace)"));
    QCOMPARE(button->glyph(), QStringLiteral("undo"));
    // Moving the view after the pin is set does not change the view the button returns to.
    MapPageOpener::settle(*page, GeoPoint{-33.9, 18.4}, 10.0);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!page->pinnedLocation());
    QTRY_VERIFY(near(page->mapView()->camera().zoom(), 4.0));
    QVERIFY(near(page->center().latitude, 30.0, 1e-6));
    QVERIFY(near(page->center().longitude, 20.0, 1e-6));
}

// The buttons' looks by tracking state; the tracking itself is driven in
// GridLocatorPageTrackingTest.
void GridLocatorPageTest::satelliteButtonsFollowTracking()
{
    auto page = openPage(Answer::Position);
    QVERIFY(page);
    auto* tracking = page->controlButton(QStringLiteral("toggle_iss"));
    auto* track = page->controlButton(QStringLiteral("toggle_ground_track"));
    // The enter_grid click below must request the dialog exactly once.
    QSignalSpy gridInput(page.get(), &GridLocatorPage::gridInputRequested);

    QCOMPARE(tracking->fill(), ThemeColors::MapControl::Off);
    QVERIFY(!track->isVisible());

    page->setTracking(true);
    QCOMPARE(tracking->fill(), ThemeColors::MapControl::Tracking);
    QVERIFY(!track->isVisible());
    page->setSatelliteSelected(true);
    QVERIFY(track->isVisible());

    // While an update runs the button waits, with the green dot.
    page->setFetching(true);
    QVERIFY(!tracking->isEnabled());
    QVERIFY(tracking->showsBusyDot());
    // The disabled button takes no click, so tracking does not start.
    QTest::mouseClick(tracking, Qt::LeftButton);
    QVERIFY(!page->tracker()->isTracking());
    page->setFetching(false);

    QTest::mouseClick(page->controlButton(QStringLiteral("enter_grid")), Qt::LeftButton);
    QCOMPARE(gridInput.size(), 1);

    page->setTracking(false);
    QVERIFY(!track->isVisible());
    // Stopping tracking also turns the ground track off.
    QVERIFY(!page->showGroundTrack());
}

// The running source reports the device's moves; the "You" position follows
// them and the view stays where the operator has it.
void GridLocatorPageTest::deviceMovesAreTakenWithoutMovingTheView()
{
    SettablePositionSource* source = nullptr;
    // The last argument hands back the page's source so the test can move the device.
    auto page = MapPageOpener::open(_cache->path(), {800, 600}, GeoPoint{48.137, 11.575}, std::nullopt, &source);
    QVERIFY(page);
    // Waits for the first fix before recording the view.
    QTRY_VERIFY(page->currentLocation().has_value());
    const GeoPoint center = page->center();
    // Moves the device east to 16.37°; the view centre must stay within 1e-9° of where it was.
    source->setPosition(48.2, 16.37, 190.0);
    QTRY_VERIFY(page->currentLocation() && near(page->currentLocation()->longitude, 16.37, 1e-9));
    QVERIFY(near(page->center().longitude, center.longitude, 1e-9));
    QVERIFY(near(page->center().latitude, center.latitude, 1e-9));
}

void GridLocatorPageTest::stationFollowsTheLocationSettings()
{
    auto page = openPage(Answer::Position);
    QVERIFY(page);
    QVERIFY(page->qthLocation());

    QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("FN31pr"))));
    // The settings change reaches the page only through this notifier.
    LocationSettingsNotifier().notify();
    QCOMPARE(page->qthText(), QStringLiteral("FN31pr"));
    // FN31pr's centre longitude is about −72.708333°.
    QVERIFY(near(page->qthLocation()->longitude, -72.708333, 1e-4));

    // A text that is no place keeps the station where it was.
    QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("??"))));
    LocationSettingsNotifier().notify();
    // The station text stays FN31pr and go_to_qth stays visible after the bad text.
    QCOMPARE(page->qthText(), QStringLiteral("FN31pr"));
    QVERIFY(page->controlButton(QStringLiteral("go_to_qth"))->isVisible());
}

void GridLocatorPageTest::pictures_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("name");

    // Six rows: each scheme at zoom 2, 6 and 12; name becomes the file suffix.
    for (const bool dark : {false, true}) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QTest::newRow(qPrintable(theme + QStringLiteral("-world"))) << dark << 2.0 << theme + QStringLiteral("-world");
        QTest::newRow(qPrintable(theme + QStringLiteral("-country")))
            << dark << 6.0 << theme + QStringLiteral("-country");
        QTest::newRow(qPrintable(theme + QStringLiteral("-city"))) << dark << 12.0 << theme + QStringLiteral("-city");
    }
}

// Pictures of the tab with the grid on, for a person to look at.
void GridLocatorPageTest::pictures()
{
    QFETCH(bool, dark);
    QFETCH(double, zoom);
    QFETCH(QString, name);

    isDarkMode = dark;
    // Grid lines are on so the labels check below has something to find.
    QVERIFY(QCoro::waitFor(Settings::placeGridLines.write(true)));
    auto page = openPage(Answer::Position);
    QVERIFY(page);
    page->resize(1000, 700);
    // A tapped pin near the view's centre, so the pin and its panel lines are in the picture.
    page->setPin(GeoPoint{52.9, 14.2}, false);
    MapPageOpener::settle(*page, GeoPoint{52.5, 13.2}, zoom);
    QTest::mouseClick(page->controlButton(QStringLiteral("toggle_grid")), Qt::LeftButton);
    // Waits up to 20 s for every tile before grabbing the page.
    QTRY_COMPARE_WITH_TIMEOUT(page->mapView()->tileLoader().pendingCount(), 0, 20000);
    QVERIFY(!page->grid().labels.isEmpty());
    QTest::qWait(50);
    const QImage picture = page->grab().toImage();
    QVERIFY(QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map")));
    // Saved as GridLocatorPage_<name>.png under the test output folder, created if missing.
    QVERIFY(picture.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/GridLocatorPage_%1.png").arg(name)));
}

QTEST_MAIN(GridLocatorPageTest)
#include "GridLocatorPageTest.moc"
