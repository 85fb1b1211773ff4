#pragma once

// Where each layer of the live map goes, bottom to top. Each is filled by the
// controller of what it shows beside the map page: the grid, the grid
// hunting, the pin, the station markers and the tracking.
namespace MapLayerOrder {
constexpr int nightShade = 5;
constexpr int gridLines = 10;
constexpr int gridHunterCoverage = 20;
constexpr int distanceLine = 30;
constexpr int groundTrack = 40;
constexpr int directionArrow = 50;
constexpr int footprints = 60;
constexpr int workedGrids = 70;
constexpr int gridLabels = 80;
constexpr int satelliteMarkers = 90;
constexpr int stationMarkers = 100;
}  // namespace MapLayerOrder
