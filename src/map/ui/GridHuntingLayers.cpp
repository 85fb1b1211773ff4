/*
 * Keeps two map layers, the coverage rings and the worked-square markers, in step with the shared
 * GridHuntersManager. Each asynchronous reload awaits the manager and then calls _redraw, but only
 * if a QPointer shows the object still exists after the await. _redraw builds both layers from the
 * current grid switch and zoom. It leaves the squares layer alone when the marker size and the
 * square list equal what it last set. The destructor unhooks the saved-contact callback and clears
 * the manager's state.
 */
#include "map/ui/GridHuntingLayers.h"

#include "core/Log.h"
#include "map/GridHuntersManager.h"
#include "map/ui/MapView.h"
#include "qso/QsoStorageManager.h"
#include "settings/ChangeNotifier.h"

#include <QGuiApplication>

GridHuntingLayers::GridHuntingLayers(MapView* map, int ringsOrder, int squaresOrder, QObject* parent)
    : QObject(parent),
      _map(map),
      _ringsOrder(ringsOrder),
      _squaresOrder(squaresOrder)
{
    QPointer<GridHuntingLayers> self(this);
    // The storage manager keeps this callback beyond any single call, so the callback checks
    // through a QPointer that this object still exists before using it.
    QsoStorageManager::instance().setOnQsoSaved([self](const QsoRecord&) {
        if (self)
            self->_reloadAfterSave();
    });
    connect(&GridHuntersNotifier(), &ChangeNotifier::changed, this, [this] { _refresh(); });
    connect(&LocationSettingsNotifier(), &ChangeNotifier::changed, this,
            &GridHuntingLayers::_onLocationSettingsChanged);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &GridHuntingLayers::onApplicationStateChanged);
}

GridHuntingLayers::~GridHuntingLayers()
{
    // An empty callback stops later saves from reaching this object.
    QsoStorageManager::instance().setOnQsoSaved({});
    GridHuntersManager::instance().clear();
}

QCoro::Task<> GridHuntingLayers::load()
{
    QPointer<GridHuntingLayers> self(this);
    GridHuntersManager::instance().loadSettings();
    co_await GridHuntersManager::instance().loadWorkedGrids();
    if (self)
        self->_redraw();
}

QCoro::Task<> GridHuntingLayers::_refresh()
{
    QPointer<GridHuntingLayers> self(this);
    co_await GridHuntersManager::instance().refresh();
    if (self)
        self->_redraw();
}

QCoro::Task<> GridHuntingLayers::_reloadAfterSave()
{
    QPointer<GridHuntingLayers> self(this);
    // Redraws only when the manager reports that it actually reloaded.
    const bool reloaded = co_await GridHuntersManager::instance().reloadAfterSave();
    if (self && reloaded)
        self->_redraw();
}

QCoro::Task<> GridHuntingLayers::_reloadSquares()
{
    QPointer<GridHuntingLayers> self(this);
    co_await GridHuntersManager::instance().loadWorkedGrids();
    if (self)
        self->_redraw();
}

void GridHuntingLayers::_onLocationSettingsChanged()
{
    GridHuntersManager::instance().loadSettings();
    _redraw();
}

void GridHuntingLayers::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Any state other than active only marks the absence. The next return to active reloads the
    // squares once. Repeated active states with no absence between them do nothing.
    if (state != Qt::ApplicationActive) {
        _wasInactive = true;
        return;
    }
    if (!_wasInactive)
        return;
    _wasInactive = false;
    _reloadSquares();
}

void GridHuntingLayers::show(bool gridVisible, double zoom)
{
    // Compares the size and width derived from the new and old zoom, not the zoom itself. Moves
    // that keep both unchanged, which are most camera changes, do not redraw.
    const bool sizeChanged = GridHuntersManager::workedMarkerSize(zoom) != GridHuntersManager::workedMarkerSize(_zoom);
    const bool widthChanged = GridHuntersManager::ringBorderWidth(zoom) != GridHuntersManager::ringBorderWidth(_zoom);
    const bool switched = gridVisible != _gridVisible;
    _gridVisible = gridVisible;
    _zoom = zoom;
    if (switched || sizeChanged || widthChanged)
        _redraw();
}

qsizetype GridHuntingLayers::shownWorkedSquares() const
{
    const GridHuntersManager& manager = GridHuntersManager::instance();
    if (!_gridVisible || !manager.gridHuntingEnabled() || !manager.placeWorkedGrids())
        return 0;
    return manager.workedGrids().size();
}

void GridHuntingLayers::_redraw()
{
    // The map view may already be gone.
    if (!_map)
        return;
    const GridHuntersManager& manager = GridHuntersManager::instance();
    const QList<MapPolygon> rings = manager.buildCoverageCircles(_gridVisible, _zoom);
    if (rings.isEmpty())
        _map->clearLayer(_ringsOrder);
    else
        _map->setLayer(_ringsOrder, MapLayer{rings, {}, {}});

    const QList<MapMarker> squares = manager.buildWorkedGridMarkers(_gridVisible, _zoom);
    if (squares.isEmpty()) {
        _map->clearLayer(_squaresOrder);
        // Forgetting what was drawn makes the next non-empty build set the layer even if it
        // matches what was cleared.
        _drawnSquares.reset();
    } else {
        const Drawn drawn{GridHuntersManager::workedMarkerSize(_zoom), manager.workedGrids()};
        if (drawn != _drawnSquares) {
            _map->setLayer(_squaresOrder, MapLayer{{}, {}, squares});
            _drawnSquares = drawn;
        }
    }
    // Emitted on every redraw, including one where the squares layer was left as it was.
    Q_EMIT changed();
}
