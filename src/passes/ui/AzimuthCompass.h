#pragma once

#include "passes/ui/CompassPainter.h"

#include <QWidget>

// The small compass as a widget of fixed size. Where it is tappable (pass
// and reminder cards) it shows a pointing hand and reports taps.
class AzimuthCompass : public QWidget
{
    Q_OBJECT
public:
    AzimuthCompass(std::optional<double> aosAzimuth, std::optional<double> losAzimuth, double size,
                   QWidget* parent = nullptr);

    void setTappable(bool tappable);

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CompassPainter _painter;
    double _size;
    bool _tappable = false;
};
