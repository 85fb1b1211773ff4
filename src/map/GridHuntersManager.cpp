#include "map/GridHuntersManager.h"

#include "core/Log.h"
#include "geo/CoordinateUtils.h"
#include "kit/MapDetailsColors.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"
#include "settings/Settings.h"

#include <QFuture>
#include <QPainter>
#include <QSet>
#include <QtConcurrent>

#include <qcorofuture.h>

namespace {

bool isSquare(QStringView text)
{
    return text.size() == 4 && text[0] >= u'A' && text[0] <= u'R' && text[1] >= u'A' && text[1] <= u'R' &&
           text[2] >= u'0' && text[2] <= u'9' && text[3] >= u'0' && text[3] <= u'9';
}

void paintWorkedSquare(QPainter& painter, const QRectF& rect, double size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = size > 8 ? 1.5 : 1.0;
    const QRectF dot = QRectF(rect.center() - QPointF(size / 2, size / 2), QSizeF(size, size))
                           .adjusted(border / 2, border / 2, -border / 2, -border / 2);
    // A blur of 2 drawn as two widening rings of the shadow, one pixel down.
    QColor shadow = MapDetailsColors::workedSquareShadow();
    painter.setPen(Qt::NoPen);
    for (double spread : {1.0, 0.0}) {
        shadow.setAlphaF(MapDetailsColors::workedSquareShadow().alphaF() * (spread > 0 ? 0.4 : 0.6));
        painter.setBrush(shadow);
        painter.drawEllipse(dot.translated(0, 1).adjusted(-spread, -spread, spread, spread));
    }
    painter.setBrush(MapDetailsColors::workedSquareFill());
    painter.setPen(QPen(MapDetailsColors::workedSquareBorder(), border));
    painter.drawEllipse(dot);
}

}  // namespace

GridHuntersManager& GridHuntersManager::instance()
{
    static GridHuntersManager manager;
    return manager;
}

void GridHuntersManager::loadSettings()
{
    _gridHuntingEnabled = Settings::gridHuntingEnabled.value();
    _placeWorkedGrids = Settings::placeWorkedGrids.value();
    _placeCoverageCircles = Settings::placeCoverageCircles.value();
    _placeGridLines = Settings::placeGridLines.value();
    const QString station = Settings::defaultGridLocation.value();
    if (!station.isEmpty())
        _qthLocation = CoordinateUtils::parseGridOrCoordinates(station);
}

QCoro::Task<> GridHuntersManager::loadWorkedGrids()
{
    const quint64 generation = ++_loadGeneration;
    if (!_gridHuntingEnabled) {
        _workedGrids.clear();
        co_return;
    }
    const QString path = QsoStorageManager::instance()._getQsoFile();
    if (path.isEmpty()) {
        _workedGrids.clear();
        co_return;
    }
    // A 20 000-contact log takes some milliseconds to decode: long enough to
    // stall a frame of the map, so it is read on a worker.
    QFuture<QStringList> reading = QtConcurrent::run(&GridHuntersManager::readWorkedSquares, path);
    QStringList squares = co_await reading;
    if (generation == _loadGeneration)
        _workedGrids = std::move(squares);
}

QCoro::Task<> GridHuntersManager::refresh()
{
    loadSettings();
    co_await loadWorkedGrids();
}

QCoro::Task<bool> GridHuntersManager::reloadAfterSave()
{
    if (!_gridHuntingEnabled || !_placeWorkedGrids)
        co_return false;
    co_await loadWorkedGrids();
    co_return true;
}

void GridHuntersManager::clear()
{
    ++_loadGeneration;
    _workedGrids.clear();
    _qthLocation.reset();
}

std::optional<GeoPoint> GridHuntersManager::getGridCenter(QStringView square)
{
    if (square.size() != 4)
        return std::nullopt;
    const QString subsquare = square.toString() + QStringLiteral("mm");
    return CoordinateUtils::maidenheadToLatLng(subsquare);
}

QStringList GridHuntersManager::readWorkedSquares(const QString& path)
{
    const QsoLogFile::Content log = QsoLogFile::read(path);
    if (log.error.kind != QsoLogError::Kind::None) {
        qCWarning(lcMap) << "Worked squares not read:" << log.error.message();
        return {};
    }
    QStringList squares;
    QSet<QString> seen;
    for (const QsoRecord& record : log.records) {
        if (record.grid.size() < 4)
            continue;
        const QString square = record.grid.left(4).toUpper();
        if (!isSquare(square) || seen.contains(square))
            continue;
        seen.insert(square);
        squares.append(square);
    }
    return squares;
}

double GridHuntersManager::workedMarkerSize(double zoom)
{
    if (zoom >= 10)
        return 16;
    if (zoom >= 8)
        return 14;
    if (zoom >= 6)
        return 12;
    if (zoom >= 4)
        return 10;
    if (zoom >= 2)
        return 8;
    return 6;
}

double GridHuntersManager::ringBorderWidth(double zoom)
{
    if (zoom < 3)
        return 0.1;
    if (zoom < 5)
        return 0.3;
    return 0.5;
}

QList<MapMarker> GridHuntersManager::buildWorkedGridMarkers(bool gridVisible, double zoom) const
{
    if (!_gridHuntingEnabled || !_placeWorkedGrids || !gridVisible || _workedGrids.isEmpty())
        return {};
    const double size = workedMarkerSize(zoom);
    QList<MapMarker> markers;
    markers.reserve(_workedGrids.size());
    for (const QString& square : _workedGrids) {
        const std::optional<GeoPoint> centre = getGridCenter(square);
        if (!centre)
            continue;
        MapMarker marker;
        marker.position = *centre;
        // Room for the shadow below and around the dot.
        marker.size = {size + 4, size + 4};
        marker.paint = [size](QPainter& painter, const QRectF& rect) { paintWorkedSquare(painter, rect, size); };
        markers.append(std::move(marker));
    }
    return markers;
}

QList<MapPolygon> GridHuntersManager::buildCoverageCircles(bool gridVisible, double zoom) const
{
    if (!_gridHuntingEnabled || !_placeCoverageCircles || !gridVisible || !_qthLocation)
        return {};
    if (_ringsFor != _qthLocation) {
        _innerRing = CoordinateUtils::generateGeodesicBoundary(*_qthLocation, innerRingMeters);
        _outerRing = CoordinateUtils::generateGeodesicBoundary(*_qthLocation, outerRingMeters);
        _ringsFor = _qthLocation;
    }
    const double width = ringBorderWidth(zoom);
    return {
        MapPolygon{_innerRing, MapDetailsColors::innerRingFill(), MapDetailsColors::innerRingBorder(), width},
        MapPolygon{_outerRing, MapDetailsColors::outerRingFill(), MapDetailsColors::outerRingBorder(), width},
    };
}
