/*
 * Exercises the sky chart's geometry helpers and the small compass painter without showing any
 * window. The projection, culmination and label colour checks call static SkyChart functions with
 * fixed numbers, most of them fed through QTest data tables. The arrow and compass checks measure
 * the shapes that come back. The picture test paints the compass into an image and saves it for a
 * person to inspect. It then reads the pixels at the dot centres that geometry() reports, so
 * painting and geometry must agree.
 */
#include "passes/ui/CompassPainter.h"
#include "passes/SkyChart.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Registering the optional list type lets a QTest data column hold it, so one table covers both
// "no samples" and "some samples".
Q_DECLARE_METATYPE(std::optional<QVariantList>)

namespace {

// Compares points by distance within a tolerance, because pointAt goes through trigonometry and
// quarter turns rarely land on exact whole numbers.
bool near(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length() < 1e-9;
}

// Builds one pass sample in the shape culminationAzimuth reads: a two-item list of azimuth, then
// elevation.
QVariantList sample(const QVariant& azimuth, const QVariant& elevation)
{
    return QVariantList{azimuth, elevation};
}

}  // namespace

class SkyChartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void projection();
    void culmination_data();
    void culmination();
    void labelColours_data();
    void labelColours();
    void arrowKeepsItsSize();
    void smallCompassGeometry();
    void smallCompassPictures();
};

void SkyChartTest::projection()
{
    const QPointF centre(100, 100);
    // Azimuth 0 points up (y falls from 100 to 50) and 90 points right, so north is up and azimuth
    // turns clockwise on screen.
    QVERIFY(near(SkyChart::pointAt(centre, 50, 0), QPointF(100, 50)));
    QVERIFY(near(SkyChart::pointAt(centre, 50, 90), QPointF(150, 100)));
    QVERIFY(near(SkyChart::pointAt(centre, 50, 180), QPointF(100, 150)));
    QVERIFY(near(SkyChart::pointAt(centre, 50, 270), QPointF(50, 100)));
    // With a rim radius of 90, the radius shrinks linearly with elevation, so 30 degrees gives 60.
    // Elevations above 90 are held at the centre and elevations below 0 at the rim.
    QCOMPARE(SkyChart::radiusForElevation(90, 0), 90.0);
    QCOMPARE(SkyChart::radiusForElevation(90, 30), 60.0);
    QCOMPARE(SkyChart::radiusForElevation(90, 95), 0.0);
    QCOMPARE(SkyChart::radiusForElevation(90, -5), 90.0);
}

// Without samples, the answer is the middle of the shorter arc from AOS to LOS, in either
// direction. For example, 350 to 10 crosses north and gives 0, and 300 to 200 runs backwards
// through 250. An empty list behaves like no list.
void SkyChartTest::culmination_data()
{
    QTest::addColumn<double>("aos");
    QTest::addColumn<double>("los");
    QTest::addColumn<std::optional<QVariantList>>("samples");
    QTest::addColumn<double>("expected");

    const std::optional<QVariantList> none;
    QTest::newRow("350 to 10 through north") << 350.0 << 10.0 << none << 0.0;
    QTest::newRow("10 to 350 through north") << 10.0 << 350.0 << none << 0.0;
    QTest::newRow("90 to 180") << 90.0 << 180.0 << none << 135.0;
    QTest::newRow("300 to 200 backwards") << 300.0 << 200.0 << none << 250.0;
    QTest::newRow("empty list: mid-arc") << 350.0 << 10.0 << std::optional(QVariantList()) << 0.0;
    // With samples, the azimuth of the highest elevation wins: here 95, at 61.5 degrees.
    QTest::newRow("highest sample") << 20.0 << 160.0
                                    << std::optional(
                                           QVariantList{sample(20.0, 0.0), sample(95.0, 61.5), sample(160.0, 0.0)})
                                    << 95.0;
    // Ties keep the earlier sample: both reach 30 degrees, and 40 comes first.
    QTest::newRow("first of equal highest")
        << 20.0 << 160.0 << std::optional(QVariantList{sample(40.0, 30), sample(80.0, 30), sample(160.0, 0.0)}) << 40.0;
    // Every elevation here is at or below 0. The expected 20 is the AOS azimuth, which is also the
    // first sample's azimuth.
    QTest::newRow("no sample rises: AOS azimuth")
        << 20.0 << 160.0 << std::optional(QVariantList{sample(20.0, 0.0), sample(90.0, -1.0), sample(160.0, 0.0)})
        << 20.0;
    // Only entries that are two-item lists of numbers count. A bare string, a one-item list, a
    // string azimuth, a string elevation and a bare number are all passed over. So 100 at 12
    // degrees wins, even though the skipped entries name 50 and 60.
    QTest::newRow("malformed samples skipped")
        << 20.0 << 160.0
        << std::optional(QVariantList{u"x"_s, QVariantList{70.0}, sample(u"80"_s, 50.0), sample(85.0, u"60"_s),
                                      sample(100.0, 12.0), 5.0})
        << 100.0;
}

