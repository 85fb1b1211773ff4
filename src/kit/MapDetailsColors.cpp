/*
 * Colour getters for the map's hunting layers, details panel, alert banner and locator dialog,
 * built from the Shade constants. The scheme-dependent getters ask ThemeColors::darkScheme() on
 * every call, so a caller that reads them again after a theme change gets the other scheme's
 * colour. The others make no scheme choice of their own.
 */
#include "kit/MapDetailsColors.h"

#include "kit/ThemeColors.h"

namespace MapDetailsColors {

namespace {
// The dark-scheme value comes first; both arguments carry their own alpha, which fromRgba reads.
QColor pick(QRgb dark, QRgb light)
{
    return QColor::fromRgba(ThemeColors::darkScheme() ? dark : light);
}
// Replaces the alpha with `value` out of 255: 153 is 60 %, 204 is 80 %, and 77 is about 30 %.
QColor alpha(QRgb rgb, int value)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlpha(value);
    return color;
}
}  // namespace

// Worked-square dots: a translucent blue fill with a white rim, the same in either scheme.
QColor workedSquareFill()
{
    return alpha(Shade::blue500, 153);
}
QColor workedSquareBorder()
{
    return alpha(Shade::white, 204);
}
QColor workedSquareShadow()
{
    return alpha(Shade::black, 77);
}

QColor innerRingFill()
{
    return ThemeColors::withOpacity(Shade::huntGreen, 0.10);
}
QColor innerRingBorder()
{
    return ThemeColors::withOpacity(Shade::huntGreen, 0.50);
}
QColor outerRingFill()
{
    return ThemeColors::withOpacity(Shade::huntAmber, 0.05);
}
QColor outerRingBorder()
{
    return ThemeColors::withOpacity(Shade::huntAmber, 0.40);
}

// Nearly opaque, so the lines' colours (dark in the light scheme, light in
// the dark one) keep their contrast over any imagery beneath.
QColor panelFill()
{
    return ThemeColors::darkScheme() ? ThemeColors::withOpacity(Shade::panelDark, 0.88)
                                     : ThemeColors::withOpacity(Shade::panelLight, 0.90);
}
QColor panelBorder()
{
    return ThemeColors::withOpacity(Shade::panelBorder, 0.60);
}
QColor panelShadow()
{
    return QColor::fromRgba(Shade::panelShadow);
}

// Each line has one colour per scheme. The stale-elements and no-data lines share the palette's
// warning text colour, which is not picked here.
QColor lineColor(Line line)
{
    switch (line) {
    case Line::Title: return pick(0xFFC8DCF0, Shade::black);
    case Line::Position: return pick(0xFFC8DCF0, 0xFF0A1432);
    case Line::Device: return pick(0xFF64B4E6, 0xFF052846);
    case Line::Station: return pick(0xFF64DC82, 0xFF05320A);
    case Line::WorkedSquares: return pick(0xFF64B4FF, 0xFF003C78);
    case Line::Pin: return pick(0xFFFFAA78, 0xFF502305);
    case Line::PinDistance: return pick(0xFF7896FF, 0xFF001E96);
    case Line::SatelliteRealTime: return pick(0xFFDC96DC, 0xFF3C053C);
    case Line::Satellite: return pick(0xFF7896FF, 0xFF3C053C);
    case Line::Elements: return pick(0xFFB4C8DC, 0xFF28323C);
    case Line::StaleElements:
    case Line::NoData: return ThemeColors::warningChipText();
    case Line::Doppler: return pick(0xFF78DCC8, 0xFF00463C);
    }
    // Reached only for a value outside the enum's named cases.
    return QColor::fromRgba(Shade::white);
}

QColor elevationBoxFill()
{
    return ThemeColors::darkScheme() ? ThemeColors::withOpacity(Shade::satelliteBox, 0.60)
                                     : ThemeColors::withOpacity(Shade::panelTeal, 0.15);
}

// The alert banner keeps white text on its green fill in both schemes.
QColor alertText()
{
    return QColor::fromRgba(Shade::white);
}
QColor alertFill()
{
    return ThemeColors::withOpacity(Shade::alertGreen, 0.95);
}
QColor alertBorder()
{
    return QColor::fromRgba(Shade::alertBorder);
}
QColor alertGlow()
{
    return ThemeColors::withOpacity(Shade::alertGreen, 0.60);
}

// The locator dialog's colours make no scheme choice: its gradient, ink, fields and buttons look
// the same in the light and the dark scheme.
QColor dialogGradientStart()
{
    return QColor::fromRgba(Shade::blue500);
}
QColor dialogGradientEnd()
{
    return QColor::fromRgba(Shade::dialogAqua);
}
QColor dialogBorder()
{
    return QColor::fromRgba(Shade::blue300);
}
QColor dialogShadow()
{
    return ThemeColors::shadowColor(60);
}
QColor dialogTitle()
{
    return QColor::fromRgba(Shade::dialogInk);
}
QColor dialogFieldLabel()
{
    return QColor::fromRgba(Shade::dialogLabel);
}
QColor dialogHint()
{
    return ThemeColors::withOpacity(Shade::dialogInk, 0.60);
}
QColor dialogFieldFill()
{
    return ThemeColors::withOpacity(Shade::white, 0.70);
}
QColor dialogFieldOutline()
{
    return QColor::fromRgba(Shade::blue200);
}
QColor dialogFieldFocusOutline()
{
    return QColor::fromRgba(Shade::blue400);
}
QColor dialogFieldText()
{
    return QColor::fromRgba(Shade::black);
}
QColor dialogButtonText()
{
    return QColor::fromRgba(Shade::white);
}
QColor dialogCancelFill()
{
    return ThemeColors::withOpacity(Shade::white, 0.30);
}
QColor dialogGoFill()
{
    return QColor::fromRgba(Shade::dialogGo);
}

}  // namespace MapDetailsColors
