// Satellites on the "Map" tab: the satellite button drives the tracking loop
// against the fake N2YO server on virtual time, and the map shows what it
// tracks. The desktop has no location source here, so the station stands in
// as the observer.

#include "FakeTileServer.h"
#include "MapPageOpener.h"
#include "TempDataHome.h"
#include "n2yo/N2YOTestEnvironment.h"

#include "catalogue/SatelliteData.h"
#include "catalogue/UserCatalogue.h"
#include "core/Clock.h"
#include "core/GlobalData.h"
#include "kit/ConfirmDialog.h"
#include "kit/Navigator.h"
#include "kit/Page.h"
#include "location/LocationAccess.h"
#include "map/MapCamera.h"
#include "map/ui/GridLocatorPage.h"
#include "map/ui/MapControlButton.h"
#include "map/ui/MapDetailsPanel.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "map/ui/SatelliteLayers.h"
#include "map/ui/TrackingController.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/SatellitePositionFetcher.h"
#include "platform/ui/MessageBar.h"
#include "settings/Settings.h"
#include "tracking/SatelliteTracker.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
const QDateTime start(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
}  // namespace

class GridLocatorPageTrackingTest : public QObject
{
    Q_OBJECT

    FakeTileServer _tiles;
    std::unique_ptr<N2YOTestEnvironment> _env;
    std::unique_ptr<QTemporaryDir> _cache;

    void enableOnly(const QStringList& names)
    {
        for (const QString& name : SatelliteData::satelliteNames())
            QVERIFY(QCoro::waitFor(Settings::satellite(name).write(names.contains(name))));
    }

    std::unique_ptr<GridLocatorPage> openPage(SettablePositionSource** source = nullptr)
    {
        return MapPageOpener::open(_cache->path(), {1000, 700}, std::nullopt, QGeoPositionInfoSource::AccessError,
                                   source);
    }

    // Moves virtual time in position ticks, awaiting each update that went out.
    void run(GridLocatorPage& page, qint64 ms)
    {
        QSignalSpy finished(page.tracker(), &SatelliteTracker::positionUpdateFinished);
        for (qint64 done = 0; done < ms; done += 500) {
            _env->server.setNow(Clock::now().addMSecs(500));
            Clock::advanceForTesting(500);
            if (page.tracker()->isFetching())
                QVERIFY(finished.wait(10000));
        }
    }

    void click(GridLocatorPage& page, const char* button)
    {
        QSignalSpy finished(page.tracker(), &SatelliteTracker::positionUpdateFinished);
        QTest::mouseClick(page.controlButton(QString::fromLatin1(button)), Qt::LeftButton);
        if (page.tracker()->isFetching())
            QVERIFY(finished.wait(10000));
    }

