#pragma once

#include "geo/GeoPoint.h"
#include "map/MapMarker.h"
#include "map/MapPolygon.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Grid hunting on the map: the operator's grid-hunting settings, the
// four-character squares already worked (from the QSO log) and the station
// the coverage rings are drawn around. The map's GridHuntingLayers refresh it
// and ask it for their two layers; nothing here reports an error, a missing or broken log
// or station simply leaves a layer empty.
class GridHuntersManager
{
public:
    static GridHuntersManager& instance();

    static constexpr double innerRingMeters = 6'000'000.0;
    static constexpr double outerRingMeters = 7'000'000.0;

    bool gridHuntingEnabled() const { return _gridHuntingEnabled; }
    bool placeWorkedGrids() const { return _placeWorkedGrids; }
    bool placeCoverageCircles() const { return _placeCoverageCircles; }
    bool placeGridLines() const { return _placeGridLines; }
    // Upper-case squares, each once, in the order the log first names them.
    const QStringList& workedGrids() const { return _workedGrids; }
    std::optional<GeoPoint> qthLocation() const { return _qthLocation; }

    // Reads the four switches and the station locator. An empty locator keeps
    // the station known so far (the rings stay until the page is disposed).
    void loadSettings();
    // Reads the log off the UI thread. When two loads overlap, the one
    // started last decides; a clear() meanwhile wins over both.
    QCoro::Task<> loadWorkedGrids();
    QCoro::Task<> refresh();
    // A contact was saved: the squares are read again only while they are
    // shown (hunting and worked squares on). Answers whether they were read.
    QCoro::Task<bool> reloadAfterSave();
    // Forgets the squares and the station; the switches stay as read.
    void clear();

    // The centre of subsquare MM of a four-character square (1/24° east and
    // 1/48° north of the square's centre), where worked squares are marked.
    static std::optional<GeoPoint> getGridCenter(QStringView square);
    // The worked squares the log at `path` names: the first four characters
    // of each contact's grid, when they name a square (two field letters A-R,
    // two digits). Empty for a missing or unreadable log.
    static QStringList readWorkedSquares(const QString& path);

    static double workedMarkerSize(double zoom);
    static double ringBorderWidth(double zoom);

    QList<MapMarker> buildWorkedGridMarkers(bool gridVisible, double zoom) const;
    // The 6 000 km ring, then the 7 000 km ring; none while switched off or
    // without a station.
    QList<MapPolygon> buildCoverageCircles(bool gridVisible, double zoom) const;

private:
    GridHuntersManager() = default;

    bool _gridHuntingEnabled = false;
    bool _placeWorkedGrids = false;
    bool _placeCoverageCircles = false;
    bool _placeGridLines = false;
    QStringList _workedGrids;
    std::optional<GeoPoint> _qthLocation;
    quint64 _loadGeneration = 0;

    // The outlines for the station they were made for: 2 × 4321 points of
    // trigonometry are not worth redoing on every rebuild of the page.
    mutable std::optional<GeoPoint> _ringsFor;
    mutable QList<GeoPoint> _innerRing;
    mutable QList<GeoPoint> _outerRing;
};
