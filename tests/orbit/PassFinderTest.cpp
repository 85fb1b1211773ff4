#include "orbit/EarthFixedState.h"
#include "orbit/PassFinder.h"
#include "orbit/SiderealTime.h"
#include "orbit/TleReader.h"

#include "fixtures/FullChecks.h"

#include <QTest>

#include <cmath>
#include <string_view>

// The search against the plainest possible one: the elevation every second
// for a day (ten days in the full run). Every pass the scan sees must be
// found, rise and set within a second, culmination within 0.01 degrees, and
// nothing else but passes too short for a one-second scan to see.
class PassFinderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesSecondByScan_data();
    void matchesSecondByScan();
    void stopsAtDecay();
    void keepsPassesInOrderWhereTheModelIsChaotic();
};

namespace {

struct Satellite {
    const char* name;
    const char* line1;
    const char* line2;
};

// Current-looking elements: a low orbit with drag, a 64-degree one, a polar
// one at 1 450 km and a Molniya orbit.
const Satellite satellites[] = {
    {"ISS", "1 25544U 98067A   26340.50000000  .00020000  00000-0  35000-3 0  9993",
     "2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002"},
    {"SO-50", "1 27607U 02058C   26340.25000000  .00000300  00000-0  10000-3 0  9996",
     "2 27607  64.5500 200.0000 0075000 300.0000  60.0000 14.80000000250007"},
    {"AO-7", "1 07530U 74089B   26339.75000000 -.00000030  00000-0  30000-3 0  9998",
     "2 07530 101.9900 330.0000 0012000 150.0000 210.0000 12.53600000100003"},
    {"Molniya", "1 40296U 14072A   26338.90000000  .00000100  00000-0  10000-3 0  9991",
     "2 40296  63.4000  40.0000 7000000 270.0000  30.0000  2.00600000  9006"},
};

double elevationAt(const Sgp4Propagator& propagator, const Station& station, double t)
{
    const auto result = propagator.propagateToUnixMilliseconds(t);
    return station.elevation(
        EarthFixedState::fromTeme(result.state, SiderealTime::julianDateFromUnixMilliseconds(t)).position);
}

struct ScanPass {
    double rise, set, maxElevation, maxAt;
};

// Runs of whole seconds at or above the level, by the finder's rules: a run
// already going at `from` is left out, one going at `to` is followed.
QList<ScanPass> scan(const Sgp4Propagator& propagator, const Station& station, double from, double to, double level)
{
    QList<ScanPass> passes;
    bool up = false;
    bool first = true;
    bool skipping = false;
    ScanPass current{};
    for (double t = from;; t += 1000) {
        if (!up && t >= to)
            break;
        const double el = elevationAt(propagator, station, t);
        const bool above = el >= level;
        if (first) {
            first = false;
            skipping = above;
            continue;
        }
        if (skipping) {
            skipping = above;
        } else if (above && !up) {
            up = true;
            current = {t, t, el, t};
        } else if (above) {
            current.set = t;
            if (el > current.maxElevation)
                current.maxElevation = el, current.maxAt = t;
        } else if (up) {
            up = false;
            passes.append(current);
        }
    }
    return passes;
}

// The highest elevation to the millisecond around the scan's best second
// (near a zenith the peak is too sharp for whole seconds).
double peakElevation(const Sgp4Propagator& propagator, const Station& station, double around)
{
    double bestAt = around;
    double best = -90;
    for (double t = around - 1000; t <= around + 1000; t += 10) {
        const double el = elevationAt(propagator, station, t);
        if (el > best)
            best = el, bestAt = t;
    }
    for (double t = bestAt - 10; t <= bestAt + 10; t += 1)
        best = std::max(best, elevationAt(propagator, station, t));
    return best;
}

} // namespace

void PassFinderTest::matchesSecondByScan_data()
{
    QTest::addColumn<int>("satellite");
    QTest::addColumn<Geodetic>("place");
    QTest::addColumn<double>("level");

    const struct {
        const char* name;
        Geodetic place;
    } stations[] = {
        {"Munich", {48.14, 11.58, 0.52}},
        {"70 N", {70.0, 25.0, 0.05}},
        {"Quito", {-0.18, -78.47, 2.85}},
    };
    for (int s = 0; s < 4; ++s)
        for (const auto& station : stations)
            QTest::addRow("%s over %s", satellites[s].name, station.name) << s << station.place << 0.0;
    QTest::addRow("ISS over Munich above 10 degrees") << 0 << stations[0].place << 10.0;
}

