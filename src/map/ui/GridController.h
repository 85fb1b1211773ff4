#pragma once

#include "map/GridOverlay.h"

#include <QObject>
#include <QPointer>

class CameraController;
class GridHuntingLayers;
class MapView;

// The map's grid switch and what it shows: the Maidenhead lines and labels
// over the settled view (when the settings place them), drawn again when the
// view settles or the location or grid-hunting settings change, and the grid
// hunters' layers, which show only while the grid is on.
class GridController : public QObject
{
    Q_OBJECT
public:
    GridController(MapView* map, CameraController* camera, QObject* parent = nullptr);

    // The "toggle_grid" button. Switched on with nothing to draw, it says
    // which settings would draw something.
    void toggle();

    bool isShown() const { return _shown; }
    const GridOverlay& overlay() const { return _overlay; }
    GridHuntingLayers* hunting() const { return _hunting; }

    // What the operator is told when the grid is switched on and the
    // settings leave it empty: grid hunting, then its grid lines.
    static QString nothingToDrawHint(bool huntingEnabled);

Q_SIGNALS:
    // Switched, or the grid hunters' layers changed.
    void changed();
    void messageRaised(const QString& text);

private:
    void _redrawIfShown();
    void _draw();
    bool _drawsNothing() const;

    QPointer<MapView> _map;
    CameraController* _camera;
    GridHuntingLayers* _hunting;
    bool _shown = false;
    GridOverlay _overlay;
};
