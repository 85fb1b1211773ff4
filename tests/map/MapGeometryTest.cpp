// Projection, camera, tile arithmetic and the shape geometry the map draws.

#include "geo/CoordinateUtils.h"
#include "map/DateLine.h"
#include "map/DayNight.h"
#include "map/LayerGeometry.h"
#include "map/LayerMotion.h"
#include "map/MapCamera.h"
#include "geo/GreatCircle.h"
#include "map/MercatorProjection.h"
#include "map/SatelliteFollow.h"
#include "map/ShapeProjector.h"
#include "map/TileCoverage.h"
#include "map/ViewClipper.h"

#include <QSet>
#include <QTimeZone>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Absolute tolerance, 1e-9 by default, used for both degrees and pixels.
bool near(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance;
}

// Twelve significant digits, so failure messages show differences as small as the tolerances
// catch.
QString text(GeoPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.latitude, 0, 'g', 12).arg(p.longitude, 0, 'g', 12);
}

}  // namespace

class MapGeometryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void subSolarPoint_data();
    void subSolarPoint();
    void nightOutlineFollowsTheSeason();
    void projectionKnownPoints_data();
    void projectionKnownPoints();
    void projectionRoundTrip_data();
    void projectionRoundTrip();
    void cameraBounds_data();
    void cameraBounds();
    void cameraRotation();
    void followRecentresNearTheEdge_data();
    void followRecentresNearTheEdge();
    void cameraMoves_data();
    void cameraMoves();
    void zoomAroundKeepsThePlaceUnderThePointer_data();
    void zoomAroundKeepsThePlaceUnderThePointer();
    void tilesOfAView_data();
    void tilesOfAView();
    void splitPolylineAtTheDateLine_data();
    void splitPolylineAtTheDateLine();
    void unwrapRing_data();
    void unwrapRing();
    void clipping();
    void projectionKeepsOutlinesWithinTheTolerance_data();
    void projectionKeepsOutlinesWithinTheTolerance();
    void straightLineAcrossTheWorldIsDrawnWhole();
    void shapesAcrossTheDateLineAreNeverStreaked_data();
    void shapesAcrossTheDateLineAreNeverStreaked();
    void placesThatMoveLessThanHalfAPixel_data();
    void placesThatMoveLessThanHalfAPixel();
};

void MapGeometryTest::projectionKnownPoints_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("world");
    // Projected values are world pixels in a square 256·2^zoom wide, so at zoom 0 the origin lies
    // at its centre, (128, 128).
    QTest::newRow("origin at zoom 0") << 0.0 << 0.0 << 0.0 << QPointF(128, 128);
    // maxLatitude is the top edge of the Mercator square, where y is 0.
    QTest::newRow("north-west corner") << MercatorProjection::maxLatitude << -180.0 << 0.0 << QPointF(0, 0);
    // At zoom 2 the world is 1024 pixels, so the opposite corner is (1024, 1024).
    QTest::newRow("south-east corner at zoom 2")
        << -MercatorProjection::maxLatitude << 180.0 << 2.0 << QPointF(1024, 1024);
    // Latitude 90 is clamped to maxLatitude, giving y = 0 instead of an infinite value. x = 256 is
    // the middle of a 512-pixel world at zoom 1.
    QTest::newRow("pole clamped to the edge") << 90.0 << 0.0 << 1.0 << QPointF(256, 0);
    // Longitudes are not wrapped: (270 + 180)/360 · 256 = 320 lies past the right edge of a
    // 256-pixel world.
    QTest::newRow("past the date line runs on") << 0.0 << 270.0 << 0.0 << QPointF(320, 128);
    // At zoom 0.5 the world is 256·√2 pixels, and 90°E lies three quarters of the way across it.
    QTest::newRow("fractional zoom 0.5") << 0.0 << 90.0 << 0.5
                                         << QPointF(0.75 * 256 * std::sqrt(2.0), 0.5 * 256 * std::sqrt(2.0));
}

void MapGeometryTest::projectionKnownPoints()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, zoom);
    QFETCH(QPointF, world);
    const QPointF p = MercatorProjection::project({latitude, longitude}, zoom);
    QVERIFY2(near(p.x(), world.x(), 1e-6) && near(p.y(), world.y(), 1e-6),
             qPrintable(QStringLiteral("got %1, %2").arg(p.x()).arg(p.y())));
}

void MapGeometryTest::projectionRoundTrip_data()
{
    QTest::addColumn<double>("zoom");
    for (const double zoom : {0.5, 3.0, 15.0})
        QTest::addRow("zoom %g", zoom) << zoom;
}

