#pragma once

#include "catalogue/UserSatellite.h"

#include <QString>

#include <optional>

// What the operator typed for one satellite, read into a UserSatellite: the
// number and the name are required, the radio texts optional (frequencies
// in MHz, the tone in Hz); each band follows from its frequency.
struct UserSatelliteEntry {
    QString noradId;
    QString name;
    QString mode;
    QString uplink;
    QString downlink;
    QString tone;
    QString beacon;

    struct Read {
        std::optional<UserSatellite> satellite;
        QString refusal;  // why not, in the operator's words
    };
    Read read() const;

    // The texts that show `satellite` again, for editing.
    static UserSatelliteEntry of(const UserSatellite& satellite);

    static constexpr qint64 highestNumber = 999'999'999;
    static constexpr int longestName = 40;
};
