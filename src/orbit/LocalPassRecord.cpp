/*
 * Converts a computed pass into the service's record form by rounding rise and set to whole
 * seconds.
 */
#include "orbit/LocalPassRecord.h"

#include "n2yo/RadioPassesParser.h"

#include <QDateTime>

#include <cmath>

PassRecord LocalPassRecord::of(const PassFinder::Pass& pass, const QString& satelliteName)
{
    const qint64 start = std::llround(pass.rise.unixMilliseconds / 1000.0);
    // Set is kept at least a second after rise: rise 999.6 s and set 1000.4 s both round to 1000,
    // giving end 1001.
    const qint64 end = std::max(std::llround(pass.set.unixMilliseconds / 1000.0), start + 1);
    return RadioPassesParser::passRecord(satelliteName, QDateTime::fromSecsSinceEpoch(start, Qt::UTC),
                                         QDateTime::fromSecsSinceEpoch(end, Qt::UTC), end - start,
                                         pass.rise.look.azimuth, pass.culmination.look.azimuth,
                                         pass.culmination.look.elevation, pass.set.look.azimuth);
}
