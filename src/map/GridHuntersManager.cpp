/*
 * Keeps the grid-hunting state in a single process-wide instance. loadSettings reads the switches
 * and the station. loadWorkedGrids reads the QSO log's worked squares on a worker thread. The
 * build methods turn that state into map markers and coverage rings. A generation counter ties
 * each load to the latest call, so a load that finishes after a newer load or a clear() is
 * dropped. The ring outlines are cached per station inside the const build call.
 */
#include "map/GridHuntersManager.h"

#include "core/Log.h"
#include "geo/CoordinateUtils.h"
#include "kit/MapDetailsColors.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"
#include "settings/Settings.h"

#include <QFuture>
#include <QPainter>
#include <QtConcurrent>

#include <qcorofuture.h>

#include <optional>
#include <vector>

namespace {

// The square a grid starts with as a number below squareCount (field
// letters in either case, then two digits), or none.
constexpr int squareCount = 18 * 18 * 100;
// Packs field letters and square digits into (lon * 18 + lat) * 100 + x * 10 + y. Example: "JN58"
// gives J = 9, N = 13, so (162 + 13) * 100 + 58 = 17558.
std::optional<int> squareIndex(QStringView grid)
{
    // Only the first four characters are read, so a six-character locator indexes by its square.
    if (grid.size() < 4)
        return std::nullopt;
    const auto field = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'R')
            return u - u'A';
        if (u >= u'a' && u <= u'r')
            return u - u'a';
        return -1;
    };
    const auto digit = [](QChar c) -> int { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1; };
    const int lon = field(grid[0]);
    const int lat = field(grid[1]);
    const int x = digit(grid[2]);
    const int y = digit(grid[3]);
    if (lon < 0 || lat < 0 || x < 0 || y < 0)
        return std::nullopt;
    return (lon * 18 + lat) * 100 + x * 10 + y;
}

void paintWorkedSquare(QPainter& painter, const QRectF& rect, double size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The dot is inset by half the border so the stroke stays inside the size × size square.
    const double border = size > 8 ? 1.5 : 1.0;
    const QRectF dot = QRectF(rect.center() - QPointF(size / 2, size / 2), QSizeF(size, size))
                           .adjusted(border / 2, border / 2, -border / 2, -border / 2);
    // A blur of 2 drawn as two widening rings of the shadow, one pixel down.
    QColor shadow = MapDetailsColors::workedSquareShadow();
    painter.setPen(Qt::NoPen);
    // The wider ring is drawn first at 40% of the shadow's alpha, then the exact dot at 60% over
    // it. Both are shifted 1 px down.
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
    // An empty locator leaves any station already known in place.
    if (!station.isEmpty())
        _qthLocation = CoordinateUtils::parseGridOrCoordinates(station);
}

QCoro::Task<> GridHuntersManager::loadWorkedGrids()
{
    // The number is taken before the early returns. Even a disabled or pathless call therefore
    // supersedes loads still running.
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
    // The result is kept only if no later load or clear() bumped the counter while the worker ran.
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
    // Returns false without reading while worked squares are not shown.
    if (!_gridHuntingEnabled || !_placeWorkedGrids)
        co_return false;
    co_await loadWorkedGrids();
    co_return true;
}

void GridHuntersManager::clear()
{
    // Bumping the generation makes any load still running discard its result.
    ++_loadGeneration;
    _workedGrids.clear();
    _qthLocation.reset();
}

std::optional<GeoPoint> GridHuntersManager::getGridCenter(QStringView square)
{
    // Any length other than four gives nothing. Appending "mm" makes a six-character locator
    // naming subsquare MM, which maidenheadToLatLng places.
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
    // Every contact is looked at, but a text is made only for a square seen
    // the first time: a large log names the same few hundred again and again.
    QStringList squares;
    // One flag per possible index, 32 400 in all, so repeats are found without comparing text.
    std::vector<bool> seen(squareCount, false);
    for (const QsoRecord& record : log.records) {
        const std::optional<int> index = squareIndex(record.grid);
        if (!index || seen[size_t(*index)])
            continue;
        seen[size_t(*index)] = true;
        // Only the first grid naming a square is kept, upper-cased to four characters: "jn58td"
        // and a later "JN58" give the single entry JN58.
        squares.append(record.grid.left(4).toUpper());
    }
    return squares;
}

double GridHuntersManager::workedMarkerSize(double zoom)
{
    // Sizes step by 2 px per band of two zoom levels: 6 px below zoom 2, up to 16 px from zoom 10.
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
    // Any switch off, the grid hidden, or no worked squares gives no markers.
    if (!_gridHuntingEnabled || !_placeWorkedGrids || !gridVisible || _workedGrids.isEmpty())
        return {};
    const double size = workedMarkerSize(zoom);
    QList<MapMarker> markers;
    markers.reserve(_workedGrids.size());
    for (const QString& square : _workedGrids) {
        const std::optional<GeoPoint> centre = getGridCenter(square);
        // Skips any square getGridCenter cannot place.
        if (!centre)
            continue;
        MapMarker marker;
        marker.position = *centre;
        // Room for the shadow below and around the dot.
        marker.size = {size + 4, size + 4};
        // size is captured by value, so the marker keeps the dot size of the zoom it was built
        // for.
        marker.paint = [size](QPainter& painter, const QRectF& rect) { paintWorkedSquare(painter, rect, size); };
        markers.append(std::move(marker));
    }
    return markers;
}

QList<MapPolygon> GridHuntersManager::buildCoverageCircles(bool gridVisible, double zoom) const
{
    if (!_gridHuntingEnabled || !_placeCoverageCircles || !gridVisible || !_qthLocation)
        return {};
    // Both outlines are rebuilt only when the station differs from the one they were made for.
    // _ringsFor starts empty, so the first call always builds them.
    if (_ringsFor != _qthLocation) {
        _innerRing = CoordinateUtils::generateGeodesicBoundary(*_qthLocation, innerRingMeters);
        _outerRing = CoordinateUtils::generateGeodesicBoundary(*_qthLocation, outerRingMeters);
        _ringsFor = _qthLocation;
    }
    // Both rings share the one border width chosen for the zoom.
    const double width = ringBorderWidth(zoom);
    return {
        MapPolygon{_innerRing, MapDetailsColors::innerRingFill(), MapDetailsColors::innerRingBorder(), width},
        MapPolygon{_outerRing, MapDetailsColors::outerRingFill(), MapDetailsColors::outerRingBorder(), width},
    };
}