void MapGeometryTest::projectionRoundTrip()
{
    QFETCH(double, zoom);
    // The points include both sides of the date line at ±179.99, latitudes of ±85 near
    // maxLatitude, and values of a millionth of a degree.
    const QList<GeoPoint> points{{0, 0},          {52.52, 13.405}, {-33.87, 151.21},     {85.0, -179.99},
                                 {-85.0, 179.99}, {64.13, -21.94}, {0.000001, -0.000001}};
    for (const GeoPoint p : points) {
        // Unprojecting the projected point must return the same degrees within 1e-9 at every zoom.
        const GeoPoint back = MercatorProjection::unproject(MercatorProjection::project(p, zoom), zoom);
        QVERIFY2(near(back.latitude, p.latitude) && near(back.longitude, p.longitude),
                 qPrintable(text(p) + QStringLiteral(" came back as ") + text(back)));
    }
}

void MapGeometryTest::cameraBounds_data()
{
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("west");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("south");
    // At zoom 3 the world is 2048 pixels wide: 400 pixels are 70.3125°.
    QTest::newRow("whole world at zoom 1") << GeoPoint{0, 0} << 1.0 << QSizeF(512, 512) << 0.0 << -180.0 << 180.0
                                           << MercatorProjection::maxLatitude << -MercatorProjection::maxLatitude;
    // Half of 800 pixels is 400 = 70.3125°, so a view centred on 180° runs from 109.6875 to
    // 250.3125. The east edge is left past 180 rather than wrapped, which keeps west below east.
    QTest::newRow("centred on the date line")
        << GeoPoint{0, 180} << 3.0 << QSizeF(800, 2) << 0.0 << 109.6875 << 250.3125 << 0.0 << 0.0;
    // From −179 ± 70.3125 the west edge runs past −180 to −249.3125, again without wrapping.
    QTest::newRow("just west of the date line")
        << GeoPoint{0, -179} << 3.0 << QSizeF(800, 2) << 0.0 << -249.3125 << -108.6875 << 0.0 << 0.0;
    // Turned a quarter, the 800-pixel height lies across the screen and sets the ±70.3125°
    // longitude span, while the 2-pixel width gives almost no latitude.
    QTest::newRow("turned a quarter: height becomes width")
        << GeoPoint{0, 0} << 3.0 << QSizeF(2, 800) << 90.0 << -70.3125 << 70.3125 << 0.0 << 0.0;
    // At zoom 0.5 the world is about 362 pixels wide, so a 1920-pixel view spans about ±955°. The
    // bounds go beyond ±180 instead of being cut to one world.
    QTest::newRow("wider than the world at zoom 0.5")
        << GeoPoint{0, 0} << 0.5 << QSizeF(1920, 2) << 0.0 << -180.0 * 1920 / (256 * std::sqrt(2.0))
        << 180.0 * 1920 / (256 * std::sqrt(2.0)) << 0.0 << 0.0;
}

void MapGeometryTest::cameraBounds()
{
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);
    QFETCH(QSizeF, viewport);
    QFETCH(double, rotation);
    QFETCH(double, west);
    QFETCH(double, east);
    QFETCH(double, north);
    QFETCH(double, south);
    const GeoBounds b = MapCamera(center, zoom, viewport, rotation).visibleBounds();
    // A viewport two pixels high still spans a hair of latitude.
    const double latitudeTolerance = viewport.height() <= 2 || viewport.width() <= 2 ? 1.5 : 1e-6;
    QVERIFY2(near(b.west, west, 1e-6) && near(b.east, east, 1e-6),
             qPrintable(QStringLiteral("west %1 east %2").arg(b.west, 0, 'f', 6).arg(b.east, 0, 'f', 6)));
    QVERIFY2(near(b.north, north, latitudeTolerance) && near(b.south, south, latitudeTolerance),
             qPrintable(QStringLiteral("north %1 south %2").arg(b.north).arg(b.south)));
    // West stays below east in every row, date line included, because the bounds are never
    // wrapped.
    QVERIFY(b.west < b.east);
}

