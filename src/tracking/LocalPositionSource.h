#pragma once

#include "orbit/ElementSource.h"
#include "orbit/LookAngle.h"
#include "orbit/Sgp4Propagator.h"
#include "tracking/PositionSource.h"

#include <memory>
#include <unordered_map>

class Station;

// Live positions and ground tracks computed on this computer from element
// sets, in the forms the position fetcher gives the map. The only requests
// are element sets, when `elements` asks for one (missing, or older than a
// day), and they are counted there. A satellite without usable elements is
// left out, as a satellite whose positions request failed. Held through a
// shared pointer: an update under way keeps its source alive.
class LocalPositionSource : public PositionSource, public std::enable_shared_from_this<LocalPositionSource>
{
public:
    // The span and spacing of the service's ground track after thinning.
    static constexpr int groundTrackSeconds = 5400;
    static constexpr int groundTrackStepSeconds = 10;

    explicit LocalPositionSource(ElementSource& elements);

    QCoro::Task<Positions> currentPositions(QStringList satelliteNames, Observer observer, QObject* context) override;
    // The next 90 minutes under the satellite, one point every 10 seconds,
    // ending early where the model fails; nothing without elements.
    QCoro::Task<std::optional<GroundTrack>> groundTrack(QString satelliteName, Observer observer,
                                                        QObject* context) override;
    std::optional<OrbitDetails> orbitDetails(const QString& satelliteName, const std::optional<Geodetic>& station,
                                             const QDateTime& at) const override;
    bool positionsCostRequests() const override { return false; }
    void forget() override {}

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
    // Elements for the satellite, asked for only when the source has none at
    // hand or other ones than the loaded propagator's.
    QCoro::Task<const Sgp4Propagator*> _propagatorFor(QString satelliteName, QObject* context);
    bool _isCurrent(const QString& satelliteName, qint64 noradId) const;
    const Sgp4Propagator* _loaded(const QString& satelliteName) const;

    ElementSource& _elements;
    std::unordered_map<QString, Sgp4Propagator> _loadedByName;
    // The last reason a satellite had no elements, logged when it changes.
    std::unordered_map<QString, QString> _missingReasons;
};
