/*
 * Paints a round language button: a ring in a colour chosen by the current language, the other
 * language's flag clipped to the inner circle, and a thin outline on top. Both flags are drawn
 * with painter calls, so they scale to any size.
 */
#include "app/LanguageButton.h"

#include "core/GlobalData.h"
#include "kit/FontConstants.h"
#include "kit/Shades.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Circle radius: the circle sits 1 pixel in from each edge of a 34 by 34 widget.
constexpr int kRadius = 16;
}

LanguageButton::LanguageButton(QWidget* parent) : GlyphButton(QStringLiteral("Switch language"), parent)
{
    // A fixed size keeps layouts from stretching the circle.
    setFixedSize(sizeHint());
}

QSize LanguageButton::sizeHint() const
{
    return {2 * kRadius + 2, 2 * kRadius + 2};
}

QColor LanguageButton::ringColor()
{
    return isEnglish ? QColor::fromRgb(Shade::ringEnglish) : QColor::fromRgb(Shade::ringArabic);
}

void LanguageButton::paintArabicFlag(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor::fromRgb(Shade::saudiGreen));
    QFont f(FontConstants::fontFamily());
    // The letter is 55% of the flag's height: 17 px for the 32-pixel flag painted in paintEvent.
    f.setPixelSize(int(r.height() * 0.55));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor::fromRgb(Shade::white));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("ع"));
}

void LanguageButton::paintEnglishFlag(QPainter& p, const QRectF& r)
{
    // The Union flag in a 60 x 30 design grid, scaled to the rectangle.
    p.save();
    p.translate(r.topLeft());
    // For the 48 by 32 flag painted in paintEvent, this scales x by 0.8 and y by about 1.07.
    p.scale(r.width() / 60.0, r.height() / 30.0);
    p.fillRect(QRectF(0, 0, 60, 30), QColor::fromRgb(Shade::unionBlue));
    p.setPen(QPen(QColor::fromRgb(Shade::white), 6));
    p.drawLine(QLineF(0, 0, 60, 30));
    // Each diagonal gets a wide white stroke first and a narrow red stroke over it; reversing the
    // order would hide the red.
    p.drawLine(QLineF(60, 0, 0, 30));
    p.setPen(QPen(QColor::fromRgb(Shade::unionRed), 2));
    p.drawLine(QLineF(0, 0, 60, 30));
    p.drawLine(QLineF(60, 0, 0, 30));
    p.fillRect(QRectF(25, 0, 10, 30), QColor::fromRgb(Shade::white));
    // The white cross borders are filled before the narrower red cross, so the red stays on top
    // with a white edge.
    p.fillRect(QRectF(0, 10, 60, 10), QColor::fromRgb(Shade::white));
    p.fillRect(QRectF(27, 0, 6, 30), QColor::fromRgb(Shade::unionRed));
    p.fillRect(QRectF(0, 12, 60, 6), QColor::fromRgb(Shade::unionRed));
    // Undoes the translation and scaling so later painting uses widget coordinates again.
    p.restore();
}

void LanguageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(1, 1, 2 * kRadius, 2 * kRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(ringColor());
    p.drawEllipse(circle);

    QPainterPath clip;
    // The clip is inset by 1 pixel so a band of the ring stays visible around the flag.
    clip.addEllipse(circle.adjusted(1, 1, -1, -1));
    p.setClipPath(clip);
    // The flag fills the circle's height; its sides are cut by the circle.
    const QRectF flag(circle.center().x() - kRadius * 1.5, circle.top(), kRadius * 3.0, 2.0 * kRadius);
    if (isEnglish)
        paintArabicFlag(p, flag);
    else
        paintEnglishFlag(p, flag);
    // Clipping is turned off so the outline below is not cut by the flag's clip.
    p.setClipping(false);

    p.setPen(QPen(ringColor(), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset places the 1-pixel stroke inside the widget's pixels.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
}