void MapGeometryTest::followRecentresNearTheEdge_data()
{
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");
    // Where the satellite is on the screen, as a share of the view's width and height.
    QTest::addColumn<QPointF>("onScreen");
    QTest::addColumn<bool>("moves");
    const GeoPoint europe{48.0, 11.0};
    QTest::newRow("centre") << europe << 5.0 << QPointF(0.5, 0.5) << false;
    // The view stays put with the satellite at 22 % of the width but moves at 18 %, so the central
    // part ends somewhere between those shares.
    QTest::newRow("inside the central part, left") << europe << 5.0 << QPointF(0.22, 0.5) << false;
    QTest::newRow("near the left edge") << europe << 5.0 << QPointF(0.18, 0.5) << true;
    // Mercator stretches latitudes northwards: degrees would put these the other way round.
    QTest::newRow("inside the central part, top") << europe << 3.0 << QPointF(0.5, 0.22) << false;
    // At zoom 3, 82 % down triggers a move while 22 % from the top does not, which follows from
    // Mercator pixel rows, not equal steps of latitude.
    QTest::newRow("near the bottom edge") << europe << 3.0 << QPointF(0.5, 0.82) << true;
    // A satellite entirely off the screen, 140 % across and 30 % above the top, always recentres
    // the view.
    QTest::newRow("out of view") << europe << 5.0 << QPointF(1.4, -0.3) << true;
    // Around a centre at 179°, points right of the middle lie past 180°. Once wrapped to negative
    // longitudes they must still count as near the centre or near the edge.
    QTest::newRow("across the date line, near the centre") << GeoPoint{0.0, 179.0} << 4.0 << QPointF(0.6, 0.5) << false;
    QTest::newRow("across the date line, near the edge") << GeoPoint{0.0, 179.0} << 4.0 << QPointF(0.9, 0.5) << true;
}

void MapGeometryTest::followRecentresNearTheEdge()
{
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);
    QFETCH(QPointF, onScreen);
    QFETCH(bool, moves);
    const QSizeF viewport(1000, 700);
    const MapCamera camera(center, zoom, viewport);
    // screenToGeo can return longitudes beyond 180. Wrapping them the way a real satellite
    // position is given means recentre must handle the date line itself.
    GeoPoint satellite = camera.screenToGeo(QPointF(onScreen.x() * viewport.width(), onScreen.y() * viewport.height()));
    satellite.longitude = GreatCircle::wrapLongitude(satellite.longitude);
    const std::optional<GeoPoint> centre = SatelliteFollow::recentre(camera.visibleBounds(), satellite);
    // recentre returns nothing while the point stays in the central part, and otherwise returns
    // the satellite's own position as the new centre.
    QCOMPARE(centre.has_value(), moves);
    if (moves)
        QCOMPARE(*centre, satellite);
}

void MapGeometryTest::cameraRotation()
{
    // Turned clockwise by 90°, north points to the right of the screen.
    const MapCamera camera({0, 0}, 4.0, QSizeF(400, 300), 90.0);
    // At zoom 4 the world is 4096 pixels, so 10° north lies about 114 pixels from the centre. With
    // the map turned 90°, that offset shows to the right of x = 200 on the middle row, y = 150.
    const QPointF north = camera.geoToScreen({10, 0});
    QVERIFY2(north.x() > 200 + 50 && near(north.y(), 150, 1e-6),
             qPrintable(QStringLiteral("%1,%2").arg(north.x()).arg(north.y())));
    // Corners and a fractional point must survive screen to geo to screen within 1e-6 pixels, so
    // the rotation is inverted exactly.
    for (const QPointF screen : {QPointF(0, 0), QPointF(400, 300), QPointF(123.5, 77.25)}) {
        const QPointF back = camera.geoToScreen(camera.screenToGeo(screen));
        QVERIFY(near(back.x(), screen.x(), 1e-6) && near(back.y(), screen.y(), 1e-6));
    }
    MapCamera turned = camera;
    // Starting from 90°, a turn of −450° gives −360°, which the camera reduces to 0.
    turned.rotateBy(-450.0);
    QCOMPARE(turned.rotation(), 0.0);
}

void MapGeometryTest::cameraMoves_data()
{
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<GeoPoint>("expected");
    // 2048-pixel world at zoom 3: 100 pixels are 17.578125°.
    QTest::newRow("drag left goes east over the date line")
        << GeoPoint{0, 175} << 3.0 << QPointF(-100, 0) << GeoPoint{0, -167.421875};
    QTest::newRow("drag right goes west over the date line")
        << GeoPoint{0, -175} << 3.0 << QPointF(100, 0) << GeoPoint{0, 167.421875};
    // A 5000-pixel drag would go far past the pole, but the centre latitude stops at maxLatitude.
    QTest::newRow("drag down past the top stops at the edge")
        << GeoPoint{80, 0} << 3.0 << QPointF(0, 5000) << GeoPoint{MercatorProjection::maxLatitude, 0};
}

