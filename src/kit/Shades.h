#pragma once

#include <QRgb>

// The named shades of the Material swatches the application paints with, and
// the few colours of its own. Logic that hands out colours (pass quality,
// conflict bars, the sky chart, the manual's PDF) names them from here; widgets
// ask ThemeColors for a role instead.
namespace Shade {
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;

constexpr QRgb blue50 = 0xFFE3F2FD;
constexpr QRgb blue100 = 0xFFBBDEFB;
constexpr QRgb blue200 = 0xFF90CAF9;
constexpr QRgb blue300 = 0xFF64B5F6;
constexpr QRgb blue400 = 0xFF42A5F5;
constexpr QRgb blue500 = 0xFF2196F3;
constexpr QRgb blue600 = 0xFF1E88E5;
constexpr QRgb blue700 = 0xFF1976D2;
constexpr QRgb blue800 = 0xFF1565C0;
constexpr QRgb blue900 = 0xFF0D47A1;

constexpr QRgb purple100 = 0xFFE1BEE7;
constexpr QRgb purple700 = 0xFF7B1FA2;
constexpr QRgb purple900 = 0xFF4A148C;

constexpr QRgb orange100 = 0xFFFFE0B2;
constexpr QRgb orange500 = 0xFFFF9800;
constexpr QRgb orange700 = 0xFFF57C00;
constexpr QRgb orange900 = 0xFFE65100;
constexpr QRgb deepOrange500 = 0xFFFF5722;

constexpr QRgb green100 = 0xFFC8E6C9;
constexpr QRgb green500 = 0xFF4CAF50;
constexpr QRgb green600 = 0xFF43A047;
constexpr QRgb green700 = 0xFF388E3C;

constexpr QRgb red100 = 0xFFFFCDD2;
constexpr QRgb red200 = 0xFFEF9A9A;
constexpr QRgb red500 = 0xFFF44336;
constexpr QRgb red700 = 0xFFD32F2F;
constexpr QRgb red800 = 0xFFC62828;
constexpr QRgb redA100 = 0xFFFF8A80;

constexpr QRgb yellow700 = 0xFFFBC02D;
constexpr QRgb amber500 = 0xFFFFC107;
constexpr QRgb amber700 = 0xFFFFA000;

constexpr QRgb cyan50 = 0xFFE0F7FA;

constexpr QRgb grey100 = 0xFFF5F5F5;
constexpr QRgb grey200 = 0xFFEEEEEE;
constexpr QRgb grey300 = 0xFFE0E0E0;
constexpr QRgb grey400 = 0xFFBDBDBD;
constexpr QRgb grey500 = 0xFF9E9E9E;
constexpr QRgb grey600 = 0xFF757575;
constexpr QRgb grey700 = 0xFF616161;
constexpr QRgb grey900 = 0xFF212121;

constexpr QRgb blueGrey50 = 0xFFECEFF1;
constexpr QRgb blueGrey100 = 0xFFCFD8DC;
constexpr QRgb blueGrey200 = 0xFFB0BEC5;
constexpr QRgb blueGrey300 = 0xFF90A4AE;
constexpr QRgb blueGrey400 = 0xFF78909C;
constexpr QRgb blueGrey700 = 0xFF455A64;
constexpr QRgb blueGrey800 = 0xFF37474F;

// The application's own colours.
constexpr QRgb navy = 0xFF0A235A;       // text on light cards
constexpr QRgb midnight = 0xFF0A192F;   // dark backdrop, top-left
constexpr QRgb nightBlue = 0xFF142332;  // dark backdrop, bottom-right
constexpr QRgb slate = 0xFF1E2D3C;      // dark cards and export sheets
constexpr QRgb steel = 0xFF3C5A78;      // frames on the dark scheme
constexpr QRgb skyBlue = 0xFF64B4FF;    // accents on the dark scheme
constexpr QRgb mint = 0xFFC4F1ED;       // light gradients, bottom-right
constexpr QRgb aqua = 0xFF9DEDF4;
constexpr QRgb dusk = 0xFF3C648C;  // dark-scheme buttons
constexpr QRgb royal = 0xFF1E4696;
constexpr QRgb mutedSteel = 0xFF96AABE;
constexpr QRgb deepRoyal = 0xFF1E4A78;
constexpr QRgb systemBlue = 0xFF007AFF;  // the "Max:" chip text
constexpr QRgb systemGreen = 0xFF34C759;
constexpr QRgb systemOrange = 0xFFFF9500;
constexpr QRgb reminderNumber = 0xFF023F81;
constexpr QRgb compassRim = 0xFF7B5151;
constexpr QRgb compassLetters = 0xFF3319B5;
constexpr QRgb compassHub = 0xFF720F0F;
constexpr QRgb globeLines = 0x46FFFFFF;  // white at alpha 70
constexpr QRgb saudiGreen = 0xFF006C35;  // the language button's flags
constexpr QRgb unionBlue = 0xFF012169;
constexpr QRgb unionRed = 0xFFC8102E;
constexpr QRgb ringEnglish = 0xFF762508;
constexpr QRgb ringArabic = 0xFF522311;
constexpr QRgb iconSky = 0xFF1E3A64;  // the application icon's sky
constexpr QRgb iconStar = 0xC8FFFFFF;
constexpr QRgb idleGrey = 0xFFA0A0A4;     // glyphs and sides of switched-off controls
constexpr QRgb messageVeil = 0xC8000000;  // the message bar: black at alpha 200
}  // namespace Shade
