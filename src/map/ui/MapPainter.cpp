#include "map/ui/MapPainter.h"

#include "kit/ThemeColors.h"

#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Qt's raster engine hands every blend of more than about 96 spans (rows of a
// filled area or of a scaled picture, pixels of an antialiased line) to its
// thread pool and waits for the pool; on a machine with few busy cores the
// hand-off costs many times the fill. Large shapes are drawn in pieces below
// that size: areas and scaled pictures in bands of whole device rows,
// hairlines in short runs, wide lines in small squares.
constexpr double bandRows = 64.0;
constexpr double hairlineRun = 40.0;
// A wide antialiased line leaves several spans per pixel of its length (its
// soft edges and its core on every row): it is drawn a square of this many
// device pixels at a time, which keeps each piece below the hand-off.
constexpr double lineCell = 16.0;

// Tile edges on whole device pixels, so neighbours meet without a hairline gap.
QRectF snapped(const QRectF& r)
{
    return QRectF(QPointF(std::round(r.left()), std::round(r.top())),
                  QPointF(std::round(r.right()), std::round(r.bottom())));
}

// Draws one shape a piece at a time, each piece clipped to a rectangle
// within whatever clip the painter had.
class ClippedPieces
{
public:
    explicit ClippedPieces(QPainter& painter)
        : _painter(painter)
        , _clipped(painter.hasClipping())
        , _before(_clipped ? painter.clipRegion() : QRegion())
    {
        _painter.save();
    }
    ~ClippedPieces() { _painter.restore(); }
    ClippedPieces(const ClippedPieces&) = delete;
    ClippedPieces& operator=(const ClippedPieces&) = delete;

    void clipTo(const QRectF& rect)
    {
        if (_clipped)
            _painter.setClipRegion(_before);
        _painter.setClipRect(rect, _clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    }

private:
    QPainter& _painter;
    const bool _clipped;
    const QRegion _before;
};

// Draws a shape once per band of rows across bounds (in the painter's
// current coordinates), clipped to the band; draw must leave the painter's
// transform as it found it.
template <typename Draw>
void drawInBands(QPainter& painter, const QRectF& bounds, double band, const Draw& draw)
{
    const auto first = qint64(std::floor(bounds.top() / band));
    const auto last = qint64(std::ceil(bounds.bottom() / band));
    ClippedPieces pieces(painter);
    for (qint64 k = first; k < last; ++k) {
        pieces.clipTo(QRectF(bounds.left() - 1.0, double(k) * band, bounds.width() + 2.0, band));
        draw();
    }
}

}  // namespace

void MapPainter::paintTiles(QPainter& painter, const MapCamera& camera, const QList<TileCoverage::Slot>& slots,
                            const TileLoader& tiles, const std::function<double(TileId)>& opacity)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform toScreen = camera.worldToScreenTransform();
    const bool upright = camera.rotation() == 0.0;
    // The backdrop is filled only where no opaque tile will cover it: at
    // full screen it is a frame's worth of memory written for nothing.
    QRegion backdrop(QRect(QPoint(0, 0), camera.viewport().toSize()));
    if (upright) {
        for (const TileCoverage::Slot& slot : slots) {
            const QImage* image = tiles.image(slot.tile);
            if (image && !image->hasAlphaChannel() && opacity(slot.tile) >= 1.0)
                backdrop -= snapped(toScreen.mapRect(slot.worldRect)).toRect();
        }
    }
    for (const QRect& rect : backdrop)
        painter.fillRect(rect, ThemeColors::mapBackgroundColor());
    if (!upright)
        painter.setTransform(toScreen, true);
    for (const TileCoverage::Slot& slot : slots) {
        // Upright views draw in screen pixels on snapped edges; rotated views
        // draw in world pixels and overlap a hair to hide the seams.
        const QRectF target =
            upright ? snapped(toScreen.mapRect(slot.worldRect)) : slot.worldRect.adjusted(-0.5, -0.5, 0.5, 0.5);
        const QImage* image = tiles.image(slot.tile);
        if (!image) {
            if (!paintParent(painter, target, slot.tile, tiles) && tiles.hasFailed(slot.tile))
                paintPlaceholder(painter, target);
            continue;
        }
        const double alpha = opacity(slot.tile);
        if (alpha < 1.0) {
            paintParent(painter, target, slot.tile, tiles);
            painter.setOpacity(alpha);
        }
        drawImageInBands(painter, target, *image, image->rect());
        painter.setOpacity(1.0);
    }
    painter.restore();
}

