/*
 * Turns colour roles into concrete colours and brushes. Each role is chosen by reading the global
 * isDarkMode at the moment of the call, so nothing is cached and a scheme switch shows on the next
 * paint. Most roles go through pick. Brushes that are flat on the dark scheme and diagonal on the
 * light one go through flatOrDiagonal, which builds its gradient for the exact area passed in.
 * Shade constants name most of the values, and a few literals are written inline.
 */
#include "kit/ThemeColors.h"
#include "kit/MapColors.h"
#include "kit/SatelliteShades.h"

#include "core/GlobalData.h"

#include <QLinearGradient>

#include <iterator>

namespace ThemeColors {

// Replaces whatever alpha the value carries. For example, withOpacity(Shade::white, 0.25) is white
// at a quarter opacity even though Shade::white is opaque.
QColor withOpacity(QRgb rgb, double opacity)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(opacity));
    return c;
}

bool darkScheme()
{
    return isDarkMode;
}

namespace {
// Both candidates are built before the choice is made. They are only cheap QColor values.
QColor pick(QColor dark, QColor light)
{
    return isDarkMode ? dark : light;
}

QColor rgb(QRgb value)
{
    // fromRgba treats the top byte as alpha, so a value such as 0xB3B4C8DC gives a translucent
    // colour.
    return QColor::fromRgba(value);
}

QBrush diagonal(QPointF topLeft, QPointF bottomRight, const QColor& from, const QColor& to)
{
    // The gradient's points are painter coordinates. The brush fits only the area it was built
    // for, and past the end points the end colours are padded.
    QLinearGradient gradient(topLeft, bottomRight);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// Dark: a flat colour; light: a diagonal gradient.
template <typename Rect>
QBrush flatOrDiagonal(const QColor& dark, const Rect& area, QRgb from, QRgb to)
{
    // On the dark scheme the area is ignored and a flat brush is returned.
    if (isDarkMode)
        return dark;
    return diagonal(area.topLeft(), area.bottomRight(), rgb(from), rgb(to));
}
}  // namespace

QColor counterLabelColor()
{
    // This is white at alpha 178, used on both schemes.
    return QColor(255, 255, 255, 178);
}
QColor counterTrackColor()
{
    return QColor(255, 255, 255, 77);
}

QColor appBarColor()
{
    // The app bar is translucent on both schemes: 90% on the dark one, 70% on the light one.
    return pick(withOpacity(0xFF0F1E32, 0.9), withOpacity(Shade::blue500, 0.7));
}
QColor bottomNavBarColor()
{
    return pick(withOpacity(Shade::nightBlue, 0.9), withOpacity(Shade::aqua, 0.7));
}
QColor navCircleColor()
{
    return pick(rgb(Shade::dusk), rgb(Shade::blue500));
}
QColor navSelectedColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::blue500));
}
QColor navUnselectedColor()
{
    return pick(rgb(Shade::mutedSteel), rgb(Shade::black));
}
QColor accentColor()
{
    return rgb(Shade::blue500);
}

// Both stops feed windowBackdrop. The dark pair still makes a diagonal, which differs from the
// flat dark export backdrops.
QPair<QColor, QColor> windowGradient()
{
    if (isDarkMode)
        return {rgb(Shade::midnight), rgb(Shade::nightBlue)};
    return {rgb(Shade::blue500), rgb(Shade::mint)};
}

QBrush windowBackdrop(const QRect& area)
{
    const auto [from, to] = windowGradient();
    return diagonal(area.topLeft(), area.bottomRight(), from, to);
}

QBrush exportBackdrop(const QRect& area)
{
    // This matches the window's light gradient, with a flat slate sheet on the dark scheme.
    return flatOrDiagonal(rgb(Shade::slate), area, Shade::blue500, Shade::mint);
}
QBrush reminderExportBackdrop(const QRect& area)
{
    // Only the light gradient's starting shade differs from exportBackdrop.
    return flatOrDiagonal(rgb(Shade::slate), area, Shade::blue700, Shade::mint);
}

