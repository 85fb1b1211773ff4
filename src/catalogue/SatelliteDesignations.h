#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The names Logbook of the World knows the catalogue's satellites by (ADIF's
// SAT_NAME): the amateur designation where a satellite has one ("SO-125" for
// "HADES-ICM (SO-125)", "CAS-3H" for LilacSat-2, "ARISS" for the ISS), the
// name itself where it already is one. Satellites missing here have no
// designation LoTW accepts.
class SatelliteDesignations
{
public:
    SatelliteDesignations() = delete;

    // The designation of a catalogue name (exact, as the catalogue spells it).
    static std::optional<QString> designationOf(QStringView catalogueName);

    // The catalogue name a SAT_NAME from another logger stands for: a
    // designation or a catalogue name, in any letter case. None when the
    // catalogue does not know it.
    static std::optional<QString> catalogueNameOf(QStringView satName);
};
