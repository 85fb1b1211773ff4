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
QColor mapDistanceLineColor();
// The selected satellite's marker: its ring and label in yellow, the label's
// border orange, its text black; other labels carry white text.
QColor mapSatelliteHighlightColor(double opacity);
QColor mapSatelliteSelectedBorderColor();
QColor mapSatelliteLabelTextColor(bool selected, double opacity);
}  // namespace ThemeColors