QColor cardBackgroundColor()
{
    return pick(withOpacity(Shade::slate, 0.9), rgb(Shade::blue50));
}
QBrush cardBrush(const QRectF& area)
{
    // On the light scheme the gradient replaces cardBackgroundColor's blue50.
    return flatOrDiagonal(cardBackgroundColor(), area, Shade::blue500, Shade::mint);
}
QColor panelHeaderColor()
{
    // SectionPanel paints this over panelBackgroundColor, so the two alphas combine in the header
    // strip.
    return pick(withOpacity(0xFF192D46, 0.8), withOpacity(Shade::blue100, 0.7));
}
QColor panelBackgroundColor()
{
    return pick(withOpacity(Shade::white, 0.1), withOpacity(Shade::white, 0.4));
}
QColor sectionFrameColor()
{
    // The colour is the same on both schemes. SectionPanel draws its frame only on the dark
    // scheme.
    return rgb(Shade::steel);
}
QColor inputBackgroundColor()
{
    return pick(withOpacity(0xFF14283C, 0.8), withOpacity(Shade::white, 0.7));
}
QColor exportCardFrameColor()
{
    return rgb(Shade::steel);
}
int exportCardFrameWidth()
{
    // Light export cards get no frame, so a width of 0 skips it.
    return isDarkMode ? 2 : 0;
}
QColor shadowColor(int alpha)
{
    // The alpha is used as given, on a 0–255 scale.
    return QColor(0, 0, 0, alpha);
}

QColor textPrimary()
{
    // On the light scheme this is black at alpha 221 rather than opaque black.
    return pick(rgb(Shade::white), rgb(0xDD000000));
}
QColor textSecondary()
{
    return pick(rgb(Shade::blueGrey200), rgb(Shade::grey700));
}
QColor textLink()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::blue900));
}
QColor textError()
{
    return pick(rgb(Shade::redA100), rgb(Shade::red800));
}
QColor cardText()
{
    return pick(rgb(Shade::white), rgb(Shade::navy));
}
QColor cardMutedText()
{
    // On the dark scheme the muted tone comes from transparency. On the light scheme it is a
    // separate opaque blue.
    return pick(withOpacity(Shade::white, 0.7), rgb(Shade::royal));
}
QColor cardSubtitleText()
{
    return pick(withOpacity(Shade::white, 0.7), withOpacity(Shade::navy, 0.8));
}
QColor cardPlaceholderText()
{
    return pick(withOpacity(Shade::white, 0.5), withOpacity(Shade::navy, 0.5));
}
QColor cardLabelAccent()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::navy));
}
QColor exportCreditIcon()
{
    return pick(rgb(0xFF96C8FF), rgb(Shade::navy));
}
QColor exportCreditText()
{
    return pick(rgb(0xFFB4C8DC), rgb(Shade::navy));
}

QColor infoIconColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::blue700));
}
QColor dialogBorderColor()
{
    return pick(rgb(Shade::steel), rgb(Shade::blue300));
}
QList<QColor> dialogGradient()
{
    // The function returns exactly two stops on either scheme.
    if (isDarkMode)
        return {rgb(0xFF193250), rgb(0xFF23415F)};
    return {rgb(Shade::blue500), rgb(Shade::mint)};
}
QColor dialogButtonColor()
{
    return pick(rgb(Shade::dusk), rgb(Shade::blue700));
}
QColor checkboxSideColor()
{
    return pick(rgb(0xFF96B4D2), rgb(Shade::grey700));
}
QColor checkboxCheckedColor()
{
    return rgb(Shade::blue500);
}
QColor toggleOnColor()
{
    return rgb(Shade::blue500);
}
QColor toggleOffColor()
{
    return rgb(Shade::grey500);
}
QColor busyIndicatorColor()
{
    return rgb(0xFF38159A);
}
QBrush passDetailsBrush(const QRectF& area)
{
    // This is the same brush as cardBrush on the light scheme, but the dark sheet here is opaque
    // slate instead of the card's 90% slate.
    return flatOrDiagonal(rgb(Shade::slate), area, Shade::blue500, Shade::mint);
}
QColor passDetailsBorderColor()
{
    return pick(rgb(Shade::steel), rgb(Shade::blue300));
}

QColor passDetailsDivider()
{
    // On the light scheme the divider is translucent white over the gradient.
    return pick(rgb(Shade::steel), withOpacity(Shade::white, 0.7));
}

