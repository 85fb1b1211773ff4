/*
 * Drives the grid switch's two outputs: the Maidenhead lines and labels that GridOverlay builds
 * for the camera's visible bounds, and GridHuntingLayers, which is given the switch and the zoom.
 * Every camera change passes only the zoom on to the hunting layers. The lines are rebuilt when
 * the camera settles and when the location or grid-hunter settings change, and then only while the
 * grid is shown. Switching off empties the overlay and clears both line layers at once.
 */
#include "map/ui/GridController.h"

#include "map/GridHuntersManager.h"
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
    // This is called on every camera change. The hunting layers redraw only when the zoom changes
    // their marker size or ring width, or when the switch itself changes.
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
    // Says which settings to change before any drawing starts. The wording depends on whether grid
    // hunting is enabled.
    if (_drawsNothing())
        Q_EMIT messageRaised(nothingToDrawHint(GridHuntersManager::instance().gridHuntingEnabled()));
    // Refreshed so that visibleBounds reflects the view's current size before anything is drawn.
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

QString GridController::nothingToDrawHint(bool huntingEnabled)
{
    return huntingEnabled
               ? QStringLiteral("The grid has nothing to show: tick \u201cPlace Grid Lines on the Map\u201d "
                                "in My Settings \u2192 Advanced Settings.")
               : QStringLiteral("The grid has nothing to show: switch on \u201cEnable Grid Hunting\u201d and "
                                "tick \u201cPlace Grid Lines on the Map\u201d in My Settings \u2192 Advanced "
                                "Settings.");
}

bool GridController::_drawsNothing() const
{
    const GridHuntersManager& hunters = GridHuntersManager::instance();
    // True only when grid lines are off in the settings and both hunter builds, asked as if the
    // grid were visible, come back empty.
    return !Settings::placeGridLines.value() && hunters.buildCoverageCircles(true, _camera->zoom()).isEmpty() &&
           hunters.buildWorkedGridMarkers(true, _camera->zoom()).isEmpty();
}

void GridController::_redrawIfShown()
{
    if (_shown)
        _draw();
}

void GridController::_draw()
{
    // If not wanted, the overlay is empty, and setting the two layers below clears the lines and
    // labels from the map.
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
