/*
 * Classes a pass by its maximum elevation and maps each class name to a chip background and text
 * colour from the Shade palette.
 */
#include "passes/PassQuality.h"

#include "kit/Shades.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ChipColours {
    QRgb background;
    QRgb text;
};

// Names are matched exactly and case-sensitively. "Unknown", or any text that differs even in
// case, gets the grey pair.
ChipColours coloursOf(const QString& quality)
{
    if (quality == u"Excellent")
        return {Shade::green100, Shade::green700};
    if (quality == u"Good")
        return {Shade::blue100, Shade::blue700};
    if (quality == u"Fair")
        return {Shade::orange100, Shade::orange700};
    if (quality == u"Poor")
        return {Shade::red100, Shade::red700};
    return {Shade::grey100, Shade::grey700};
}

}  // namespace

QString PassQuality::classOf(std::optional<double> maxElevation)
{
    // NaN and infinities count as unknown, like a missing value.
    if (!maxElevation || !std::isfinite(*maxElevation))
        return u"Unknown"_s;
    // The thresholds are inclusive and checked from the top: 30.0 is "Good", 29.9 is "Fair", and
    // any negative value is "Poor".
    if (*maxElevation >= 50)
        return u"Excellent"_s;
    if (*maxElevation >= 30)
        return u"Good"_s;
    if (*maxElevation >= 15)
        return u"Fair"_s;
    return u"Poor"_s;
}

QColor PassQuality::color(const QString& quality)
{
    return QColor::fromRgba(coloursOf(quality).background);
}

QColor PassQuality::textColor(const QString& quality)
{
    return QColor::fromRgba(coloursOf(quality).text);
}
