#include "map/ui/GridController.h"

#include "map/ui/CameraController.h"
#include "map/ui/GridHuntingLayers.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"

#include <QTimer>

GridController::GridController(MapView* map, CameraController* camera, QObject* parent)
    : QObject(parent),
      _map(map),
      _camera(camera),
      _hunting(new GridHuntingLayers(map, MapLayerOrder::gridHunterCoverage, MapLayerOrder::workedGrids, this))
{
    connect(_camera, &CameraController::changed, this, [this] { _hunting->show(_shown, _camera->zoom()); });
    connect(_camera, &CameraController::settled, this, &GridController::_redrawIfShown);
    connect(_hunting, &GridHuntingLayers::changed, this, &GridController::changed);
    connect(&LocationSettingsNotifier(), &ChangeNotifier::changed, this, &GridController::_redrawIfShown);
    connect(&GridHuntersNotifier(), &ChangeNotifier::changed, this, &GridController::_redrawIfShown);
}

void GridController::toggle()
{
    _shown = !_shown;
    _hunting->show(_shown, _camera->zoom());
    Q_EMIT changed();
    if (!_shown) {
        _overlay = GridOverlay{};
        _map->clearLayer(MapLayerOrder::gridLines);
        _map->clearLayer(MapLayerOrder::gridLabels);
        return;
    }
    _camera->refresh();
    if (_camera->visibleBounds()) {
        _draw();
        return;
    }
    // A view without a size yet has none to cover: the next turn, once laid out.
    QTimer::singleShot(0, this, [this] {
        if (!_shown)
            return;
        _camera->refresh();
        _draw();
    });
}

void GridController::_redrawIfShown()
{
    if (_shown)
        _draw();
}

void GridController::_draw()
{
    const bool wanted = _camera->isReady() && _camera->visibleBounds() && _shown && Settings::placeGridLines.value();
    _overlay = wanted ? GridOverlay::build(_camera->visibleBounds(), _camera->zoom()) : GridOverlay{};
    MapLayer lines;
    lines.polylines = _overlay.lines;
    MapLayer labels;
    for (const GridLabel& label : std::as_const(_overlay.labels))
        labels.markers.append(label.toMarker());
    _map->setLayer(MapLayerOrder::gridLines, lines);
    _map->setLayer(MapLayerOrder::gridLabels, labels);
}