void MapGeometryTest::cameraMoves()
{
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);
    QFETCH(QPointF, drag);
    QFETCH(GeoPoint, expected);
    MapCamera camera(center, zoom, QSizeF(800, 600));
    camera.moveBy(drag);
    QVERIFY2(near(camera.center().latitude, expected.latitude, 1e-6) &&
                 near(camera.center().longitude, expected.longitude, 1e-6),
             qPrintable(text(camera.center())));
}

void MapGeometryTest::zoomAroundKeepsThePlaceUnderThePointer_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("expectedZoom");
    // Each row gives the pointer's place before zooming, the asked zoom and the zoom the camera
    // ends up with.
    QTest::newRow("in, upright") << 0.0 << 3.0 << 4.5 << 4.5;
    QTest::newRow("out, turned") << 33.0 << 9.0 << 6.25 << 6.25;
    // Zoom is held between 0.5 and 15: asking for 16 gives 15 and asking for 0.1 gives 0.5.
    QTest::newRow("held at 15") << 0.0 << 14.5 << 16.0 << 15.0;
    QTest::newRow("held at 0.5") << 0.0 << 1.0 << 0.1 << 0.5;
}

void MapGeometryTest::zoomAroundKeepsThePlaceUnderThePointer()
{
    QFETCH(double, rotation);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, expectedZoom);
    MapCamera camera({48.0, 11.0}, from, QSizeF(800, 600), rotation);
    const QPointF pointer(620, 140);
    const GeoPoint before = camera.screenToGeo(pointer);
    camera.zoomAround(pointer, to);
    QCOMPARE(camera.zoom(), expectedZoom);
    // The place that was under the pointer must project back to the same pixel within 1e-6, with
    // or without rotation, even when the zoom was held at a limit.
    const QPointF after = camera.geoToScreen(before);
    QVERIFY2(near(after.x(), pointer.x(), 1e-6) && near(after.y(), pointer.y(), 1e-6),
             qPrintable(QStringLiteral("%1,%2").arg(after.x()).arg(after.y())));
}

void MapGeometryTest::tilesOfAView_data()
{
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<QStringList>("expected");
    // Tiles come from the nearest whole level, so 3.4 uses level 3. There 8×8 tiles cover the
    // world, and the centre (0, 0) is the corner shared by columns 3–4 and rows 3–4.
    QTest::newRow("fractional zoom 3.4 uses level 3")
        << GeoPoint{0, 0} << 3.4 << QSizeF(512, 512) << QStringList{"3/3/3", "3/4/3", "3/3/4", "3/4/4"};
    // 2.6 rounds up to level 3, and even a 100-pixel view touches all four tiles around that
    // corner.
    QTest::newRow("zoom 2.6 rounds up to level 3")
        << GeoPoint{0, 0} << 2.6 << QSizeF(100, 100) << QStringList{"3/3/3", "3/4/3", "3/3/4", "3/4/4"};
    // Centred on 180°, the view straddles column 7 and column 0, so the column index wraps round.
    QTest::newRow("across the date line columns wrap")
        << GeoPoint{0, 180} << 3.0 << QSizeF(200, 100) << QStringList{"3/7/3", "3/0/3", "3/7/4", "3/0/4"};
    // Zoom 0.5 uses level 1, a 2×2 grid. A view wider than the world still lists each tile only
    // once.
    QTest::newRow("wider than the world: each tile once")
        << GeoPoint{0, 0} << 0.5 << QSizeF(1920, 1080) << QStringList{"1/0/0", "1/1/0", "1/0/1", "1/1/1"};
    // At the top edge there are no rows above row 0. In a 1024-pixel world the centre x = 512
    // falls between columns 1 and 2.
    QTest::newRow("top of the world: no rows above")
        << GeoPoint{MercatorProjection::maxLatitude, 0} << 2.0 << QSizeF(100, 100) << QStringList{"2/1/0", "2/2/0"};
}