QColor primaryButtonColor()
{
    return pick(rgb(Shade::deepRoyal), rgb(Shade::blue500));
}
QColor secondaryButtonColor()
{
    return pick(rgb(Shade::blueGrey700), rgb(Shade::blueGrey400));
}
QColor welcomeButtonColor()
{
    return pick(rgb(Shade::deepRoyal), rgb(Shade::blue700));
}
QColor requestButtonColor()
{
    return pick(rgb(Shade::royal), rgb(Shade::blue700));
}
QColor disabledButtonText()
{
    // This is translucent white on both schemes.
    return withOpacity(Shade::white, 0.7);
}
QColor fieldBorderColor()
{
    return pick(rgb(Shade::steel), rgb(Shade::blue200));
}
// On the light scheme's blue gradient a blue tint alone would vanish.
QColor glyphDiscColor()
{
    // On the dark scheme the disc is fully transparent, so nothing shows behind the glyph.
    return pick(QColor(Qt::transparent), withOpacity(Shade::white, 0.85));
}

// The best-elevation green is darkened on the light summary gradient.
QColor bestElevationColor()
{
    return pick(rgb(Shade::systemGreen), rgb(0xFF1E7E34));
}
// Darkened on the light summary gradient, where the bright orange fades.
QColor enabledSatellitesColor()
{
    return pick(rgb(Shade::systemOrange), rgb(Shade::orange900));
}
QColor messageColor()
{
    return rgb(Shade::red500);
}
QColor maxChipTextColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::blue700));
}
QColor warningChipBackground()
{
    return pick(rgb(Shade::orange900), rgb(Shade::orange100));
}
QColor warningChipText()
{
    return pick(rgb(Shade::orange100), rgb(Shade::orange900));
}
QColor passNumberChipColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::royal));
}
QPair<QColor, QColor> summaryGradient()
{
    // Equal stops turn the gradient into a flat card colour.
    if (isDarkMode)
        return {cardBackgroundColor(), cardBackgroundColor()};
    return {rgb(Shade::blue500), rgb(Shade::mint)};
}
QPair<QColor, QColor> exportBodyGradient()
{
    if (isDarkMode)
        return {inputBackgroundColor(), inputBackgroundColor()};
    return {rgb(Shade::blue50), rgb(Shade::cyan50)};
}
QColor loadingOrbitColor()
{
    // Both colours are translucent: white at alpha 90, or dark blue at alpha 110.
    return pick(QColor(255, 255, 255, 90), QColor(13, 71, 161, 110));
}

QColor swatchBackground(const Swatch& swatch)
{
    // For example, swatchBackground(purple) is purple900 on the dark scheme and purple100 on the
    // light one.
    return rgb(isDarkMode ? swatch.shade900 : swatch.shade100);
}
QColor swatchForeground(const Swatch& swatch)
{
    return rgb(isDarkMode ? swatch.shade100 : swatch.shade700);
}

QBrush compassBackdrop(const QRectF& area)
{
    // The light gradient runs from blue600 to blue400, rather than to mint like the other
    // backdrops.
    return flatOrDiagonal(rgb(Shade::slate), area, Shade::blue600, Shade::blue400);
}
QColor compassDiscColor()
{
    return pick(rgb(0xFF2D3E50), rgb(Shade::white));
}
QColor compassLetterColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::compassLetters));
}
QColor skyPathColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::blue700));
}
QColor skySatelliteColor()
{
    return rgb(Shade::orange500);
}

QColor reminderLabelColor()
{
    return pick(rgb(0xFF307ADB), rgb(0xFF174BBB));
}
QColor veilBackdropColor()
{
    // Black at half opacity is used on both schemes.
    return QColor(0, 0, 0, 128);
}
// The exporting panel stands out against the scheme: white on dark, black on light.
QColor veilPanelColor()
{
    return pick(rgb(Shade::white), rgb(Shade::black));
}
QColor veilTextColor()
{
    return pick(rgb(Shade::black), rgb(Shade::white));
}

