/*
 * Shows the timeline canvas through a zoom factor and an origin, which is the canvas point at the
 * view's top-left corner. Wheel and drag handlers call zoomBy and panBy; these change that state,
 * clamp the origin and ask for a repaint. paintEvent paints only the canvas under the exposed
 * rectangle, then paints the row names again at the left edge when the chart is panned right.
 */
#include "passes/ui/TimelineView.h"

#include "kit/ThemeColors.h"
#include "passes/PassTimeline.h"
#include "passes/ui/TimelinePainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TimelineView::TimelineView(const PassTimeline& timeline, const TimelinePainter& painter, QWidget* parent)
    : QWidget(parent),
      _timeline(timeline),
      _painter(painter)
{
    setCursor(Qt::OpenHandCursor);
    // The paint event fills its whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TimelineView::sizeHint() const
{
    return QSize(800, 500);
}

void TimelineView::zoomBy(double factor, const QPointF& anchor)
{
    const QPointF fixed = canvasAt(anchor);
    _zoom = std::clamp(_zoom * factor, minimumZoom, maximumZoom);
    // Example: at zoom 1 and origin (0, 0), anchor (100, 50) with factor 2 moves the origin to
    // (50, 25), which still puts canvas point (100, 50) under the anchor.
    _origin = fixed - anchor / _zoom;
    _clampOrigin();
    update();
}

void TimelineView::panBy(const QPointF& delta)
{
    _origin -= delta / _zoom;
    _clampOrigin();
    update();
}

// A chart larger than the view may be moved until its edge meets the view's
// edge; along a side where it is smaller it stays at the top or left.
void TimelineView::_clampOrigin()
{
    const QSizeF canvas = _timeline.canvasSize();
    // Example: a canvas 1000 pixels wide in a 400-pixel view at zoom 2 shows 200 canvas pixels, so
    // the origin may reach 800.
    const double maxX = std::max(0.0, canvas.width() - width() / _zoom);
    const double maxY = std::max(0.0, canvas.height() - height() / _zoom);
    _origin.setX(std::clamp(_origin.x(), 0.0, maxX));
    _origin.setY(std::clamp(_origin.y(), 0.0, maxY));
}

void TimelineView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Beyond a chart smaller than the view: the chart's own backdrop colour.
    painter.fillRect(event->rect(), ThemeColors::timelineBackground().constFirst());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(_zoom, _zoom);
    painter.translate(-_origin);
    const QRectF shown(canvasAt(event->rect().topLeft()), QSizeF(event->rect().size()) / _zoom);
    // Limited to the canvas and clipped to it, so nothing is drawn past the chart into the margin
    // filled above.
    const QRectF exposed = shown.intersected(QRectF(QPointF(0, 0), _timeline.canvasSize()));
    if (exposed.isEmpty())
        return;
    painter.setClipRect(exposed);
    _painter.paint(painter, exposed);
    if (_origin.x() <= 0)
        return;
    // Panned to the right: the names stay at the left edge over the chart.
    painter.resetTransform();
    painter.setClipRect(event->rect());
    painter.scale(_zoom, _zoom);
    painter.translate(0, -_origin.y());
    _painter.paintRowNames(painter, shown.top(), shown.bottom());
}

void TimelineView::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 eighths of a degree, so two notches zoom by 1.15 squared, about 1.32; a
    // purely horizontal wheel leaves the zoom alone.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        zoomBy(std::pow(zoomPerNotch, notches), event->position());
    event->accept();
}

void TimelineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    _dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void TimelineView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_dragFrom)
        return QWidget::mouseMoveEvent(event);
    panBy(event->position() - *_dragFrom);
    // Each move pans by the step since the last event, not since the press.
    _dragFrom = event->position();
}

void TimelineView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    _dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

void TimelineView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The origin's bounds depend on the view's size.
    _clampOrigin();
}
