#pragma once

#include "n2yo/PassRecord.h"
#include "orbit/ElementSource.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Radio passes computed on this computer from N2YO's element sets, in the
// records the radiopasses answer gives: passes rising within `days` from now
// whose culmination reaches `minElevation`, rise and set at the horizon. The
// elements cost one request per satellite per day, from the element store
// shared with the map.
class LocalPassPredictor
{
public:
    // Throws N2YOError when the satellite has no usable elements or its
    // elements cannot be taken to the window. `context`: the caller's screen,
    // for the request counter's warnings.
    QCoro::Task<QList<PassRecord>> fetchRadioPasses(int days, double latitude, double longitude, int minElevation,
                                                    QString satelliteName, QObject* context);

private:
    // Opened at the first search, so that the N2YO path never reads the file.
    std::shared_ptr<ElementStore> _store;
    std::optional<ElementSource> _source;
};