void MapPainter::drawImageInBands(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source)
{
    // A picture copied one to one is blitted row by row; only a scaled or
    // turned one is blended in spans, one per row, and split over the pool.
    const QTransform transform = painter.transform();
    const double ratio = painter.device()->devicePixelRatioF();
    const bool oneToOne = transform.type() <= QTransform::TxTranslate && target.width() * ratio == source.width() &&
                          target.height() * ratio == source.height();
    if (oneToOne) {
        painter.drawImage(target, image, source);
        return;
    }
    // The bands are rows of the untransformed painter, where they lie on
    // whole device rows; the picture is drawn whole into each.
    painter.setTransform(QTransform());
    drawInBands(painter, transform.mapRect(target), bandRows / ratio, [&] {
        painter.setTransform(transform);
        painter.drawImage(target, image, source);
        painter.setTransform(QTransform());
    });
    painter.setTransform(transform);
}

bool MapPainter::paintParent(QPainter& painter, const QRectF& target, TileId tile, const TileLoader& tiles)
{
    TileId ancestor = tile;
    for (int up = 1; up <= parentLevels; ++up) {
        const std::optional<TileId> parent = ancestor.parent();
        if (!parent)
            return false;
        ancestor = *parent;
        const QImage* image = tiles.image(ancestor);
        if (!image)
            continue;
        const int span = 1 << up;
        const double part = double(image->width()) / span;
        const QRectF source((tile.x % span) * part, (tile.y % span) * part, part, part);
        drawImageInBands(painter, target, *image, source);
        return true;
    }
    return false;
}

void MapPainter::fillStrip(QPainter& painter, const QTransform& base, const QRectF& rect, bool plumb,
                           const QColor& color)
{
    // The exact coverage of a level or plumb strip: whole pixels across its
    // middle in the full colour, the two edge pixels in the colour weakened
    // by how much of them the strip covers. Ends are rounded to whole pixels.
    const double from = plumb ? rect.left() : rect.top();
    const double to = plumb ? rect.right() : rect.bottom();
    const int along0 = int(std::round(plumb ? rect.top() : rect.left()));
    const int along1 = int(std::round(plumb ? rect.bottom() : rect.right()));
    if (along1 <= along0 || to <= from)
        return;
    // A plumb strip runs the height of the view: filled in bands of rows.
    const int rows = std::max(1, int(bandRows / painter.device()->devicePixelRatioF()));
    const auto fill = [&](int first, int last, double coverage) {
        if (last < first || coverage <= 0.0)
            return;
        QColor c = color;
        c.setAlphaF(float(color.alphaF() * std::min(coverage, 1.0)));
        if (!plumb) {
            painter.fillRect(QRect(QPoint(along0, first), QPoint(along1 - 1, last)), c);
            return;
        }
        for (int top = along0; top < along1; top += rows)
            painter.fillRect(QRect(QPoint(first, top), QPoint(last, std::min(top + rows, along1) - 1)), c);
    };
    painter.save();
    painter.setTransform(base);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int first = int(std::floor(from));
    const int last = int(std::ceil(to)) - 1;
    if (first == last) {
        fill(first, first, to - from);
    } else {
        fill(first, first, first + 1 - from);
        fill(first + 1, last - 1, 1.0);
        fill(last, last, to - last);
    }
    painter.restore();
}

void MapPainter::paintPlaceholder(QPainter& painter, const QRectF& target)
{
    painter.fillRect(target, ThemeColors::mapTilePlaceholderColor());
    painter.setPen(QPen(ThemeColors::mapTilePlaceholderLineColor(), 1.0));
    painter.drawRect(target.adjusted(0.5, 0.5, -0.5, -0.5));
}

