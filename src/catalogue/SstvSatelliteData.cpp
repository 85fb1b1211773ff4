/*
 * Answers whether a satellite name is in one of two fixed tables, one of SSTV senders and one of
 * SSDV senders. Each lookup is a linear search with an exact, case-sensitive comparison. A name
 * may be in both tables, as Lobachevsky (RS83S) is, and then both queries answer true.
 */
#include "catalogue/SstvSatelliteData.h"

#include <algorithm>
#include <array>

namespace {

// Only membership is consulted; the picture frequencies (MHz) are kept for
// whoever maintains the list.
struct PictureSender {
    QStringView name;
    double frequencyMhz;
};

// std::to_array takes the length from the initializer, so adding or removing a row changes no
// count.
constexpr std::array sstv = std::to_array<PictureSender>({
    {u"ISS", 145.8},
    {u"IO-86", 435.88},
    {u"SONATE-2", 145.88},
    {u"QMR-KWT-2", 436.95},
    {u"UmKA-1 (RS40S)", 437.625},
    {u"ARCTICSAT-1 (RS74S)", 435.89},
    {u"VIZARD-METEO (RS38S)", 437.825},
    {u"GALAPAGOS-UTE-SWSU (HC1PX)", 437.05},
    {u"MONITOR-3 (RS58S)", 435.29},
    {u"MONITOR-4 (RS57S)", 436.08},
    {u"NANOZOND-1 (RS49S)", 437.0},
    {u"UTMN-2 (RS27S)", 436.125},
    {u"Sakhacube (RS18S)", 437.35},
    {u"Lobachevsky (RS83S)", 436.32},
    {u"Tiangong (CSS)", 145.985},
});

constexpr std::array ssdv = std::to_array<PictureSender>({
    {u"AO-123", 436.21},
    {u"Lobachevsky (RS83S)", 436.32},
    {u"SilverSat", 437.175},
    {u"CroCube", 436.775},
    {u"LASARsat", 436.925},
    {u"GEOSCAN-1 (RS92S1)", 435.97},
    {u"GEOSCAN-2 (RS92S2)", 436.16},
    {u"GEOSCAN-3 (RS92S3)", 435.74},
    {u"GEOSCAN-4 (RS92S4)", 435.335},
    {u"GEOSCAN-5 (RS92S5)", 436.66},
    {u"GEOSCAN-6 (RS92S6)", 436.94},
    {u"Vizard Ion (RS68S)", 436.87},
    {u"TUSUR GO (RS78S)", 437.73},
    {u"INNOSAT16 (RS92S7)", 435.83},
    {u"INNOSAT3 (RS92S0)", 436.436},
});

// Templated on N so that one helper serves both tables, whose lengths differ; QStringView's ==
// compares code units, so "iss" does not match "ISS".
template <std::size_t N>
bool contains(const std::array<PictureSender, N>& set, QStringView name)
{
    return std::any_of(set.begin(), set.end(), [name](const PictureSender& s) { return s.name == name; });
}

}  // namespace

bool SstvSatelliteData::hasSstv(QStringView name)
{
    return contains(sstv, name);
}

bool SstvSatelliteData::hasSsdv(QStringView name)
{
    return contains(ssdv, name);
}
