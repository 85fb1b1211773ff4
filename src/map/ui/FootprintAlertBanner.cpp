/*
 * Draws a rounded alert box with a layered glow around word-wrapped text, and fades the whole
 * picture between two opacities. setBlink takes its target opacity from MapDetails::alertOpacity
 * and runs a 200 ms linear QTimeLine from the opacity shown at that moment, so a blink that flips
 * mid-fade carries on from there instead of jumping. paintEvent gets a kept image of the banner,
 * which _paintBanner renders again only when the size, pixel ratio, text or colour scheme differ,
 * and lays it on at the current opacity. sizeHint, heightForWidth and _textRect subtract the same
 * glow, margin and border, so the laid-out height fits the wrapped text.
 */
#include "map/ui/FootprintAlertBanner.h"

#include "kit/FontConstants.h"
#include "kit/MapDetailsColors.h"
#include "kit/ThemeColors.h"
#include "map/MapDetails.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Room for the glow (blur 10) around the box, and the box's inner margin.
constexpr double glow = 5.0;
// Space between the border and the text. Glow, margin and border are taken off both sides
// everywhere: a width of 200 leaves 200 - 2 * (5 + 8 + 2) = 170 for the text.
constexpr double marginX = 8.0;
constexpr double marginY = 4.0;
constexpr double borderWidth = 2.0;
constexpr double radius = 6.0;
// Measuring and drawing use the same flags, so the measured height matches the wrapped text that
// is drawn.
constexpr int textFlags = Qt::AlignCenter | Qt::TextWordWrap;
}  // namespace

// The timeline's duration is 200 ms.
FootprintAlertBanner::FootprintAlertBanner(QWidget* parent) : QWidget(parent), _fade(200)
{
    _fade.setUpdateInterval(fadeStepMs);
    _fade.setEasingCurve(QEasingCurve::Linear);
    connect(&_fade, &QTimeLine::valueChanged, this, [this](qreal progress) {
        // Progress runs from 0 to 1, interpolating from the start opacity: from 0.3 towards 1.0,
        // progress 0.5 gives 0.65. At progress 1 the target is set exactly, so no rounding
        // remains.
        setOpacity(progress < 1.0 ? _fadeFrom + (_target - _fadeFrom) * progress : _target);
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont FootprintAlertBanner::_font() const
{
    return FontConstants::globalFontStyle().withSize(11).withWeight(QFont::Bold).font;
}

void FootprintAlertBanner::setText(const QString& text)
{
    // The same text again skips the relayout and the repaint.
    if (text == _text)
        return;
    _text = text;
    // The size hints depend on the text, so the layout must ask for them again.
    updateGeometry();
    update();
}

void FootprintAlertBanner::setBlink(bool on)
{
    const double target = MapDetails::alertOpacity(on);
    // The comparison is made before _target is overwritten; afterwards it would always be equal.
    const bool changed = target != _target;
    _target = target;
    // A hidden banner runs no timeline and takes the target at once, so it appears at the right
    // opacity when shown.
    if (!isVisible()) {
        _fade.stop();
        setOpacity(target);
    } else if (changed) {
        _fade.stop();
        _fadeFrom = _opacity;
        _fade.start();
    }
}

void FootprintAlertBanner::setOpacity(double opacity)
{
    _opacity = opacity;
    update();
}

QSize FootprintAlertBanner::sizeHint() const
{
    const QFontMetricsF metrics(_font());
    // The width needed to set the text on one line, plus glow, margin and border on both sides,
    // rounded up.
    const double width = metrics.horizontalAdvance(_text) + 2 * (glow + marginX + borderWidth);
    return {int(std::ceil(width)), heightForWidth(int(std::ceil(width)))};
}

int FootprintAlertBanner::heightForWidth(int width) const
{
    const QFontMetricsF metrics(_font());
    // Clamped to at least 1, so that a width smaller than the insets does not give a negative
    // rectangle to measure in.
    const double textWidth = std::max(1.0, width - 2 * (glow + marginX + borderWidth));
    // The very tall rectangle lets the measured height grow with as many lines as the wrapping
    // needs.
    const QRectF text = metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), textFlags, _text);
    return int(std::ceil(text.height() + 2 * (glow + marginY + borderWidth)));
}

QRectF FootprintAlertBanner::_textRect(const QRectF& box) const
{
    return box.adjusted(marginX + borderWidth, marginY + borderWidth, -marginX - borderWidth, -marginY - borderWidth);
}

void FootprintAlertBanner::paintEvent(QPaintEvent*)
{
    // The banner pulses as long as a footprint is near: drawn once at full
    // opacity and laid on at the fade's, each frame of the pulse is a single
    // blend instead of the glow's layers, the box and the text again.
    const QString look = _text + (ThemeColors::darkScheme() ? u'D' : u'L');
    // The key joins the text with a scheme letter, so that a change of either renders the kept
    // picture again.
    const QImage& picture =
        _picture.at(size(), devicePixelRatioF(), look, [this](QPainter& painter) { _paintBanner(painter); });
    QPainter painter(this);
    painter.setOpacity(_opacity);
    painter.drawImage(QPointF(0, 0), picture);
}

void FootprintAlertBanner::_paintBanner(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by the glow, so the widening halo layers still fit inside the widget.
    const QRectF box = QRectF(rect()).adjusted(glow, glow, -glow, -glow);
    // The glow as widening rounded layers fading out.
    QColor halo = MapDetailsColors::alertGlow();
    const double haloAlpha = halo.alphaF();
    painter.setPen(Qt::NoPen);
    // Five layers, with spread from 5 down to 1. Each layer's alpha is haloAlpha * 0.2 * (1 -
    // spread / 6): spread 5 gives about 0.033 of it and spread 1 about 0.167, so the halo fades
    // outwards. The layers overlap, so the alpha near the box builds up.
    for (double spread = glow; spread > 0; spread -= 1.0) {
        halo.setAlphaF(haloAlpha * 0.2 * (1.0 - spread / (glow + 1)));
        painter.setBrush(halo);
        painter.drawRoundedRect(box.adjusted(-spread, -spread, spread, spread), radius + spread, radius + spread);
    }
    painter.setBrush(MapDetailsColors::alertFill());
    painter.setPen(QPen(MapDetailsColors::alertBorder(), borderWidth));
    // Inset by 1 so that the 2 px border, stroked on the path's centre, stays inside the box.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    painter.setFont(_font());
    painter.setPen(MapDetailsColors::alertText());
    painter.drawText(_textRect(box), textFlags, _text);
}
