// The Map tab's grid hunting, details panel and typed-locator jump, driven
// as the operator drives them: the layers follow the grid switch, the dialog
// pins and frames a typed place, a tap drops a pin. Pictures of the whole tab
// with everything on land in test-output/map.

#include "FakeTileServer.h"
#include "MapPageOpener.h"
#include "TempSettings.h"

#include "core/Clock.h"
#include "core/GlobalData.h"
#include "map/MapCamera.h"
#include "map/ui/GridInputDialog.h"
#include "map/ui/GridLocatorPage.h"
#include "map/ui/MapControlButton.h"
#include "map/ui/MapDetailsPanel.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "platform/ui/MessageBar.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Absolute-difference comparison; the default tolerance of 1e-6° is about 0.11 m of latitude.
bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

// The position the page's source reports when openPage is asked for a device; the 30-km and
// antipodes rows are measured from it.
const GeoPoint device{48.137, 11.575};

}  // namespace

class GridLocatorPageHuntTest : public QObject
{
    Q_OBJECT

private:
    FakeTileServer _tiles;
    std::unique_ptr<TempSettings> _settings;
    std::unique_ptr<QTemporaryDir> _cache;
    std::unique_ptr<QTemporaryDir> _logFolder;

    // With a device the source answers with the device position; without one it answers with an
    // access error, so the page never gets a current location.
    std::unique_ptr<GridLocatorPage> openPage(bool withDevice)
    {
        return MapPageOpener::open(_cache->path(), {900, 650}, device,
                                   withDevice ? std::nullopt : std::optional(QGeoPositionInfoSource::AccessError));
    }
    // Types into the locator dialog and presses Enter.
    static void type(GridLocatorPage& page, const QString& text)
    {
        QTest::mouseClick(page.controlButton(QStringLiteral("enter_grid")), Qt::LeftButton);
        auto* dialog = page.findChild<GridInputDialog*>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->field(), text);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        // The dialog closes on Enter whether or not the text parses; badTextChangesNothing relies
        // on this to read the message bar afterwards.
        QTRY_VERIFY(!page.findChild<GridInputDialog*>());
    }
    // The 200-ms follow-up of a jump, on the application's clock.
    static void followUp() { Clock::advanceForTesting(200); }

    // Grid hunting with its squares and rings on, and one contact in JN58td.
    void huntWithOneWorkedSquare(QsoRecord& record)
    {
        QVERIFY(QCoro::waitFor(Settings::gridHuntingEnabled.write(true)));
        QVERIFY(QCoro::waitFor(Settings::placeWorkedGrids.write(true)));
        QVERIFY(QCoro::waitFor(Settings::placeCoverageCircles.write(true)));
        // The record is taken by reference so the caller can change its grid later and save it as
        // a second contact.
        record.grid = QStringLiteral("JN58td");
        // Written straight to the log file before any page opens, so the page reads it when it
        // starts.
        QCOMPARE(QsoLogFile::write(_logFolder->filePath(QStringLiteral("qso_log.json")), {record}).kind,
                 QsoLogError::Kind::None);
    }