void PassFinderTest::matchesSecondByScan()
{
    QFETCH(int, satellite);
    QFETCH(Geodetic, place);
    QFETCH(double, level);

    const Sgp4Propagator propagator(TleReader::read(QString::fromLatin1(satellites[satellite].line1),
                                                    QString::fromLatin1(satellites[satellite].line2)));
    const Station station(place);
    const double from = propagator.elements().epochUnixMilliseconds + 3600000.0;
    const double to = from + (fullChecks() ? 10 : 1) * 86400000.0;

    const PassFinder::Result found = PassFinder(propagator, station).find(from, to, level);
    QCOMPARE(found.error, PropagationError::None);
    const QList<ScanPass> expected = scan(propagator, station, from, to, level);

    qsizetype next = 0;
    for (const ScanPass& pass : expected) {
        // Passes shorter than the scan's step may lie between its samples.
        while (next < found.passes.size() && found.passes[next].set.unixMilliseconds < pass.rise - 1000) {
            const auto& extra = found.passes[next++];
            QVERIFY2(extra.set.unixMilliseconds - extra.rise.unixMilliseconds < 1000,
                     qPrintable(QStringLiteral("extra pass at %1").arg(extra.rise.unixMilliseconds)));
        }
        QVERIFY2(next < found.passes.size(), qPrintable(QStringLiteral("missed pass at %1").arg(pass.rise)));
        const PassFinder::Pass& got = found.passes[next++];
        const auto at = [](double t) { return QString::number(t / 1000, 'f', 3); };
        QVERIFY2(std::abs(got.rise.unixMilliseconds - pass.rise) <= 1000,
                 qPrintable(QStringLiteral("rise %1 vs %2").arg(at(got.rise.unixMilliseconds), at(pass.rise))));
        QVERIFY2(std::abs(got.set.unixMilliseconds - pass.set) <= 1000,
                 qPrintable(QStringLiteral("set %1 vs %2 (rise %3)")
                                .arg(at(got.set.unixMilliseconds), at(pass.set), at(pass.rise))));
        // The sign Doppler relies on: on a near-circular orbit the satellite
        // approaches as it comes up and recedes as it goes down (a Molniya
        // near apogee may rise while it recedes).
        if (std::string_view(satellites[satellite].name) != "Molniya")
            QVERIFY(got.rise.look.rangeRateKmPerSecond < 0 && got.set.look.rangeRateKmPerSecond > 0);
        const double peak = peakElevation(propagator, station, pass.maxAt);
        QVERIFY2(std::abs(got.culmination.look.elevation - peak) < 0.01,
                 qPrintable(QStringLiteral("culmination %1 vs %2").arg(got.culmination.look.elevation).arg(peak)));
    }
    for (; next < found.passes.size(); ++next)
        QVERIFY(found.passes[next].set.unixMilliseconds - found.passes[next].rise.unixMilliseconds < 1000);
}

void PassFinderTest::stopsAtDecay()
{
    // The verification set's decaying object: the model fails within the
    // hour, and the search reports where instead of inventing passes.
    const Sgp4Propagator propagator(
        TleReader::read(QStringLiteral("1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534"),
                        QStringLiteral("2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708")));
    const double from = propagator.elements().epochUnixMilliseconds;
    const PassFinder::Result result =
        PassFinder(propagator, Station({0, 0, 0})).find(from, from + 86400000.0, 0);
    QCOMPARE(result.error, PropagationError::Decayed);
    QVERIFY(result.errorUnixMilliseconds > from + 50 * 60000.0);
    QVERIFY(result.passes.size() <= 1);
}

void PassFinderTest::keepsPassesInOrderWhereTheModelIsChaotic()
{
    // Found by fuzzing: 0.0000017 revolutions a day puts the satellite far
    // beyond the moon, where the model jumps about and the search's bounds do
    // not hold. Whatever it reports must still rise, culminate and set in
    // that order.
    const Sgp4Propagator propagator(
        TleReader::read(QStringLiteral("1 00005U 58000B01 2  79.75048962  .00000023  00000-0  28098-4 0  4753"),
                        QStringLiteral("2 00005  34.2682 348.724 .00020000331.7664  19.324 00.000001655741561")));
    const double from = propagator.elements().epochUnixMilliseconds;
    const auto result = PassFinder(propagator, Station({48.0, 11.0, 0.5})).find(from, from + 86400000.0, 0);
    QVERIFY(!result.passes.isEmpty());
    for (const PassFinder::Pass& pass : result.passes)
        QVERIFY(pass.rise.unixMilliseconds <= pass.culmination.unixMilliseconds &&
                pass.culmination.unixMilliseconds <= pass.set.unixMilliseconds);
}

QTEST_GUILESS_MAIN(PassFinderTest)
#include "PassFinderTest.moc"
