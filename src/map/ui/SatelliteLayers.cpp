/*
 * Turns satellite positions into layers for the map view: a painted marker with a label per
 * satellite, translucent footprint polygons, the selected satellite's ground track and an arrow,
 * the last two as polylines. Marker ids carry a fixed prefix so that a tapped id can be read back
 * as a satellite name. Each marker's paint function captures the sizes, fonts and lines worked out
 * when the marker is built, and its look string holds every input the picture depends on, so a
 * marker that only moved keeps its picture.
 */
#include "map/ui/SatelliteLayers.h"

#include "core/GlobalData.h"
#include "geo/CoordinateUtils.h"
#include "kit/FontConstants.h"
#include "kit/MapColors.h"
#include "kit/ThemeColors.h"
#include "tracking/SatelliteStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Ids without this prefix make satelliteFromMarker return nothing, so other markers are not read
// as satellites.
const QString markerPrefix = QStringLiteral("satellite:");
constexpr double labelMaxWidth = 120;
constexpr double labelPaddingX = 6;
constexpr double labelPaddingY = 2;
constexpr double labelGap = 3;
// Room above the circle for its glow.
constexpr double glowMargin = 6;

QColor withAlpha(QRgb rgb, double opacity)
{
    return ThemeColors::withOpacity(rgb, opacity);
}

QFont labelFont(int pixelSize, bool bold)
{
    QFont font;
    // A size of 0 or below, which t - 2 gives when t is 2 or less, becomes 1.
    font.setPixelSize(qMax(pixelSize, 1));
    font.setBold(bold);
    return font;
}

MapMarker satelliteMarker(const SatellitePosition& position, bool selected, double zoom)
{
    // The disc diameter and the name's pixel size both follow the zoom; detail lines are two
    // pixels smaller.
    const double s = SatelliteStyle::markerDiameter(zoom);
    const int t = SatelliteStyle::labelTextSize(zoom);
    const QRgb colour = SatelliteStyle::color(position.satelliteName);
    const QStringList lines = SatelliteStyle::labelLines(position, zoom);

    MapMarker marker;
    marker.id = SatelliteLayers::markerId(position.satelliteName);
    marker.position = position.position;
    // The box is 60 + s by 35 + s, taller when the label's lines need it,
    // so three lines at zoom 4 and closer are never cut off.
    const QFont nameFont = labelFont(t, true);
    const QFont detailFont = labelFont(t - 2, false);
    // The first line is measured in the bold name font, the rest in the detail font; the width is
    // the widest line, the height the sum of the line heights.
    double textWidth = QFontMetricsF(nameFont).horizontalAdvance(lines.first());
    double textHeight = QFontMetricsF(nameFont).height();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        textWidth = qMax(textWidth, QFontMetricsF(detailFont).horizontalAdvance(lines[i]));
        textHeight += QFontMetricsF(detailFont).height();
    }
    const double labelHeight = textHeight + 2 * labelPaddingY;
    marker.size = QSizeF(60 + s, qMax(35 + s, std::ceil(glowMargin + s + labelGap + labelHeight + 2)));
    // The circle marks the sub-satellite point, where its footprint is
    // centred; the label hangs below it.
    marker.anchor = QPointF(0.5, (glowMargin + s / 2) / marker.size.height());
    // Everything the picture depends on: most updates only move the
    // satellites, and their pictures are reused.
    marker.look = QStringList{position.satelliteName, selected ? QStringLiteral("selected") : QString(),
                              QString::number(s), QString::number(t), isDarkMode ? QStringLiteral("dark") : QString()}
                      .join(u'\x1f')
                  + u'\x1e' + lines.join(u'\x1f');
    // Captured by value, so painting later needs neither the position nor a new measurement.
    marker.paint = [=](QPainter& painter, const QRectF& rect) {
        using namespace ThemeColors;
        painter.setRenderHint(QPainter::Antialiasing);
        // The disc is centred across the box and starts glowMargin down, leaving room for the glow
        // above it.
        const QRectF disc(rect.center().x() - s / 2, rect.top() + glowMargin, s, s);

        // Glow, then the drop shadow, drawn as soft rings instead of a blur.
        painter.setPen(Qt::NoPen);
        const QColor glow = selected ? mapSatelliteHighlightColor(0.8) : withAlpha(colour, 0.6);
        const int glowRings = selected ? 4 : 3;
        // Rings go from widest to narrowest at 18% of the glow's alpha each, so their overlap
        // brightens toward the disc; the widest selected ring reaches 4 × 1.5 = 6 px out, exactly
        // glowMargin.
        for (int i = glowRings; i >= 1; --i) {
            QColor ring = glow;
            ring.setAlphaF(glow.alphaF() * 0.18f);
            painter.setBrush(ring);
            painter.drawEllipse(disc.adjusted(-i * 1.5, -i * 1.5, i * 1.5, i * 1.5));
        }
        // The shadow is the disc moved 2 px down, painted before the disc so only its lower edge
        // shows.
        painter.setBrush(shadowColor(40));
        painter.drawEllipse(disc.translated(0, 2));

        painter.setBrush(QColor::fromRgba(colour));
        painter.setPen(
            QPen(selected ? mapSatelliteHighlightColor(1.0) : mapMarkerBorderColor(1.0), selected ? 3.0 : 2.0));
        painter.drawEllipse(disc);

        // The application fonts are loaded before the icon family is read.
        FontConstants::loadApplicationFonts();
        QFont icon(FontConstants::iconFontFamily());
        icon.setPixelSize(qMax(1, int(0.65 * s)));
        painter.setFont(icon);
        painter.setPen(mapMarkerTextColor());
        painter.drawText(disc, Qt::AlignCenter, QStringLiteral("satellite_alt"));

        // The label box under the circle, as wide as its longest line.
        const double boxWidth = qMin(labelMaxWidth, textWidth + 2 * labelPaddingX);
        const QRectF box(rect.center().x() - boxWidth / 2, disc.bottom() + labelGap, boxWidth, labelHeight);
        painter.setBrush(selected ? mapSatelliteHighlightColor(0.9) : withAlpha(colour, 0.9));
        painter.setPen(
            QPen(selected ? mapSatelliteSelectedBorderColor() : mapMarkerBorderColor(1.0), selected ? 2.0 : 1.0));
        painter.drawRoundedRect(box, 6, 6);

        double y = box.top() + labelPaddingY;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QFont& font = i == 0 ? nameFont : detailFont;
            const double height = QFontMetricsF(font).height();
            painter.setFont(font);
            // The name is drawn at full opacity, details at 0.87 when selected and 0.7 otherwise.
            painter.setPen(mapSatelliteLabelTextColor(selected, i == 0 ? 1.0 : (selected ? 0.87 : 0.7)));
            const QRectF line(box.left() + labelPaddingX, y, box.width() - 2 * labelPaddingX, height);
            painter.drawText(line, Qt::AlignCenter,
                             QFontMetricsF(font).elidedText(lines[i], Qt::ElideRight, line.width()));
            y += height;
        }
    };
    return marker;
}