void MapGeometryTest::tilesOfAView()
{
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);
    QFETCH(QSizeF, viewport);
    QFETCH(QStringList, expected);
    const MapCamera camera(center, zoom, viewport);
    QStringList got;
    for (const TileId tile : TileCoverage::tiles(camera))
        got.append(tile.toString());
    // Set equality checks which tiles appear, and the size check then rules out duplicates.
    QCOMPARE(QSet<QString>(got.cbegin(), got.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
    QCOMPARE(got.size(), expected.size());
    // Every slot's tile must lie within 0 to 2^z − 1 in both directions, so wrapped columns have
    // been reduced before tiles are named.
    for (const TileCoverage::Slot& slot : TileCoverage::slots(camera)) {
        const int count = 1 << slot.tile.z;
        QVERIFY(slot.tile.x >= 0 && slot.tile.x < count && slot.tile.y >= 0 && slot.tile.y < count);
    }
}

void MapGeometryTest::splitPolylineAtTheDateLine_data()
{
    QTest::addColumn<QList<GeoPoint>>("line");
    QTest::addColumn<QList<QList<GeoPoint>>>("runs");
    // From 170 to −170 is a 20° step, so 180 lies halfway and takes latitude 5. One run ends at
    // +180 and the next starts at −180.
    QTest::newRow("eastward crossing") << QList<GeoPoint>{{0, 170}, {10, -170}}
                                       << QList<QList<GeoPoint>>{{{0, 170}, {5, 180}}, {{5, -180}, {10, -170}}};
    // From −175 to 175, the crossing is also halfway, at latitude 0, and this time the first run
    // ends at −180.
    QTest::newRow("westward crossing") << QList<GeoPoint>{{-4, -175}, {4, 175}, {6, 170}}
                                       << QList<QList<GeoPoint>>{{{-4, -175}, {0, -180}},
                                                                 {{0, 180}, {4, 175}, {6, 170}}};
    // The point with a NaN latitude is dropped, and the two points left join into one run, since
    // going from −50 to 50 crosses no date line.
    QTest::newRow("no crossing, a NaN left out")
        << QList<GeoPoint>{{0, -50}, {qQNaN(), 0}, {10, 50}} << QList<QList<GeoPoint>>{{{0, -50}, {10, 50}}};
}

void MapGeometryTest::splitPolylineAtTheDateLine()
{
    QFETCH(QList<GeoPoint>, line);
    QFETCH(QList<QList<GeoPoint>>, runs);
    const QList<QList<GeoPoint>> got = DateLine::splitPolyline(line);
    QCOMPARE(got.size(), runs.size());
    for (qsizetype r = 0; r < runs.size(); ++r) {
        QCOMPARE(got[r].size(), runs[r].size());
        for (qsizetype i = 0; i < runs[r].size(); ++i)
            QVERIFY2(near(got[r][i].latitude, runs[r][i].latitude) && near(got[r][i].longitude, runs[r][i].longitude),
                     qPrintable(text(got[r][i])));
    }
}

void MapGeometryTest::unwrapRing_data()
{
    QTest::addColumn<QList<GeoPoint>>("ring");
    QTest::addColumn<QList<GeoPoint>>("expected");
    // Each longitude is moved by 360° to lie nearest the one before it: −170 after 170 becomes 190
    // and −160 becomes 200, while 175 stays because it is only 25° from 200.
    QTest::newRow("wrapped back into range runs on") << QList<GeoPoint>{{0, 170}, {10, -170}, {0, -160}, {-10, 175}}
                                                     << QList<GeoPoint>{{0, 170}, {10, 190}, {0, 200}, {-10, 175}};
    QTest::newRow("already continuous stays")
        << QList<GeoPoint>{{0, 170}, {10, 190}, {0, 200}} << QList<GeoPoint>{{0, 170}, {10, 190}, {0, 200}};
    // A ring that goes once round the pole spans a full 360° and cannot close by itself. Two
    // points along maxLatitude at 180 and −180 close it over the top of the map.
    QTest::newRow("round the north pole closes over the top")
        << QList<GeoPoint>{{80, -180}, {80, -90}, {80, 0}, {80, 90}, {80, 180}}
        << QList<GeoPoint>{{80, -180},
                           {80, -90},
                           {80, 0},
                           {80, 90},
                           {80, 180},
                           {MercatorProjection::maxLatitude, 180},
                           {MercatorProjection::maxLatitude, -180}};
}

void MapGeometryTest::unwrapRing()
{
    QFETCH(QList<GeoPoint>, ring);
    QFETCH(QList<GeoPoint>, expected);
    const QList<GeoPoint> got = DateLine::unwrapRing(ring);
    QCOMPARE(got.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(near(got[i].latitude, expected[i].latitude) && near(got[i].longitude, expected[i].longitude),
                 qPrintable(text(got[i])));
}

void MapGeometryTest::clipping()
{
    const QRectF view(0, 0, 100, 100);
    // Leaves and comes back: two runs, each ending on the edge.
    const QList<QPolygonF> runs = ViewClipper::clipPolyline(QPolygonF{{50, 50}, {150, 50}, {150, 80}, {50, 80}}, view);
    QCOMPARE(runs.size(), 2);
    // The first run ends where the segment meets x = 100, and the second starts at that edge on
    // the way back.
    QCOMPARE(runs[0], (QPolygonF{{50, 50}, {100, 50}}));
    QCOMPARE(runs[1], (QPolygonF{{100, 80}, {50, 80}}));
    // Both points lie left of the view, so no run remains.
    QVERIFY(ViewClipper::clipPolyline(QPolygonF{{-10, -10}, {-20, 300}}, view).isEmpty());

    // A huge square around the view is cut to the view.
    const QPolygonF cut = ViewClipper::clipPolygon(QPolygonF{{-1e7, -1e7}, {1e7, -1e7}, {1e7, 1e7}, {-1e7, 1e7}}, view);
    QCOMPARE(cut.boundingRect(), view);
    // A triangle entirely outside the view leaves nothing.
    QVERIFY(ViewClipper::clipPolygon(QPolygonF{{200, 200}, {300, 200}, {300, 300}}, view).isEmpty());
}

void MapGeometryTest::projectionKeepsOutlinesWithinTheTolerance_data()
{
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("mostPoints");
    // A footprint of 4 321 points seen from far needs a few dozen; from close
    // by still less than half.
    QTest::newRow("world") << GeoPoint{40, 10} << 420.0 << 1.0 << 40;
    QTest::newRow("tracking zoom") << GeoPoint{40, 10} << 420.0 << 3.0 << 80;
    QTest::newRow("regional") << GeoPoint{40, 10} << 420.0 << 6.0 << 300;
    QTest::newRow("street") << GeoPoint{40, 10} << 420.0 << 12.0 << 2200;
    // Unwrapped across the date line: longitudes run on past 180.
    QTest::newRow("date line, world") << GeoPoint{-20, 175} << 800.0 << 1.0 << 60;
    QTest::newRow("date line, tracking zoom") << GeoPoint{-20, 175} << 800.0 << 3.0 << 120;
    // Around the pole: the ring is closed along the top of the map.
    QTest::newRow("pole, world") << GeoPoint{78, 30} << 1200.0 << 1.0 << 50;
    QTest::newRow("pole, tracking zoom") << GeoPoint{78, 30} << 1200.0 << 3.0 << 100;
    QTest::newRow("pole, regional") << GeoPoint{78, 30} << 1200.0 << 6.0 << 300;
}

void MapGeometryTest::projectionKeepsOutlinesWithinTheTolerance()
{
    QFETCH(GeoPoint, center);
    QFETCH(double, altitude);
    QFETCH(double, zoom);
    QFETCH(int, mostPoints);
    // Unwrapping first means an outline crossing the date line continues past 180 as one piece
    // before it is projected.
    const QList<GeoPoint> footprint =
        DateLine::unwrapRing(CoordinateUtils::generateSatelliteFootprint(center, altitude));
    const QPolygonF kept = ShapeProjector::project(footprint, zoom);
    QVERIFY2(kept.size() <= mostPoints, qPrintable(QString::number(kept.size())));
    // The first and last points are kept exactly as projected, so the outline still ends where it
    // did.
    QCOMPARE(kept.first(), MercatorProjection::project(footprint.first(), zoom));
    QCOMPARE(kept.last(), MercatorProjection::project(footprint.last(), zoom));
    // Every point left out lies within the tolerance of the outline kept.
    for (const GeoPoint point : footprint) {
        const QPointF p = MercatorProjection::project(point, zoom);
        double nearest = std::numeric_limits<double>::max();
        for (qsizetype i = 1; i < kept.size(); ++i) {
            const QPointF a = kept[i - 1];
            const QPointF ab = kept[i] - a;
            const double length = QPointF::dotProduct(ab, ab);
            // t is where p falls along the segment, clamped to its ends. A zero-length segment
            // uses t = 0, the distance to its start.
            const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, QLineF(p, a + t * ab).length());
        }
        // Every original point must lie within screenTolerance pixels of the kept outline, plus
        // 1e-9 for rounding.
        QVERIFY2(nearest <= ShapeProjector::screenTolerance + 1e-9, qPrintable(text(point)));
    }
}

void MapGeometryTest::shapesAcrossTheDateLineAreNeverStreaked_data()
{
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");
    QTest::newRow("date line in the middle") << GeoPoint{0, 180} << 3.0;
    QTest::newRow("date line at the left edge") << GeoPoint{0, -170} << 3.0;
    QTest::newRow("whole world twice over") << GeoPoint{0, 0} << 0.5;
}

void MapGeometryTest::shapesAcrossTheDateLineAreNeverStreaked()
{
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);
    MapLayer layer;
    // A footprint over the date line with wrapped longitudes, and a ground
    // track that crosses it twice.
    QList<GeoPoint> footprint;
    // Wrapping puts the footprint's points east of 180 back near −180, so the polygon's raw
    // longitudes jump across the map.
    for (const GeoPoint p : CoordinateUtils::generateSatelliteFootprint({10, 178}, 800))
        footprint.append({p.latitude, GreatCircle::wrapLongitude(p.longitude)});
    layer.polygons.append({footprint, Qt::red, Qt::red, 1.0});
    QList<GeoPoint> track;
    for (int i = 0; i <= 720; ++i)
        track.append({50 * std::sin(i * 3.14159 / 360), GreatCircle::wrapLongitude(-180.0 + i * 0.75)});
    layer.polylines.append({track, Qt::blue, 2.0});

    const MapCamera camera(center, zoom, QSizeF(1200, 700));
    LayerGeometry geometry;
    geometry.setLayer(layer);
    geometry.update(camera);
    const double world = MercatorProjection::worldSize(zoom);
    QVERIFY(!geometry.areas().isEmpty());
    QVERIFY(!geometry.lines().isEmpty());
    // A footprint piece wider than a quarter of the world would mean its wrapped points were
    // joined across the map.
    for (const LayerGeometry::Piece& piece : geometry.areas())
        QVERIFY2(piece.points.boundingRect().width() < world / 4,
                 qPrintable(QStringLiteral("footprint piece %1 px wide").arg(piece.points.boundingRect().width())));
    // A streak is a step of nearly a whole world; simplified runs of the
    // track may be long but never longer than half of it.
    for (const LayerGeometry::Piece& piece : geometry.lines()) {
        for (qsizetype i = 1; i < piece.points.size(); ++i)
            QVERIFY2(std::abs(piece.points[i].x() - piece.points[i - 1].x()) < world / 2, "a step across the map");
    }
}