QColor fmOnlyMarkColor()
{
    return pick(rgb(0xFFF0F8FF), rgb(Shade::black));
}
QColor sstvSatelliteColor()
{
    return pick(rgb(Shade::skyBlue), rgb(0xFF003296));
}
QColor ssdvSatelliteColor()
{
    return pick(rgb(0xFF64DC64), rgb(0xFF007800));
}
QColor plainSatelliteColor()
{
    return pick(rgb(0xFFC8DCF0), rgb(Shade::black));
}
QColor appIconBorderColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::white));
}
QColor pdfIconColor()
{
    return pick(rgb(Shade::red200), rgb(Shade::red800));
}

QList<QColor> timelineBackground()
{
    // The list holds one colour on the dark scheme and two on the light one, so callers must check
    // its size before treating it as a gradient.
    if (isDarkMode)
        return {QColor::fromRgba(0xFF1E2D3C)};
    return {QColor::fromRgba(0xFFB3E5FC), QColor::fromRgba(0xFFE3F2FD)};
}

QColor timelineHourText()
{
    return pick(QColor::fromRgba(0xFFF0F8FF), QColor::fromRgba(0xFF0D47A1));
}
QColor timelineSecondaryText()
{
    return pick(QColor::fromRgba(0xFFB4C8DC), QColor::fromRgba(0xFF1976D2));
}
QColor timelineMinuteText()
{
    // The dark value carries alpha 0xB3 in its top byte. The light value sets a 0.7 opacity
    // through withOpacity.
    return pick(QColor::fromRgba(0xB3B4C8DC), withOpacity(0xFF1E88E5, 0.7));
}
QColor timelineTick()
{
    return pick(QColor::fromRgba(0xFF3C5A78), QColor::fromRgba(0xFF1E88E5));
}
QColor timelineGridLine()
{
    return pick(QColor::fromRgba(0xFF3C5A78), QColor::fromRgba(0xFF90CAF9));
}
QColor timelineFooterDotCentre()
{
    return pick(QColor::fromRgba(0xFFF0F8FF), QColor(Qt::white));
}
QColor timelineFooterText()
{
    return pick(QColor::fromRgba(0xFFB4C8DC), QColor::fromRgba(0xFF616161));
}
QColor timelineBarLabel()
{
    // Black at 0.87 opacity is used on both schemes, since the bar fills are light in either.
    return withOpacity(0xFF000000, 0.87);
}

QColor timelineBarFill(const QString& quality)
{
    // Matching is exact and case-sensitive. "excellent", an empty string or an unknown class falls
    // through to the grey fill.
    if (quality == QLatin1String("Excellent"))
        return QColor::fromRgba(0xFFA5D6A7);
    if (quality == QLatin1String("Good"))
        return QColor::fromRgba(0xFF90CAF9);
    if (quality == QLatin1String("Fair"))
        return QColor::fromRgba(0xFFFFCC80);
    if (quality == QLatin1String("Poor"))
        return QColor::fromRgba(0xFFEF9A9A);
    return QColor::fromRgba(0xFFE0E0E0);
}

QColor timelineLegendBorder(const QString& quality)
{
    // These use the same four classes as timelineBarFill. Anything else gets the near-black
    // border.
    if (quality == QLatin1String("Excellent"))
        return QColor::fromRgba(0xFF1B5E20);
    if (quality == QLatin1String("Good"))
        return QColor::fromRgba(0xFF0D47A1);
    if (quality == QLatin1String("Fair"))
        return QColor::fromRgba(0xFFE65100);
    if (quality == QLatin1String("Poor"))
        return QColor::fromRgba(0xFFB71C1C);
    return QColor::fromRgba(0xFF212121);
}

QColor timelineSatelliteColor(int index)
{
    static constexpr QRgb palette[] = {0xFF1E88E5, 0xFF43A047, 0xFFFB8C00, 0xFF8E24AA, 0xFF00897B,
                                       0xFFD81B60, 0xFF3949AB, 0xFFFFB300, 0xFF00ACC1, 0xFFAFB42B,
                                       0xFFF4511E, 0xFF039BE5, 0xFF7CB342, 0xFF5E35B1, 0xFF6D4C41};
    constexpr int size = int(std::size(palette));
    // The double modulo keeps negative indices in range. For example, index 16 gives palette[1],
    // and index -1 gives (-1 + 15) % 15 = 14, the last colour.
    return QColor::fromRgba(palette[((index % size) + size) % size]);
}

}  // namespace ThemeColors

