// Grid hunting: the worked squares read from a real log in a temporary
// folder, the switches from a temporary settings store, the marker and ring
// styles by zoom, and the coverage rings as the map really draws them.

#include "fixtures/TempSettings.h"
#include "geo/GreatCircle.h"
#include "map/GridHuntersManager.h"
#include "map/LayerGeometry.h"
#include "map/MercatorProjection.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"
#include "settings/Settings.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Builds one contact per grid text, identical apart from the grid, so any difference in worked
// squares comes from the grid field alone.
QList<QsoRecord> contactsWithGrids(const QStringList& grids)
{
    QList<QsoRecord> records;
    for (const QString& grid : grids) {
        QsoRecord record;
        record.callsign = QStringLiteral("DL1ABC");
        record.satellite = QStringLiteral("ISS");
        record.qsoDate = QStringLiteral("20261201");
        record.timeOn = QStringLiteral("12:00:00");
        record.grid = grid;
        records.append(record);
    }
    return records;
}

// Every piece of the area's outline as drawn over a view of three worlds side
// by side, taller than the map.
QList<QPolygonF> drawnPieces(const MapPolygon& polygon, double zoom, QRectF* view)
{
    // Wraps the single polygon in a layer and lets LayerGeometry project it at the given zoom. The
    // camera is centred on 0, 0 and is three worlds wide and 1.2 worlds tall, so every wrapped
    // copy and the space above and below the map are in view. The visible world rectangle goes
    // back through view for the streak check.
    MapLayer layer;
    layer.polygons = {polygon};
    LayerGeometry geometry;
    geometry.setLayer(layer);
    const double world = MercatorProjection::worldSize(zoom);
    const MapCamera camera({0.0, 0.0}, zoom, QSizeF(3 * world, 1.2 * world));
    geometry.update(camera);
    *view = camera.visibleWorldRect();
    QList<QPolygonF> pieces;
    for (const LayerGeometry::Piece& piece : geometry.areas())
        pieces.append(piece.points);
    return pieces;
}

bool inside(const QList<QPolygonF>& pieces, QPointF point)
{
    // With odd-even filling, a point in a hole of a piece counts as outside; a point inside any
    // single piece counts as inside.
    for (const QPolygonF& piece : pieces) {
        if (piece.containsPoint(point, Qt::OddEvenFill))
            return true;
    }
    return false;
}

}  // namespace

class GridHuntersManagerTest : public QObject
{
    Q_OBJECT

private:
    // Held in optionals so that init can build a fresh settings store and temporary log folder for
    // each test row, and cleanup can destroy them in reverse order.
    std::optional<TempSettings> _settings;
    std::optional<QTemporaryDir> _logFolder;
    // The manager is a process-wide singleton, so clear() in init and cleanup is what keeps state
    // from carrying over between rows.
    GridHuntersManager& _manager = GridHuntersManager::instance();

    QString logPath() const { return _logFolder->filePath(QStringLiteral("qso_log.json")); }
    void setSwitches(bool hunting, bool worked, bool circles)
    {
        QVERIFY(QCoro::waitFor(Settings::gridHuntingEnabled.write(hunting)));
        QVERIFY(QCoro::waitFor(Settings::placeWorkedGrids.write(worked)));
        QVERIFY(QCoro::waitFor(Settings::placeCoverageCircles.write(circles)));
    }
    void setStation(const QString& text) { QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(text))); }
    // Settings are read before the worked grids are loaded, because the switches decide whether
    // the log is read at all.
    void load()
    {
        _manager.loadSettings();
        QCoro::waitFor(_manager.loadWorkedGrids());
    }