void MapGeometryTest::straightLineAcrossTheWorldIsDrawnWhole()
{
    // A grid parallel from -180° to 180°: a plain line, not a date-line crossing.
    MapLayer layer;
    layer.polylines.append({{{0, -180}, {0, 180}}, Qt::red, 2.0, Qt::SolidLine, false});
    LayerGeometry geometry;
    geometry.setLayer(layer);
    geometry.update(MapCamera({0, 0}, 1.0, QSizeF(400, 300)));
    // The 360° step from −180 to 180 stays one line. At zoom 1 its 512 pixels reach over the whole
    // 400-pixel view.
    QCOMPARE(geometry.lines().size(), 1);
    QVERIFY(geometry.lines().first().points.boundingRect().width() >= 400);
}

void MapGeometryTest::subSolarPoint_data()
{
    // Almanac values: the solstices' declination is the obliquity; at noon
    // UTC the longitude is the equation of time (minutes · 0.25°, sun fast
    // is west).
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    const auto utc = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
    };
    QTest::addRow("June solstice 2024") << utc(2024, 6, 20, 20, 51) << 23.44 << -132.4;
    QTest::addRow("December solstice 2024") << utc(2024, 12, 21, 9, 21) << -23.44 << 39.3;
    QTest::addRow("March equinox 2024") << utc(2024, 3, 20, 3, 6) << 0.0 << 135.4;
    // 16.4 min × 0.25°/min = 4.1°, and a fast sun lies west, giving −4.1.
    QTest::addRow("noon, 3 November 2024, sun 16.4 min fast") << utc(2024, 11, 3, 12, 0) << -15.3 << -4.1;
    // 14.2 × 0.25 = 3.55°, and a slow sun lies east.
    QTest::addRow("noon, 12 February 2025, sun 14.2 min slow") << utc(2025, 2, 12, 12, 0) << -13.5 << 3.55;
}

