/*
 * Prefers the device point with its altitude, then the station at altitude 0, else a
 * default-constructed position.
 */
#include "location/ObserverPosition.h"

ObserverPosition ObserverPosition::choose(const std::optional<GeoPoint>& device, double deviceAltitude,
                                          const std::optional<GeoPoint>& station)
{
    if (device)
        return {*device, deviceAltitude, true};
    if (station)
        return {*station, 0.0, false};
    return {};
}
