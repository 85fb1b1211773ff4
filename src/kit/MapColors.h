#pragma once

#include <QColor>

// The live map page's colours: its loading view, the column of round control
// buttons (each button's fill by what it does, grey while its switch is off)
// and the station, pin and device markers. Part of the palette, kept in its
// own header so that only the map's widgets see it.
namespace ThemeColors {
enum class MapControl { Tracking, GroundTrack, Grid, EnterGrid, Zoom, North, Pin, Station, Device, Off };
QColor mapControlColor(MapControl control);
QColor mapControlIconColor();
QColor mapFetchingDotColor();
QColor mapLoadingIndicatorColor();
QColor mapLoadingTextColor();
QColor mapStationMarkerColor();
QColor mapDeviceMarkerColor();
QColor mapPinMarkerColor();
QColor mapMarkerBorderColor(double opacity);
QColor mapMarkerTextColor();
// The dark rim around a marker's white letters, so they read on a pale tile
// showing through the translucent disc.
QColor mapMarkerTextHaloColor();
// The pill behind a grid locator: light enough in both schemes that the
// level's dark letters read over any tile and over the grid lines.
QColor mapGridLabelBackingColor();
QColor mapDistanceLineColor();
// The selected satellite's marker: its ring and label in yellow, the label's
// border orange, its text black; other labels carry white text.
QColor mapSatelliteHighlightColor(double opacity);
QColor mapSatelliteSelectedBorderColor();
QColor mapSatelliteLabelTextColor(bool selected, double opacity);
}  // namespace ThemeColors
