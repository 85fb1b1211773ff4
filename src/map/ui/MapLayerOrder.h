#pragma once

// Where each layer of the live map goes, bottom to top. The map page fills
// the station, grid and pin layers; the satellite layers are for the pieces
// that track satellites, which set them through the page's map view.
namespace MapLayerOrder {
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
