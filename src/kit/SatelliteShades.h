#pragma once

#include "kit/Shades.h"

#include <array>

// The live map's own colours, beside the shared shades so that the map's
// logic names them without widgets.
namespace Shade {
constexpr QRgb purple500 = 0xFF9C27B0;
constexpr QRgb teal500 = 0xFF009688;
constexpr QRgb pink500 = 0xFFE91E63;
constexpr QRgb indigo500 = 0xFF3F51B5;
constexpr QRgb cyan500 = 0xFF00BCD4;
constexpr QRgb lime500 = 0xFFCDDC39;
constexpr QRgb lightBlue500 = 0xFF03A9F4;
constexpr QRgb brown500 = 0xFF795548;
constexpr QRgb orange600 = 0xFFFB8C00;
constexpr QRgb red600 = 0xFFE53935;
constexpr QRgb pinLine = 0xFF008CFF;  // the line from the station to a pin

// A satellite keeps its index by name, so the order is part of what
// operators recognise and must not change.
constexpr std::array<QRgb, 15> satelliteColors = {red500,  blue500,       green500,     purple500, orange500,
                                                  teal500, pink500,       indigo500,    amber500,  cyan500,
                                                  lime500, deepOrange500, lightBlue500, brown500,  grey500};
}  // namespace Shade