void MapGeometryTest::subSolarPoint()
{
    QFETCH(QDateTime, time);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const GeoPoint sun = DayNight::subSolarPoint(time);
    // Within 0.1° of the almanac latitude and 0.2° of its longitude.
    QVERIFY2(std::abs(sun.latitude - latitude) < 0.1, qPrintable(QString::number(sun.latitude)));
    QVERIFY2(std::abs(sun.longitude - longitude) < 0.2, qPrintable(QString::number(sun.longitude)));
}

void MapGeometryTest::nightOutlineFollowsTheSeason()
{
    // June: the sun over 0° E at 23.44° N; midnight's meridian is lit from
    // the arctic circle up, noon's dark from the antarctic circle down.
    const QList<GeoPoint> june = DayNight::nightOutline({23.44, 0.0});
    const auto latitudeAt = [](const QList<GeoPoint>& outline, double longitude) {
        const auto found =
            std::find_if(outline.begin(), outline.end(), [&](GeoPoint point) { return point.longitude == longitude; });
        return found == outline.end() ? std::nan("") : found->latitude;
    };
    // 90 − 23.44 = 66.56, so the terminator crosses the noon meridian at −66.56 and the midnight
    // meridian at +66.56.
    QVERIFY(std::abs(latitudeAt(june, 0.0) + 66.56) < 0.01);
    QVERIFY(std::abs(latitudeAt(june, 180.0) - 66.56) < 0.01);
    // In June the ring closes along the bottom edge of the map, on the side in night.
    QCOMPARE(june.last().latitude, -MercatorProjection::maxLatitude);
    // December: the other way round, closed over the north.
    const QList<GeoPoint> december = DayNight::nightOutline({-23.44, 0.0});
    QVERIFY(std::abs(latitudeAt(december, 0.0) - 66.56) < 0.01);
    QCOMPARE(december.last().latitude, MercatorProjection::maxLatitude);
    // Equinox: the terminator runs along the meridians 90° from the sun.
    const QList<GeoPoint> equinox = DayNight::nightOutline({0.0, 0.0});
    // At zero declination the terminator meets the sun's meridian near the south pole and the
    // opposite meridian near the north pole.
    QVERIFY(latitudeAt(equinox, 0.0) < -89.0);
    QVERIFY(latitudeAt(equinox, 180.0) > 89.0);
    // Every point must be finite, so the zero-declination case yields no NaN or infinite latitude.
    for (const GeoPoint& point : equinox)
        QVERIFY(std::isfinite(point.latitude));
}

