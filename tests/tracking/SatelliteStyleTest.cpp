/*
 * Checks the pure helpers that style satellites on the map and draw the lines for the selected
 * one, with no tracker, network or clock involved. Each slot with a `_data` companion is run once
 * per row, and its columns are fetched by name. The rows sit on both sides of each threshold, so a
 * moved boundary or changed rounding fails a named row. No state is shared between slots; each
 * builds its own inputs.
 */
#include "kit/SatelliteShades.h"
#include "tracking/SatelliteStyle.h"
#include "tracking/TrackGeometry.h"

#include <QtTest>

#include <cmath>
#include <limits>

// GeoPoint must be registered as a metatype to serve as a QTest column type in the arrow rows and
// be read back with QFETCH.
Q_DECLARE_METATYPE(GeoPoint)

// Satellite looks and the lines drawn for the selected satellite.
class SatelliteStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The short name is the text inside the first complete pair of parentheses; an unclosed or
        // reversed pair leaves the name unchanged, and with two pairs the first one wins.
        QTest::newRow("designation in parentheses") << "HADES-ICM (SO-125)"
                                                    << "SO-125";
        QTest::newRow("plain") << "ISS"
                               << "ISS";
        QTest::newRow("open only") << "FOX (AO-91"
                                   << "FOX (AO-91";
        QTest::newRow("close before open") << "A) B (C"
                                           << "A) B (C";
        QTest::newRow("first pair wins") << "X (A) (B)"
                                         << "A";
    }
    void shortName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(SatelliteStyle::shortName(name), expected);
    }

    // Fixed values: a colour that moved with a rebuild or a restart would
    // show the operator a different satellite.
    void colourIsFixedByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("ISS") << "ISS" << 10;
        QTest::newRow("SO-125") << "HADES-ICM (SO-125)" << 8;
        QTest::newRow("AO-91") << "AO-91" << 11;
    }
    void colourIsFixedByName()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(SatelliteStyle::color(name), Shade::satelliteColors[index]);
        // A separately built string with the same text must give the same colour, so the colour
        // depends only on the characters.
        QCOMPARE(SatelliteStyle::color(QString(name)), SatelliteStyle::color(name));
    }

    void sizesByZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("diameter");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("border");
        // Diameter and text size step up at zoom 2, 4, 6, 8 and 10, the label gains its second and
        // third lines from zoom 4, and the border grows to 0.3 and then to 0.5 from zoom 5.
        QTest::newRow("1.9") << 1.9 << 12 << 7 << 1 << 0.1;
        QTest::newRow("2") << 2.0 << 16 << 8 << 1 << 0.1;
        QTest::newRow("3.9") << 3.9 << 16 << 8 << 1 << 0.3;
        QTest::newRow("4") << 4.0 << 20 << 9 << 3 << 0.3;
        QTest::newRow("5") << 5.0 << 20 << 9 << 3 << 0.5;
        QTest::newRow("6") << 6.0 << 24 << 10 << 3 << 0.5;
        QTest::newRow("8") << 8.0 << 28 << 11 << 3 << 0.5;
        QTest::newRow("10") << 10.0 << 32 << 12 << 3 << 0.5;
    }
    void sizesByZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, diameter);
        QFETCH(int, textSize);
        QFETCH(int, lines);
        QFETCH(double, border);
        QCOMPARE(SatelliteStyle::markerDiameter(zoom), diameter);
        QCOMPARE(SatelliteStyle::labelTextSize(zoom), textSize);
        QCOMPARE(SatelliteStyle::footprintBorderWidth(zoom), border);
        SatellitePosition p;
        p.satelliteName = QStringLiteral("HADES-ICM (SO-125)");
        p.altitude = 421.4;
        p.velocity = 7.66;
        // Altitude 421.4 is shown as a whole 421km and velocity 7.66 with one decimal as 7.7km/s;
        // mid(0, lines) keeps only the short name below zoom 4.
        const QStringList expected = QStringList{"SO-125", "421km", "7.7km/s"}.mid(0, lines);
        QCOMPARE(SatelliteStyle::labelLines(p, zoom), expected);
    }

    void labelLeavesOutValuesThatAreNotFinite()
    {
        SatellitePosition p;
        p.satelliteName = QStringLiteral("ISS");
        p.altitude = std::numeric_limits<double>::quiet_NaN();
        p.velocity = 7.66;
        // A NaN altitude drops only its own line, so zoom 4 shows two lines instead of three.
        QCOMPARE(SatelliteStyle::labelLines(p, 4), (QStringList{"ISS", "7.7km/s"}));
    }

    void groundTrackSplitsAtTheDateLine_data()
    {
        QTest::addColumn<QList<double>>("longitudes");
        QTest::addColumn<QList<int>>("drawnSizes");
        // Twice across the date line: three pieces, none spanning the map.
        QTest::newRow("two crossings") << QList<double>{170,  175,  179, 178.5, -179, -170,
                                                        -160, -150, 170, 172,   174,  176}
                                       << QList<int>{4, 4, 4};
        // The track splits into 175..179.5, -179..-165 and 179..177; the three-point pieces at the
        // two ends are not drawn, and only the four-point middle piece remains.
        QTest::newRow("3-point pieces at both ends dropped")
            << QList<double>{175, 178, 179.5, -179, -175, -170, -165, 179, 178, 177} << QList<int>{4};
        QTest::newRow("no crossing") << QList<double>{0, 10, 20, 30, 40} << QList<int>{5};
        QTest::newRow("one point") << QList<double>{10} << QList<int>{};
        QTest::newRow("empty") << QList<double>{} << QList<int>{};
    }
    void groundTrackSplitsAtTheDateLine()
    {
        QFETCH(QList<double>, longitudes);
        QFETCH(QList<int>, drawnSizes);
        GroundTrack track;
        for (double lng : longitudes)
            track.points << GroundTrackPoint{{10.0, lng}};
        const QList<GeoPolyline> lines = TrackGeometry::groundTrackPolylines(track);
        QList<int> sizes;
        for (const GeoPolyline& line : lines) {
            sizes << int(line.size());
            // No segment may jump more than 180 degrees of longitude, which would draw it across
            // the whole map.
            for (qsizetype i = 1; i < line.size(); ++i)
                QVERIFY(std::abs(line[i].longitude - line[i - 1].longitude) <= 180);
        }
        QCOMPARE(sizes, drawnSizes);
    }

    void arrow_data()
    {
        QTest::addColumn<GeoPoint>("device");
        QTest::addColumn<GeoPoint>("satellite");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<GeoPoint>("tip");
        // The shaft ends a quarter of the way along the short route, e.g. from 170 to -170 is 20
        // degrees east, so the tip is at 175; the same holds in latitude, where 10 to 30 gives 15.
        QTest::newRow("across the date line") << GeoPoint{0, 170} << GeoPoint{0, -170} << true << GeoPoint{0, 175};
        QTest::newRow("back across") << GeoPoint{10, -170} << GeoPoint{30, 170} << true << GeoPoint{15, -175};
        QTest::newRow("plain north-east") << GeoPoint{0, 0} << GeoPoint{40, 20} << true << GeoPoint{10, 5};
        QTest::newRow("straight above") << GeoPoint{48, 11} << GeoPoint{48, 11} << false << GeoPoint{};
        QTest::newRow("not finite") << GeoPoint{48, 11} << GeoPoint{std::nan(""), 11} << false << GeoPoint{};
    }
    void arrow()
    {
        QFETCH(GeoPoint, device);
        QFETCH(GeoPoint, satellite);
        QFETCH(bool, drawn);
        QFETCH(GeoPoint, tip);
        const QList<GeoPolyline> arrow = TrackGeometry::directionalArrow(device, satellite);
        if (!drawn) {
            QVERIFY(arrow.isEmpty());
            return;
        }
        // A drawn arrow is the shaft followed by two head strokes, each two points long.
        QCOMPARE(arrow.size(), 3);
        QCOMPARE(arrow[0].first(), device);
        QCOMPARE(arrow[0].last().latitude, tip.latitude);
        QCOMPARE(arrow[0].last().longitude, tip.longitude);
        for (const GeoPolyline& line : arrow) {
            QCOMPARE(line.size(), 2);
            // The shaft starts at the device and both head strokes start at the shaft's tip.
            QCOMPARE(line.first(), line == arrow[0] ? device : arrow[0].last());
        }
    }

    void arrowColourByElevation_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<QRgb>("colour");
        // Only elevations above 10 are green; exactly 10 and 0.5 are orange, and 0 is red.
        QTest::newRow("high") << 10.5 << Shade::green600;
        QTest::newRow("at 10") << 10.0 << Shade::orange600;
        QTest::newRow("low") << 0.5 << Shade::orange600;
        QTest::newRow("horizon") << 0.0 << Shade::red600;
    }
    void arrowColourByElevation()
    {
        QFETCH(double, elevation);
        QFETCH(QRgb, colour);
        QCOMPARE(TrackGeometry::arrowColor(elevation), colour);
    }

    void pinDistance()
    {
        // Two degrees of longitude on the equator is about 222.4 km, so the far way round, 358
        // degrees, would fail the check.
        const GeoPoint device{0, 179};
        const GeoPoint pin{0, -179};
        const auto shown = TrackGeometry::pinDistance(device, pin);
        QVERIFY(std::abs(shown.kilometres - 222.4) < 0.5);  // the short way, over the date line
        QCOMPARE(shown.line, (QList<GeoPolyline>{{device, pin}}));
        // With no pin the distance is zero and no line is drawn; an unknown device position also
        // draws no line.
        const auto removed = TrackGeometry::pinDistance(device, std::nullopt);
        QCOMPARE(removed.kilometres, 0.0);
        QVERIFY(removed.line.isEmpty());
        QVERIFY(TrackGeometry::pinDistance(std::nullopt, pin).line.isEmpty());
    }
};

// The test class is declared in this source file, so its generated moc output must be included
// here after the main.
QTEST_GUILESS_MAIN(SatelliteStyleTest)
#include "SatelliteStyleTest.moc"
