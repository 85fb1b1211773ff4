/*
 * Gives four text colours, each chosen by reading the global isDarkMode at the moment of the call.
 */
#include "kit/TextColors.h"

#include "core/GlobalData.h"

namespace TextColors {

QColor primary()
{
    // 0xDD000000 is black at alpha 221, a slightly translucent black rather than an opaque one.
    return isDarkMode ? QColor::fromRgba(0xFFFFFFFF) : QColor::fromRgba(0xDD000000);
}

QColor secondary()
{
    return isDarkMode ? QColor::fromRgba(0xFFB0BEC5) : QColor::fromRgba(0xFF616161);
}

QColor link()
{
    return isDarkMode ? QColor::fromRgba(0xFF64B4FF) : QColor::fromRgba(0xFF0D47A1);
}

QColor error()
{
    return isDarkMode ? QColor::fromRgba(0xFFFF8A80) : QColor::fromRgba(0xFFC62828);
}

}  // namespace TextColors