// The map view's colours, kept together.
namespace ThemeColors {
// On the light scheme the map backdrop is blue500, the same shade the window gradient starts with.
QColor mapBackgroundColor()
{
    return pick(rgb(Shade::midnight), rgb(Shade::blue500));
}
QColor mapTilePlaceholderColor()
{
    return pick(rgb(0xFF14243A), rgb(0xFFE8EEF3));
}
QColor mapTilePlaceholderLineColor()
{
    return pick(rgb(0xFF1E3350), rgb(0xFFD5DEE6));
}
QColor mapAttributionBackgroundColor()
{
    return pick(withOpacity(Shade::midnight, 0.7), withOpacity(Shade::white, 0.75));
}
QColor mapNightShadeColor()
{
    // The night shade is translucent on both schemes so the tiles show through it.
    return pick(withOpacity(Shade::black, 0.35), withOpacity(Shade::midnight, 0.22));
}
QColor mapAttributionTextColor()
{
    return pick(rgb(0xFFC8D6E5), rgb(0xFF333333));
}

// The live map page's colours (kit/MapColors.h). The Material shades used
// only here are written out.
QColor mapControlColor(MapControl control)
{
    // Every case returns. Off, and any value not listed, falls through to the half-opaque grey
    // below.
    switch (control) {
    case MapControl::Tracking: return withOpacity(0xFF673AB7, 0.8);     // deep purple 500
    case MapControl::GroundTrack: return withOpacity(0xFF00BCD4, 0.7);  // cyan 500
    case MapControl::Grid: return withOpacity(0xFF9C27B0, 0.7);         // purple 500
    case MapControl::EnterGrid: return withOpacity(Shade::amber500, 0.7);
    case MapControl::Zoom: return withOpacity(Shade::blue500, 0.5);
    case MapControl::North: return withOpacity(0xFF009688, 0.5);  // teal 500
    case MapControl::Pin: return withOpacity(Shade::orange500, 0.5);
    case MapControl::Station: return withOpacity(Shade::green500, 0.5);
    case MapControl::Device: return withOpacity(0xFF03A9F4, 0.5);  // light blue 500
    case MapControl::Off: break;
    }
    return withOpacity(Shade::grey500, 0.5);
}
QColor mapControlIconColor()
{
    return rgb(Shade::white);
}
QColor mapFetchingDotColor()
{
    return rgb(Shade::green500);
}
QColor mapLoadingIndicatorColor()
{
    return pick(rgb(Shade::skyBlue), rgb(Shade::blue500));
}
QColor mapLoadingTextColor()
{
    return pick(rgb(0xFFF0F8FF), rgb(Shade::black));
}
QColor mapStationMarkerColor()
{
    return withOpacity(Shade::red500, 0.7);
}
QColor mapDeviceMarkerColor()
{
    return rgb(0xFF3665F4);
}
QColor mapPinMarkerColor()
{
    return withOpacity(Shade::orange500, 0.7);
}
QColor mapMarkerBorderColor(double opacity)
{
    // The caller supplies the opacity, so a border can fade together with its marker.
    return withOpacity(Shade::white, opacity);
}
QColor mapMarkerTextColor()
{
    return rgb(Shade::white);
}
QColor mapMarkerTextHaloColor()
{
    return withOpacity(Shade::black, 0.55);
}
QColor mapGridLabelBackingColor()
{
    return pick(withOpacity(Shade::blueGrey50, 0.85), withOpacity(Shade::white, 0.85));
}
QColor mapDistanceLineColor()
{
    return withOpacity(Shade::pinLine, 0.8);
}
QColor mapSatelliteHighlightColor(double opacity)
{
    // The caller supplies the opacity.
    return withOpacity(0xFFFFEB3B, opacity);  // yellow 500
}
QColor mapSatelliteSelectedBorderColor()
{
    return rgb(Shade::orange500);
}
QColor mapSatelliteLabelTextColor(bool selected, double opacity)
{
    // A selected label uses black text and any other uses white, both at the opacity given.
    return withOpacity(selected ? Shade::black : Shade::white, opacity);
}
}  // namespace ThemeColors
