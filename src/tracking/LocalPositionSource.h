#pragma once

#include "n2yo/GroundTrack.h"
#include "n2yo/SatellitePosition.h"
#include "orbit/ElementSource.h"
#include "orbit/LookAngle.h"
#include "orbit/Sgp4Propagator.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>

class Station;

// Live positions and ground tracks computed on this computer from the
// stored element sets, in the forms the position fetcher gives the map. The
// only requests are element sets, when ElementSource's rules ask for one
// (missing, or older than a day), and they are counted where they are made.
// A satellite without usable elements is left out, as a satellite whose
// positions request failed. Held through a shared pointer: an update under
// way keeps its source alive past the page that asked.
class LocalPositionSource : public std::enable_shared_from_this<LocalPositionSource>
{
public:
    // The span and spacing of the service's ground track after thinning.
    static constexpr int groundTrackSeconds = 5400;
    static constexpr int groundTrackStepSeconds = 10;

    // One entry per satellite that has a position now, in the order asked.
    // context: the caller's screen, for the request counter's warnings.
    QCoro::Task<QList<SatellitePosition>> currentPositions(QStringList satelliteNames, QObject* context);
    // The next 90 minutes under the satellite, one point every 10 seconds,
    // ending early where the model fails; nothing without elements.
    QCoro::Task<std::optional<GroundTrack>> groundTrack(QString satelliteName, QObject* context);

    // From the elements the last update used; nothing before it or when the
    // model fails at that time.
    std::optional<LookAngle> look(const QString& satelliteName, const Station& station, double unixMilliseconds) const;
    std::optional<TwoLineElements> elementsOf(const QString& satelliteName) const;

    static std::optional<SatellitePosition> positionAt(const QString& satelliteName, const Sgp4Propagator& propagator,
                                                       double unixMilliseconds);
    // The angle (degrees of arc, from the earth's centre) from the
    // sub-satellite point to the horizon the satellite sees: the footprint
    // outline the map draws has this radius.
    static double footprintRadius(double altitudeKm);

private:
    struct Loaded {
        QString line1;
        Sgp4Propagator propagator;
    };

    // Elements for the satellite, asked for only when the store says so or
    // holds other lines than the ones in use.
    QCoro::Task<const Sgp4Propagator*> _propagatorFor(QString satelliteName, QObject* context);
    // Opens the shared store at the first update, so that the N2YO path
    // never reads the file.
    void _open();
    bool _isCurrent(const QString& satelliteName, qint64 noradId) const;
    const Sgp4Propagator* _loaded(const QString& satelliteName) const;

    std::shared_ptr<ElementStore> _store;
    std::optional<ElementSource> _source;
    std::unordered_map<QString, Loaded> _loadedByName;
    // The last reason a satellite had no elements, logged when it changes.
    std::unordered_map<QString, QString> _missingReasons;
};
