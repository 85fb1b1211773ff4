#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

// The satellites the application offers, keyed by display name: the built-in
// ones, then those the operator added (UserCatalogue). The name is how every
// other part refers to a satellite (preference keys, caches, pass records,
// QSOs), so lookups here are exact and case-sensitive.
class SatelliteData
{
public:
    SatelliteData() = delete;

    // The master list, in the order every page offers the satellites: the
    // built-in ones, then the operator's in the order added.
    static QStringList satelliteNames();
    static const QStringList& builtInNames();
    static std::optional<QString> builtInNameOf(qint64 noradId);

    // No value for a name outside the master list.
    static std::optional<qint64> getNoradId(QStringView name);

    // Inclination in degrees, then period in minutes. A name outside the
    // built-in list gets the ISS orbit, so the short-term predictor always has
    // two numbers to work with.
    static QList<double> getOrbitalParams(QStringView name);
};
