#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The quality class of a pass by its maximum elevation, and the chip colours
// every pass view and export uses for it.
class PassQuality
{
public:
    PassQuality() = delete;

    // "Excellent" from 50°, "Good" from 30°, "Fair" from 15°, else "Poor";
    // "Unknown" without a (finite) value.
    static QString classOf(std::optional<double> maxElevation);

    // Chip background and text colour of a class; any other text gets grey.
    static QColor color(const QString& quality);
    static QColor textColor(const QString& quality);
};
