/*
 * Gathers the station, the dropped pin and the device into one marker layer and hands it to the
 * map at its order whenever the station or the pin reports a change. Each redraw builds every
 * marker anew from the controllers' current locations, with colours read from the theme at that
 * moment, so a new look shows only after a redraw. Any location that is absent simply leaves its
 * marker out.
 */
#include "map/ui/StationMarkersLayer.h"

#include "kit/FontConstants.h"
#include "kit/MapColors.h"
#include "kit/ThemeColors.h"
#include "map/StationController.h"
#include "map/ui/MapView.h"
#include "map/ui/PinController.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// The QTH and "You" markers: a labelled disc with a soft shadow, its white
// letters rimmed in dark so that they read where a pale tile shows through.
MapMarker stationMarker(const QString& id, GeoPoint at, QColor fill, const QString& text)
{
    // The 32 by 35 box holds a 26 px disc with room around it for the shadow: (32 − 26) / 2 = 3 px
    // at each side and (35 − 26) / 2 = 4.5 px below, which the widest ring, 3 px wider and 1.5 px
    // lower, fills exactly.
    MapMarker marker;
    marker.id = id;
    marker.position = at;
    marker.size = QSizeF(32, 35);
    marker.paint = [fill, text](QPainter& painter, const QRectF& rect) {
        const QRectF disc(rect.center() - QPointF(13, 13), QSizeF(26, 26));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Three rings of the same faint shadow colour, widest first, stack up so the shadow
        // darkens toward the disc.
        for (int i = 3; i >= 1; --i) {
            painter.setBrush(ThemeColors::shadowColor(18));
            painter.drawEllipse(disc.translated(0, 1.5).adjusted(-i, -i, i, i));
        }
        painter.setBrush(fill);
        painter.setPen(QPen(ThemeColors::mapMarkerBorderColor(0.5), 2.0));
        painter.drawEllipse(disc);
        QFont font = painter.font();
        font.setPixelSize(9);
        font.setBold(true);
        QPainterPath letters;
        // addText places the baseline at its origin, so subtracting the text's bounding-box centre
        // from the disc centre centres the letters on the disc.
        const QRectF box = QFontMetricsF(font).boundingRect(text);
        letters.addText(disc.center() - box.center(), font, text);
        // The halo is stroked first and the letters filled over it, so only a rim of the halo
        // shows around each letter.
        painter.strokePath(
            letters, QPen(ThemeColors::mapMarkerTextHaloColor(), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(letters, ThemeColors::mapMarkerTextColor());
    };
    return marker;
}

MapMarker pinMarker(GeoPoint at)
{
    MapMarker marker;
    marker.id = QStringLiteral("pin");
    marker.position = at;
    marker.size = QSizeF(20, 20);
    marker.paint = [](QPainter& painter, const QRectF& rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(ThemeColors::mapPinMarkerColor());
        painter.setPen(QPen(ThemeColors::mapMarkerBorderColor(0.5), 1.0));
        // Inset by half a pixel so the 1 px pen stays inside the marker's box.
        painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        FontConstants::loadApplicationFonts();
        QFont font(FontConstants::iconFontFamily());
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(ThemeColors::mapMarkerTextColor());
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("location_on"));
    };
    return marker;
}

}  // namespace

StationMarkersLayer::StationMarkersLayer(MapView* map, int order, const StationController* station,
                                         const PinController* pin, QObject* parent)
    : QObject(parent),
      _map(map),
      _order(order),
      _station(station),
      _pin(pin)
{
    // Either controller's change rebuilds the whole layer.
    connect(_station, &StationController::changed, this, &StationMarkersLayer::redraw);
    connect(_pin, &PinController::changed, this, &StationMarkersLayer::redraw);
}

void StationMarkersLayer::redraw()
{
    // The map is held by QPointer, so once it is destroyed redraw does nothing.
    if (!_map)
        return;
    MapLayer layer;
    if (const std::optional<GeoPoint> qth = _station->qthLocation())
        layer.markers.append(
            stationMarker(QStringLiteral("qth"), *qth, ThemeColors::mapStationMarkerColor(), QStringLiteral("QTH")));
    if (const std::optional<GeoPoint> pin = _pin->location())
        layer.markers.append(pinMarker(*pin));
    if (const std::optional<GeoPoint> device = _station->currentLocation())
        layer.markers.append(
            stationMarker(QStringLiteral("you"), *device, ThemeColors::mapDeviceMarkerColor(), QStringLiteral("You")));
    // A layer with no markers still goes to the map and clears what it showed.
    _map->setLayer(_order, layer);
}