private Q_SLOTS:
    void init()
    {
        // The store is opened and the log folder redirected before the manager is cleared, so each
        // row starts from fresh settings and no log file.
        _settings.emplace();
        _settings->openStore();
        _logFolder.emplace();
        QsoStorageManager::setFolderForTesting(_logFolder->path());
        _manager.clear();
    }
    void cleanup()
    {
        _manager.clear();
        QsoStorageManager::setFolderForTesting({});
        _logFolder.reset();
        _settings.reset();
    }

    void workedSquares_data()
    {
        QTest::addColumn<QStringList>("grids");
        QTest::addColumn<QStringList>("squares");
        // Each grid is cut to its four-character square in upper case. Text shorter than a square
        // is dropped and repeats collapse, so jn58td, JN58 and jn5 give just JN58.
        QTest::newRow("one square three ways")
            << QStringList{u"jn58td"_qs, u"JN58"_qs, u"jn5"_qs} << QStringList{u"JN58"_qs};
        // Squares keep the order in which they are first seen: the second KN22 adds nothing, and
        // JN58td25 reduces to JN58.
        QTest::newRow("order of first mention") << QStringList{u"KN22ab"_qs, u"io91wm"_qs, u"KN22"_qs, u"JN58td25"_qs}
                                                << QStringList{u"KN22"_qs, u"IO91"_qs, u"JN58"_qs};
        // Empty text, digits only, a field past R, letters where digits belong, blanks and
        // full-width characters each name no square; only the last entry counts.
        QTest::newRow("junk names no square")
            << QStringList{u""_qs, u"1234"_qs, u"ZZ99"_qs, u"JNAB"_qs, u"    "_qs, u"ＪＮ５８"_qs, u"jn58"_qs}
            << QStringList{u"JN58"_qs};
    }
    void workedSquares()
    {
        QFETCH(QStringList, grids);
        QFETCH(QStringList, squares);
        setSwitches(true, true, false);
        QCOMPARE(QsoLogFile::write(logPath(), contactsWithGrids(grids)).kind, QsoLogError::Kind::None);
        load();
        QCOMPARE(_manager.workedGrids(), squares);
    }

    void brokenLogLeavesNoSquares_data()
    {
        QTest::addColumn<QByteArray>("content");
        // An empty row writes no file, so the log is missing.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("[{\"grid\":\"JN58\"");
        QTest::newRow("not an array") << QByteArray("{\"grid\":\"JN58\"}");
        // A single grid that is a number spoils the whole log, including the valid entry before
        // it.
        QTest::newRow("grid not text") << QByteArray("[{\"grid\":\"JN58\"},{\"grid\":58}]");
    }
    void brokenLogLeavesNoSquares()
    {
        QFETCH(QByteArray, content);
        setSwitches(true, true, true);
        setStation(u"JN58"_qs);
        if (!content.isEmpty()) {
            QFile file(logPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        load();
        QVERIFY(_manager.workedGrids().isEmpty());
        QVERIFY(_manager.buildWorkedGridMarkers(true, 5).isEmpty());
        // The rings do not depend on the log: with circles on and a station set, both rings are
        // still built.
        QCOMPARE(_manager.buildCoverageCircles(true, 5).size(), 2);
    }

    void switchesGateTheLayers_data()
    {
        QTest::addColumn<bool>("hunting");
        QTest::addColumn<bool>("worked");
        QTest::addColumn<bool>("circles");
        QTest::addColumn<bool>("gridVisible");
        QTest::addColumn<int>("markers");
        QTest::addColumn<int>("rings");
        // Markers need hunting, worked squares and a visible grid; rings need hunting, circles and
        // a visible grid. The two markers are JN58 and KN22, and the two rings surround JN58td.
        QTest::newRow("all on") << true << true << true << true << 2 << 2;
        QTest::newRow("grid hidden") << true << true << true << false << 0 << 0;
        QTest::newRow("hunting off") << false << true << true << true << 0 << 0;
        QTest::newRow("markers off") << true << false << true << true << 0 << 2;
        QTest::newRow("rings off") << true << true << false << true << 2 << 0;
    }
    void switchesGateTheLayers()
    {
        QFETCH(bool, hunting);
        QFETCH(bool, worked);
        QFETCH(bool, circles);
        QFETCH(bool, gridVisible);
        QFETCH(int, markers);
        QFETCH(int, rings);
        setSwitches(hunting, worked, circles);
        setStation(u"JN58td"_qs);
        QCOMPARE(QsoLogFile::write(logPath(), contactsWithGrids({u"JN58"_qs, u"KN22"_qs})).kind,
                 QsoLogError::Kind::None);
        load();
        // With hunting off the log is not even read.
        QCOMPARE(_manager.workedGrids().size(), hunting ? 2 : 0);
        QCOMPARE(_manager.buildWorkedGridMarkers(gridVisible, 5).size(), markers);
        QCOMPARE(_manager.buildCoverageCircles(gridVisible, 5).size(), rings);
    }

    void savedContactReloadsOnlyWithWorkedSquaresOn()
    {
        setSwitches(true, false, true);
        QCOMPARE(QsoLogFile::write(logPath(), contactsWithGrids({u"JN58"_qs})).kind, QsoLogError::Kind::None);
        load();
        QCOMPARE(_manager.workedGrids(), QStringList{u"JN58"_qs});

        // With worked squares off, saving a contact does not trigger a reload: reloadAfterSave
        // answers false and the list keeps only JN58.
        QVERIFY(QCoro::waitFor(QsoStorageManager::instance().saveQso(contactsWithGrids({u"KN22"_qs}).first())));
        QVERIFY(!QCoro::waitFor(_manager.reloadAfterSave()));
        QCOMPARE(_manager.workedGrids(), QStringList{u"JN58"_qs});

        QVERIFY(QCoro::waitFor(Settings::placeWorkedGrids.write(true)));
        // Once worked squares are switched on, refresh picks up the KN22 contact that was saved
        // while they were off.
        QCoro::waitFor(_manager.refresh());
        QCOMPARE(_manager.workedGrids().size(), 2);

        QVERIFY(QCoro::waitFor(QsoStorageManager::instance().saveQso(contactsWithGrids({u"IO91"_qs}).first())));
        // Now a save reloads the log and reloadAfterSave answers true, adding IO91 as the third
        // square.
        QVERIFY(QCoro::waitFor(_manager.reloadAfterSave()));
        QCOMPARE(_manager.workedGrids().size(), 3);
    }

    void emptiedStationKeepsTheRingCentre()
    {
        setSwitches(true, false, true);
        setStation(u"JN58td"_qs);
        load();
        const GeoPoint before = *_manager.qthLocation();
        // Emptying the station text and rereading settings keeps the last ring centre; only
        // clear() drops it, and without a centre no rings are built.
        setStation(QString());
        _manager.loadSettings();
        QCOMPARE(_manager.qthLocation(), before);
        QCOMPARE(_manager.buildCoverageCircles(true, 4).size(), 2);
        _manager.clear();
        QVERIFY(!_manager.qthLocation());
        QVERIFY(_manager.buildCoverageCircles(true, 4).isEmpty());
    }

    void markerStandsAtSubsquareMM()
    {
        const std::optional<GeoPoint> centre = GridHuntersManager::getGridCenter(u"JN58");
        QVERIFY(centre);
        // The marker is not at the square's centre 48.5, 11.0 but at the centre of subsquare
        // JN58mm: 48 + 12/24 + 1/48 = 48.520833 and 10 + 12/12 + 1/24 = 11.041667.
        QVERIFY(std::abs(centre->latitude - 48.520833) < 1e-6);
        QVERIFY(std::abs(centre->longitude - 11.041667) < 1e-6);
        // Only a four-character square is accepted; three or five characters give no centre.
        QVERIFY(!GridHuntersManager::getGridCenter(u"JN5"));
        QVERIFY(!GridHuntersManager::getGridCenter(u"JN58t"));
    }

    void stylesByZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("markerSize");
        QTest::addColumn<double>("ringWidth");
        // Marker size grows by 2 every two zoom levels, from 6 below zoom 2 to 16 at zoom 10. Ring
        // width is 0.1 below 3, 0.3 from 3 and 0.5 from 5. The rows at 2.99 and 7.9 sit just under
        // a step.
        QTest::newRow("0.5") << 0.5 << 6.0 << 0.1;
        QTest::newRow("2") << 2.0 << 8.0 << 0.1;
        QTest::newRow("2.99") << 2.99 << 8.0 << 0.1;
        QTest::newRow("3") << 3.0 << 8.0 << 0.3;
        QTest::newRow("4") << 4.0 << 10.0 << 0.3;
        QTest::newRow("5") << 5.0 << 10.0 << 0.5;
        QTest::newRow("6") << 6.0 << 12.0 << 0.5;
        QTest::newRow("7.9") << 7.9 << 12.0 << 0.5;
        QTest::newRow("8") << 8.0 << 14.0 << 0.5;
        QTest::newRow("10") << 10.0 << 16.0 << 0.5;
    }
    void stylesByZoom()
    {
        QFETCH(double, zoom);
        QFETCH(double, markerSize);
        QFETCH(double, ringWidth);
        QCOMPARE(GridHuntersManager::workedMarkerSize(zoom), markerSize);
        QCOMPARE(GridHuntersManager::ringBorderWidth(zoom), ringWidth);
    }

    // The rings as the view draws them: no edge streaks across the map (only
    // the closing edge along the map's top or bottom, and cuts along the
    // view, may be long), the station inside, a pole inside exactly when the
    // ring holds it, the far side of the Earth outside.
    void ringsAreTheRegionsTheyEnclose_data()
    {
        QTest::addColumn<QString>("station");
        // The stations spread over both hemispheres and the date line; the last two are given as
        // latitude,longitude text rather than as locators.
        QTest::newRow("Europe") << u"JN58td"_qs;
        QTest::newRow("Japan") << u"PM95vq"_qs;
        QTest::newRow("New Zealand") << u"RE78ir"_qs;
        QTest::newRow("80 north") << u"80.0,0.0"_qs;
        QTest::newRow("date line") << u"-17.7,178.0"_qs;
    }
    void ringsAreTheRegionsTheyEnclose()
    {
        QFETCH(QString, station);
        setSwitches(true, false, true);
        setStation(station);
        load();
        const GeoPoint centre = *_manager.qthLocation();
        // The inner ring comes first and the outer second; radiusKm converts the matching metres
        // to kilometres.
        const QList<MapPolygon> rings = _manager.buildCoverageCircles(true, 1.0);
        QCOMPARE(rings.size(), 2);
        const double zoom = 1.0;
        const double world = MercatorProjection::worldSize(zoom);
        for (int r = 0; r < 2; ++r) {
            const double radiusKm =
                (r == 0 ? GridHuntersManager::innerRingMeters : GridHuntersManager::outerRingMeters) / 1000;
            QRectF view;
            const QList<QPolygonF> pieces = drawnPieces(rings[r], zoom, &view);
            QVERIFY(!pieces.isEmpty());
            for (const QPolygonF& piece : pieces) {
                for (qsizetype i = 0; i < piece.size(); ++i) {
                    const QPointF a = piece[i];
                    const QPointF b = piece[(i + 1) % piece.size()];
                    // Only edges spanning more than half a world across are suspects; shorter
                    // edges cannot wrap round the map.
                    if (std::abs(b.x() - a.x()) <= world / 2)
                        continue;
                    // A long edge passes if it is horizontal and lies within 1 unit of the map's
                    // top (y 0) or bottom (y world), or within 40 units of the view's top or
                    // bottom.
                    const bool alongMapEdge =
                        std::abs(a.y() - b.y()) < 1e-6 && (std::abs(a.y()) < 1 || std::abs(a.y() - world) < 1);
                    const bool alongView = std::abs(a.y() - b.y()) < 1e-6 &&
                                           (std::abs(a.y() - view.top()) < 40 || std::abs(a.y() - view.bottom()) < 40);
                    QVERIFY2(
                        alongMapEdge || alongView,
                        qPrintable(
                            QStringLiteral("streak from %1,%2 to %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y())));
                }
            }
            QVERIFY(inside(pieces, MercatorProjection::project(centre, zoom)));
            // Places over the whole map, the polar rows included, are inside
            // exactly when they are within the radius (those near the ring
            // itself, where the outline's straight steps decide, are left out).
            for (double latitude = -84.0; latitude <= 84.0; latitude += 12.0) {
                for (double longitude = -172.5; longitude < 180.0; longitude += 15.0) {
                    const GeoPoint place{latitude, longitude};
                    const double distance = GreatCircle::calculateDistanceWithDateLine(centre, place);
                    if (std::abs(distance - radiusKm) < 150)
                        continue;
                    // A place counts as inside when any drawn piece holds its projected point. It
                    // must be inside exactly when its distance from
                    // GreatCircle::calculateDistanceWithDateLine is under the radius.
                    QVERIFY2(inside(pieces, MercatorProjection::project(place, zoom)) == (distance < radiusKm),
                             qPrintable(QStringLiteral("ring %1 at %2,%3").arg(r).arg(latitude).arg(longitude)));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(GridHuntersManagerTest)
#include "GridHuntersManagerTest.moc"
