/*
 * Checks that a satellite marker's look string changes exactly when something drawn in its picture
 * changes. Each data row gives two settings and whether their looks should match. lookOf renders
 * one marker through SatelliteLayers::markers for each setting and returns its look.
 */
#include "core/GlobalData.h"
#include "map/ui/SatelliteLayers.h"

#include <QtTest>

namespace {

// Inputs for one row; the defaults are the plain case, and each other row changes one or two
// fields from them.
struct Setting {
    double latitude = 10.0;
    double altitude = 408.0;
    bool selected = false;
    bool dark = false;
    double zoom = 3.0;
};

// Fixes the name, longitude and speed. The name is passed as the selection only when selected is
// set, and the first marker's look is returned.
QString lookOf(const Setting& setting)
{
    isDarkMode = setting.dark;
    SatellitePosition p;
    p.satelliteName = QStringLiteral("ISS");
    p.position = {setting.latitude, 20.0};
    p.altitude = setting.altitude;
    p.velocity = 7.66;
    const MapLayer layer =
        SatelliteLayers::markers({p}, setting.selected ? p.satelliteName : QString(), setting.zoom);
    // isDarkMode is global, so it is put back to false before returning; otherwise a dark row
    // would affect the calls that follow.
    isDarkMode = false;
    return layer.markers.first().look;
}

}  // namespace

Q_DECLARE_METATYPE(Setting)

// The view reuses a marker's picture while its look stays the same, so the
// look must change with everything the picture shows.
class SatelliteLayersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markerLook_data()
    {
        QTest::addColumn<Setting>("first");
        QTest::addColumn<Setting>("second");
        QTest::addColumn<bool>("same");
        const Setting plain;
        Setting moved;
        moved.latitude = 11.0;
        moved.altitude = 409.0;
        Setting selected;
        selected.selected = true;
        Setting dark;
        dark.dark = true;
        Setting detail;
        detail.zoom = 4.0;
        Setting detailMoved = moved;
        detailMoved.zoom = 4.0;
        // At zoom 3 the label shows no figures, so changing latitude and altitude must keep the
        // same look.
        QTest::newRow("moved, label without figures") << plain << moved << true;
        QTest::newRow("selected") << plain << selected << false;
        QTest::newRow("dark theme") << plain << dark << false;
        QTest::newRow("zoom 4: figures in the label") << plain << detail << false;
        // From zoom 4 the figures are drawn, so a move must now change the look as well.
        QTest::newRow("zoom 4, moved: other figures") << detail << detailMoved << false;
    }
    void markerLook()
    {
        QFETCH(Setting, first);
        QFETCH(Setting, second);
        QFETCH(bool, same);
        QCOMPARE(lookOf(first) == lookOf(second), same);
    }
};

QTEST_MAIN(SatelliteLayersTest)
#include "SatelliteLayersTest.moc"
