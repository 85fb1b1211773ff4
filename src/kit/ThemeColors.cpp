#include "kit/ThemeColors.h"

#include "core/GlobalData.h"

namespace ThemeColors {

QColor withOpacity(QRgb rgb, double opacity)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(opacity));
    return c;
}

namespace {
QColor pick(QColor dark, QColor light)
{
    return isDarkMode ? dark : light;
}
}  // namespace

QColor appBarColor() { return pick(withOpacity(0xFF0F1E32, 0.9), withOpacity(0xFF2196F3, 0.7)); }
QColor bottomNavBarColor() { return pick(withOpacity(0xFF142332, 0.9), withOpacity(0xFF9DEDF4, 0.7)); }
QColor cardBackgroundColor() { return pick(withOpacity(0xFF1E2D3C, 0.9), QColor::fromRgba(0xFFE3F2FD)); }
QColor panelHeaderColor() { return pick(withOpacity(0xFF192D46, 0.8), withOpacity(0xFFBBDEFB, 0.7)); }
QColor panelBackgroundColor() { return pick(withOpacity(0xFFFFFFFF, 0.1), withOpacity(0xFFFFFFFF, 0.4)); }
QColor inputBackgroundColor() { return pick(withOpacity(0xFF14283C, 0.8), withOpacity(0xFFFFFFFF, 0.7)); }
QColor infoIconColor() { return pick(QColor::fromRgba(0xFF64B4FF), QColor::fromRgba(0xFF1976D2)); }
QColor dialogBorderColor() { return pick(QColor::fromRgba(0xFF3C5A78), QColor::fromRgba(0xFF64B5F6)); }
QColor checkboxSideColor() { return pick(QColor::fromRgba(0xFF96B4D2), QColor::fromRgba(0xFF616161)); }

QList<QColor> dialogGradient()
{
    if (isDarkMode)
        return {QColor::fromRgba(0xFF193250), QColor::fromRgba(0xFF23415F)};
    return {QColor::fromRgba(0xFF2196F3), QColor::fromRgba(0xFFC4F1ED)};
}

}  // namespace ThemeColors
