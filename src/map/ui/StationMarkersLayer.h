#pragma once

#include <QObject>
#include <QPointer>

class MapView;
class PinController;
class StationController;

// The station ("QTH"), the dropped pin and the device ("You") as markers on
// one layer, in that order so that "You" stays on top, drawn again when the
// station, the device or the pin changes.
class StationMarkersLayer : public QObject
{
    Q_OBJECT
public:
    StationMarkersLayer(MapView* map, int order, const StationController* station, const PinController* pin,
                        QObject* parent = nullptr);

    // The page calls it when the look changes too: the discs take their fill
    // when they are made.
    void redraw();

private:
    QPointer<MapView> _map;
    int _order;
    const StationController* _station;
    const PinController* _pin;
};
