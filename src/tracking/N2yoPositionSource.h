/*
 * A source that asks N2YO on every update. It reports no orbit details, since it computes nothing.
 * _hasPositions records whether the last update returned any, and this decides whether the next
 * update forces fresh requests.
 */
#pragma once

#include "tracking/PositionSource.h"

// Positions and ground tracks from N2YO through SatellitePositionFetcher
// (60 one-second samples a request), every request counted.
class N2yoPositionSource : public PositionSource
{
public:
    QCoro::Task<Positions> currentPositions(QStringList satelliteNames, Observer observer, QObject* context) override;
    QCoro::Task<std::optional<GroundTrack>> groundTrack(QString satelliteName, Observer observer,
                                                        QObject* context) override;
    std::optional<OrbitDetails> orbitDetails(const QString&, const std::optional<Geodetic>&,
                                             const QDateTime&) const override
    {
        return std::nullopt;
    }
    bool positionsCostRequests() const override { return true; }
    void forget() override;

private:
    bool _hasPositions = false;
};
