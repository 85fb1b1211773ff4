/*
 * Draws the icon with QPainter primitives whose coordinates are fractions of the target circle's
 * width, so the widget and image() share one paint(). The widget shrinks the picture by the border
 * so the stroked ring sits just outside it. image() paints the same picture onto a transparent
 * square.
 */
#include "kit/AppIcon.h"

#include "kit/Shades.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

AppIcon::AppIcon(int diameter, int borderWidth, QWidget* parent)
    : QWidget(parent),
      _diameter(diameter),
      _borderWidth(borderWidth)
{
    setFixedSize(sizeHint());
}

void AppIcon::setBorderColor(const QColor& color)
{
    _borderColor = color;
    update();
}

QSize AppIcon::sizeHint() const
{
    return {_diameter, _diameter};
}

void AppIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen of width w is centred on its path, so the ring is inset by w/2 to stay inside the
    // widget and the picture by another w/2 to stay inside the ring; with a border of 4 on a
    // 64-pixel icon the ring runs 2..62 and the picture 4..60.
    const double inset = _borderWidth / 2.0;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    paint(p, circle.adjusted(inset, inset, -inset, -inset));
    if (_borderWidth > 0) {
        p.setPen(QPen(_borderColor, _borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
    }
}

void AppIcon::paint(QPainter& p, const QRectF& c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(c);
    // The clip is set after save(), so it lasts only for this call. It keeps the square sky fill
    // and the Earth ellipse, centred below the circle, inside the round shape.
    p.setClipPath(clip);
    const double s = c.width();
    auto at = [&](double x, double y) { return QPointF(c.left() + x * s, c.top() + y * s); };

    QRadialGradient sky(at(0.35, 0.3), s * 0.9);
    sky.setColorAt(0, QColor::fromRgb(Shade::iconSky));
    sky.setColorAt(1, QColor::fromRgb(Shade::midnight));
    p.fillRect(c, sky);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(Shade::iconStar));
    for (const QPointF star :
         {QPointF(0.22, 0.2), QPointF(0.78, 0.18), QPointF(0.62, 0.1), QPointF(0.15, 0.48), QPointF(0.86, 0.45)})
        p.drawEllipse(at(star.x(), star.y()), s * 0.012, s * 0.012);

    // The Earth's limb across the lower part.
    QRadialGradient earth(at(0.5, 1.35), s * 0.75);
    earth.setColorAt(0.75, QColor::fromRgb(Shade::blue700));
    earth.setColorAt(1.0, QColor::fromRgb(Shade::blue300));
    p.setBrush(earth);
    p.drawEllipse(at(0.5, 1.35), s * 0.72, s * 0.72);
    p.setBrush(QColor::fromRgb(Shade::green600));
    p.drawEllipse(at(0.34, 0.86), s * 0.12, s * 0.05);
    p.drawEllipse(at(0.66, 0.9), s * 0.09, s * 0.04);

    // The orbit, tilted, and the satellite on it.
    p.save();
    p.translate(at(0.5, 0.5));
    p.rotate(-20);
    p.setPen(QPen(QColor::fromRgb(Shade::aqua), s * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), s * 0.42, s * 0.17);
    // This translate happens in the rotated frame, so the satellite lands on the tilted orbit;
    // rotating back by 20 degrees keeps its body and panels upright.
    p.translate(s * 0.28, -s * 0.13);
    p.rotate(20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(Shade::blue300));
    p.drawRect(QRectF(-s * 0.17, -s * 0.04, s * 0.1, s * 0.08));
    p.drawRect(QRectF(s * 0.07, -s * 0.04, s * 0.1, s * 0.08));
    p.setBrush(QColor::fromRgb(Shade::amber500));
    p.drawRoundedRect(QRectF(-s * 0.06, -s * 0.06, s * 0.12, s * 0.12), s * 0.02, s * 0.02);
    p.setPen(QPen(QColor::fromRgb(Shade::white), s * 0.015));
    p.drawLine(QPointF(0, -s * 0.06), QPointF(0, -s * 0.12));
    // The inner restore undoes the orbit transforms, the outer one the clip and render hint,
    // handing the caller's painter back unchanged.
    p.restore();
    p.restore();
}

QImage AppIcon::image(int pixelSize)
{
    QImage picture(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    paint(p, QRectF(0, 0, pixelSize, pixelSize));
    return picture;
}
