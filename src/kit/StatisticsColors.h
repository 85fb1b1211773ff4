#pragma once

#include "kit/Shades.h"

#include <QColor>

// The QSO statistics card's own colours, beside the shared palette so that
// the shared headers stay as they are.
namespace Shade {
constexpr QRgb cyan400 = 0xFF26C6DA;
constexpr QRgb teal400 = 0xFF26A69A;
constexpr QRgb green400 = 0xFF66BB6A;
constexpr QRgb lightGreen400 = 0xFF9CCC65;
constexpr QRgb lime400 = 0xFFD4E157;
constexpr QRgb orange400 = 0xFFFFA726;
constexpr QRgb deepOrange400 = 0xFFFF7043;
constexpr QRgb red400 = 0xFFEF5350;
constexpr QRgb pink400 = 0xFFEC407A;
constexpr QRgb purple400 = 0xFFAB47BC;
constexpr QRgb inkBlue = 0xFF283C5A;  // the frame of the light statistics picture
}  // namespace Shade

namespace StatisticsColors {
// A bar colour per month, 1 to 12.
QColor monthBar(int month);
// The month after the current one, which has no contacts yet.
QColor placeholderBar();
// A year arrow with no year behind it.
QColor disabledArrow();
// The lines between the card's parts.
QColor divider();
// The frame of the exported picture and of its chart box.
QColor exportFrame();
}  // namespace StatisticsColors
