// The grid hunters' layers on a real map view: shown only with the grid,
// kept current when a contact is saved, when the settings change and when
// the application comes back, and drawn around the station.

#include "fixtures/TempSettings.h"
#include "map/GridHuntersManager.h"
#include "map/ui/GridHuntingLayers.h"
#include "map/ui/MapView.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Layer orders handed to GridHuntingLayers by the constructor call in init; rings() and squares()
// read the map's layers back by the same numbers, so both must stay in step.
constexpr int ringsOrder = 20;
constexpr int squaresOrder = 70;

// Builds a log record that differs from the others only by its grid, so each test's square count
// depends on the grids alone.
QsoRecord contact(const QString& grid)
{
    QsoRecord record;
    record.callsign = QStringLiteral("DL1ABC");
    record.satellite = QStringLiteral("ISS");
    record.qsoDate = QStringLiteral("20261201");
    record.timeOn = QStringLiteral("12:00:00");
    record.grid = grid;
    return record;
}

}  // namespace

class GridHuntingLayersTest : public QObject
{
    Q_OBJECT

private:
    std::optional<TempSettings> _settings;
    std::optional<QTemporaryDir> _logFolder;
    std::optional<MapView> _map;
    std::optional<GridHuntingLayers> _layers;

    // Counts the ring polygons and worked-square markers now on the map; both are zero while the
    // layers are hidden.
    qsizetype rings() const { return _map->layer(ringsOrder).polygons.size(); }
    qsizetype squares() const { return _map->layer(squaresOrder).markers.size(); }
    // Replaces the whole log file the storage manager reads, so the layers see only these records
    // the next time they read it.
    void write(const QList<QsoRecord>& records)
    {
        QCOMPARE(QsoLogFile::write(_logFolder->filePath(QStringLiteral("qso_log.json")), records).kind,
                 QsoLogError::Kind::None);
    }
    // Waits for the next redraw the layers announce.
    bool redrawn(const std::function<void()>& cause)
    {
        // The spy is attached before cause runs, so a changed signal emitted synchronously inside
        // it is already recorded; otherwise the wait allows up to five seconds for a later one.
        QSignalSpy spy(&*_layers, &GridHuntingLayers::changed);
        cause();
        return !spy.isEmpty() || spy.wait(5000);
    }

private Q_SLOTS:
    // Settings and the log are in place before the map and layers exist, so load() reads both
    // contacts and the JN58td station from the start.
    void init()
    {
        _settings.emplace();
        _settings->openStore();
        _logFolder.emplace();
        QsoStorageManager::setFolderForTesting(_logFolder->path());
        QVERIFY(QCoro::waitFor(Settings::gridHuntingEnabled.write(true)));
        QVERIFY(QCoro::waitFor(Settings::placeWorkedGrids.write(true)));
        QVERIFY(QCoro::waitFor(Settings::placeCoverageCircles.write(true)));
        QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("JN58td"))));
        // Two contacts in different squares; onlyWithTheGrid expects exactly two markers from
        // them.
        write({contact(u"JN58td"_qs), contact(u"KN22"_qs)});
        _map.emplace();
        _layers.emplace(&*_map, ringsOrder, squaresOrder);
        // Waits for the load to finish, so every test starts with the layers filled but still
        // hidden.
        QCoro::waitFor(_layers->load());
    }
    void cleanup()
    {
        // Torn down in reverse order: the layers were built with a pointer to the map, and the
        // storage folder is cleared before its temporary directory is removed.
        _layers.reset();
        _map.reset();
        QsoStorageManager::setFolderForTesting({});
        _logFolder.reset();
        _settings.reset();
    }

    void onlyWithTheGrid()
    {
        QCOMPARE(rings(), 0);
        QCOMPARE(squares(), 0);
        QCOMPARE(_layers->shownWorkedSquares(), 0);
        // The number passed with show sets the square markers' width: the checks below expect 14
        // at 5.0 and 20 at 10.0.
        _layers->show(true, 5.0);
        QCOMPARE(rings(), 2);
        QCOMPARE(squares(), 2);
        QCOMPARE(_layers->shownWorkedSquares(), 2);
        // Rings around the station (JN58td), whatever the device.
        const MapPolygon inner = _map->layer(ringsOrder).polygons.first();
        // Of the 4321 points, index 2160 is the middle one, (4321 − 1) / 2, which the check below
        // treats as due south.
        QCOMPARE(inner.points.size(), 4321);
        // Due south of JN58td, 6 000 km along the meridian.
        const GeoPoint south = inner.points[2160];
        // Expected latitude: JN58td's centre, 48 + 3.5/24 ≈ 48.146°, minus 6000 / 111.3195 ≈
        // 53.899° along the meridian, gives about −5.753°.
        QVERIFY(std::abs(south.latitude - (48.0 + 3.5 / 24 - 6000 / 111.3195)) < 0.01);
        QVERIFY(std::abs(south.longitude - 11.625) < 1e-6);
        QCOMPARE(_map->layer(squaresOrder).markers.first().size.width(), 10.0 + 4);
        // Showing again while already shown redraws with the new width instead of being ignored.
        _layers->show(true, 10.0);
        QCOMPARE(_map->layer(squaresOrder).markers.first().size.width(), 16.0 + 4);
        QCOMPARE(_map->layer(ringsOrder).polygons.first().borderWidth, 0.5);
        // Hiding empties both layers although the settings still ask for squares and rings.
        _layers->show(false, 10.0);
        QCOMPARE(rings(), 0);
        QCOMPARE(squares(), 0);
    }

    void savedContactShowsUpOnlyWhileSquaresAreOn()
    {
        _layers->show(true, 5.0);
        // A contact saved through the storage manager reaches the layers as a redraw; its IO91
        // square makes three.
        QVERIFY(redrawn([] { QCoro::waitFor(QsoStorageManager::instance().saveQso(contact(u"IO91"_qs))); }));
        QCOMPARE(squares(), 3);

        QVERIFY(QCoro::waitFor(Settings::placeWorkedGrids.write(false)));
        // With worked squares switched off, the settings notification redraws and every marker
        // goes.
        QVERIFY(redrawn([] { GridHuntersNotifier().notify(); }));
        QCOMPARE(squares(), 0);
        QCoro::waitFor(QsoStorageManager::instance().saveQso(contact(u"FN31"_qs)));
        // Gives any queued listener time to run before checking that the FN31 contact was not
        // taken in while squares were off.
        QTest::qWait(50);
        QCOMPARE(GridHuntersManager::instance().workedGrids().size(), 3);

        QVERIFY(QCoro::waitFor(Settings::placeWorkedGrids.write(true)));
        // Switching squares back on rereads the log, so FN31, saved meanwhile, appears as the
        // fourth square.
        QVERIFY(redrawn([] { GridHuntersNotifier().notify(); }));
        QCOMPARE(squares(), 4);
    }

    void comingBackReadsTheLogAgain()
    {
        _layers->show(true, 5.0);
        write({contact(u"JN58"_qs)});
        // The layers were active already, so this second Active report does not reread the
        // rewritten single-contact log.
        _layers->onApplicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(50);
        QCOMPARE(squares(), 2);
        _layers->onApplicationStateChanged(Qt::ApplicationInactive);
        // Only a return to Active after Inactive rereads the log, leaving JN58 as the one square.
        QVERIFY(redrawn([this] { _layers->onApplicationStateChanged(Qt::ApplicationActive); }));
        QCOMPARE(squares(), 1);
    }

    void stationFollowsTheLocationSettingsButNeverEmpties()
    {
        _layers->show(true, 5.0);
        // The southern ring point before the station moves, compared after each settings change.
        const GeoPoint before = _map->layer(ringsOrder).polygons.first().points[2160];
        QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("PM95vq"))));
        QVERIFY(redrawn([] { LocationSettingsNotifier().notify(); }));
        const GeoPoint moved = _map->layer(ringsOrder).polygons.first().points[2160];
        // Due south of each station: the ring moved with it.
        QVERIFY(std::abs(moved.longitude - before.longitude) > 100);
        // An empty location text leaves the last station in place: the ring point stays exactly
        // where the PM95vq station put it.
        QVERIFY(QCoro::waitFor(Settings::defaultGridLocation.write(QString())));
        QVERIFY(redrawn([] { LocationSettingsNotifier().notify(); }));
        QCOMPARE(_map->layer(ringsOrder).polygons.first().points[2160], moved);
    }

    void disposalForgetsTheSquaresAndTheListener()
    {
        _layers->show(true, 5.0);
        // Destroying the layers clears the manager's worked grids and station location, which the
        // next two checks read.
        _layers.reset();
        QVERIFY(GridHuntersManager::instance().workedGrids().isEmpty());
        QVERIFY(!GridHuntersManager::instance().qthLocation());
        // No listener left to call into the disposed layers.
        QVERIFY(QCoro::waitFor(QsoStorageManager::instance().saveQso(contact(u"IO91"_qs))));
        // Waits so that a listener still connected to the save would have had time to refill the
        // worked grids.
        QTest::qWait(50);
        QVERIFY(GridHuntersManager::instance().workedGrids().isEmpty());
    }
};

QTEST_MAIN(GridHuntingLayersTest)
#include "GridHuntingLayersTest.moc"
