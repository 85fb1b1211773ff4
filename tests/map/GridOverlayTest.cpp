// The Maidenhead grid overlay: levels by zoom, lines over whole cells,
// clipping, label thinning and the labels' texts.

#include "map/GridLevel.h"
#include "map/GridOverlay.h"
#include "map/MapCamera.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

class GridOverlayTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void levelByZoom_data();
    void levelByZoom();
    void overlay_data();
    void overlay();
    void acrossTheDateLine_data();
    void acrossTheDateLine();
    void labelsSpreadOverTheView_data();
    void labelsSpreadOverTheView();
    void nothingWithoutUsableBounds_data();
    void nothingWithoutUsableBounds();
};

void GridOverlayTest::levelByZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("precision");
    QTest::addColumn<double>("latitudeStep");
    QTest::addColumn<double>("lineWidth");
    QTest::addColumn<QRgb>("lineColor");
    // Each boundary belongs to the finer level.
    QTest::newRow("15") << 15.0 << 8 << 1.0 / 240 << 0.8 << qRgba(0x9C, 0x27, 0xB0, 153);
    QTest::newRow("11") << 11.0 << 8 << 1.0 / 240 << 0.8 << qRgba(0x9C, 0x27, 0xB0, 153);
    QTest::newRow("10.99") << 10.99 << 6 << 1.0 / 24 << 1.0 << qRgba(0x4C, 0xAF, 0x50, 153);
    QTest::newRow("8") << 8.0 << 6 << 1.0 / 24 << 1.0 << qRgba(0x4C, 0xAF, 0x50, 153);
    QTest::newRow("5") << 5.0 << 4 << 1.0 << 1.5 << qRgba(0x21, 0x96, 0xF3, 179);
    QTest::newRow("3") << 3.0 << 2 << 10.0 << 2.0 << qRgba(0xF4, 0x43, 0x36, 204);
    QTest::newRow("2") << 2.0 << 2 << 30.0 << 2.5 << qRgba(0xF4, 0x43, 0x36, 204);
    QTest::newRow("1.99") << 1.99 << 2 << 60.0 << 3.0 << qRgba(0xF4, 0x43, 0x36, 153);
    QTest::newRow("0.5") << 0.5 << 2 << 60.0 << 3.0 << qRgba(0xF4, 0x43, 0x36, 153);
}

void GridOverlayTest::levelByZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, precision);
    QFETCH(double, latitudeStep);
    QFETCH(double, lineWidth);
    QFETCH(QRgb, lineColor);
    const GridLevel& level = GridLevel::forZoom(zoom);
    QCOMPARE(level.labelPrecision, precision);
    QCOMPARE(level.latitudeStep, latitudeStep);
    QCOMPARE(level.longitudeStep(), 2 * latitudeStep);
    QCOMPARE(level.lineWidth, lineWidth);
    QCOMPARE(level.lineColor.rgba(), lineColor);
}

void GridOverlayTest::overlay_data()
{
    QTest::addColumn<GeoBounds>("bounds");  // north, south, east, west
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("meridians");
    QTest::addColumn<int>("parallels");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QStringList>("labels");  // the first few, in placing order
    QTest::addColumn<int>("labelCount");

    // Lines every 120° and 60° over cells widened to ±240° and ±120°; what
    // lies off the Earth is dropped, and the top row's centre (90°) is
    // outside the view. The eastern column's centre sits on 180°.
    QTest::newRow("world at zoom 1") << GeoBounds{85, -85, 180, -180} << 1.0 << 3 << 3 << 1
                                     << QStringList{"GG", "MG", "RG", "GM", "MM", "RM"} << 6;
    // 20 × 20 = 400 cells: skip ⌈400 / 64⌉ = 7, labels in rows and columns 0, 7, 14.
    QTest::newRow("40° by 20° at zoom 5")
        << GeoBounds{60, 40, 40, 0} << 5.0 << 21 << 21 << 7 << QStringList{"JN00", "JN70", "KN40", "JN07"} << 9;
    // 10 × 11 = 110 cells, 66 > 64 after the density factor: a checkerboard.
    QTest::newRow("checkerboard at zoom 6")
        << GeoBounds{51, 40, 20, 0} << 6.0 << 11 << 12 << 2 << QStringList{"JN00", "JN20", "JN40"} << 55;
    QTest::newRow("subsquares at zoom 8")
        << GeoBounds{52.25, 52.0, 13.5, 13.0} << 8.0 << 7 << 7 << 1 << QStringList{"JO62ma", "JO62na", "JO62oa"} << 36;
    // 6 × 5 cells of extended squares; the cap of 30 is just reached.
    QTest::newRow("extended squares at zoom 12")
        << GeoBounds{52.52, 52.5, 13.45, 13.4} << 12.0 << 7 << 6 << 1 << QStringList{"JO62qm80", "JO62qm90"} << 30;
    // Cells up to 200° east: the grid goes on past 180°, the cell beyond it
    // named as the same place a world back.
    QTest::newRow("past the date line at zoom 3")
        << GeoBounds{10, -10, 200, 170} << 3.0 << 3 << 3 << 1 << QStringList{"RI", "AI", "RJ", "AJ"} << 4;
}