// At zoom 2 a degree of longitude is 2.84 px, of latitude 2.84 · sec φ.
void MapGeometryTest::placesThatMoveLessThanHalfAPixel_data()
{
    QTest::addColumn<QList<GeoPoint>>("shown");
    QTest::addColumn<QList<GeoPoint>>("next");
    QTest::addColumn<bool>("less");
    const QList<GeoPoint> two{{0, 0}, {60, 10}};
    QTest::newRow("unmoved") << two << two << true;
    // 1024/360 ≈ 2.84 pixels per degree, so 0.105° is about 0.30 pixels, under half a pixel.
    QTest::newRow("0.3 px east") << two << QList<GeoPoint>{{0, 0.105}, {60, 10}} << true;
    // 0.21° is about 0.60 pixels, over half.
    QTest::newRow("0.6 px east") << two << QList<GeoPoint>{{0, 0.21}, {60, 10}} << false;
    // At 60° the secant is 2, so 0.105° north is about 0.60 pixels.
    QTest::newRow("0.6 px north at 60°") << two << QList<GeoPoint>{{0, 0}, {60.105, 10}} << false;
    // The places are only 0.02° apart across the date line, yet the row expects them to count as
    // moved.
    QTest::newRow("across the date line") << QList<GeoPoint>{{0, 179.99}} << QList<GeoPoint>{{0, -179.99}} << false;
    // A different number of places gives false, and so does an empty list of shown places.
    QTest::newRow("one more") << two << (QList<GeoPoint>(two) << GeoPoint{1, 1}) << false;
    QTest::newRow("none yet") << QList<GeoPoint>{} << two << false;
}

// A tracking refresh makes the satellites' layers again only when a place
// moved far enough to show.
void MapGeometryTest::placesThatMoveLessThanHalfAPixel()
{
    QFETCH(QList<GeoPoint>, shown);
    QFETCH(QList<GeoPoint>, next);
    QFETCH(bool, less);
    // Compares at zoom 2 against a limit of half a pixel.
    QCOMPARE(LayerMotion::placesMovedLessThan(shown, next, 2.0, 0.5), less);
}

// No widgets are built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(MapGeometryTest)
#include "MapGeometryTest.moc"
