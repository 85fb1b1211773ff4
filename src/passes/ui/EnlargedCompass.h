#pragma once

#include "passes/ui/EnlargedCompassPainter.h"

#include <QList>
#include <QWidget>

#include <optional>

// The enlarged sky chart on its round backdrop (blue-grey in the dark
// scheme, white in the light one), with a margin inside the circle.
class EnlargedCompass : public QWidget
{
    Q_OBJECT
public:
    EnlargedCompass(EnlargedCompassPainter painter, int diameter, int innerMargin, QWidget* parent = nullptr);

    // The side of the square the painter draws in.
    int chartSide() const { return _diameter - 2 * _innerMargin; }

    // A pass followed live: its path across the sky and the satellite's
    // place now (none while it is below the horizon), drawn over the chart.
    struct SkyPlace {
        double azimuth = 0;
        double elevation = 0;
    };
    void setPass(EnlargedCompassPainter painter, const QList<SkyPlace>& path);
    void setSatellite(const std::optional<SkyPlace>& place);
    const std::optional<SkyPlace>& satellite() const { return _satellite; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EnlargedCompassPainter _painter;
    int _diameter;
    int _innerMargin;
    QList<SkyPlace> _path;
    std::optional<SkyPlace> _satellite;
};
