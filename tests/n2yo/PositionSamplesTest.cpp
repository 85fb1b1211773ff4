/*
 * Tests PositionSamples::at, which places a satellite at a moment from a list of one-second
 * samples. Between two samples it draws the place linearly from both, and it crosses the 180°
 * longitude line the short way. After the last sample it stays on that sample. A moment more than
 * the window (60 s here) from any sample gives nothing. Each row gives samples, a moment in
 * milliseconds after t0 and the expected place. The check also requires the footprint radius
 * recomputed from the drawn altitude and the name kept.
 */
#include "n2yo/PositionSamples.h"
#include "n2yo/PositionsParser.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QDateTime t0(QDate(2026, 12, 14), QTime(20, 0), Qt::UTC);

// Builds a sample at t0 plus the given second. Its footprint comes from PositionsParser, so a
// drawn sample can be compared against it.
SatellitePosition sample(int second, double latitude, double longitude, double altitude = 420.0)
{
    SatellitePosition p;
    p.satelliteName = u"ISS"_s;
    p.position = {latitude, longitude};
    p.altitude = altitude;
    p.timestamp = t0.addSecs(second);
    p.velocity = 7.66;
    p.footprintRadius = PositionsParser::footprintRadius(altitude);
    return p;
}
}  // namespace

class PositionSamplesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeAtAMoment_data();
    void placeAtAMoment();
};

void PositionSamplesTest::placeAtAMoment_data()
{
    QTest::addColumn<QList<SatellitePosition>>("samples");
    QTest::addColumn<qint64>("atMs");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("altitude");

    const QList<SatellitePosition> line{sample(0, 10.0, 20.0, 400.0), sample(1, 10.04, 20.06, 402.0),
                                        sample(2, 10.08, 20.12, 404.0)};
    // 1000 ms falls exactly on the second sample.
    QTest::newRow("on a sample") << line << 1000LL << true << 10.04 << 20.06 << 402.0;
    // At 250 ms, a quarter of the way: 10 + 0.25 × 0.04 = 10.01, 20 + 0.25 × 0.06 = 20.015, and
    // 400 + 0.25 × 2 = 400.5.
    QTest::newRow("a quarter of the way") << line << 250LL << true << 10.01 << 20.015 << 400.5;
    QTest::newRow("just before the next") << line << 1999LL << true << 10.07996 << 20.11994 << 403.998;
    // 179.8 to -179.8 is 0.4° east across the line. Halfway gives 180.0, and at 750 ms 179.8 + 0.3
    // = 180.1 wraps to -179.9.
    QTest::newRow("across the date line, east")
        << QList{sample(0, 0.0, 179.8), sample(1, 0.0, -179.8)} << 500LL << true << 0.0 << 180.0 << 420.0;
    QTest::newRow("across the date line, east, past it")
        << QList{sample(0, 0.0, 179.8), sample(1, 0.0, -179.8)} << 750LL << true << 0.0 << -179.9 << 420.0;
    // -179.9 to 179.9 is 0.2° west. At 750 ms, -179.9 - 0.15 = -180.05 wraps to 179.95.
    QTest::newRow("across the date line, west")
        << QList{sample(0, 0.0, -179.9), sample(1, 0.0, 179.9)} << 750LL << true << 0.0 << 179.95 << 420.0;
    // After the last sample the marker stays on it (the next answer is late)...
    QTest::newRow("after the last") << line << 4500LL << true << 10.08 << 20.12 << 404.0;
    // ...and samples left out between two others leave a gap not joined.
    QTest::newRow("gap of ten seconds: the nearer end")
        << QList{sample(0, 0.0, 0.0), sample(10, 0.5, 0.6)} << 7000LL << true << 0.5 << 0.6 << 420.0;
    // 70 s lies 68 s past the last sample, beyond the 60 s window, whereas 4.5 s above was held on
    // it.
    QTest::newRow("nothing within the window") << line << 70'000LL << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("no samples") << QList<SatellitePosition>{} << 0LL << false << 0.0 << 0.0 << 0.0;
}

void PositionSamplesTest::placeAtAMoment()
{
    QFETCH(QList<SatellitePosition>, samples);
    QFETCH(qint64, atMs);
    QFETCH(bool, found);
    const QDateTime moment = t0.addMSecs(atMs);
    // The window is 60,000 ms.
    const auto p = PositionSamples::at(samples, moment, 60'000);
    QCOMPARE(p.has_value(), found);
    if (!found)
        return;
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, altitude);
    // A tolerance of 1e-6 absorbs floating rounding in the drawn values, and the message prints
    // the value actually got.
    QVERIFY2(std::abs(p->position.latitude - latitude) < 1e-6, qPrintable(QString::number(p->position.latitude)));
    QVERIFY2(std::abs(p->position.longitude - longitude) < 1e-6, qPrintable(QString::number(p->position.longitude)));
    // Wrapped longitudes such as -179.9 must still be in range.
    QVERIFY(p->position.isInRange());
    QVERIFY(std::abs(p->altitude - altitude) < 1e-6);
    QCOMPARE(p->footprintRadius, PositionsParser::footprintRadius(p->altitude));
    QCOMPARE(p->satelliteName, u"ISS"_s);
}

QTEST_APPLESS_MAIN(PositionSamplesTest)
#include "PositionSamplesTest.moc"
