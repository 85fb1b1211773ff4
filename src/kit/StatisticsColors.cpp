/*
 * Supplies the statistics card's colours. Months get a fixed bar colour whatever the scheme, while
 * the arrow and frame colours go through pick, and the divider goes through
 * ThemeColors::darkScheme, so those follow the scheme in use at each call.
 */
#include "kit/StatisticsColors.h"

#include "kit/ThemeColors.h"

#include <array>

namespace StatisticsColors {

namespace {
QColor pick(QRgb dark, QRgb light)
{
    // Chooses between the two shades on each call, so a scheme change shows on the next paint.
    return QColor::fromRgba(ThemeColors::darkScheme() ? dark : light);
}
}  // namespace

QColor monthBar(int month)
{
    static constexpr std::array<QRgb, 12> months = {
        Shade::blue400,       Shade::cyan400, Shade::teal400,   Shade::green400,
        Shade::lightGreen400, Shade::lime400, Shade::yellow700, Shade::orange400,
        Shade::deepOrange400, Shade::red400,  Shade::pink400,   Shade::purple400,
    };
    // Month 1 maps to index 0 and month 12 to index 11. Month 0 wraps to index 11, and month 13
    // wraps to index 0.
    return QColor::fromRgba(months[size_t((month - 1 + 12) % 12)]);
}

QColor placeholderBar()
{
    return QColor::fromRgba(Shade::grey300);
}
QColor disabledArrow()
{
    return pick(Shade::grey600, Shade::grey500);
}

QColor divider()
{
    // Gives a line at a quarter opacity: white on the dark scheme, navy on the light one.
    return ThemeColors::darkScheme() ? ThemeColors::withOpacity(Shade::white, 0.25)
                                     : ThemeColors::withOpacity(Shade::navy, 0.25);
}

QColor exportFrame()
{
    return pick(Shade::steel, Shade::inkBlue);
}

}  // namespace StatisticsColors
