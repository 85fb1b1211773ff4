// The typed-locator jump: what a typed text points at, and the view that
// frames it with the device.

#include "geo/GreatCircle.h"
#include "map/LocatorJump.h"

#include <QTest>

#include <cmath>

// Tests LocatorJump on two tasks: read sorts typed text into a point, a rejection or nothing to
// do, and frame with zoomForSpan picks the map centre and zoom that show a target. Each test takes
// its rows from its _data twin, so the optional point is registered as a metatype to serve as a
// column type. The framing rows expect zooms in steps from distances that grow, and the view
// without a device only zooms in.
Q_DECLARE_METATYPE(std::optional<GeoPoint>)

class LocatorJumpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        // An expected NaN latitude means "rejected"; none means "ignored".
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<GeoPoint>>("expected");
        // A real point never has a NaN latitude, so NaN marks a rejection, and read() tells it
        // apart with std::isnan before comparing coordinates.
        const std::optional<GeoPoint> rejected = GeoPoint{qQNaN(), qQNaN()};
        QTest::newRow("empty") << QString() << std::optional<GeoPoint>();
        QTest::newRow("blanks") << u"  \t "_qs << rejected;
        // Maidenhead centre of a subsquare: J and N give 0° E, 40° N; 5 and 8 add 10° and 8°; t
        // and d add 1.5833° and 0.125°; half a subsquare adds 0.0417° and 0.0208°, for 11.625 and
        // 48.1458.
        QTest::newRow("subsquare") << u"jn58td"_qs << std::optional(GeoPoint{48.145833333, 11.625});
        QTest::newRow("odd case, blanks around") << u"  jN58Td "_qs << std::optional(GeoPoint{48.145833333, 11.625});
        QTest::newRow("pair") << u"48.1,11.6"_qs << std::optional(GeoPoint{48.1, 11.6});
        QTest::newRow("pair with blanks") << u" -33.86 , 151.2 "_qs << std::optional(GeoPoint{-33.86, 151.2});
        QTest::newRow("pair without comma") << u"48.1 11.6"_qs << rejected;
        QTest::newRow("latitude out of range") << u"91,11.6"_qs << rejected;
        QTest::newRow("longitude out of range") << u"48.1,200"_qs << rejected;
        // Fields run only from A to R, so Z lies outside the map.
        QTest::newRow("field beyond the map") << u"ZZ99"_qs << rejected;
        QTest::newRow("digits for letters") << u"12AB"_qs << rejected;
        QTest::newRow("Arabic-Indic digits") << u"٤٨٫١,١١٫٦"_qs << rejected;
        QTest::newRow("full-width letters") << u"ＪＮ５８"_qs << rejected;
        QTest::newRow("long text") << (u"JN58td55"_qs + QString(200, u'x')) << rejected;
        QTest::newRow("one character") << u"J"_qs << rejected;
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<GeoPoint>, expected);
        const LocatorJump::Reading reading = LocatorJump::read(text);
        if (!expected) {
            QVERIFY(std::holds_alternative<LocatorJump::Ignored>(reading));
        } else if (std::isnan(expected->latitude)) {
            QVERIFY(std::holds_alternative<LocatorJump::Rejected>(reading));
        } else {
            QVERIFY(std::holds_alternative<GeoPoint>(reading));
            const GeoPoint point = std::get<GeoPoint>(reading);
            // The expected values are rounded decimals such as 48.145833333, so coordinates are
            // matched within 1e-6 and not exactly.
            QVERIFY2(std::abs(point.latitude - expected->latitude) < 1e-6 &&
                         std::abs(point.longitude - expected->longitude) < 1e-6,
                     qPrintable(QStringLiteral("%1,%2").arg(point.latitude).arg(point.longitude)));
        }
    }

    void frameWithDevice_data()
    {
        QTest::addColumn<double>("distanceKm");
        QTest::addColumn<double>("zoom");
        QTest::newRow("15 km") << 15.0 << 11.0;
        QTest::newRow("30 km") << 30.0 << 10.0;
        QTest::newRow("40 km") << 40.0 << 9.0;
        QTest::newRow("500 km") << 500.0 << 6.5;
        QTest::newRow("20 000 km") << 20000.0 << 1.5;
    }
    void frameWithDevice()
    {
        QFETCH(double, distanceKm);
        QFETCH(double, zoom);
        // Due east along the equator: the distance is the angle on the sphere.
        const GeoPoint device{0.0, 10.0};
        // One degree on a 6371 km sphere is about 111.19 km, so 500 km puts the target about 4.50°
        // east, at 14.50°.
        const double degrees = distanceKm / (6371.0 * M_PI / 180.0);
        const GeoPoint target{0.0, 10.0 + std::min(degrees, 179.9)};
        const LocatorJump::View view = LocatorJump::frame(target, device, 3.0);
        // The device and the target sit on the equator, so the span is the given distance: 30 km
        // is above the 25 limit and gets zoom 10.
        QCOMPARE(view.zoom, zoom);
        QCOMPARE(view.center.latitude, 0.0);
        QCOMPARE(view.center.longitude, (device.longitude + target.longitude) / 2);
    }

    void zoomForSpanSteps_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("zoom");
        // A span exactly on a limit gets the closer zoom: 25 gives 11 and 25.01 gives 10, and zero
        // gives the closest zoom, 11.
        QTest::newRow("exactly 25") << 25.0 << 11.0;
        QTest::newRow("above 25") << 25.01 << 10.0;
        QTest::newRow("exactly 100") << 100.0 << 9.0;
        QTest::newRow("exactly 15000") << 15000.0 << 2.0;
        QTest::newRow("above 15000") << 15000.5 << 1.5;
        QTest::newRow("zero") << 0.0 << 11.0;
    }
    void zoomForSpanSteps()
    {
        QFETCH(double, span);
        QFETCH(double, zoom);
        QCOMPARE(LocatorJump::zoomForSpan(span), zoom);
    }

    void frameWithoutDevice_data()
    {
        QTest::addColumn<double>("currentZoom");
        QTest::addColumn<double>("zoom");
        // With no device, the zoom rises to at least 8 and is never lowered: 3 becomes 8 and 12
        // stays 12.
        QTest::newRow("zoomed out") << 3.0 << 8.0;
        QTest::newRow("zoomed in") << 12.0 << 12.0;
    }
    void frameWithoutDevice()
    {
        QFETCH(double, currentZoom);
        QFETCH(double, zoom);
        const GeoPoint target{48.1, 11.6};
        const LocatorJump::View view = LocatorJump::frame(target, std::nullopt, currentZoom);
        QCOMPARE(view.zoom, zoom);
        QCOMPARE(view.center, target);
    }
};

QTEST_GUILESS_MAIN(LocatorJumpTest)
#include "LocatorJumpTest.moc"
