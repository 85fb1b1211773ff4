#pragma once

#include "kit/Shades.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

// The palette: every colour a widget paints with, by the role it plays, each
// picked for the colour scheme in use when called. Widgets ask here and never
// look at the scheme themselves.
namespace ThemeColors {
// A colour with its alpha set to the given fraction of full opacity.
QColor withOpacity(QRgb rgb, double opacity);

// True while the dark scheme is in use, for the few choices that are not a
// colour (which manual to open, whether export cards carry a frame).
bool darkScheme();

// Window furniture.
QColor appBarColor();
QColor bottomNavBarColor();
QColor navCircleColor();
QColor navSelectedColor();
QColor navUnselectedColor();
// Blue 500: selection highlight, focus rings, the settings spinner.
QColor accentColor();
// The request counter over the app bar: its label and the empty bar.
QColor counterLabelColor();
QColor counterTrackColor();

// Backdrops: the window's, the export pictures' (dark: a flat sheet; light:
// a diagonal gradient) and the reminder export's, whose gradient starts darker.
// The diagonals run from the area's top-left to its bottom-right pixel.
QPair<QColor, QColor> windowGradient();
QBrush windowBackdrop(const QRect& area);
QBrush exportBackdrop(const QRect& area);
QBrush reminderExportBackdrop(const QRect& area);

// Panels and cards.
QColor cardBackgroundColor();
QBrush cardBrush(const QRectF& area);
QColor panelHeaderColor();
QColor panelBackgroundColor();
QColor sectionFrameColor();
QColor inputBackgroundColor();
QColor exportCardFrameColor();
int exportCardFrameWidth();
// Black at the given alpha (0–255), for soft shadows drawn in layers.
QColor shadowColor(int alpha);

// Texts on the window backdrop and section panels.
QColor textPrimary();
QColor textSecondary();
QColor textLink();
QColor textError();
// The "dark navy or white" of texts on cards, dialogs and export pictures.
QColor cardText();
QColor cardMutedText();
QColor cardSubtitleText();
QColor cardPlaceholderText();
QColor cardLabelAccent();
QColor exportCreditIcon();
QColor exportCreditText();

// Dialogs.
QColor infoIconColor();
QColor dialogBorderColor();
QList<QColor> dialogGradient();
QColor dialogButtonColor();
QColor checkboxSideColor();
QColor checkboxCheckedColor();
QColor toggleOnColor();
QColor toggleOffColor();
QColor busyIndicatorColor();
QBrush passDetailsBrush(const QRectF& area);
QColor passDetailsBorderColor();
QColor passDetailsDivider();

// Buttons.
QColor primaryButtonColor();
QColor secondaryButtonColor();
QColor welcomeButtonColor();
QColor requestButtonColor();
QColor disabledButtonText();
QColor fieldBorderColor();
QColor glyphDiscColor();

// The pass pages.
QColor bestElevationColor();
// "Enabled Satellites: 5/50" on the "Many Sats" summary.
QColor enabledSatellitesColor();
QColor messageColor();
QColor maxChipTextColor();
// A chip that warns of old data (stale orbital elements): orange, like a
// caution, readable on cards and panels of both schemes.
QColor warningChipBackground();
QColor warningChipText();
QColor passNumberChipColor();
// Gradient stops of the pass summary block and of an export card's body
// (equal stops on the dark scheme: a flat fill).
QPair<QColor, QColor> summaryGradient();
QPair<QColor, QColor> exportBodyGradient();
QColor loadingOrbitColor();

// Chip colours of one swatch: shade 900 behind shade 100 on the dark scheme,
// shade 100 behind shade 700 on the light one.
struct Swatch {
    QRgb shade100;
    QRgb shade700;
    QRgb shade900;
};
constexpr Swatch purple{Shade::purple100, Shade::purple700, Shade::purple900};
constexpr Swatch blue{Shade::blue100, Shade::blue700, Shade::blue900};
constexpr Swatch orange{Shade::orange100, Shade::orange700, Shade::orange900};
QColor swatchBackground(const Swatch& swatch);
QColor swatchForeground(const Swatch& swatch);

// Compasses.
QBrush compassBackdrop(const QRectF& area);
QColor compassDiscColor();
QColor compassLetterColor();
// A pass followed live on the sky chart: its path and the satellite now.
QColor skyPathColor();
QColor skySatelliteColor();

// Reminders.
QColor reminderLabelColor();
QColor veilBackdropColor();
QColor veilPanelColor();
QColor veilTextColor();

// Settings and pages.
QColor fmOnlyMarkColor();
QColor sstvSatelliteColor();
QColor ssdvSatelliteColor();
QColor plainSatelliteColor();
QColor appIconBorderColor();
QColor pdfIconColor();
// The pass timeline. Its background is one colour in dark mode and a
// diagonal gradient (top-left, bottom-right) in light mode.
QList<QColor> timelineBackground();
QColor timelineHourText();
// Date labels and pass counts.
QColor timelineSecondaryText();
QColor timelineMinuteText();
QColor timelineTick();
QColor timelineGridLine();
QColor timelineFooterDotCentre();
QColor timelineFooterText();
QColor timelineBarLabel();
// Bar fill by quality class ("Excellent" … "Poor"; anything else is grey).
QColor timelineBarFill(const QString& quality);
// Legend square border by quality class.
QColor timelineLegendBorder(const QString& quality);
// The satellites' colours, by order of first appearance, repeating after 15.
QColor timelineSatelliteColor(int index);
}  // namespace ThemeColors

// The map view: backdrop where no tile is drawn, the quiet fill of a tile
// that failed, and the attribution box.
namespace ThemeColors {
QColor mapBackgroundColor();
QColor mapTilePlaceholderColor();
QColor mapTilePlaceholderLineColor();
QColor mapAttributionBackgroundColor();
QColor mapAttributionTextColor();
// The night side of the world, over the tiles while tracking.
QColor mapNightShadeColor();
}  // namespace ThemeColors
