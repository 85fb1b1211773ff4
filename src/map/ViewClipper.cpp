/*
 * Clips projected polylines and polygons to a rectangle. Lines go through Liang–Barsky one segment
 * at a time and split into separate runs wherever they leave the rectangle. Filled outlines go
 * through Sutherland–Hodgman, one rectangle edge after another. A shape whose bounding box already
 * lies inside the rectangle is returned unchanged, with no arithmetic.
 */
#include "map/ViewClipper.h"

#include <array>

namespace {

// Liang–Barsky: the segment a-b cut to rect, false when nothing is left.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& rect)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    // Each pair p, q stands for one edge: the point at parameter t is inside that edge when p·t ≤
    // q, and a zero p means the segment runs parallel to it.
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters through this edge, which raises t0; a positive p
        // means it leaves, which lowers t1. Example: a = (-10,5) and b = (10,5) against 0…20 give
        // t0 = -10 / -20 = 0.5, so a becomes (0,5).
        if (p[i] < 0.0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    // The start is copied because a is overwritten before b is computed from that same start.
    const QPointF start = a;
    a = start + t0 * QPointF(dx, dy);
    b = start + t1 * QPointF(dx, dy);
    return true;
}

}  // namespace

QList<QPolygonF> ViewClipper::clipPolyline(const QPolygonF& line, const QRectF& rect)
{
    QList<QPolygonF> runs;
    if (line.size() < 2)
        return runs;
    if (rect.contains(line.boundingRect())) {
        runs.append(line);
        return runs;
    }
    QPolygonF run;
    for (qsizetype i = 1; i < line.size(); ++i) {
        QPointF a = line[i - 1];
        QPointF b = line[i];
        // A segment lying wholly outside ends the current run.
        if (!clipSegment(a, b, rect)) {
            if (run.size() >= 2)
                runs.append(run);
            run.clear();
            continue;
        }
        // When the clipped start differs from the previous end, the line left the rectangle and
        // came back, so a new run begins. Consecutive inside segments match exactly, because an
        // unclipped start is left as it was.
        if (run.isEmpty() || run.last() != a) {
            if (run.size() >= 2)
                runs.append(run);
            run = {a};
        }
        run.append(b);
    }
    if (run.size() >= 2)
        runs.append(run);
    return runs;
}

QPolygonF ViewClipper::clipPolygon(const QPolygonF& outline, const QRectF& rect)
{
    if (outline.size() < 3 || rect.contains(outline.boundingRect()))
        return outline;
    // Sutherland–Hodgman against the four edges in turn; called for every
    // footprint on every camera change, so the edge tests stay inline.
    QPolygonF current = outline;
    QPolygonF next;
    // cutBy keeps the part of current on the inside of one edge. It walks the closed ring starting
    // from the last point: a change of side adds the crossing point, and each inside point adds
    // itself.
    const auto cutBy = [&](auto inside, auto cross) {
        next.clear();
        next.reserve(current.size() + 4);
        QPointF previous = current.last();
        bool previousInside = inside(previous);
        for (const QPointF point : std::as_const(current)) {
            const bool pointInside = inside(point);
            if (pointInside != previousInside)
                next.append(cross(previous, point));
            if (pointInside)
                next.append(point);
            previous = point;
            previousInside = pointInside;
        }
        current.swap(next);
    };
    // These interpolate along the edge line. They run only when the two ends lie on opposite
    // sides, so the divisor is never zero.
    const auto atX = [](double x) {
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    const double left = rect.left();
    const double right = rect.right();
    const double top = rect.top();
    const double bottom = rect.bottom();
    cutBy([left](QPointF p) { return p.x() >= left; }, atX(left));
    // Once a pass leaves nothing, the outline lies wholly outside. The remaining passes are
    // skipped because cutBy reads current.last().
    if (!current.isEmpty())
        cutBy([right](QPointF p) { return p.x() <= right; }, atX(right));
    if (!current.isEmpty())
        cutBy([top](QPointF p) { return p.y() >= top; }, atY(top));
    if (!current.isEmpty())
        cutBy([bottom](QPointF p) { return p.y() <= bottom; }, atY(bottom));
    // The result may be empty, and no closing point is repeated.
    return current;
}