private Q_SLOTS:
    // One tile server serves the whole run; each init points the light and dark tile URLs at it.
    void initTestCase() { QVERIFY(_tiles.start()); }
    void init()
    {
        // These globals choose the colour scheme and language; they are reset before and after
        // each test so a pictures row cannot leave dark mode or non-English text to the next one.
        isDarkMode = false;
        isEnglish = true;
        _settings = std::make_unique<TempSettings>();
        _settings->openStore();
        _cache = std::make_unique<QTemporaryDir>();
        _logFolder = std::make_unique<QTemporaryDir>();
        QsoStorageManager::setFolderForTesting(_logFolder->path());
        QVERIFY(QCoro::waitFor(Settings::tileUrlLight.write(_tiles.lightTemplate())));
        QVERIFY(QCoro::waitFor(Settings::tileUrlDark.write(_tiles.darkTemplate())));
        // JO62qm is the station the details panel and the hunting layers fall back on.
        QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("JO62qm"))));
    }
    void cleanup()
    {
        // Returns the page clock to real time after tests that pinned it.
        Clock::resetForTesting();
        isDarkMode = false;
        isEnglish = true;
        QsoStorageManager::setFolderForTesting({});
        _settings.reset();
        _cache.reset();
        _logFolder.reset();
    }

    void typedLocatorPinsAndFrames_data()
    {
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<double>("startZoom");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("pinLine");
        // With a device the expected zoom frames both device and target: about 3 km apart gives
        // 11, 30 km gives 10 and the antipodes 1.5.
        QTest::newRow("subsquare, 3 km from the device")
            << true << 6.0 << u"jn58td"_qs << 48.0 + 3.5 / 24 << 11.625 << 11.0 << u"Pinpoint clicked: JN58td55"_qs;
        // 48.137 + 30 km north (0.2698°): span 42 km.
        QTest::newRow("pair 30 km away") << true << 6.0 << u"48.4068,11.575"_qs << 48.4068 << 11.575 << 10.0
                                         << u"Pinpoint clicked: JN58"_qs;
        // The device's antipodes: latitude negated and longitude 11.575 − 180 = −168.425; the pin
        // line then names only the field.
        QTest::newRow("antipodes") << true << 6.0 << u"-48.137,-168.425"_qs << -48.137 << -168.425 << 1.5
                                   << u"Pinpoint clicked: AE"_qs;
        // Without a device the two rows expect a jump to zoom 8 from further out, while a closer
        // start at 12 stays at 12.
        QTest::newRow("no device, zoomed out")
            << false << 3.0 << u"48.1,11.6"_qs << 48.1 << 11.6 << 8.0 << u"Pinpoint clicked: JN58tc"_qs;
        QTest::newRow("no device, zoomed in")
            << false << 12.0 << u"48.1,11.6"_qs << 48.1 << 11.6 << 12.0 << u"Pinpoint clicked: JN58tc"_qs;
    }
    void typedLocatorPinsAndFrames()
    {
        QFETCH(bool, withDevice);
        QFETCH(double, startZoom);
        QFETCH(QString, text);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, zoom);
        QFETCH(QString, pinLine);
        auto page = openPage(withDevice);
        QVERIFY(page);
        // Starts from a fixed view away from every target, at the row's zoom, which center_north
        // must give back.
        MapPageOpener::settle(*page, GeoPoint{40.0, 0.0}, startZoom);
        // Pins the clock so the jump's follow-up waits for followUp instead of real time.
        Clock::setForTesting(QDateTime::currentDateTimeUtc());
        type(*page, text);

        QVERIFY(page->pinnedLocation());
        QVERIFY(near(page->pinnedLocation()->latitude, latitude));
        QVERIFY(near(page->pinnedLocation()->longitude, longitude));
        QVERIFY(page->detailsPanel()->lineTexts().join(u'\n').contains(pinLine));
        // The camera has the target zoom right after Enter; the page's own zoom is checked only
        // after the follow-up.
        QCOMPARE(page->mapView()->camera().zoom(), zoom);
        followUp();
        QCOMPARE(page->zoom(), zoom);
        if (withDevice) {
            // With a device the view centres halfway between device and target; the antipodes row,
            // for example, gives (0, −78.425).
            QVERIFY(near(page->center().latitude, (device.latitude + latitude) / 2));
            QVERIFY(near(page->center().longitude, (device.longitude + longitude) / 2));
        }
        // The view before the jump is the one "center_north" returns to.
        QCOMPARE(page->controlButton(QStringLiteral("center_north"))->name(), u"Return to previous view"_qs);
        QTest::mouseClick(page->controlButton(QStringLiteral("center_north")), Qt::LeftButton);
        // Returning removes the pin and restores the start zoom, so the jump kept the view from
        // before it.
        QCOMPARE(page->zoom(), startZoom);
        QVERIFY(!page->pinnedLocation());
    }

    void badTextChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("pair without comma") << u"48.1 11.6"_qs << u"Invalid grid location or coordinates"_qs;
        // 300 characters are rejected with the same message as any other unparseable text.
        QTest::newRow("long text") << QString(300, u'A') << u"Invalid grid location or coordinates"_qs;
        QTest::newRow("blanks") << u"   "_qs << u"Invalid grid location or coordinates"_qs;
        // Empty text shows no message at all, unlike text made of blanks.
        QTest::newRow("empty") << QString() << QString();
    }
    void badTextChangesNothing()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto page = openPage(true);
        QVERIFY(page);
        MapPageOpener::settle(*page, GeoPoint{40.0, 0.0}, 5.0);
        type(*page, text);
        QCOMPARE(MessageBar::currentText(page.get()), message);
        QVERIFY(!page->pinnedLocation());
        // Page and camera both stay at the settled 5.0, so no jump started.
        QCOMPARE(page->zoom(), 5.0);
        QCOMPARE(page->mapView()->camera().zoom(), 5.0);
    }

    void tapDropsAPinAndKeepsTheViewToReturnTo()
    {
        auto page = openPage(true);
        QVERIFY(page);
        MapPageOpener::settle(*page, GeoPoint{40.0, 0.0}, 5.0);
        Clock::setForTesting(QDateTime::currentDateTimeUtc());
        // A typed jump first, so there is a previous view for center_north to offer.
        type(*page, u"JO62"_qs);
        followUp();
        Q_EMIT page->mapView()->tapped(GeoPoint{50.0, 8.0}, QString());
        QCOMPARE(page->pinnedLocation(), (GeoPoint{50.0, 8.0}));
        // The tap replaces the jump's pin; the bearing and distance line appears because the tap
        // is away from the device.
        QVERIFY(page->pinDistance() > 0);
        QVERIFY(page->detailsPanel()->lineTexts().join(u'\n').contains(u"Bearing distance: "_qs));
        QCOMPARE(page->controlButton(QStringLiteral("center_north"))->name(), u"Return to previous view"_qs);
        // A tap on the station, "You" or pin marker drops the pin there too;
        // the view kept before the jump stays.
        double latitude = 10.0;
        // Latitude is pre-incremented to 11°, 12° and 13°, so each tap must move the pin to a new
        // place.
        for (const QString& marker : {u"qth"_qs, u"you"_qs, u"pin"_qs}) {
            const GeoPoint at{++latitude, 10.0};
            Q_EMIT page->mapView()->tapped(at, marker);
            QCOMPARE(page->pinnedLocation(), at);
        }
        QCOMPARE(page->controlButton(QStringLiteral("center_north"))->name(), u"Return to previous view"_qs);
        // On the device itself: no distance line.
        Q_EMIT page->mapView()->tapped(device, QString());
        QVERIFY(!page->detailsPanel()->lineTexts().join(u'\n').contains(u"Bearing distance: "_qs));
    }

    void panelSaysWhenTheStationStandsIn()
    {
        // Without a device the panel names the station's locator in place of a device position and
        // has no "You are here" line.
        auto page = openPage(false);
        QVERIFY(page);
        const QStringList lines = page->detailsPanel()->lineTexts();
        QVERIFY(lines.contains(u"No device location, using QTH: JO62qm55"_qs));
        QVERIFY(!lines.join(u'\n').contains(u"You are here"_qs));
    }

    void huntingLayersOnlyWithTheGrid()
    {
        QsoRecord record;
        huntWithOneWorkedSquare(record);
        auto page = openPage(true);
        QVERIFY(page);
        MapView* map = page->mapView();
        // Before the grid is switched on, neither hunting layer nor the worked-grids line appears,
        // though all three hunting settings are on.
        QVERIFY(map->layer(MapLayerOrder::gridHunterCoverage).polygons.isEmpty());
        QVERIFY(map->layer(MapLayerOrder::workedGrids).markers.isEmpty());
        QVERIFY(!page->detailsPanel()->lineTexts().join(u'\n').contains(u"Worked Grids"_qs));

        // Switching the grid on draws two rings and one marker for the single JN58td contact, and
        // the panel counts it.
        QTest::mouseClick(page->controlButton(QStringLiteral("toggle_grid")), Qt::LeftButton);
        QCOMPARE(map->layer(MapLayerOrder::gridHunterCoverage).polygons.size(), 2);
        QCOMPARE(map->layer(MapLayerOrder::workedGrids).markers.size(), 1);
        QVERIFY(page->detailsPanel()->lineTexts().contains(u"Worked Grids: 1"_qs));
        // Around the station (JO62qm, 13.375° E), not the device (11.575° E).
        QVERIFY(near(map->layer(MapLayerOrder::gridHunterCoverage).polygons.first().points[2160].longitude, 13.375));

        // A contact saved on the New QSO tab shows up at once.
        record.grid = QStringLiteral("KN22");
        // Saved through the storage manager; QTRY waits for the marker, which arrives after the
        // save returns.
        QVERIFY(QCoro::waitFor(QsoStorageManager::instance().saveQso(record)));
        QTRY_COMPARE(map->layer(MapLayerOrder::workedGrids).markers.size(), 2);
        QVERIFY(page->detailsPanel()->lineTexts().contains(u"Worked Grids: 2"_qs));

        // Switching the grid off empties both layers again.
        QTest::mouseClick(page->controlButton(QStringLiteral("toggle_grid")), Qt::LeftButton);
        QVERIFY(map->layer(MapLayerOrder::gridHunterCoverage).polygons.isEmpty());
        QVERIFY(map->layer(MapLayerOrder::workedGrids).markers.isEmpty());
    }

    // The squares and rings stand around the station from the settings: they
    // are there while the location service has not answered yet (a desktop
    // source answers only at its time-out, seconds later).
    void huntingLayersBeforeTheLocationAnswers()
    {
        QsoRecord record;
        huntWithOneWorkedSquare(record);
        // A source that takes the request but never answers, so the page has no device position
        // during the checks.
        auto* source = new SettablePositionSource;
        source->setSilent(true);
        TileLoader::Options options;
        options.cacheFolder = _cache->path();
        // Built directly instead of through MapPageOpener so the silent source can be handed in.
        GridLocatorPage page(std::make_unique<LocationService>(source), options);
        page.resize(900, 650);
        page.show();
        // Waits for the map and for the one position request before switching the grid on.
        QTRY_VERIFY(page.isMapReady());
        QTRY_COMPARE(source->requests(), 1);

        QTest::mouseClick(page.controlButton(QStringLiteral("toggle_grid")), Qt::LeftButton);
        MapView* map = page.mapView();
        QTRY_COMPARE(map->layer(MapLayerOrder::workedGrids).markers.size(), 1);
        QCOMPARE(map->layer(MapLayerOrder::gridHunterCoverage).polygons.size(), 2);
        QVERIFY(page.detailsPanel()->lineTexts().contains(u"Worked Grids: 1"_qs));
        // Still no device position, so the layers just drawn stand around the station from the
        // settings.
        QVERIFY(!page.currentLocation());
    }

    // For a person to look at: the tab with the panel (every line, the
    // banner), worked squares, both rings and a pin, in both schemes.
    void pictures_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("english");
        QTest::addColumn<double>("zoom");
        // The other scheme's tiles stand for imagery of the other brightness.
        QTest::addColumn<bool>("otherTiles");
        // Zoom 1.5 shows the world, 3.5 Europe and 8.5 subsquares, as the row tags name them.
        QTest::newRow("light-world") << false << true << 1.5 << false;
        QTest::newRow("dark-world") << true << true << 1.5 << false;
        QTest::newRow("dark-europe-arabic") << true << false << 3.5 << false;
        QTest::newRow("light-europe") << false << true << 3.5 << false;
        QTest::newRow("light-on-dark-tiles-subsquares") << false << true << 8.5 << true;
        QTest::newRow("dark-on-light-tiles-subsquares") << true << true << 8.5 << true;
        QTest::newRow("light-on-dark-tiles-europe") << false << true << 3.5 << true;
    }
    void pictures()
    {
        QFETCH(bool, dark);
        QFETCH(bool, english);
        QFETCH(double, zoom);
        QFETCH(bool, otherTiles);
        isDarkMode = dark;
        isEnglish = english;
        // Swaps the two URLs, so each scheme draws over the other scheme's tiles.
        if (otherTiles) {
            QVERIFY(QCoro::waitFor(Settings::tileUrlLight.write(_tiles.darkTemplate())));
            QVERIFY(QCoro::waitFor(Settings::tileUrlDark.write(_tiles.lightTemplate())));
        }
        QVERIFY(QCoro::waitFor(Settings::gridHuntingEnabled.write(true)));
        QVERIFY(QCoro::waitFor(Settings::placeWorkedGrids.write(true)));
        QVERIFY(QCoro::waitFor(Settings::placeCoverageCircles.write(true)));
        QVERIFY(QCoro::waitFor(Settings::placeGridLines.write(true)));
        // Twelve contacts that carry only a grid, each in its own square, to spread markers over
        // the map.
        QList<QsoRecord> records;
        for (const QString& grid : {u"JN58"_qs, u"JO62"_qs, u"IO91"_qs, u"KN22"_qs, u"JN45"_qs, u"KP20"_qs, u"FN31"_qs,
                                    u"PM95"_qs, u"QF56"_qs, u"IN80"_qs, u"KO85"_qs, u"JP50"_qs}) {
            QsoRecord record;
            record.grid = grid;
            records.append(record);
        }
        QCOMPARE(QsoLogFile::write(_logFolder->filePath(QStringLiteral("qso_log.json")), records).kind,
                 QsoLogError::Kind::None);
        auto page = openPage(true);
        QVERIFY(page);
        page->resize(1100, 760);
        // false makes a tapped pin, the kind the pin button removes rather than returns from.
        page->setPin(GeoPoint{41.9, 12.5}, false);
        page->setTracking(true);
        page->setSatelliteDetails(
            MapDetails::Satellite{
                .name = QStringLiteral("ISS"), .slantRange = 1234.56, .elevation = 23.4, .azimuth = 187.6},
            true, true, QStringLiteral("ISS"));
        MapPageOpener::settle(*page, GeoPoint{45.0, 12.0}, zoom);
        QTest::mouseClick(page->controlButton(QStringLiteral("toggle_grid")), Qt::LeftButton);
        // Waits up to 20 s for every tile, then briefly for the last repaint, before grabbing the
        // page.
        QTRY_COMPARE_WITH_TIMEOUT(page->mapView()->tileLoader().pendingCount(), 0, 20000);
        QTest::qWait(50);
        QVERIFY(QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map")));
        // One PNG per row, named after the row's data tag.
        QVERIFY(page->grab().toImage().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/GridHunting_%1.png")
                                                .arg(QString::fromLatin1(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(GridLocatorPageHuntTest)
#include "GridLocatorPageHuntTest.moc"
