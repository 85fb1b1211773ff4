#pragma once

#include "catalogue/SatelliteDefaults.h"

#include <QString>

#include <optional>

// A satellite the operator added to the catalogue: found by its NORAD number,
// known everywhere by its name, with radio details in the form of the
// built-in defaults when the operator gave any.
struct UserSatellite {
    qint64 noradId = 0;
    QString name;
    std::optional<SatelliteDefaults> radio;
    QString beacon;  // MHz as text; empty when not given

    bool operator==(const UserSatellite&) const = default;
};
