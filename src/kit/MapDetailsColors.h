#pragma once

#include "kit/Shades.h"

#include <QColor>

// The grid-hunting layers, the map's details panel and its locator dialog.
// Part of the palette, kept in its own header so that the shared headers stay
// as they are and only the map sees it.
namespace Shade {
constexpr QRgb huntGreen = 0xFF409743;     // the 6 000 km ring
constexpr QRgb huntAmber = 0xFFFFBA3B;     // the 7 000 km ring
constexpr QRgb panelTeal = 0xFF34677B;     // the details panel's tint
constexpr QRgb panelLight = 0xFFF1F6F8;    // its fill in the light scheme
constexpr QRgb panelDark = 0xFF0C1F2B;     // and in the dark scheme
constexpr QRgb panelBorder = 0xFF2E6C84;   // and its border
constexpr QRgb panelShadow = 0x882E80BA;   // its shadow (alpha included)
constexpr QRgb alertGreen = 0xFF147814;    // the footprint alert banner
constexpr QRgb alertBorder = 0xFF0A500A;   // and its border
constexpr QRgb satelliteBox = 0xFF01016D;  // the elevation box in the dark scheme
constexpr QRgb dialogAqua = 0xFFC4F1ED;    // end of the locator dialog's gradient
constexpr QRgb dialogInk = 0xFF273871;     // its title and hint
constexpr QRgb dialogLabel = 0xFF235A78;   // its field label
constexpr QRgb dialogGo = 0xFF3A88C8;      // its "Go" button
}  // namespace Shade

namespace MapDetailsColors {
// Worked-square markers: the dot, its rim and its shadow.
QColor workedSquareFill();
QColor workedSquareBorder();
QColor workedSquareShadow();
// The coverage rings, inner (6 000 km) and outer (7 000 km).
QColor innerRingFill();
QColor innerRingBorder();
QColor outerRingFill();
QColor outerRingBorder();

// The details panel's box.
QColor panelFill();
QColor panelBorder();
QColor panelShadow();

// The panel's lines, by what they report; each picked for the scheme in use.
enum class Line {
    Title,
    Position,
    Device,
    Station,
    WorkedSquares,
    Pin,
    PinDistance,
    SatelliteRealTime,
    Satellite,
    Elements,
    StaleElements,  // in the palette's warning colour
    Doppler,
    NoData,  // tracked satellites without positions, in the warning colour too
};
QColor lineColor(Line line);
// The small box around the satellite's elevation.
QColor elevationBoxFill();

// The footprint alert banner.
QColor alertText();
QColor alertFill();
QColor alertBorder();
QColor alertGlow();

// The locator dialog.
QColor dialogGradientStart();
QColor dialogGradientEnd();
QColor dialogBorder();
QColor dialogShadow();
QColor dialogTitle();
QColor dialogFieldLabel();
QColor dialogHint();
QColor dialogFieldFill();
QColor dialogFieldOutline();
QColor dialogFieldFocusOutline();
QColor dialogFieldText();
QColor dialogButtonText();
QColor dialogCancelFill();
QColor dialogGoFill();
}  // namespace MapDetailsColors
