/*
 * Checks coordinate frames and Doppler sums against values known in advance. The cases are the
 * Greenwich mean sidereal angle and the rotation of a TEME state into earth-fixed axes. They also
 * cover geodetic conversion both ways, look angles from a station given a local east-north-up
 * offset, Doppler signs and the text of shifted frequencies. Each check has a tolerance to match
 * its source: 0.4 km for the published vector, 1e-9 degree for the round trip.
 */
#include "orbit/Doppler.h"
#include "orbit/DopplerText.h"
#include "orbit/EarthFixedState.h"
#include "orbit/Geodetic.h"
#include "orbit/SiderealTime.h"
#include "orbit/Station.h"

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Frames from published examples (Vallado, Fundamentals of Astrodynamics,
// and the TEME example of "Revisiting Spacetrack Report #3") and geometry
// whose answer is known without computing.
class FramesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void siderealTime_data();
    void siderealTime();
    void temeToEarthFixed();
    void geodeticRoundTrip_data();
    void geodeticRoundTrip();
    void ellipsoidAxes();
    void lookAngles_data();
    void lookAngles();
    void dopplerSigns();
    void dopplerTexts_data();
    void dopplerTexts();
};

void FramesTest::siderealTime_data()
{
    QTest::addColumn<double>("julianDate");
    QTest::addColumn<double>("degrees");
    // The angle at the J2000.0 epoch.
    QTest::newRow("J2000.0") << 2451545.0 << 280.46061837;
    // One sidereal day (0.99726957 solar days) later the angle is back.
    QTest::newRow("J2000.0 plus a sidereal day") << 2451545.0 + 0.99726957 << 280.46061837;
}

void FramesTest::siderealTime()
{
    QFETCH(double, julianDate);
    QFETCH(double, degrees);
    // greenwichMean returns radians. Both rows expect the same degrees, so the result is reduced
    // to one turn.
    QVERIFY(std::abs(SiderealTime::greenwichMean(julianDate) * 180 / M_PI - degrees) < 1e-4);
}

void FramesTest::temeToEarthFixed()
{
    // 2004-04-06 07:51:28.386 UTC. The published earth-fixed vector also
    // applies UT1 - UTC (-0.44 s) and polar motion, which this model leaves
    // out: about 0.26 km along the equator at this radius.
    const TemeState teme{{5094.18016210, 6127.64465950, 6380.34453270}, {-4.746131487, 0.785818041, 5.531931288}};
    // The Julian date at 0h UTC that day plus the day fraction: 28288.386 s / 86400 ≈ 0.32741.
    const double jd = 2453101.5 + (7 * 3600 + 51 * 60 + 28.386009) / 86400.0;
    const EarthFixedState fixed = EarthFixedState::fromTeme(teme, jd);
    // 0.4 km leaves room for the roughly 0.26 km not modelled.
    QVERIFY((fixed.position - Vector3{-1033.4793830, 7901.2952754, 6380.3565958}).norm() < 0.4);
    QVERIFY((fixed.velocity - Vector3{-3.225636520, -2.872451450, 5.531924446}).norm() < 1e-3);
}

void FramesTest::geodeticRoundTrip_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("altitude");
    // Rows include sea level, a point below the ellipsoid (-0.43 km) and GEO height near the pole.
    QTest::newRow("equator, sea level") << 0.0 << 0.0 << 0.0;
    QTest::newRow("70 N, station") << 70.0 << 25.5 << 0.3;
    QTest::newRow("south, west, LEO") << -51.6 << -120.25 << 420.0;
    QTest::newRow("near the pole, GEO height") << 89.9 << 179.9 << 35786.0;
    QTest::newRow("Dead Sea shore") << 31.5 << 35.5 << -0.43;
}

void FramesTest::geodeticRoundTrip()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, altitude);
    // Degrees and km in, degrees and km out.
    const Geodetic back = Geodetic::fromEarthFixed(Geodetic{latitude, longitude, altitude}.toEarthFixed());
    QVERIFY(std::abs(back.latitude - latitude) < 1e-9);
    QVERIFY(std::abs(back.longitude - longitude) < 1e-9);
    QVERIFY(std::abs(back.altitudeKm - altitude) < 1e-6);
}

void FramesTest::ellipsoidAxes()
{
    // Longitude 90 on the equator lies on +y at the equatorial radius. The pole lies on +z at the
    // polar radius.
    QVERIFY((Geodetic{0, 90, 0}.toEarthFixed() - Vector3{0, 6378.137, 0}).norm() < 1e-9);
    QVERIFY((Geodetic{90, 0, 0}.toEarthFixed() - Vector3{0, 0, 6356.752314245}).norm() < 1e-6);
    // 1 km above the pole, where x and y are zero and longitude is undefined: latitude must still
    // come out as 90 and altitude as 1.
    const Geodetic pole = Geodetic::fromEarthFixed({0, 0, 6356.752314245 + 1});
    QVERIFY(std::abs(pole.latitude - 90) < 1e-9 && std::abs(pole.altitudeKm - 1) < 1e-6);
}

