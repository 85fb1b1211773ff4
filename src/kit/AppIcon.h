#pragma once

#include "kit/Shades.h"

#include <QImage>
#include <QWidget>

// The application's icon in a circular frame: a satellite on its orbit over
// the Earth's limb. Drawn rather than shipped, so it is sharp at any size and
// the manual generator can draw it too.
class AppIcon : public QWidget
{
    Q_OBJECT
public:
    explicit AppIcon(int diameter, int borderWidth = 0, QWidget* parent = nullptr);

    void setBorderColor(const QColor& color);
    QSize sizeHint() const override;

    // Paints the round icon into `circle`.
    static void paint(QPainter& p, const QRectF& circle);
    static QImage image(int pixelSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _diameter;
    int _borderWidth;
    QColor _borderColor = QColor::fromRgb(Shade::white);
};