void SkyChartTest::culmination()
{
    QFETCH(double, aos);
    QFETCH(double, los);
    QFETCH(std::optional<QVariantList>, samples);
    QFETCH(double, expected);
    QCOMPARE(SkyChart::culminationAzimuth(aos, los, samples), expected);
}

void SkyChartTest::labelColours_data()
{
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QRgb>("colour");

    // Each threshold belongs to the band above it: 50 takes the same colour as 95 while 49.9 drops
    // to the next band, and the same holds at 25 and 10.
    QTest::newRow("95") << 95.0 << QRgb(0xFF4CAF50);
    QTest::newRow("50") << 50.0 << QRgb(0xFF4CAF50);
    QTest::newRow("49.9") << 49.9 << QRgb(0xFF2196F3);
    QTest::newRow("25") << 25.0 << QRgb(0xFF2196F3);
    QTest::newRow("24.9") << 24.9 << QRgb(0xFFFF5722);
    QTest::newRow("10") << 10.0 << QRgb(0xFFFF5722);
    QTest::newRow("9.9") << 9.9 << QRgb(0xFFF44336);
}

void SkyChartTest::labelColours()
{
    QFETCH(double, elevation);
    QFETCH(QRgb, colour);
    QCOMPARE(SkyChart::elevationLabelColor(elevation).rgba(), colour);
}

void SkyChartTest::arrowKeepsItsSize()
{
    const QPointF from(100, 100);
    // The targets lie about 300, 57 and 1000 units away in three directions, and the arrow must
    // come out the same size each time.
    for (const QPointF& towards : {QPointF(100, 400), QPointF(140, 140), QPointF(-900, 100)}) {
        const QPolygonF arrow = SkyChart::arrowTriangle(from, towards);
        // The triangle is closed, with its first point repeated at the end. Point 0 is the tip, 36
        // from the start, and the base between points 1 and 2 is 12 wide.
        QCOMPARE(arrow.size(), 4);
        QCOMPARE(arrow.first(), arrow.last());
        QCOMPARE(qRound(QLineF(from, arrow.at(0)).length()), 36);
        QCOMPARE(qRound(QLineF(arrow.at(1), arrow.at(2)).length()), 12);
        // The tip lies on the line towards the target.
        const QLineF toTarget(from, towards);
        const QLineF toTip(from, arrow.at(0));
        // angleTo reports angles from 0 to 360, so a rounding error just below zero shows up near
        // 360; both count as aligned.
        QVERIFY(std::abs(toTarget.angleTo(toTip)) < 1e-6 || std::abs(toTarget.angleTo(toTip) - 360) < 1e-6);
    }
}

void SkyChartTest::smallCompassGeometry()
{
    // A 30-pixel compass with only an AOS azimuth of 90. The ring and dot sizes follow from the
    // side, the AOS dot sits 11 right of centre at (26, 15), and there is no LOS dot.
    const auto g = CompassPainter(90.0, std::nullopt).geometry(30);
    QCOMPARE(g.centre, QPointF(15, 15));
    QCOMPARE(g.ringRadius, 13.0);
    QCOMPARE(g.dotRadius, 2.0);
    QVERIFY(g.aosDot);
    QVERIFY(near(*g.aosDot, QPointF(26, 15)));
    QVERIFY(!g.losDot);
    // The dot grows with the side, though not in proportion: radius 2 at 30 pixels, radius 6 at
    // 150.
    QCOMPARE(CompassPainter(0.0, 0.0).geometry(150).dotRadius, 6.0);
}

void SkyChartTest::smallCompassPictures()
{
    // Enlarged four times so a person can judge the details.
    for (const int side : {30, 40}) {
        // Four times the pixels with a device pixel ratio of 4 keeps the painter working in
        // logical coordinates of the given side. Dot positions from geometry() are therefore
        // multiplied by 4 to find the real pixel.
        QImage image(QSize(side, side) * 4, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(4);
        image.fill(QColor::fromRgba(0xFF1E2D3C));
        QPainter painter(&image);
        CompassPainter(30.0, 200.0).paint(painter, side);
        painter.end();
        QVERIFY(image.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/passes-small-compass-%1.png").arg(side)));

        const auto g = CompassPainter(30.0, 200.0).geometry(side);
        // The AOS dot must take the colour of the highest elevation label band, and the LOS dot
        // the colour of the lowest.
        const QColor aos = image.pixelColor((*g.aosDot * 4).toPoint());
        const QColor los = image.pixelColor((*g.losDot * 4).toPoint());
        QCOMPARE(aos.rgba(), QRgb(0xFF4CAF50));
        QCOMPARE(los.rgba(), QRgb(0xFFF44336));
    }
}

QTEST_MAIN(SkyChartTest)
#include "SkyChartTest.moc"
