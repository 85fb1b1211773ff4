#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <optional>

class MapView;

// The grid hunters' two layers on a map view (the coverage rings under the
// satellites, the worked squares above their footprints), shown only while
// the map's grid is on, and kept current: the squares are read again when a
// contact is saved, when the grid-hunting settings change and when the
// window becomes active again after the operator was elsewhere (a log edited
// meanwhile); the station when the location settings change.
class GridHuntingLayers : public QObject
{
    Q_OBJECT
public:
    GridHuntingLayers(MapView* map, int ringsOrder, int squaresOrder, QObject* parent = nullptr);
    // Lets go of the saved-contact listener and forgets squares and station.
    ~GridHuntingLayers() override;

    // Reads the settings and the squares; the layers follow.
    QCoro::Task<> load();

    // The grid switch and the zoom the layers are drawn for.
    void show(bool gridVisible, double zoom);

    // The count the details panel reports: zero unless the squares are shown.
    qsizetype shownWorkedSquares() const;

    // The application came back to the foreground (or went away).
    void onApplicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    // Squares, station or switches changed and the layers were redrawn.
    void changed();

private:
    QCoro::Task<> _refresh();
    QCoro::Task<> _reloadAfterSave();
    QCoro::Task<> _reloadSquares();
    void _onLocationSettingsChanged();
    void _redraw();

    QPointer<MapView> _map;
    int _ringsOrder;
    int _squaresOrder;
    bool _gridVisible = false;
    double _zoom = 3.0;
    bool _wasInactive = false;
    // What the squares' layer holds, so that 2 000 marker pictures are not
    // painted again on every move that keeps their size.
    struct Drawn {
        double markerSize;
        QStringList squares;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> _drawnSquares;
};
