/*
 * Tests the location service over a settable position source, and tests the choice of observer
 * position. The service turns the source's position or error into a LocationFix with an access
 * state. It keeps that state for later reads and emits answered for each update from a source that
 * keeps running. The tests cover how each error maps, a missing source, later updates and a
 * refusal mid-run, and the fallback from the device position to the station.
 */
#include "location/LocationService.h"
#include "location/ObserverPosition.h"

#include "SettablePositionSource.h"

#include <QSignalSpy>
#include <QTest>

#include <qcorotask.h>

// Registers LocationAccess with the meta-type system so it can be a test data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(LocationAccess)

class LocationServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void noSourceCountsAsServiceOff();
    void laterReadsFollowTheRunningSource();
    void observerFallsBackToTheStation_data();
    void observerFallsBackToTheStation();
};

// -1 stands for "answers with a position".
void LocationServiceTest::answers_data()
{
    // error is an int column so it can hold the -1 marker alongside enum values cast to int.
    QTest::addColumn<int>("error");
    QTest::addColumn<LocationAccess>("access");
    QTest::addColumn<bool>("hasPosition");
    QTest::addColumn<QString>("message");

    QTest::newRow("position") << -1 << LocationAccess::Granted << true << QString();
    QTest::newRow("refused by the desktop: for good")
        << int(QGeoPositionInfoSource::AccessError) << LocationAccess::RefusedForGood << false
        << QStringLiteral("📍 To enable location: System Settings → Privacy & Security → Location Services → Orbiqa");
    QTest::newRow("service closed: off")
        << int(QGeoPositionInfoSource::ClosedError) << LocationAccess::ServiceOff << false
        << QStringLiteral("📍 Location services disabled. Enable in System Settings to enhance satellite "
                          "tracking accuracy.");
    // A time-out is not a refusal: access stays Granted, yet no position comes back and
    // locationAccessMessage gives an empty string.
    QTest::newRow("time-out: no position, no message")
        << int(QGeoPositionInfoSource::UpdateTimeoutError) << LocationAccess::Granted << false << QString();
}

void LocationServiceTest::answers()
{
    QFETCH(int, error);
    QFETCH(LocationAccess, access);
    QFETCH(bool, hasPosition);
    QFETCH(QString, message);

    auto* source = new SettablePositionSource;
    source->setPosition(48.1, 11.6, 520.0);
    if (error >= 0)
        source->setError(QGeoPositionInfoSource::Error(error));
    LocationService service(source);

    const LocationFix fix = QCoro::waitFor(service.currentPosition());
    QCOMPARE(fix.access, access);
    QCOMPARE(service.access(), access);
    QCOMPARE(fix.position.has_value(), hasPosition);
    if (hasPosition) {
        QCOMPARE(fix.position->latitude, 48.1);
        QCOMPARE(fix.position->longitude, 11.6);
        QCOMPARE(fix.altitude, 520.0);
    }
    QCOMPARE(locationAccessMessage(fix.access), message);
    // Each currentPosition call must make exactly one request to the source.
    QCOMPARE(source->requests(), 1);
}

void LocationServiceTest::noSourceCountsAsServiceOff()
{
    LocationService service(static_cast<QGeoPositionInfoSource*>(nullptr));
    const LocationFix fix = QCoro::waitFor(service.currentPosition());
    QCOMPARE(fix.access, LocationAccess::ServiceOff);
    QVERIFY(!fix.position);
}

void LocationServiceTest::laterReadsFollowTheRunningSource()
{
    auto* source = new SettablePositionSource;
    source->setPosition(10.0, 20.0, 0.0);
    LocationService service(source);
    QVERIFY(QCoro::waitFor(service.currentPosition()).position);
    QVERIFY(source->isUpdating());
    QSignalSpy answers(&service, &LocationService::answered);
    // last reads the LocationFix carried by the most recent answered signal.
    const auto last = [&] { return answers.constLast().at(0).value<LocationFix>(); };

    // The running source reports a move by itself.
    source->setPosition(10.5, 20.5, 30.0);
    QVERIFY(answers.wait());
    QCOMPARE(last().position, (GeoPoint{10.5, 20.5}));
    QCOMPARE(last().altitude, 30.0);

    // Refused while running: no position is handed out, and the updates stop.
    source->setError(QGeoPositionInfoSource::AccessError);
    // report() must emit answered synchronously, since last() is read right away without waiting.
    source->report();
    QVERIFY(!last().position);
    QCOMPARE(last().access, LocationAccess::RefusedForGood);
    QCOMPARE(service.access(), LocationAccess::RefusedForGood);
    QVERIFY(!source->isUpdating());
    // The refusal arrived through the running updates, so the request count stays at the one made
    // by the first read.
    QCOMPARE(source->requests(), 1);

    // Asked again after the operator allowed it, the source times out: no
    // longer refused, and the position from before the refusal is not back.
    source->setError(QGeoPositionInfoSource::UpdateTimeoutError);
    const LocationFix fix = QCoro::waitFor(service.currentPosition());
    QCOMPARE(fix.access, LocationAccess::Granted);
    QVERIFY(!fix.position);
    QCOMPARE(service.access(), LocationAccess::Granted);
}

void LocationServiceTest::observerFallsBackToTheStation_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("station");
    QTest::addColumn<GeoPoint>("expected");
    QTest::addColumn<bool>("fromDevice");

    QTest::newRow("device wins") << true << true << GeoPoint{1.0, 2.0} << true;
    QTest::newRow("station stands in") << false << true << GeoPoint{3.0, 4.0} << false;
    QTest::newRow("neither") << false << false << GeoPoint{0.0, 0.0} << false;
}

void LocationServiceTest::observerFallsBackToTheStation()
{
    QFETCH(bool, device);
    QFETCH(bool, station);
    QFETCH(GeoPoint, expected);
    QFETCH(bool, fromDevice);

    // choose takes the device point, its altitude and the station point. The altitude of 100
    // survives only when the device point is used; with neither point the result is 0, 0 at
    // altitude 0.
    const auto observer = ObserverPosition::choose(device ? std::optional(GeoPoint{1.0, 2.0}) : std::nullopt, 100.0,
                                                   station ? std::optional(GeoPoint{3.0, 4.0}) : std::nullopt);
    QCOMPARE(observer.point, expected);
    QCOMPARE(observer.fromDevice, fromDevice);
    QCOMPARE(observer.altitude, fromDevice ? 100.0 : 0.0);
}

// QTEST_GUILESS_MAIN provides a QCoreApplication, which is enough for the event loop that
// QCoro::waitFor and QSignalSpy::wait spin.
QTEST_GUILESS_MAIN(LocationServiceTest)
#include "LocationServiceTest.moc"
