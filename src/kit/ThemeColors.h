#pragma once

#include <QColor>
#include <QList>

// Colours shared by every page, each picked by isDarkMode when called.
namespace ThemeColors {
QColor appBarColor();
QColor bottomNavBarColor();
QColor cardBackgroundColor();
QColor panelHeaderColor();
QColor panelBackgroundColor();
QColor inputBackgroundColor();
QColor infoIconColor();
QColor dialogBorderColor();
QList<QColor> dialogGradient();
QColor checkboxSideColor();

// A colour with its alpha set to the given fraction of full opacity.
QColor withOpacity(QRgb rgb, double opacity);
}  // namespace ThemeColors
