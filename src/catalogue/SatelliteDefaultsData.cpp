/*
 * Serves default radio details per satellite from a fixed, name-keyed table built on first use.
 * Alongside it sits an index from each upper-cased key to the original key, which allows
 * case-insensitive lookup. getDefaults prefers details the operator stored on a UserCatalogue
 * satellite, then falls back to that index. allFor returns the getDefaults row plus every table
 * row whose key matches once case and leading zeros of numbers are ignored. defaults exposes the
 * raw table.
 */
#include "catalogue/SatelliteDefaultsData.h"

#include "catalogue/UserCatalogue.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The FM pattern most small satellites share; only the downlink differs.
SatelliteDefaults sharedFmRow(const QString& rxFreq)
{
    // Fields in order are mode, tone, uplink band and frequency, then downlink band and frequency.
    // For example, sharedFmRow("437.500") gives FM, tone 67.0, 2M up on 145.900, and 70CM down on
    // 437.500.
    return {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.900"_s, u"70CM"_s, rxFreq};
}

// Holds the rows and the case-folding index. The index maps, for example, "DELFI-N3XT" to
// "Delfi-N3xt", the key the row is stored under.
struct Table {
    QHash<QString, SatelliteDefaults> rows;
    QHash<QString, QString> keyByUpperCase;
};

const Table& table()
{
    // Built by the static-local initialiser on the first call to any lookup in this file. The
    // literal list below is a local and is discarded once the table is built.
    static const Table t = [] {
        // Values stay as written, including the mixed-case "70cm" in the PO-101 row next to "70CM"
        // elsewhere. Band spellings can therefore differ between rows.
        const QList<std::pair<QString, SatelliteDefaults>> rows = {
            {u"ISS"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.990"_s, u"70CM"_s, u"437.800"_s}},
            {u"SO-50"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.850"_s, u"70CM"_s, u"436.795"_s}},
            {u"IO-86"_s, {u"FM"_s, u"88.5"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"435.880"_s}},
            {u"AO-91"_s, {u"FM"_s, u"67.0"_s, u"70CM"_s, u"435.250"_s, u"2M"_s, u"145.960"_s}},
            {u"AO-123"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.850"_s, u"70CM"_s, u"435.400"_s}},
            {u"HADES-ICM (SO-125)"_s, {u"FM"_s, u"N/A"_s, u"2M"_s, u"145.875"_s, u"70CM"_s, u"436.666"_s}},
            {u"LILACSAT-2 (CAS-3H)"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"144.350"_s, u"70CM"_s, u"437.200"_s}},
            {u"HADES-R (SO-124)"_s, {u"FM"_s, u"N/A"_s, u"2M"_s, u"145.925"_s, u"70CM"_s, u"436.888"_s}},
            {u"PO-101"_s, {u"FM"_s, u"141.3"_s, u"70cm"_s, u"437.500"_s, u"2M"_s, u"145.900"_s}},
            {u"RS-44"_s, {u"SSB"_s, u"N/A"_s, u"2M"_s, u"145.965"_s, u"70CM"_s, u"435.640"_s}},
            {u"AO-07"_s, {u"SSB"_s, u"N/A"_s, u"2M"_s, u"145.850"_s, u"10M"_s, u"29.400"_s}},
            {u"AO-27"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.850"_s, u"70CM"_s, u"436.795"_s}},
            {u"FO-29"_s, {u"SSB"_s, u"N/A"_s, u"2M"_s, u"145.900"_s, u"70CM"_s, u"435.800"_s}},
            {u"NOAA-15"_s, {u"APT"_s, u"N/A"_s, u"N/A"_s, u"N/A"_s, u"137MHZ"_s, u"137.620"_s}},
            {u"GO-32"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.890"_s, u"70CM"_s, u"435.225"_s}},
            {u"NO-44"_s, {u"FM"_s, u"N/A"_s, u"2M"_s, u"145.825"_s, u"2M"_s, u"145.825"_s}},
            {u"CO-55"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"436.845"_s}},
            {u"CO-57"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"436.847"_s}},
            {u"RS-22"_s, {u"SSB"_s, u"N/A"_s, u"2M"_s, u"145.910"_s, u"10M"_s, u"29.410"_s}},
            {u"NOAA-18"_s, {u"APT"_s, u"N/A"_s, u"N/A"_s, u"N/A"_s, u"137MHZ"_s, u"137.9125"_s}},
            {u"CO-58"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"436.848"_s}},
            {u"CO-65"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"436.855"_s}},
            {u"CO-66"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"436.856"_s}},
            {u"RS-30"_s, {u"SSB"_s, u"N/A"_s, u"2M"_s, u"145.960"_s, u"10M"_s, u"29.460"_s}},
            {u"NOAA-19"_s, {u"APT"_s, u"N/A"_s, u"N/A"_s, u"N/A"_s, u"137MHZ"_s, u"137.100"_s}},
            {u"SRMSAT"_s, sharedFmRow(u"437.500"_s)},
            {u"ZACUBE-1"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.860"_s, u"70CM"_s, u"437.350"_s}},
            {u"Delfi-N3xt"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.870"_s, u"70CM"_s, u"437.490"_s}},
            {u"GOMX-1"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.930"_s, u"70CM"_s, u"437.250"_s}},
            {u"LO-74"_s, sharedFmRow(u"437.525"_s)},
            {u"AO-73"_s, {u"SSB"_s, u"N/A"_s, u"70CM"_s, u"435.140"_s, u"2M"_s, u"145.960"_s}},
            {u"AO-7"_s, {u"SSB"_s, u"N/A"_s, u"70CM"_s, u"432.150"_s, u"2M"_s, u"145.950"_s}},
            {u"DTUSAT-2"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.825"_s, u"70CM"_s, u"437.450"_s}},
            {u"EO-80"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.890"_s, u"70CM"_s, u"435.180"_s}},
            {u"Horyu-4"_s, sharedFmRow(u"437.375"_s)},
            {u"Lapan A3"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"437.125"_s}},
            {u"CAS-2T"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.910"_s, u"70CM"_s, u"435.666"_s}},
            {u"CAS-4B"_s, {u"FM"_s, u"67.0"_s, u"70CM"_s, u"435.280"_s, u"2M"_s, u"145.925"_s}},
            {u"CAS-4A"_s, {u"FM"_s, u"67.0"_s, u"70CM"_s, u"435.220"_s, u"2M"_s, u"145.870"_s}},
            {u"TechnoSat"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.960"_s, u"70CM"_s, u"435.525"_s}},
            {u"S-Net D"_s, sharedFmRow(u"435.950"_s)},
            {u"S-Net B"_s, sharedFmRow(u"435.930"_s)},
            {u"S-Net A"_s, sharedFmRow(u"435.920"_s)},
            {u"S-Net C"_s, sharedFmRow(u"435.940"_s)},
            {u"Ten-Koh"_s, sharedFmRow(u"437.485"_s)},
            {u"QO-100"_s, {u"SSB"_s, u"N/A"_s, u"13CM"_s, u"2400.100"_s, u"3CM"_s, u"10489.550"_s}},
            {u"MinXSS-2"_s, sharedFmRow(u"437.290"_s)},
            {u"AO-95"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.880"_s, u"70CM"_s, u"435.250"_s}},
            {u"RANGE-A"_s, sharedFmRow(u"437.365"_s)},
            {u"MOVE-II"_s, sharedFmRow(u"437.050"_s)},
            {u"SNUSat 2"_s, sharedFmRow(u"437.305"_s)},
            {u"SnugLite"_s, sharedFmRow(u"437.305"_s)},
            {u"ITASat 1"_s, sharedFmRow(u"437.325"_s)},
            {u"EAGLET 1"_s, sharedFmRow(u"437.100"_s)},
            {u"ESEO"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.900"_s, u"23CM"_s, u"1263.000"_s}},
            {u"CSIM"_s, sharedFmRow(u"437.502"_s)},
            {u"JO-97"_s, {u"SSB"_s, u"N/A"_s, u"70CM"_s, u"435.110"_s, u"2M"_s, u"145.865"_s}},
            {u"Suomi 100"_s, sharedFmRow(u"437.775"_s)},
            {u"ISAT"_s, sharedFmRow(u"437.800"_s)},
            {u"UWE-4"_s, sharedFmRow(u"435.325"_s)},
            {u"Sparrow"_s, sharedFmRow(u"436.390"_s)},
            {u"Prox-1"_s, sharedFmRow(u"437.800"_s)},
            {u"SONATE"_s, sharedFmRow(u"435.950"_s)},
            {u"Taurus 1"_s, sharedFmRow(u"437.305"_s)},
            {u"Duchifat 3"_s, sharedFmRow(u"437.740"_s)},
            {u"TO-108"_s, sharedFmRow(u"437.200"_s)},
            {u"FloripaSat 1"_s, sharedFmRow(u"437.200"_s)},
            {u"UPMSat 2"_s, sharedFmRow(u"437.365"_s)},
            {u"SALSAT"_s, sharedFmRow(u"437.600"_s)},
            {u"CubeSX-Sirius-HSE"_s, sharedFmRow(u"436.670"_s)},
            {u"CubeSX-HSE"_s, sharedFmRow(u"436.675"_s)},
            {u"GRBAlpha"_s, sharedFmRow(u"437.025"_s)},
            {u"TUBIN"_s, sharedFmRow(u"435.525"_s)},
            {u"LEDSAT"_s, sharedFmRow(u"437.120"_s)},
            {u"CUTE"_s, sharedFmRow(u"437.505"_s)},
            {u"TeikyoSat 4"_s, sharedFmRow(u"437.525"_s)},
            {u"Z-Sat"_s, sharedFmRow(u"437.300"_s)},
            {u"KOSEN 1"_s, sharedFmRow(u"437.300"_s)},
            {u"HO-113"_s, sharedFmRow(u"435.525"_s)},
            {u"IRIS-A"_s, sharedFmRow(u"437.240"_s)},
            {u"Foresail-1"_s, sharedFmRow(u"437.150"_s)},
            {u"SNUGLITE 2"_s, sharedFmRow(u"437.305"_s)},
            {u"UmKA-1 (RS40S)"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.820"_s, u"70CM"_s, u"435.130"_s}},
            {u"CubeBel-2 (EU11S)"_s, sharedFmRow(u"435.570"_s)},
            {u"VERONIKA"_s, sharedFmRow(u"437.200"_s)},
            {u"ENSO"_s, sharedFmRow(u"437.485"_s)},
            {u"EIRSAT-1"_s, sharedFmRow(u"437.100"_s)},
            {u"SONATE-2"_s, sharedFmRow(u"435.950"_s)},
            {u"MO-122"_s, sharedFmRow(u"437.350"_s)},
            {u"GRBBeta"_s, sharedFmRow(u"437.027"_s)},
            {u"Curium One"_s, sharedFmRow(u"437.450"_s)},
            {u"ROBUSTA-3A"_s, sharedFmRow(u"437.325"_s)},
            {u"CatSat"_s, sharedFmRow(u"437.350"_s)},
            {u"HYPERVIEW-1G (RS66S)"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.865"_s, u"70CM"_s, u"435.575"_s}},
            {u"ZIMSAT 2"_s, sharedFmRow(u"437.300"_s)},
            {u"HYDRA-T"_s, sharedFmRow(u"437.350"_s)},
            {u"JINJUSat 1"_s, sharedFmRow(u"437.405"_s)},
            {u"NUSHSAT 1"_s, sharedFmRow(u"437.405"_s)},
            {u"TEVEL2-4"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-5"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-6"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-1"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-2"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-3"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-8"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-9"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"TEVEL2-7"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.970"_s, u"70CM"_s, u"436.400"_s}},
            {u"HYDRA-W"_s, sharedFmRow(u"437.355"_s)},
            {u"QMR-KWT-2"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.920"_s, u"70CM"_s, u"436.950"_s}},
            {u"PARUS-T2"_s, {u"FM"_s, u"67.0"_s, u"2M"_s, u"145.980"_s, u"70CM"_s, u"435.250"_s}},
            {u"CSS (TIANHE-1)"_s, {u"FM"_s, u"N/A"_s, u"2M"_s, u"145.875"_s, u"70CM"_s, u"436.510"_s}},
        };
        // Both maps are filled in the same loop, so every index entry points at a key that has a
        // row. If two keys differed only in case, the index would keep the later one while both
        // rows stayed.
        Table built;
        for (const auto& [key, row] : rows) {
            built.rows.insert(key, row);
            built.keyByUpperCase.insert(key.toUpper(), key);
        }
        return built;
    }();
    return t;
}

}  // namespace

std::optional<SatelliteDefaults> SatelliteDefaultsData::getDefaults(const QString& name)
{
    // The operator's own details win; without them a satellite the table
    // knows (one outside the built-in list) still finds its row.
    if (const UserSatellite* own = UserCatalogue::instance().findIgnoringCase(name); own && own->radio)
        return own->radio;
    const Table& t = table();
    // Upper-casing both sides lets "iss" or "Iss" find "ISS". "AO 7" still misses "AO-7", because
    // blanks and hyphens are compared as they are.
    const auto key = t.keyByUpperCase.constFind(name.toUpper());
    if (key == t.keyByUpperCase.constEnd())
        return std::nullopt;
    // Looks the row up by the original key the index returns, because rows is keyed by the table's
    // own spelling.
    return t.rows.value(*key);
}

QList<SatelliteDefaults> SatelliteDefaultsData::allFor(const QString& name)
{
    // Matches a run of zeros that has no digit before it and a digit after it. So "AO-07" becomes
    // "AO-7", "AO-100" keeps its zeros, and a trailing lone "0" stays because no digit follows.
    static const QRegularExpression leadingZeros(u"(?<![0-9])0+(?=[0-9])"_s);
    const auto plain = [](QString text) { return text.toUpper().remove(leadingZeros); };
    QList<SatelliteDefaults> rows;
    // The operator's details, or the directly matched table row, come first when there is one.
    if (const auto own = getDefaults(name))
        rows.append(*own);
    // For "AO-7", wanted is "AO-7". The key "AO-07" also reduces to "AO-7" and is a different key,
    // so its row is appended after the AO-7 row.
    const QString wanted = plain(name);
    // Sorting the keys makes the extra rows come out in a fixed alphabetical order rather than
    // hash order.
    QStringList keys = table().rows.keys();
    keys.sort();
    for (const QString& key : std::as_const(keys)) {
        // The case-insensitive test skips the key getDefaults would match, even when getDefaults
        // answered with the operator's details instead. For "AO-007", getDefaults finds nothing,
        // and both "AO-07" and "AO-7" are appended, in that order.
        if (key.compare(name, Qt::CaseInsensitive) != 0 && plain(key) == wanted)
            rows.append(table().rows.value(key));
    }
    return rows;
}

const QHash<QString, SatelliteDefaults>& SatelliteDefaultsData::defaults()
{
    // Returns the static table by reference. The operator's satellites are never part of it.
    return table().rows;
}
