/*
 * Answers satellite lookups from a built-in table of names, NORAD ids, inclinations and periods.
 * The operator's satellites from UserCatalogue are appended to the name list and searched for ids.
 * Name lookups compare exactly. builtInNames builds its list once and keeps it, while
 * satelliteNames rebuilds the combined list on every call, so newly added satellites appear.
 * Orbital parameters come only from the built-in table.
 */
#include "catalogue/SatelliteData.h"

#include "catalogue/UserCatalogue.h"

#include <algorithm>
#include <array>

namespace {

// One built-in satellite. Its name views a static string literal, so the array owns no strings.
struct CatalogueEntry {
    QStringView name;
    qint64 noradId;
    double inclinationDeg;
    double periodMin;
};

// Master-list order.
constexpr std::array catalogue = std::to_array<CatalogueEntry>({
    {u"ISS", 25544, 51.6, 92.68},
    {u"AO-7", 7530, 101.7, 115.0},
    {u"AO-27", 22825, 98.7, 98.9},
    {u"FO-29", 24278, 98.5, 100.5},
    {u"RS-44", 44909, 82.5, 104.9},
    {u"NO-44", 26931, 67.1, 100.4},
    {u"SO-50", 27607, 64.6, 100.4},
    {u"AO-73", 39444, 97.8, 100.4},
    {u"IO-86", 40931, 6.0, 101.7},
    {u"AO-91", 43017, 97.0, 94.6},
    {u"JO-97", 43803, 97.5, 97.6},
    {u"PO-101", 43678, 97.4, 95.5},
    {u"AO-123", 61781, 97.4, 94.8},
    {u"SONATE-2", 59112, 97.5, 95.0},
    {u"QMR-KWT-2", 67291, 97.4, 94.5},
    {u"TEVEL2-1", 63217, 97.4, 94.5},
    {u"TEVEL2-2", 63219, 97.4, 94.5},
    {u"TEVEL2-3", 63218, 97.4, 94.5},
    {u"TEVEL2-4", 63213, 97.4, 94.5},
    {u"TEVEL2-5", 63214, 97.4, 94.5},
    {u"TEVEL2-6", 63215, 97.4, 94.5},
    {u"TEVEL2-7", 63238, 97.4, 94.5},
    {u"TEVEL2-8", 63239, 97.4, 94.5},
    {u"TEVEL2-9", 63237, 97.4, 94.5},
    {u"LILACSAT-2 (CAS-3H)", 40908, 97.5, 95.0},
    {u"HADES-ICM (SO-125)", 63492, 97.5, 95.0},
    {u"UmKA-1 (RS40S)", 57172, 97.4, 94.5},
    {u"ARCTICSAT-1 (RS74S)", 61762, 97.5, 95.0},
    {u"VIZARD-METEO (RS38S)", 57189, 97.4, 94.5},
    {u"GALAPAGOS-UTE-SWSU (HC1PX)", 67279, 97.4, 94.5},
    {u"MONITOR-3 (RS58S)", 57180, 97.4, 94.5},
    {u"MONITOR-4 (RS57S)", 57182, 97.4, 94.5},
    {u"NANOZOND-1 (RS49S)", 57190, 97.4, 94.5},
    {u"UTMN-2 (RS27S)", 57203, 97.4, 94.5},
    {u"Sakhacube (RS18S)", 67290, 97.5, 95.0},
    {u"Lobachevsky (RS83S)", 67282, 97.5, 95.0},
    {u"Tiangong (CSS)", 48274, 41.5, 91.3},
    {u"SilverSat", 66909, 97.5, 95.0},
    {u"CroCube", 62394, 97.5, 95.0},
    {u"LASARsat", 62391, 97.5, 95.0},
    {u"GEOSCAN-1 (RS92S1)", 64880, 97.5, 95.0},
    {u"GEOSCAN-2 (RS92S2)", 64890, 97.5, 95.0},
    {u"GEOSCAN-3 (RS92S3)", 64893, 97.5, 95.0},
    {u"GEOSCAN-4 (RS92S4)", 64892, 97.5, 95.0},
    {u"GEOSCAN-5 (RS92S5)", 64891, 97.5, 95.0},
    {u"GEOSCAN-6 (RS92S6)", 64879, 97.5, 95.0},
    {u"Vizard Ion (RS68S)", 61749, 97.5, 95.0},
    {u"TUSUR GO (RS78S)", 61782, 97.5, 95.0},
    {u"INNOSAT16 (RS92S7)", 64878, 97.5, 95.0},
    {u"INNOSAT3 (RS92S0)", 64894, 97.5, 95.0},
});

// Searches the array linearly by exact name and returns a pointer into it, or null. If names
// repeat, the first entry wins.
const CatalogueEntry* find(QStringView name)
{
    const auto it =
        std::find_if(catalogue.begin(), catalogue.end(), [name](const CatalogueEntry& e) { return e.name == name; });
    return it == catalogue.end() ? nullptr : &*it;
}

}  // namespace

QStringList SatelliteData::satelliteNames()
{
    // Copies the cached built-in list, then appends the user satellites without removing
    // duplicates. A user name equal to a built-in one therefore appears twice.
    QStringList names = builtInNames();
    for (const UserSatellite& s : UserCatalogue::instance().satellites())
        names.append(s.name);
    return names;
}

std::optional<QString> SatelliteData::builtInNameOf(qint64 noradId)
{
    // Only the built-in table is searched, so the id of a user-added satellite gives no value
    // here.
    const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                 [noradId](const CatalogueEntry& e) { return e.noradId == noradId; });
    if (it == catalogue.end())
        return std::nullopt;
    return it->name.toString();
}

const QStringList& SatelliteData::builtInNames()
{
    // Initialised once, on the first call, by the static-local rule. It is returned by reference,
    // so every caller shares the same list.
    static const QStringList names = [] {
        QStringList list;
        list.reserve(qsizetype(catalogue.size()));
        for (const CatalogueEntry& e : catalogue)
            list.append(e.name.toString());
        return list;
    }();
    return names;
}

std::optional<qint64> SatelliteData::getNoradId(QStringView name)
{
    // Built-in entries are checked before the operator's. A user satellite that shares a built-in
    // name therefore returns the built-in id.
    if (const CatalogueEntry* e = find(name))
        return e->noradId;
    if (const UserSatellite* s = UserCatalogue::instance().find(name))
        return s->noradId;
    return std::nullopt;
}

QList<double> SatelliteData::getOrbitalParams(QStringView name)
{
    if (const CatalogueEntry* e = find(name))
        return {e->inclinationDeg, e->periodMin};
    // The fallback for any name not in the built-in table, including user satellites. "SilverSat"
    // finds its own row, but a user-added name gets 51.6 and 92.68, the same figures as the ISS
    // row.
    return {51.6, 92.68};
}
