// Arbitrary bytes as the two lines of an element set, then, when they read,
// through the propagator, the frames and the pass search: the reader throws
// nothing but TleError, what it accepts is in range, and the model gives a
// finite state or an error, never a NaN.

#include "orbit/EarthFixedState.h"
#include "orbit/Geodetic.h"
#include "orbit/PassFinder.h"
#include "orbit/SiderealTime.h"
#include "orbit/TleError.h"
#include "orbit/TleReader.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = text.indexOf(u'\n');
    const QString line1 = split < 0 ? text : text.left(split);
    const QString line2 = split < 0 ? QString() : text.mid(split + 1);
    TwoLineElements elements;
    try {
        elements = TleReader::read(line1, line2);
    } catch (const TleError&) {
        return 0;
    }
    require(elements.eccentricity >= 0 && elements.eccentricity < 1);
    require(elements.meanMotionRevolutionsPerDay > 0);
    require(elements.inclinationDegrees >= 0 && elements.inclinationDegrees <= 180);

    const Sgp4Propagator propagator(elements);
    for (const double minutes : {0.0, 90.0, -1440.0, 14400.0}) {
        const auto result = propagator.propagate(minutes);
        if (!result.ok())
            continue;
        require(finite(result.state.position) && finite(result.state.velocity));
        const double jd = SiderealTime::julianDateFromUnixMilliseconds(elements.epochUnixMilliseconds + minutes * 60000);
        const Geodetic place = Geodetic::fromEarthFixed(EarthFixedState::fromTeme(result.state, jd).position);
        require(std::isfinite(place.latitude) && std::isfinite(place.longitude) && std::isfinite(place.altitudeKm));
    }
    // One day of passes over a mid-latitude station.
    const Station station({48.0, 11.0, 0.5});
    const double from = elements.epochUnixMilliseconds;
    const PassFinder::Result passes = PassFinder(propagator, station).find(from, from + 86400000.0, 0);
    for (const PassFinder::Pass& pass : passes.passes)
        require(pass.rise.unixMilliseconds <= pass.culmination.unixMilliseconds &&
                pass.culmination.unixMilliseconds <= pass.set.unixMilliseconds);
    return 0;
}
