/*
 * Holds fastAtan2 to std::atan2 within 1e-15 radians. It covers a fine sweep of the full circle at
 * two radii and random pairs spanning many orders of magnitude. The match must be exact on the
 * axes, at signed zeros and at a tiny y, where the quadrant and sign of the result decide the
 * answer. NaN in either argument must give NaN.
 */
#include "geo/FastAtan2.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

class FastAtan2Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesLibraryAllRound();
    void matchesLibraryOverMagnitudes();
    void axesAndSignedZeros_data();
    void axesAndSignedZeros();
    void nanPropagates();
};

namespace {

// A few units in the last place near pi, where doubles are about 4.4e-16 apart.
constexpr double tolerance = 1e-15;

bool closeToLibrary(double y, double x)
{
    const double fast = fastAtan2(y, x);
    const double library = std::atan2(y, x);
    if (std::fabs(fast - library) <= tolerance)
        return true;
    qWarning("atan2(%.17g, %.17g): %.17g, library %.17g", y, x, fast, library);
    return false;
}

}  // namespace

void FastAtan2Test::matchesLibraryAllRound()
{
    // Every reduction interval and both sides of each boundary between them.
    for (int i = 0; i < 200000; ++i) {
        // 200000 equal steps from -pi up to just below pi.
        const double angle = -M_PI + i * (2 * M_PI / 200000);
        QVERIFY(closeToLibrary(std::sin(angle), std::cos(angle)));
        // The same angles at radius 3e5 check that the result depends only on the ratio y/x.
        QVERIFY(closeToLibrary(3e5 * std::sin(angle), 3e5 * std::cos(angle)));
    }
}

void FastAtan2Test::matchesLibraryOverMagnitudes()
{
    // The fixed seed makes every run use the same pairs.
    QRandomGenerator random(7);
    for (int i = 0; i < 200000; ++i) {
        // bounded(-12, 12) excludes 12, so the magnitudes run from 1e-12 to 1e11.
        const double y = (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-12, 12));
        const double x = (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-12, 12));
        QVERIFY(closeToLibrary(y, x));
    }
}

void FastAtan2Test::axesAndSignedZeros_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("x");

    QTest::newRow("+x") << 0.0 << 1.0;
    QTest::newRow("+y") << 1.0 << 0.0;
    QTest::newRow("-x") << 0.0 << -1.0;
    // A negative zero y with negative x must give -pi, not pi.
    QTest::newRow("-x below") << -0.0 << -1.0;
    QTest::newRow("-y") << -1.0 << 0.0;
    QTest::newRow("origin") << 0.0 << 0.0;
    QTest::newRow("origin, negative zero y") << -0.0 << 0.0;
    QTest::newRow("origin, negative zero x") << 0.0 << -0.0;
    QTest::newRow("diagonal") << 1.0 << 1.0;
    QTest::newRow("tiny y") << 1e-300 << -1.0;
}

void FastAtan2Test::axesAndSignedZeros()
{
    QFETCH(double, y);
    QFETCH(double, x);

    // Exact comparison, not the tolerance used by closeToLibrary.
    QCOMPARE(fastAtan2(y, x), std::atan2(y, x));
}

void FastAtan2Test::nanPropagates()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(std::isnan(fastAtan2(nan, 1.0)));
    QVERIFY(std::isnan(fastAtan2(1.0, nan)));
    QVERIFY(std::isnan(fastAtan2(nan, nan)));
}

QTEST_APPLESS_MAIN(FastAtan2Test)
#include "FastAtan2Test.moc"
