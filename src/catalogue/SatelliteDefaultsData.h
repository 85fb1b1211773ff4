#pragma once

#include "catalogue/SatelliteDefaults.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Default radio details of amateur satellites. The table keeps its own
// spelling of names, which only partly matches the catalogue: it covers many
// satellites outside it, holds "AO-07" and "AO-7" as two different rows, and
// keys the Chinese space station as "CSS (TIANHE-1)", so the catalogue's
// "Tiangong (CSS)" finds nothing.
class SatelliteDefaultsData
{
public:
    SatelliteDefaultsData() = delete;

    // Case-insensitive; blanks and hyphens must match. An operator's
    // satellite with radio details answers with those. No value when no key
    // matches.
    static std::optional<SatelliteDefaults> getDefaults(const QString& name);
    // Every row of one satellite, for the operator to pick a transponder:
    // the row getDefaults finds first, then those whose key differs only by
    // leading zeros of a number ("AO-07" is AO-7's other mode), by key.
    static QList<SatelliteDefaults> allFor(const QString& name);

    // Every row under its own key; built on first use, kept for the process.
    static const QHash<QString, SatelliteDefaults>& defaults();
};