void FramesTest::lookAngles_data()
{
    QTest::addColumn<Vector3>("offsetEnu"); // from the station: east, north, up (km)
    QTest::addColumn<Vector3>("velocityEnu");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("rangeRate");
    // An azimuth of -1 skips the azimuth check, since straight overhead has no azimuth.
    QTest::newRow("overhead, receding") << Vector3{0, 0, 500} << Vector3{0, 0, 1} << -1.0 << 90.0 << 1.0;
    // Moving 7 km/s toward the station gives a range rate of -7.
    QTest::newRow("north on the horizon") << Vector3{0, 1000, 0} << Vector3{0, -7, 0} << 0.0 << 0.0 << -7.0;
    QTest::newRow("east, 45 degrees, crossing")
        << Vector3{800, 0, 800} << Vector3{0, 7, 0} << 90.0 << 45.0 << 0.0;
    // 866.0254 km split evenly south and west gives azimuth 225. 500 / 866.0254 = tan 30°, so
    // elevation is 30.
    QTest::newRow("south-west, 30 degrees")
        << Vector3{-std::sqrt(0.5) * 866.0254, -std::sqrt(0.5) * 866.0254, 500} << Vector3{} << 225.0 << 30.0 << 0.0;
}

void FramesTest::lookAngles()
{
    QFETCH(Vector3, offsetEnu);
    QFETCH(Vector3, velocityEnu);
    QFETCH(double, azimuth);
    QFETCH(double, elevation);
    QFETCH(double, rangeRate);
    // A station at 70 N, where east/north/up are far from the axes.
    const Geodetic place{70, 25.5, 0.1};
    const Station station(place);
    const double lat = place.latitude * M_PI / 180, lon = place.longitude * M_PI / 180;
    // Unit vectors for east, north and up at the station's latitude and longitude, in earth-fixed
    // axes.
    const Vector3 east{-std::sin(lon), std::cos(lon), 0};
    const Vector3 north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const Vector3 up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    // Turns an east-north-up triple into the same vector in earth-fixed axes.
    const auto toFixed = [&](Vector3 v) { return v.x * east + v.y * north + v.z * up; };
    const LookAngle angle = station.look({place.toEarthFixed() + toFixed(offsetEnu), toFixed(velocityEnu)});
    if (azimuth >= 0)
        QVERIFY2(std::abs(angle.azimuth - azimuth) < 1e-6, qPrintable(QString::number(angle.azimuth)));
    QVERIFY2(std::abs(angle.elevation - elevation) < 1e-6, qPrintable(QString::number(angle.elevation)));
    // The offset is the line of sight, so range equals its length.
    QVERIFY(std::abs(angle.rangeKm - offsetEnu.norm()) < 1e-9);
    QVERIFY(std::abs(angle.rangeRateKmPerSecond - rangeRate) < 1e-9);
    // The position-only elevation must agree with the full look angle.
    QVERIFY(std::abs(station.elevation(place.toEarthFixed() + toFixed(offsetEnu)) - elevation) < 1e-6);
}

void FramesTest::dopplerSigns()
{
    // Approaching (range falling at 7 km/s): the downlink is heard higher,
    // the uplink must be sent lower. 145.9 MHz * 7 / c = 3.407 kHz.
    QVERIFY(std::abs(Doppler::downlink(145.9, -7) - 145.903407) < 1e-6);
    // 435.3 MHz × 7 / c ≈ 10.164 kHz, sent lower: 435.289836.
    QVERIFY(std::abs(Doppler::uplink(435.3, -7) - 435.289836) < 1e-6);
    // Receding, the downlink is heard lower.
    QVERIFY(Doppler::downlink(145.9, 7) < 145.9);
    // With zero range rate the nominal comes back unchanged.
    QCOMPARE(Doppler::downlink(145.9, 0), 145.9);
}

void FramesTest::dopplerTexts_data()
{
    // Blanks are trimmed, results are rounded to three decimals, and a decimal comma, zero,
    // negative, NaN or infinity gives no value. For example, 145.99 MHz × 6 / c ≈ 2.922 kHz gives
    // 145.993 and 145.987.
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("downlinkAtAos"); // empty: no line
    QTest::addColumn<QString>("uplinkAtAos");
    // At AOS the satellite approaches at 6 km/s: 437.8 MHz * 6 / c = 8.762 kHz.
    QTest::newRow("70 cm") << u"437.800"_s << u"437.809"_s << u"437.791"_s;
    QTest::newRow("blanks around") << u" 145.990 "_s << u"145.993"_s << u"145.987"_s;
    QTest::newRow("four decimals, shown with three") << u"137.9125"_s << u"137.915"_s << u"137.910"_s;
    QTest::newRow("N/A") << u"N/A"_s << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("decimal comma") << u"145,990"_s << QString() << QString();
    QTest::newRow("zero") << u"0"_s << QString() << QString();
    QTest::newRow("negative") << u"-145.990"_s << QString() << QString();
    QTest::newRow("nan") << u"nan"_s << QString() << QString();
    QTest::newRow("inf") << u"inf"_s << QString() << QString();
}

void FramesTest::dopplerTexts()
{
    QFETCH(QString, frequency);
    QFETCH(QString, downlinkAtAos);
    QFETCH(QString, uplinkAtAos);
    const std::optional<double> nominal = DopplerText::megahertz(frequency);
    // A value is parsed exactly when the row expects text.
    QCOMPARE(nominal.has_value(), !downlinkAtAos.isEmpty());
    if (!nominal)
        return;
    QCOMPARE(DopplerText::downlink(*nominal, -6), downlinkAtAos);
    QCOMPARE(DopplerText::uplink(*nominal, -6), uplinkAtAos);
    // At LOS, receding at the same speed, each is mirrored about the nominal.
    QCOMPARE(DopplerText::downlink(*nominal, 6), DopplerText::uplink(*nominal, -6));
}

// GUI-less main: these tests need no display.
QTEST_GUILESS_MAIN(FramesTest)
#include "FramesTest.moc"
