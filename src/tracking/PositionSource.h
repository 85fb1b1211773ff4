#pragma once

#include "geo/GeoPoint.h"
#include "n2yo/GroundTrack.h"
#include "n2yo/SatellitePosition.h"
#include "orbit/Geodetic.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// Where the map's live positions and ground tracks come from: N2YO's
// positions request (N2yoPositionSource) or the orbit engine on this
// computer (LocalPositionSource). Each counts its own requests; nothing
// here throws: a satellite without a position is left out.
class PositionSource
{
public:
    // The station as the operator typed it (the service's observer) and as
    // a place on the ground.
    struct Observer {
        std::optional<QString> locator;
        std::optional<Geodetic> place;
    };

    // What only positions computed here tell about a satellite.
    struct OrbitDetails {
        double elementAgeDays = 0.0;  // negative for elements whose epoch lies ahead
        // Positive while it recedes; none without a station.
        std::optional<double> rangeRateKmPerSecond;
    };

    struct Positions {
        // One entry per satellite that has a position now, in the order asked.
        QList<SatellitePosition> positions;
        // The satellites asked for that the source cannot place now and will
        // not ask about again for a while (the service answered nothing for
        // them, or failed): the map names them rather than leave them out
        // without a word.
        QStringList withoutData;
    };

    virtual ~PositionSource() = default;

    // context: the caller's screen, for the request counter's warnings.
    virtual QCoro::Task<Positions> currentPositions(QStringList satelliteNames, Observer observer,
                                                    QObject* context) = 0;
    virtual QCoro::Task<std::optional<GroundTrack>> groundTrack(QString satelliteName, Observer observer,
                                                                QObject* context) = 0;
    // None from a source that does not compute its positions.
    virtual std::optional<OrbitDetails> orbitDetails(const QString& satelliteName, const std::optional<Geodetic>& station,
                                                     const QDateTime& at) const = 0;
    // The operator changed the key or the satellites, or tracking starts
    // anew: forget what was cached for them.
    virtual void forget() = 0;
    // Whether positions cost requests as tracking goes on (not only element sets once a day).
    virtual bool positionsCostRequests() const = 0;
};
