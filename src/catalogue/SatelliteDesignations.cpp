#include "catalogue/SatelliteDesignations.h"

#include "catalogue/SatelliteData.h"

#include <array>

namespace {

struct Designation {
    QStringView catalogueName;
    QStringView satName;
};

// TQSL's satellite list (the program that signs LoTW uploads) is the
// authority; this table follows it as it was known when written. No entry
// was known for TEVEL2-*, SONATE-2, QMR-KWT-2, the Russian RS..S cubesats,
// GALAPAGOS-UTE-SWSU, Tiangong, SilverSat, CroCube and LASARsat: their
// exports carry the catalogue name, and the export summary says so.
constexpr std::array<Designation, 15> designations{{
    {u"ISS", u"ARISS"},
    {u"AO-7", u"AO-7"},
    {u"AO-27", u"AO-27"},
    {u"FO-29", u"FO-29"},
    {u"RS-44", u"RS-44"},
    {u"NO-44", u"NO-44"},
    {u"SO-50", u"SO-50"},
    {u"AO-73", u"AO-73"},
    {u"IO-86", u"IO-86"},
    {u"AO-91", u"AO-91"},
    {u"JO-97", u"JO-97"},
    {u"PO-101", u"PO-101"},
    {u"AO-123", u"AO-123"},
    {u"LILACSAT-2 (CAS-3H)", u"CAS-3H"},
    {u"HADES-ICM (SO-125)", u"SO-125"},
}};

}  // namespace

std::optional<QString> SatelliteDesignations::designationOf(QStringView catalogueName)
{
    for (const Designation& d : designations) {
        if (d.catalogueName == catalogueName)
            return d.satName.toString();
    }
    return std::nullopt;
}

std::optional<QString> SatelliteDesignations::catalogueNameOf(QStringView satName)
{
    const QStringView name = satName.trimmed();
    for (const Designation& d : designations) {
        if (d.satName.compare(name, Qt::CaseInsensitive) == 0)
            return d.catalogueName.toString();
    }
    for (const QString& catalogueName : SatelliteData::satelliteNames()) {
        if (catalogueName.compare(name, Qt::CaseInsensitive) == 0)
            return catalogueName;
    }
    return std::nullopt;
}