void GridOverlayTest::overlay()
{
    QFETCH(GeoBounds, bounds);
    QFETCH(double, zoom);
    QFETCH(int, meridians);
    QFETCH(int, parallels);
    QFETCH(int, skip);
    QFETCH(QStringList, labels);
    QFETCH(int, labelCount);

    const GridOverlay overlay = GridOverlay::build(bounds, zoom);
    const GridLevel& level = GridLevel::forZoom(zoom);
    int gotMeridians = 0;
    int gotParallels = 0;
    for (const MapPolyline& line : overlay.lines) {
        QCOMPARE(line.points.size(), 2);
        QCOMPARE(line.color, level.lineColor);
        QCOMPARE(line.width, level.lineWidth);
        // A parallel may run across more than half the world; it is no date-line crossing.
        QVERIFY(!line.wrapsAtDateLine);
        const GeoPoint a = line.points[0];
        const GeoPoint b = line.points[1];
        if (a.longitude == b.longitude) {
            ++gotMeridians;
            QVERIFY(a.latitude >= -85.0 && b.latitude <= 85.0);
        } else {
            ++gotParallels;
            QCOMPARE(a.latitude, b.latitude);
        }
    }
    QCOMPARE(gotMeridians, meridians);
    QCOMPARE(gotParallels, parallels);
    QCOMPARE(overlay.skipFactor, skip);

    QCOMPARE(overlay.labels.size(), labelCount);
    QVERIFY(overlay.labels.size() <= level.mostLabels);
    QStringList texts;
    for (const GridLabel& label : overlay.labels) {
        texts.append(label.text);
        QVERIFY2(bounds.contains(label.position), qPrintable(label.text));
        QCOMPARE(label.text.size(), level.labelPrecision);
        QCOMPARE(label.color, level.labelColor);
        QCOMPARE(label.size, level.labelSize);
    }
    QCOMPARE(texts.mid(0, labels.size()), labels);
}

// Views as the map reports them, longitudes running on past ±180: the grid
// covers the part beyond the date line as it covers the rest, each meridian
// once, and labels there name the place a world back.
void GridOverlayTest::acrossTheDateLine_data()
{
    QTest::addColumn<GeoPoint>("centre");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QChar>("fieldPastTheLine");
    QTest::newRow("Pacific, looking east over 180°") << GeoPoint{-15.0, 178.0} << 5.5 << QChar(u'A');
    QTest::newRow("Pacific, looking west over -180°") << GeoPoint{50.0, -178.0} << 5.5 << QChar(u'R');
    QTest::newRow("Fiji at zoom 6") << GeoPoint{-17.0, 179.5} << 6.0 << QChar(u'A');
    QTest::newRow("Bering Strait at zoom 9") << GeoPoint{65.5, -179.95} << 9.0 << QChar(u'R');
}

