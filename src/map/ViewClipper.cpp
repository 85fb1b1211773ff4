#include "map/ViewClipper.h"

#include <array>
#include <functional>

namespace {

// Liang–Barsky: the segment a-b cut to rect, false when nothing is left.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& rect)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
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
        if (!clipSegment(a, b, rect)) {
            if (run.size() >= 2)
                runs.append(run);
            run.clear();
            continue;
        }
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
    // Sutherland–Hodgman against the four edges in turn.
    using Inside = std::function<bool(QPointF)>;
    using Cross = std::function<QPointF(QPointF, QPointF)>;
    const auto atX = [](double x) {
        return
            [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return
            [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    const std::array<std::pair<Inside, Cross>, 4> edges{{
        {[&](QPointF p) { return p.x() >= rect.left(); }, atX(rect.left())},
        {[&](QPointF p) { return p.x() <= rect.right(); }, atX(rect.right())},
        {[&](QPointF p) { return p.y() >= rect.top(); }, atY(rect.top())},
        {[&](QPointF p) { return p.y() <= rect.bottom(); }, atY(rect.bottom())},
    }};
    QPolygonF current = outline;
    for (const auto& [inside, cross] : edges) {
        if (current.isEmpty())
            break;
        QPolygonF next;
        QPointF previous = current.last();
        for (const QPointF point : current) {
            if (inside(point)) {
                if (!inside(previous))
                    next.append(cross(previous, point));
                next.append(point);
            } else if (inside(previous)) {
                next.append(cross(previous, point));
            }
            previous = point;
        }
        current = next;
    }
    return current;
}
