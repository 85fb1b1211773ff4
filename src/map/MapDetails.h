#pragma once

#include "geo/GeoPoint.h"
#include "kit/MapDetailsColors.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the details panel over the map reports, and the lines it shows for it:
// each present only under its condition, its texts in runs of their own size
// and weight. The panel widget only paints these.
class MapDetails
{
public:
    struct Satellite {
        QString name;
        double slantRange = 0.0;  // km
        double elevation = 0.0;   // degrees
        double azimuth = 0.0;     // degrees
        // Only with positions computed here: the age of the elements in use
        // and, with a station, the range rate (km/s, positive while the
        // satellite recedes) for the Doppler lines.
        std::optional<double> elementAgeDays{};
        std::optional<double> rangeRateKmPerSecond{};
        // The radio defaults' downlink (rxFreq) and uplink (txFreq) texts in
        // MHz; one that is not a number gives no Doppler line.
        QString downlinkFrequency{};
        QString uplinkFrequency{};
    };

    // The page's state the panel reads.
    struct State {
        QString currentGrid;
        double zoom = 3.0;
        std::optional<GeoPoint> device;
        // The station standing in for a device without a location source.
        std::optional<GeoPoint> stationStandIn;
        std::optional<GeoPoint> station;
        // Already zero unless the grid, grid hunting and worked squares are on.
        qsizetype workedSquares = 0;
        std::optional<GeoPoint> pin;
        double pinDistance = 0.0;
        // Tracking, with the selected satellite's position known.
        std::optional<Satellite> satellite;
        bool passAlertActive = false;
        bool passAlertBlink = false;
        // Empty when no satellite is selected.
        QString alertSatelliteName;
        // Tracking: the enabled satellites without positions now.
        QStringList withoutData;
    };

    // A piece of a line's text. A boxed run is drawn on a small rounded box.
    struct Run {
        QString text;
        int pixelSize = 12;
        int weight = 700;
        bool boxed = false;
    };
    struct Line {
        MapDetailsColors::Line kind;
        QList<Run> runs;
        // Set at the far right of the line (the zoom), else empty.
        QList<Run> trailing;

        QString plainText() const;
    };

    // The square under the view's centre, named as finely as the zoom shows.
    static QString gridAt(GeoPoint center, double zoom);

    static QString title(bool english);
    static QList<Line> lines(const State& state);
    // Whether the footprint alert banner shows, and its text.
    static bool showsAlert(const State& state);
    static QString alertText(const State& state);
    // Full while the blink is on, faint while it is off.
    static double alertOpacity(bool blink) { return blink ? 1.0 : 0.3; }

    // The "No data" line names this many satellites and counts the rest,
    // so that it stays within the panel.
    static constexpr qsizetype namedWithoutData = 4;

    // The locator precision of every point the panel names.
    static constexpr int locatorPrecision = 8;
};