void GridOverlayTest::acrossTheDateLine()
{
    QFETCH(GeoPoint, centre);
    QFETCH(double, zoom);
    QFETCH(QChar, fieldPastTheLine);
    const GeoBounds bounds = MapCamera(centre, zoom, QSizeF(1000, 700)).visibleBounds();
    QVERIFY(bounds.west < -180.0 || bounds.east > 180.0);
    const auto pastTheLine = [](double longitude) { return longitude > 180.0 || longitude < -180.0; };

    const GridOverlay overlay = GridOverlay::build(bounds, zoom);
    QSet<qint64> meridians;
    bool meridianPast = false;
    double westmost = 1e9;
    double eastmost = -1e9;
    for (const MapPolyline& line : overlay.lines) {
        const GeoPoint a = line.points[0];
        const GeoPoint b = line.points[1];
        if (a.longitude == b.longitude) {
            meridianPast = meridianPast || pastTheLine(a.longitude);
            const double wrapped = std::remainder(a.longitude, 360.0);
            QVERIFY2(!meridians.contains(std::llround(wrapped * 1e6)), "a meridian drawn twice");
            meridians.insert(std::llround(wrapped * 1e6));
        } else {
            westmost = std::min(westmost, a.longitude);
            eastmost = std::max(eastmost, b.longitude);
        }
    }
    QVERIFY(meridianPast);
    // The parallels run across the whole view.
    QCOMPARE(westmost, bounds.west);
    QCOMPARE(eastmost, bounds.east);

    int labelsPast = 0;
    for (const GridLabel& label : overlay.labels) {
        QVERIFY(bounds.contains(label.position));
        if (pastTheLine(label.position.longitude)) {
            ++labelsPast;
            QCOMPARE(label.text.front(), fieldPastTheLine);
        } else {
            QVERIFY(label.text.front() != fieldPastTheLine);
        }
    }
    QVERIFY(labelsPast > 0);
}

// Close in, the cells far outnumber the labels allowed: they thin out over
// the whole view instead of filling the cap from the bottom rows up.
void GridOverlayTest::labelsSpreadOverTheView_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSizeF>("viewport");
    QTest::newRow("zoom 8, laptop") << 8.0 << QSizeF(1000, 700);
    QTest::newRow("zoom 8, wide screen") << 8.0 << QSizeF(3840, 2100);
    QTest::newRow("zoom 9.5") << 9.5 << QSizeF(1600, 900);
    QTest::newRow("zoom 11") << 11.0 << QSizeF(1600, 900);
    QTest::newRow("zoom 13, wide screen") << 13.0 << QSizeF(3840, 2100);
}

void GridOverlayTest::labelsSpreadOverTheView()
{
    QFETCH(double, zoom);
    QFETCH(QSizeF, viewport);
    const GeoBounds bounds = MapCamera(GeoPoint{52.5, 13.4}, zoom, viewport).visibleBounds();
    const GridOverlay overlay = GridOverlay::build(bounds, zoom);
    const GridLevel& level = GridLevel::forZoom(zoom);
    QVERIFY(overlay.labels.size() <= level.mostLabels);
    QVERIFY(overlay.labels.size() >= 4);
    // Labels in the top half of the view as well as in the bottom half.
    const double middle = (bounds.north + bounds.south) / 2.0;
    const auto inTopHalf = [middle](const GridLabel& label) { return label.position.latitude > middle; };
    QVERIFY(std::any_of(overlay.labels.begin(), overlay.labels.end(), inTopHalf));
    QVERIFY(!std::all_of(overlay.labels.begin(), overlay.labels.end(), inTopHalf));
}

void GridOverlayTest::nothingWithoutUsableBounds_data()
{
    QTest::addColumn<std::optional<GeoBounds>>("bounds");
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("no bounds yet") << std::optional<GeoBounds>();
    QTest::newRow("NaN north") << std::optional<GeoBounds>(GeoBounds{nan, 0, 10, 0});
    QTest::newRow("NaN west") << std::optional<GeoBounds>(GeoBounds{10, 0, 10, nan});
    QTest::newRow("infinite east") << std::optional<GeoBounds>(GeoBounds{10, 0, infinity, 0});
}

void GridOverlayTest::nothingWithoutUsableBounds()
{
    QFETCH(std::optional<GeoBounds>, bounds);
    const GridOverlay overlay = GridOverlay::build(bounds, 5.0);
    QVERIFY(overlay.lines.isEmpty());
    QVERIFY(overlay.labels.isEmpty());
}

QTEST_GUILESS_MAIN(GridOverlayTest)
#include "GridOverlayTest.moc"
