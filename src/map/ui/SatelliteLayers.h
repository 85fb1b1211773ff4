#pragma once

#include "map/MapLayer.h"
#include "n2yo/GroundTrack.h"
#include "n2yo/SatellitePosition.h"
#include "tracking/TrackGeometry.h"

#include <QList>
#include <QString>

#include <optional>

// What the map draws for the tracked satellites, as layers for the map view:
// a marker with a label per satellite, the footprints, the selected
// satellite's ground track and the arrow toward it.
class SatelliteLayers
{
public:
    SatelliteLayers() = delete;

    // Tapping a marker reports this id; satelliteFromMarker reads it back.
    static QString markerId(const QString& satelliteName);
    static std::optional<QString> satelliteFromMarker(const QString& markerId);

    static MapLayer markers(const QList<SatellitePosition>& positions, const QString& selected, double zoom);
    static MapLayer footprints(const QList<SatellitePosition>& positions, double zoom);
    // Empty without a track or a selection.
    static MapLayer groundTrack(const std::optional<GroundTrack>& track, const QString& selected);
    static MapLayer directionArrow(const QList<GeoPolyline>& arrow, double elevation);
};
