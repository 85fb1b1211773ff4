#pragma once

#include <QPointF>
#include <QWidget>

#include <optional>

class PassTimeline;
class TimelinePainter;

// The timeline chart in a pan-and-zoom view: the wheel zooms between 0.5 and
// 4 around the cursor, a drag pans. The chart keeps its own size (it is not
// fitted to the view) and only the part in view is painted, so a frame costs
// the same at any length of timeline. The chart cannot be dragged out of
// sight: an edge stops at the view's edge. The row names stay at the left
// edge while the chart is panned under them.
class TimelineView : public QWidget
{
    Q_OBJECT
public:
    // The painter and its timeline must outlive the view.
    TimelineView(const PassTimeline& timeline, const TimelinePainter& painter, QWidget* parent = nullptr);

    static constexpr double minimumZoom = 0.5;
    static constexpr double maximumZoom = 4.0;
    // Zoom factor of one wheel notch (120 eighths of a degree).
    static constexpr double zoomPerNotch = 1.15;

    double zoom() const { return _zoom; }
    // The canvas point shown at the view's top-left corner.
    QPointF origin() const { return _origin; }
    // The canvas point under a point of the view.
    QPointF canvasAt(const QPointF& viewPoint) const { return _origin + viewPoint / _zoom; }

    // Zooms by `factor` keeping the canvas point under `anchor` in place.
    void zoomBy(double factor, const QPointF& anchor);
    // Moves the chart by `delta` view pixels (a drag of that length).
    void panBy(const QPointF& delta);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _clampOrigin();

    const PassTimeline& _timeline;
    const TimelinePainter& _painter;
    double _zoom = 1.0;
    QPointF _origin;
    std::optional<QPointF> _dragFrom;
};
