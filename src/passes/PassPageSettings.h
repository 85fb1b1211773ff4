#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// What a pass page reads from the operator's settings when it opens and after
// every save: the station, the elevation filter and the satellites to offer.
struct PassPageSettings {
    QString locator;
    double minElevation = 0.0;
    QStringList enabledSatellites;  // catalogue order

    // No value when the store cannot be read; the page then offers no
    // satellite and filters nothing.
    static QCoro::Task<std::optional<PassPageSettings>> load();
};