    static ConfirmDialog* shownQuestion()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }

    // Answers the question tracking through N2YO asks when the day's
    // requests would not last; empty: "Cancel".
    static void answerBudgetQuestion(const QString& choice)
    {
        ConfirmDialog* question = nullptr;
        QTRY_VERIFY((question = shownQuestion()) != nullptr);
        QPushButton* button = question->button(choice.isEmpty() ? u"Cancel"_s : choice);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!shownQuestion());
    }

    static qsizetype markers(const GridLocatorPage& page)
    {
        return page.mapView()->layer(MapLayerOrder::satelliteMarkers).markers.size();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(_tiles.start()); }

    void init()
    {
        isDarkMode = false;
        SatellitePositionFetcher::dispose();
        _env = std::make_unique<N2YOTestEnvironment>();
        _env->server.setNow(start);
        Clock::setForTesting(start);
        ApiHitCounter::instance().resetForTesting();
        _cache = std::make_unique<QTemporaryDir>();
        QVERIFY(QCoro::waitFor(Settings::tileUrlLight.write(_tiles.lightTemplate())));
        QVERIFY(QCoro::waitFor(Settings::tileUrlDark.write(_tiles.darkTemplate())));
        QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("JO62qm"))));
    }

    void cleanup()
    {
        isDarkMode = false;
        _env.reset();
        _cache.reset();
        SatellitePositionFetcher::dispose();
    }

    // Switched on: markers, footprints and the arrow from the station; a tap
    // selects; the track follows its switch; switched off: all gone and the
    // view the operator had is back.
    void trackingOnAndOff()
    {
        enableOnly({"SO-50", "ISS", "AO-91"});
        auto page = openPage();
        QVERIFY(page);
        const GeoPoint viewBefore = page->center();
        const double zoomBefore = page->zoom();

        click(*page, "toggle_iss");
        QVERIFY(page->tracker()->isTracking());
        QCOMPARE(page->controlButton(QStringLiteral("toggle_iss"))->fill(), ThemeColors::MapControl::Tracking);
        QCOMPARE(markers(*page), 3);
        QCOMPARE(page->mapView()->layer(MapLayerOrder::footprints).polygons.size(), 3);
        QCOMPARE(page->tracker()->selectedSatellite(), QStringLiteral("ISS"));
        // The station stands in for the device: look angles and the arrow.
        QVERIFY(page->tracker()->slantRange() > 0);
        QCOMPARE(page->mapView()->layer(MapLayerOrder::directionArrow).polylines.size(), 3);
        QVERIFY(page->controlButton(QStringLiteral("toggle_ground_track"))->isVisible());

        Q_EMIT page->mapView()->tapped(GeoPoint{}, SatelliteLayers::markerId(QStringLiteral("SO-50")));
        QCOMPARE(page->tracker()->selectedSatellite(), QStringLiteral("SO-50"));

        QTest::mouseClick(page->controlButton(QStringLiteral("toggle_ground_track")), Qt::LeftButton);
        QVERIFY(page->showGroundTrack());
        run(*page, 500);
        QTRY_VERIFY_WITH_TIMEOUT(!page->mapView()->layer(MapLayerOrder::groundTrack).polylines.isEmpty(), 10000);

        click(*page, "toggle_iss");
        QVERIFY(!page->tracker()->isTracking());
        QCOMPARE(markers(*page), 0);
        QVERIFY(page->mapView()->layer(MapLayerOrder::footprints).polygons.isEmpty());
        QVERIFY(page->mapView()->layer(MapLayerOrder::groundTrack).polylines.isEmpty());
        QVERIFY(!page->controlButton(QStringLiteral("toggle_ground_track"))->isVisible());
        QTRY_VERIFY(std::abs(page->zoom() - zoomBefore) < 1e-9);
        QVERIFY(std::abs(page->center().latitude - viewBefore.latitude) < 1e-6);
    }

    // The switches by key, with the keyboard on the map: T tracking, R the
    // ground track and F following (only while they have a button), G the
    // grid, Backspace the pin.
    void switchesByKey()
    {
        enableOnly({"ISS"});
        auto page = openPage();
        QVERIFY(page);
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        page->mapView()->setFocus();
        const auto press = [&page](Qt::Key key) {
            QSignalSpy finished(page->tracker(), &SatelliteTracker::positionUpdateFinished);
            QTest::keyClick(QApplication::focusWidget(), key);
            if (page->tracker()->isFetching())
                QVERIFY(finished.wait(10000));
        };

        press(Qt::Key_R);
        QVERIFY(!page->showGroundTrack());
        press(Qt::Key_T);
        QVERIFY(page->tracker()->isTracking());
        press(Qt::Key_R);
        QVERIFY(page->showGroundTrack());
        press(Qt::Key_F);
        QVERIFY(page->isFollowing());
        press(Qt::Key_F);
        QVERIFY(!page->isFollowing());
        press(Qt::Key_G);
        QVERIFY(page->showGrid());
        page->setPin(GeoPoint{50.0, 8.0}, false);
        press(Qt::Key_Backspace);
        QVERIFY(!page->pinnedLocation());
        press(Qt::Key_T);
        QVERIFY(!page->tracker()->isTracking());
        QCOMPARE(QApplication::focusWidget(), page->mapView());
    }

    // Switching tracking on asks the location source again when the page has
    // no device position (the operator may have allowed it meanwhile); the
    // answer's message is shown and tracking runs either way, from the device
    // or with the station standing in.
    void locationAskedAgainWhenTrackingStarts_data()
    {
        QTest::addColumn<bool>("knownAtStart");
        QTest::addColumn<int>("answerNow");  // -1: a position
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("fromDevice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("zoomAfterwards");

        // The words themselves are LocationServiceTest's; here, which one is shown.
        const QString forGood = locationAccessMessage(LocationAccess::RefusedForGood);
        const QString off = locationAccessMessage(LocationAccess::ServiceOff);
        QTest::newRow("allowed since: the device observes")
            << false << -1 << true << true << QString() << 6.0;
        QTest::newRow("still refused for good: the station observes")
            << false << int(QGeoPositionInfoSource::AccessError) << true << false << forGood << 3.0;
        QTest::newRow("service switched off: the station observes")
            << false << int(QGeoPositionInfoSource::ClosedError) << true << false << off << 3.0;
        QTest::newRow("no answer in time: the station observes, nothing said")
            << false << int(QGeoPositionInfoSource::UpdateTimeoutError) << true << false << QString() << 3.0;
        QTest::newRow("position already known: not asked again") << true << -1 << false << true << QString() << 6.0;
    }
    void locationAskedAgainWhenTrackingStarts()
    {
        QFETCH(bool, knownAtStart);
        QFETCH(int, answerNow);
        QFETCH(bool, asked);
        QFETCH(bool, fromDevice);
        QFETCH(QString, message);
        QFETCH(double, zoomAfterwards);

        enableOnly({"ISS"});
        const GeoPoint device{48.137, 11.575};
        SettablePositionSource* source = nullptr;
        auto page = MapPageOpener::open(_cache->path(), {1000, 700}, device,
                                        knownAtStart ? std::nullopt
                                                     : std::optional(QGeoPositionInfoSource::AccessError),
                                        &source);
        QVERIFY(page);
        QCOMPARE(page->currentLocation().has_value(), knownAtStart);
        // The start-up's own message is not the one under test.
        if (QWidget* bar = page->findChild<QWidget*>(QStringLiteral("MessageBar")))
            bar->hide();
        if (answerNow < 0)
            source->setPosition(device.latitude, device.longitude, 519.0);
        else
            source->setError(QGeoPositionInfoSource::Error(answerNow));
        const int requestsBefore = source->requests();

        QSignalSpy positions(source, &QGeoPositionInfoSource::positionUpdated);
        QSignalSpy errors(source, &QGeoPositionInfoSource::errorOccurred);
        click(*page, "toggle_iss");
        QVERIFY(page->tracker()->isTracking());
        QCOMPARE(source->requests() - requestsBefore, asked ? 1 : 0);
        if (asked)
            QTRY_VERIFY(positions.size() + errors.size() > 0);

        QCOMPARE(MessageBar::currentText(page.get()), message);
        QCOMPARE(page->observer().fromDevice, fromDevice);
        QCOMPARE(page->controlButton(QStringLiteral("go_to_current"))->isVisible(), fromDevice);
        // The tracker looks from there: the arrow starts at the observer.
        run(*page, 500);
        QVERIFY(!page->tracker()->directionArrow().isEmpty());
        const GeoPoint arrowFoot = page->tracker()->directionArrow().first().first();
        const GeoPoint observer = fromDevice ? device : *page->qthLocation();
        QVERIFY(std::abs(arrowFoot.latitude - observer.latitude) < 1e-9);
        QVERIFY(std::abs(arrowFoot.longitude - observer.longitude) < 1e-9);

        // Off again: back to the device's view when it became known, else to the view before.
        click(*page, "toggle_iss");
        QTRY_COMPARE(page->zoom(), zoomAfterwards);
    }

    void pausesWhileHiddenOrCovered_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("tab hidden") << false;
        QTest::newRow("page pushed over the map") << true;
    }
    void pausesWhileHiddenOrCovered()
    {
        QFETCH(bool, covered);
        enableOnly({"ISS"});
        auto page = openPage();
        QVERIFY(page);
        QStackedWidget root;
        root.addWidget(new QWidget);
        Navigator::instance().attach(&root);

        click(*page, "toggle_iss");
        QTest::mouseClick(page->controlButton(QStringLiteral("toggle_ground_track")), Qt::LeftButton);
        QVERIFY(page->showGroundTrack());

        if (covered)
            Navigator::instance().push(new Page);
        else
            page->setTabVisible(false);
        QVERIFY(!page->tracker()->isTracking());
        QCOMPARE(page->controlButton(QStringLiteral("toggle_iss"))->fill(), ThemeColors::MapControl::Off);
        const int requests = _env->server.requestCount();
        run(*page, 120 * 1000);
        QCOMPARE(_env->server.requestCount(), requests);
        QCOMPARE(markers(*page), 1);  // the last positions stay on the map

        if (covered)
            Navigator::instance().pop();
        else
            page->setTabVisible(true);
        QVERIFY(page->tracker()->isTracking());
        QVERIFY(page->showGroundTrack());
        QCOMPARE(page->controlButton(QStringLiteral("toggle_iss"))->fill(), ThemeColors::MapControl::Tracking);
        Navigator::instance().attach(nullptr);
    }

    // Following: the view keeps the selected satellite in sight at the zoom
    // the operator chose, moving only now and then; a drag, a button that
    // takes the view elsewhere, and tracking ending each switch it off.
    void followKeepsTheSatelliteInView()
    {
        enableOnly({"ISS"});
        auto page = openPage();
        QVERIFY(page);
        MapControlButton* follow = page->controlButton(u"follow_satellite"_s);
        QVERIFY(!follow->isVisible());
        click(*page, "toggle_iss");
        QVERIFY(follow->isVisible());
        QCOMPARE(follow->glyphStyle(), GlyphIcon::Style::Outlined);
        QTest::mouseClick(follow, Qt::LeftButton);
        QVERIFY(page->isFollowing());
        QCOMPARE(follow->fill(), ThemeColors::MapControl::Tracking);
        QCOMPARE(follow->glyphStyle(), GlyphIcon::Style::Filled);

        // Zooming in keeps following, at the new zoom.
        const double framed = page->zoom();
        click(*page, "zoom_in");
        QTRY_COMPARE(page->zoom(), framed + 1);
        click(*page, "zoom_in");
        QTRY_COMPARE(page->zoom(), framed + 2);
        QVERIFY(page->isFollowing());
        const double zoom = page->mapView()->camera().zoom();
        QSignalSpy moves(page->mapView(), &MapView::cameraChanged);
        for (int minute = 0; minute < 10; ++minute) {
            run(*page, 60 * 1000);
            const GeoPoint iss = page->tracker()->selectedPosition()->position;
            QVERIFY2(page->mapView()->visibleBounds().contains(iss), qPrintable(QString::number(minute)));
        }
        QVERIFY(page->isFollowing());
        QCOMPARE(page->mapView()->camera().zoom(), zoom);
        // Ten minutes take the ISS across several views; the view moved for
        // it only when it neared an edge, not at each of the 1200 refreshes.
        QVERIFY2(moves.size() >= 2 && moves.size() <= 20, qPrintable(QString::number(moves.size())));

        QTest::mousePress(page->mapView(), Qt::LeftButton, {}, QPoint(500, 400));
        QTest::mouseMove(page->mapView(), QPoint(550, 420));
        QVERIFY(!page->isFollowing());
        QCOMPARE(follow->glyphStyle(), GlyphIcon::Style::Outlined);
        QTest::mouseMove(page->mapView(), QPoint(600, 450));
        QTest::mouseRelease(page->mapView(), Qt::LeftButton, {}, QPoint(600, 450));
        const GeoPoint dragged = page->mapView()->camera().center();
        run(*page, 60 * 1000);
        QCOMPARE(page->mapView()->camera().center(), dragged);

        QTest::mouseClick(follow, Qt::LeftButton);
        QVERIFY(page->isFollowing());
        click(*page, "go_to_qth");
        QVERIFY(!page->isFollowing());

        QTest::mouseClick(follow, Qt::LeftButton);
        QVERIFY(page->isFollowing());
        click(*page, "toggle_iss");
        QVERIFY(!page->isFollowing());
        QVERIFY(!follow->isVisible());
    }

    // Satellites the service knows nothing of are named in the details panel
    // instead of a marker; one that answers again after its pause gets its
    // marker and leaves the line.
    void satellitesWithoutDataAreNamed()
    {
        enableOnly({"ISS", "FO-29", "AO-7"});
        const QByteArray unknown = R"({"info":{"satid":0}})";
        for (const char* name : {"FO-29", "AO-7"})
            _env->server.setAnswerFor(SatelliteData::getNoradId(QString::fromLatin1(name)).value(),
                                      FakeN2yoServer::Answer::withBody(unknown));
        auto page = openPage();
        QVERIFY(page);
        click(*page, "toggle_iss");
        QCOMPARE(markers(*page), 1);
        QVERIFY2(page->detailsPanel()->lineTexts().contains(u"No data: AO-7, FO-29"_s),
                 qPrintable(page->detailsPanel()->lineTexts().join(u'|')));

        _env->server.setAnswerFor(SatelliteData::getNoradId(u"AO-7"_s).value(), FakeN2yoServer::Answer::model());
        run(*page, 5 * 60 * 1000 + 1000);
        QCOMPARE(markers(*page), 2);
        QVERIFY2(page->detailsPanel()->lineTexts().contains(u"No data: FO-29"_s),
                 qPrintable(page->detailsPanel()->lineTexts().join(u'|')));
        _env->server.setAnswerFor(SatelliteData::getNoradId(u"FO-29"_s).value(), FakeN2yoServer::Answer::model());
        run(*page, 15 * 60 * 1000);  // its second empty answer made it wait 15 minutes
        QCOMPARE(markers(*page), 3);
        QVERIFY(page->detailsPanel()->lineTexts().filter(u"No data"_s).isEmpty());
    }

    // The loop's messages reach the operator in the message bar.
    void noSatelliteMessage()
    {
        enableOnly({});
        auto page = openPage();
        QVERIFY(page);
        click(*page, "toggle_iss");
        run(*page, 2500);
        QVERIFY(!page->tracker()->isTracking());
        QCOMPARE(page->controlButton(QStringLiteral("toggle_iss"))->fill(), ThemeColors::MapControl::Off);
        QCOMPARE(MessageBar::currentText(page.get()), SatelliteTracker::noSatellitesText);
    }

    // The ISS comes straight over the station twelve minutes after tracking
    // starts: the alert starts before it arrives, the banner blinks on the
    // virtual clock, and both end with tracking.
    void footprintAlertOverTheStation()
    {
        enableOnly({"ISS", "SO-50"});
        auto page = openPage();
        QVERIFY(page);
        const GeoPoint station = *page->qthLocation();
        const QDateTime overhead = start.addSecs(12 * 60);
        _env->server.setOverhead(25544, station.latitude, station.longitude, overhead);

        click(*page, "toggle_iss");
        QCOMPARE(page->tracker()->selectedSatellite(), QStringLiteral("ISS"));
        QVERIFY(!page->tracker()->passAlert().isActive());
        QVERIFY(!page->detailsPanel()->alertShown());
        while (!page->tracker()->passAlert().isActive() && Clock::now() < overhead)
            run(*page, 500);
        QVERIFY2(Clock::now() < overhead, "no alert before the footprint's centre reached the station");
        QVERIFY(page->detailsPanel()->alertShown());
        QCOMPARE(page->detailsPanel()->alertText(), u"🛰️ ISS footprint approaching / approached your location! 🛰️"_qs);

        const double first = page->detailsPanel()->alertTargetOpacity();
        run(*page, 500);
        const double second = page->detailsPanel()->alertTargetOpacity();
        run(*page, 500);
        QCOMPARE_NE(first, second);
        QCOMPARE(page->detailsPanel()->alertTargetOpacity(), first);
        QVERIFY(page->tracker()->passAlert().isActive());

        click(*page, "toggle_iss");
        QVERIFY(!page->tracker()->passAlert().isActive());
        QVERIFY(!page->detailsPanel()->alertShown());
        run(*page, 2000);
        QVERIFY(!page->detailsPanel()->alertShown());
    }

    // The satellite and track switches tell on from off by their icons'
    // shape, not their colours only: filled when on, outlined when off. The
    // column is pictured off, tracking, and tracking with the track.
    void switchesTellTheirStateByShape_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void switchesTellTheirStateByShape()
    {
        QFETCH(bool, dark);
        isDarkMode = dark;
        enableOnly({"ISS", "SO-50"});
        auto page = openPage();
        QVERIFY(page);
        MapControlButton* tracking = page->controlButton(QStringLiteral("toggle_iss"));
        MapControlButton* track = page->controlButton(QStringLiteral("toggle_ground_track"));
        QWidget* column = tracking->parentWidget();
        QList<QImage> states;
        // The column as it lies over the map.
        auto shot = [&] { return page->grab(QRect(column->mapTo(page.get(), QPoint()), column->size())).toImage(); };

        QCOMPARE(tracking->glyphStyle(), GlyphIcon::Style::Outlined);
        states << shot();

        click(*page, "toggle_iss");
        QCOMPARE(tracking->glyphStyle(), GlyphIcon::Style::Filled);
        QCOMPARE(track->glyphStyle(), GlyphIcon::Style::Outlined);
        states << shot();

        QTest::mouseClick(track, Qt::LeftButton);
        QCOMPARE(track->glyphStyle(), GlyphIcon::Style::Filled);
        states << shot();

        // Side by side, bottoms aligned as on the map.
        const qreal ratio = states[0].devicePixelRatio();
        int width = 0, height = 0;
        for (const QImage& state : std::as_const(states)) {
            width += state.width();
            height = std::max(height, state.height());
        }
        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        qreal x = 0;
        for (const QImage& state : std::as_const(states)) {
            painter.drawImage(QPointF(x, (height - state.height()) / ratio), state);
            x += state.width() / ratio;
        }
        painter.end();
        QVERIFY(QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map")));
        QVERIFY(picture.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/GridLocatorPageTracking_switches-%1.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()))));
    }

    // With every satellite enabled (the default), tracking through N2YO
    // would spend the day's requests in 18 minutes: the map asks first.
    void budgetAskedBeforeTracking_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<bool>("computedHere");
        QTest::newRow("cancel") << QString() << false << false;
        QTest::newRow("track anyway") << TrackingController::trackAnywayText << true << false;
        QTest::newRow("compute here") << TrackingController::computeHereText << true << true;
    }
    void budgetAskedBeforeTracking()
    {
        QFETCH(QString, choice);
        QFETCH(bool, tracking);
        QFETCH(bool, computedHere);
        enableOnly(SatelliteData::satelliteNames());
        const TempDataHome dataHome;
        for (const QString& name : SatelliteData::satelliteNames())
            _env->server.serveElementSet(SatelliteData::getNoradId(name).value(), start.addDays(-1));
        auto page = openPage();
        QVERIFY(page);
        QTest::mouseClick(page->controlButton(u"toggle_iss"_s), Qt::LeftButton);
        QTRY_VERIFY(shownQuestion());
        QVERIFY(!page->tracker()->isTracking());
        const QString text = shownQuestion()->findChildren<QLabel*>().constLast()->text();
        QVERIFY2(
            text.startsWith(u"Tracking 50 satellites through N2YO costs about 3350 requests an hour; the 1000 left "
                            "of today's 1000 last about 17 minutes."_s),
            qPrintable(text));
        if (choice.isEmpty())
            QVERIFY(shownQuestion()->grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/budget-question.png")));
        answerBudgetQuestion(choice);
        QTRY_COMPARE(page->tracker()->isTracking(), tracking);
        QCOMPARE(Settings::computePassesLocally.value(), computedHere);
        run(*page, 2000);
        const auto positionsAsked = [&] {
            for (const QByteArray& path : _env->server.requestPaths()) {
                if (path.contains("/positions/"))
                    return true;
            }
            return false;
        };
        QCOMPARE(positionsAsked(), tracking && !computedHere);
        if (tracking)
            QTRY_VERIFY(markers(*page) > 0);
        page->tracker()->toggleTracking();
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(false)));
    }

    // A satellite the operator added is tracked like a built-in one, through
    // the service and computed here: its marker (in its own colour) and its
    // footprint join the layers. Pictures for a person to look at.
    void userSatelliteOnTheMap_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("computeHere");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark-computed-here") << true << true;
    }
    void userSatelliteOnTheMap()
    {
        QFETCH(bool, dark);
        QFETCH(bool, computeHere);
        isDarkMode = dark;
        const TempDataHome dataHome;
        QCOMPARE(UserCatalogue::instance().add({99001, u"MySat-1"_s, std::nullopt, {}}), std::nullopt);
        enableOnly({"ISS", "MySat-1"});
        if (computeHere) {
            QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
            for (const qint64 id : {25544, 99001})
                _env->server.serveElementSet(id, start.addDays(-1));
        }
        auto page = openPage();
        QVERIFY(page);
        click(*page, "toggle_iss");
        run(*page, 500);
        const QList<MapMarker> shown = page->mapView()->layer(MapLayerOrder::satelliteMarkers).markers;
        QStringList ids;
        for (const MapMarker& marker : shown)
            ids << marker.id;
        QCOMPARE(ids, (QStringList{u"satellite:ISS"_s, u"satellite:MySat-1"_s}));
        QCOMPARE(page->mapView()->layer(MapLayerOrder::footprints).polygons.size(), 2);
        if (computeHere)
            QCOMPARE(_env->server.requestCount(), 2);

        page->mapView()->moveTo(GeoPoint{20.0, 15.0}, 2.0);
        Q_EMIT page->mapView()->moveEnded(page->mapView()->camera());
        QTRY_COMPARE_WITH_TIMEOUT(page->mapView()->tileLoader().pendingCount(), 0, 20000);
        QTest::qWait(300);
        QVERIFY(QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map")));
        QVERIFY(page->grab().toImage().save(
            QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/GridLocatorPageTracking_user-satellite-%1.png")
                .arg(QString::fromLatin1(QTest::currentDataTag()))));
    }

    void pictures_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("elementAgeDays");  // 0: positions from N2YO
        for (const bool dark : {false, true}) {
            const char* theme = dark ? "dark" : "light";
            QTest::newRow(qPrintable(QStringLiteral("%1-world").arg(theme))) << dark << 2.0 << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1-regional").arg(theme))) << dark << 5.0 << 0;
        }
        QTest::newRow("light-computed-here") << false << 3.0 << 2;
        QTest::newRow("dark-computed-here-stale") << true << 3.0 << 16;
    }
    // Pictures of tracking for a person to look at: ten satellites, the ISS
    // selected with its track and the arrow from the station, the world
    // view following it; through N2YO, two satellites it knows nothing of are
    // named instead of drawn; computed here, the panel adds the elements'
    // age and the Doppler-corrected frequencies.
    void pictures()
    {
        QFETCH(bool, dark);
        QFETCH(double, zoom);
        QFETCH(int, elementAgeDays);
        isDarkMode = dark;
        const QStringList satellites{"ISS", "SO-50", "AO-91", "AO-27", "FO-29", "RS-44", "IO-86", "AO-7", "PO-101",
                                     "HADES-ICM (SO-125)"};
        enableOnly(satellites);
        const TempDataHome dataHome;
        qsizetype withoutData = 0;
        if (elementAgeDays > 0) {
            QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
            for (const QString& name : satellites)
                _env->server.serveElementSet(SatelliteData::getNoradId(name).value(), start.addDays(-elementAgeDays));
        } else {
            for (const char* name : {"FO-29", "PO-101"})
                _env->server.setAnswerFor(SatelliteData::getNoradId(QString::fromLatin1(name)).value(),
                                          FakeN2yoServer::Answer::withBody(R"({"info":{"satid":0}})"));
            withoutData = 2;
        }
        auto page = openPage();
        QVERIFY(page);
        // On its way to the station: the footprint alert is on.
        _env->server.setOverhead(25544, page->qthLocation()->latitude, page->qthLocation()->longitude,
                                 start.addSecs(4 * 60));
        click(*page, "toggle_iss");
        if (elementAgeDays == 0) {  // ten satellites spend the day's requests in 90 minutes
            answerBudgetQuestion(TrackingController::trackAnywayText);
            QTRY_COMPARE(markers(*page), satellites.size() - withoutData);
        }
        QTest::mouseClick(page->controlButton(QStringLiteral("toggle_ground_track")), Qt::LeftButton);
        run(*page, 500);
        QTRY_VERIFY_WITH_TIMEOUT(!page->mapView()->layer(MapLayerOrder::groundTrack).polylines.isEmpty(), 10000);
        QCOMPARE(markers(*page), satellites.size() - withoutData);
        QCOMPARE(page->detailsPanel()->lineTexts().filter(u"No data: "_s).size(), withoutData > 0 ? 1 : 0);
        if (elementAgeDays > 0) {
            const QStringList lines = page->detailsPanel()->lineTexts();
            QVERIFY2(lines.contains(QStringLiteral("Elements %1.0 days old%2")
                                        .arg(elementAgeDays)
                                        .arg(elementAgeDays > 14 ? QStringLiteral(" (stale)") : QString())),
                     qPrintable(lines.join(u'|')));
            QCOMPARE(lines.filter(QStringLiteral(" with Doppler: ")).size(), 2);
            QCOMPARE(_env->server.requestCount(), int(satellites.size()));
        }
        const GeoPoint iss = page->tracker()->selectedPosition()->position;
        const GeoPoint station = *page->qthLocation();
        // Regional: station and satellite both in view, a little below the
        // details panel that covers the top of the map.
        const GeoPoint centre = zoom < 3 ? GeoPoint{20.0, station.longitude}
                                         : GeoPoint{(iss.latitude + station.latitude) / 2 + 1.5,
                                                    (iss.longitude + station.longitude) / 2};
        page->mapView()->moveTo(centre, zoom);
        Q_EMIT page->mapView()->moveEnded(page->mapView()->camera());
        // The world view follows the ISS (from where it is, well inside the
        // view); the regional one would leave the station to follow it.
        const bool follows = zoom < 3;
        if (follows)
            QTest::mouseClick(page->controlButton(QStringLiteral("follow_satellite")), Qt::LeftButton);
        QCOMPARE(page->isFollowing(), follows);
        QTRY_COMPARE_WITH_TIMEOUT(page->mapView()->tileLoader().pendingCount(), 0, 20000);
        // Only the service's model flies the ISS over the station; computed
        // here it flies where its elements take it.
        if (elementAgeDays == 0) {
            QVERIFY(page->detailsPanel()->alertShown());
            // The banner in its bright half of the blink, its fade finished.
            if (!page->tracker()->passAlert().blink())
                run(*page, 500);
            QCOMPARE(page->detailsPanel()->alertTargetOpacity(), 1.0);
        }
        // The next pass over the station, from the pass source in use, and the night side.
        const auto* nextPass = page->findChild<QLabel*>(QStringLiteral("next_pass"));
        QVERIFY(nextPass);
        // The search starts at the line's first tick, a second in.
        run(*page, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(nextPass->isVisible(), 20000);
        QVERIFY2(nextPass->text().startsWith(QStringLiteral("Next: ")), qPrintable(nextPass->text()));
        QCOMPARE(page->mapView()->layer(MapLayerOrder::nightShade).polygons.size(), 1);
        QCOMPARE(page->isFollowing(), follows);
        QTRY_COMPARE_WITH_TIMEOUT(page->mapView()->tileLoader().pendingCount(), 0, 20000);
        QTest::qWait(300);
        const QImage picture = page->grab().toImage();
        QVERIFY(QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map")));
        QVERIFY(picture.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/GridLocatorPageTracking_%1.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(GridLocatorPageTrackingTest)
#include "GridLocatorPageTrackingTest.moc"