// One polyline per piece, all in the same colour and width.
MapLayer linesLayer(const QList<GeoPolyline>& pieces, const QColor& colour, double width)
{
    MapLayer layer;
    for (const GeoPolyline& piece : pieces) {
        MapPolyline line;
        line.points = piece;
        line.color = colour;
        line.width = width;
        layer.polylines.append(line);
    }
    return layer;
}

}  // namespace

QString SatelliteLayers::markerId(const QString& satelliteName)
{
    return markerPrefix + satelliteName;
}

std::optional<QString> SatelliteLayers::satelliteFromMarker(const QString& markerId)
{
    if (!markerId.startsWith(markerPrefix))
        return std::nullopt;
    // What follows the prefix is the name, which may be empty for a bare prefix.
    return markerId.mid(markerPrefix.size());
}

MapLayer SatelliteLayers::markers(const QList<SatellitePosition>& positions, const QString& selected, double zoom)
{
    MapLayer layer;
    layer.markers.reserve(positions.size());
    for (const SatellitePosition& p : positions)
        layer.markers.append(satelliteMarker(p, p.satelliteName == selected, zoom));
    return layer;
}

MapLayer SatelliteLayers::footprints(const QList<SatellitePosition>& positions, double zoom)
{
    MapLayer layer;
    layer.polygons.reserve(positions.size());
    // The border width depends only on the zoom, so it is taken once for every footprint.
    const double border = SatelliteStyle::footprintBorderWidth(zoom);
    for (const SatellitePosition& p : positions) {
        const QRgb colour = SatelliteStyle::color(p.satelliteName);
        MapPolygon polygon;
        // The outline comes from the sub-satellite point and altitude; fill and border share the
        // satellite's colour at 0.15 and 0.5 alpha.
        polygon.points = CoordinateUtils::generateSatelliteFootprint(p.position, p.altitude);
        polygon.fillColor = withAlpha(colour, 0.15);
        polygon.borderColor = withAlpha(colour, 0.5);
        polygon.borderWidth = border;
        layer.polygons.append(polygon);
    }
    return layer;
}

MapLayer SatelliteLayers::groundTrack(const std::optional<GroundTrack>& track, const QString& selected)
{
    // An empty layer handed to the map clears the track it showed before.
    if (!track || selected.isEmpty())
        return {};
    return linesLayer(TrackGeometry::groundTrackPolylines(*track), withAlpha(SatelliteStyle::color(selected), 0.7),
                      2.5);
}

MapLayer SatelliteLayers::directionArrow(const QList<GeoPolyline>& arrow, double elevation)
{
    // The arrow's colour follows the elevation; it is 4 px wide.
    return linesLayer(arrow, QColor::fromRgba(TrackGeometry::arrowColor(elevation)), 4.0);
}