void MapPainter::paintLayer(QPainter& painter, const MapCamera& camera, const LayerGeometry& layer,
                            const QList<QImage>& sprites, std::optional<QRectF> dirty)
{
    // A piece wholly outside the part being repainted (a banner pulsing over
    // the map) is not drawn at all rather than drawn clipped away.
    const auto reaches = [&](const QRectF& bounds, double reach) {
        return !dirty || bounds.adjusted(-reach, -reach, reach, reach).intersects(*dirty);
    };
    const MapLayer& shapes = layer.layer();
    painter.save();
    const QTransform base = painter.transform();
    const QTransform toScreen = camera.worldToScreenTransform();
    // Areas are cut in screen space, where the bands must lie on whole device rows.
    const QTransform areaToPainter = toScreen * base;
    painter.setTransform(QTransform());
    const double band = bandRows / painter.device()->devicePixelRatioF();
    const double cell = lineCell / painter.device()->devicePixelRatioF();
    // Clipped to no more than one rectangle, Qt writes an antialiased
    // hairline's pixels itself; otherwise it blends them as spans, and a
    // long hairline would be handed to the pool.
    const bool hairlinePixelsWrittenDirectly =
        !painter.hasClipping() && painter.paintEngine()->systemClip().rectCount() <= 1;
    for (const LayerGeometry::Piece& area : layer.areas()) {
        const MapPolygon& polygon = shapes.polygons[area.source];
        const QPolygonF outline = areaToPainter.map(area.points);
        if (!reaches(outline.boundingRect(), polygon.borderWidth / 2.0 + 2.0))
            continue;
        // The fill is drawn without antialiasing: large translucent areas
        // (fifty footprints) cost several times more antialiased, and the
        // border drawn over the edge smooths it anyway.
        painter.setRenderHint(QPainter::Antialiasing, false);
        fillInBands(painter, outline, polygon.fillColor, band);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        if (polygon.borderWidth >= 1.0) {
            painter.setPen(QPen(polygon.borderColor, polygon.borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Closed by a last point on the first: the two round caps there
            // make the same round corner as a join.
            QPolygonF ring = outline;
            ring.append(outline.first());
            strokeInCells(painter, ring, cell);
        } else if (polygon.borderWidth > 0.0) {
            // A hairline: one device pixel faded by its width looks the same
            // and skips the stroker.
            QColor faded = polygon.borderColor;
            faded.setAlphaF(faded.alphaF() * float(polygon.borderWidth));
            QPen pen(faded, 0.0);
            pen.setCosmetic(true);
            // Flat caps leave a run's last pixel to the next run: the
            // joints of the runs are not blended twice.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            if (hairlinePixelsWrittenDirectly)
                painter.drawPolygon(outline);
            else
                strokeRingInRuns(painter, outline);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const bool upright = camera.rotation() == 0.0;
    // Lines are stroked in the painter's untransformed coordinates too, with
    // their width scaled as the transform would have scaled it.
    const double lineScale = std::sqrt(std::abs(areaToPainter.determinant()));
    for (const LayerGeometry::Piece& line : layer.lines()) {
        const MapPolyline& polyline = shapes.polylines[line.source];
        if (upright && polyline.style == Qt::SolidLine && line.points.size() == 2) {
            const QPointF a = line.points[0];
            const QPointF b = line.points[1];
            const double half = polyline.width / 2.0;
            if (a.x() == b.x() || a.y() == b.y()) {
                const QRectF strip = QRectF(a, b).normalized().adjusted(-half, -half, half, half);
                if (!reaches(areaToPainter.mapRect(strip), 2.0))
                    continue;
                fillStrip(painter, base, toScreen.mapRect(strip), a.x() == b.x(), polyline.color);
                continue;
            }
        }
        const QPolygonF points = areaToPainter.map(line.points);
        if (!reaches(points.boundingRect(), polyline.width * lineScale / 2.0 + 2.0))
            continue;
        painter.setPen(QPen(polyline.color, polyline.width * lineScale, polyline.style, Qt::RoundCap, Qt::RoundJoin));
        // A dash pattern would start anew in every cell.
        if (polyline.style == Qt::SolidLine)
            strokeInCells(painter, points, cell);
        else
            painter.drawPolyline(points);
    }
    painter.restore();

    for (const LayerGeometry::Place& place : layer.markers()) {
        const QImage& sprite = sprites.value(place.source);
        const QRectF rect = markerRect(camera, shapes.markers[place.source], place.world);
        if (sprite.isNull() || !reaches(painter.transform().mapRect(rect), 1.0))
            continue;
        painter.drawImage(rect, sprite);
    }
}

void MapPainter::fillInBands(QPainter& painter, const QPolygonF& outline, const QColor& color, double band)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Each band is the whole outline clipped to its rows rather than a piece
    // cut from it: cut edges start from new vertices and round differently,
    // so a piece could take or leave a pixel the outline drawn whole would not.
    drawInBands(painter, outline.boundingRect(), band, [&] { painter.drawPolygon(outline); });
}

void MapPainter::strokeInCells(QPainter& painter, const QPolygonF& line, double cell)
{
    // Every segment is listed under each cell its stroke may reach (round
    // joins and caps reach half the width from a vertex, antialiasing one
    // pixel more) and drawn there cut to the cell widened by that reach. What
    // lies beyond the widened cell, new caps at the cuts included, cannot
    // touch the cell's pixels, so within the cell the pieces cover exactly
    // what the whole line covers.
    const double reach = painter.pen().widthF() / 2.0 + 1.0;
    struct Entry
    {
        qint64 row;
        qint64 column;
        qsizetype segment;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QRectF box = QRectF(line[i], line[i + 1]).normalized().adjusted(-reach, -reach, reach, reach);
        const auto left = qint64(std::floor(box.left() / cell));
        const auto right = qint64(std::floor(box.right() / cell));
        const auto top = qint64(std::floor(box.top() / cell));
        const auto bottom = qint64(std::floor(box.bottom() / cell));
        for (qint64 row = top; row <= bottom; ++row)
            for (qint64 column = left; column <= right; ++column)
                entries.push_back({row, column, i});
    }
    std::sort(entries.begin(), entries.end());
    // A cell's pieces are stroked as one path: where the line crosses or
    // doubles back on itself it is covered once, as when drawn whole.
    ClippedPieces pieces(painter);
    QPainterPath path;
    QPointF end;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const Entry& entry = entries[e];
        const QRectF square(double(entry.column) * cell, double(entry.row) * cell, cell, cell);
        if (e > 0 && (entries[e - 1].row != entry.row || entries[e - 1].column != entry.column)) {
            painter.drawPath(path);
            path.clear();
        }
        if (path.isEmpty())
            pieces.clipTo(square);
        const std::optional<QLineF> piece = cutToRect(QLineF(line[entry.segment], line[entry.segment + 1]),
                                                      square.adjusted(-reach, -reach, reach, reach));
        if (!piece)
            continue;
        if (path.isEmpty() || piece->p1() != end)
            path.moveTo(piece->p1());
        path.lineTo(piece->p2());
        end = piece->p2();
    }
    if (!path.isEmpty())
        painter.drawPath(path);
}

std::optional<QLineF> MapPainter::cutToRect(const QLineF& segment, const QRectF& rect)
{
    // Liang-Barsky: the part of the segment inside each pair of edges, as a
    // range of its parameter; the ends kept exactly when not cut.
    double t0 = 0.0;
    double t1 = 1.0;
    const QPointF d = segment.p2() - segment.p1();
    const auto edge = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    const QPointF a = segment.p1();
    if (!edge(-d.x(), a.x() - rect.left()) || !edge(d.x(), rect.right() - a.x()) ||
        !edge(-d.y(), a.y() - rect.top()) || !edge(d.y(), rect.bottom() - a.y()))
        return std::nullopt;
    return QLineF(t0 > 0.0 ? a + d * t0 : a, t1 < 1.0 ? a + d * t1 : segment.p2());
}

void MapPainter::strokeRingInRuns(QPainter& painter, const QPolygonF& ring)
{
    if (ring.size() < 2)
        return;
    // The length an antialiased hairline covers along its steeper axis: one
    // or two spans per pixel of it.
    const auto extent = [](QPointF d) { return std::max(std::abs(d.x()), std::abs(d.y())); };
    QPolygonF run{ring.first()};
    double length = 0.0;
    for (qsizetype i = 1; i <= ring.size(); ++i) {
        const QPointF to = ring[i % ring.size()];
        QPointF from = run.last();
        double step = extent(to - from);
        while (length + step > hairlineRun) {
            const QPointF cut = from + (to - from) * ((hairlineRun - length) / step);
            run.append(cut);
            painter.drawPolyline(run);
            run.clear();
            run.append(cut);
            from = cut;
            step = extent(to - from);
            length = 0.0;
        }
        run.append(to);
        length += step;
    }
    if (run.size() >= 2)
        painter.drawPolyline(run);
}

QRegion MapPainter::layerRegion(const MapCamera& camera, const LayerGeometry& layer)
{
    const MapLayer& shapes = layer.layer();
    const QTransform toScreen = camera.worldToScreenTransform();
    const double scale = std::sqrt(std::abs(toScreen.determinant()));
    // A pixel more than the stroke's half width for antialiasing and for the
    // rounding to whole pixels.
    const auto widened = [](const QRectF& rect, double reach) {
        return rect.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    };
    QRegion region;
    for (const LayerGeometry::Piece& area : layer.areas())
        region +=
            widened(toScreen.map(area.points).boundingRect(), shapes.polygons[area.source].borderWidth / 2.0 + 2.0);
    for (const LayerGeometry::Piece& line : layer.lines())
        region +=
            widened(toScreen.map(line.points).boundingRect(), shapes.polylines[line.source].width * scale / 2.0 + 2.0);
    for (const LayerGeometry::Place& place : layer.markers())
        region += widened(markerRect(camera, shapes.markers[place.source], place.world), 1.0);
    return region;
}

QRectF MapPainter::markerRect(const MapCamera& camera, const MapMarker& marker, QPointF world)
{
    const QPointF at = camera.worldToScreen(world);
    const QPointF topLeft(std::round(at.x() - marker.anchor.x() * marker.size.width()),
                          std::round(at.y() - marker.anchor.y() * marker.size.height()));
    return {topLeft, marker.size};
}

QImage MapPainter::renderSprite(const MapMarker& marker, qreal devicePixelRatio)
{
    if (!marker.paint || marker.size.isEmpty())
        return {};
    const QSize pixels = (marker.size * devicePixelRatio).toSize();
    QImage sprite(pixels, QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(devicePixelRatio);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    marker.paint(painter, QRectF(QPointF(0, 0), marker.size));
    return sprite;
}
