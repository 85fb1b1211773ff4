#include "passes/PassQuality.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ChipColours
{
    QRgb background;
    QRgb text;
};

ChipColours coloursOf(const QString& quality)
{
    if (quality == u"Excellent")
        return {0xFFC8E6C9, 0xFF388E3C};
    if (quality == u"Good")
        return {0xFFBBDEFB, 0xFF1976D2};
    if (quality == u"Fair")
        return {0xFFFFE0B2, 0xFFF57C00};
    if (quality == u"Poor")
        return {0xFFFFCDD2, 0xFFD32F2F};
    return {0xFFF5F5F5, 0xFF616161};
}

}  // namespace

QString PassQuality::classOf(std::optional<double> maxElevation)
{
    if (!maxElevation || !std::isfinite(*maxElevation))
        return u"Unknown"_s;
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
