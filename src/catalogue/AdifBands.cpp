/*
 * Maps band text or a frequency to an ADIF band name using one fixed table of 33 bands. Each entry
 * has a name and a lower and upper edge in MHz. Both lookups scan the table in order and return
 * the first match.
 */
#include "catalogue/AdifBands.h"

#include <array>

namespace {

struct Band {
    QStringView name;
    double lowMHz;
    double highMHz;
};

// ADIF 3.1's band enumeration with its edges in MHz.
constexpr std::array<Band, 33> bands{{
    {u"2190m", 0.1357, 0.1378},   {u"630m", 0.472, 0.479},      {u"560m", 0.501, 0.504},
    {u"160m", 1.8, 2.0},          {u"80m", 3.5, 4.0},           {u"60m", 5.06, 5.45},
    {u"40m", 7.0, 7.3},           {u"30m", 10.1, 10.15},        {u"20m", 14.0, 14.35},
    {u"17m", 18.068, 18.168},     {u"15m", 21.0, 21.45},        {u"12m", 24.89, 24.99},
    {u"10m", 28.0, 29.7},         {u"8m", 40.0, 45.0},          {u"6m", 50.0, 54.0},
    {u"5m", 54.000001, 69.9},     {u"4m", 70.0, 71.0},          {u"2m", 144.0, 148.0},
    {u"1.25m", 222.0, 225.0},     {u"70cm", 420.0, 450.0},      {u"33cm", 902.0, 928.0},
    {u"23cm", 1240.0, 1300.0},    {u"13cm", 2300.0, 2450.0},    {u"9cm", 3300.0, 3500.0},
    {u"6cm", 5650.0, 5925.0},     {u"3cm", 10000.0, 10500.0},   {u"1.25cm", 24000.0, 24250.0},
    {u"6mm", 47000.0, 47200.0},   {u"4mm", 75500.0, 81000.0},   {u"2.5mm", 119980.0, 123000.0},
    {u"2mm", 134000.0, 149000.0}, {u"1mm", 241000.0, 250000.0}, {u"submm", 300000.0, 7500000.0},
}};

}  // namespace

std::optional<QString> AdifBands::fromText(QStringView text)
{
    // Lower-cases the text and drops blanks, so "70 CM" becomes "70cm" and matches. Other
    // separators, such as hyphens, are kept, and the lookup then finds nothing.
    QString compact = text.toString().toLower();
    compact.remove(u' ');
    for (const Band& band : bands) {
        if (band.name == compact)
            return band.name.toString();
    }
    return std::nullopt;
}

std::optional<QString> AdifBands::ofFrequency(double megahertz)
{
    for (const Band& band : bands) {
        // Both edges are inclusive, so 148.0 MHz gives "2m" while 148.1 MHz gives none. A
        // frequency between bands, such as 100 MHz, also finds nothing.
        if (megahertz >= band.lowMHz && megahertz <= band.highMHz)
            return band.name.toString();
    }
    return std::nullopt;
}
