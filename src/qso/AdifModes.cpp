/*
 * Maps an operator's mode text to ADIF's MODE and SUBMODE. It trims and upper-cases the text, then
 * looks it up first in a table of submodes paired with their parent modes and then in a list of
 * modes. A submode match gives its parent as MODE, and a mode match gives no SUBMODE. Text found
 * in neither table is returned trimmed, in its own case, and marked unknown.
 */
#include "qso/AdifModes.h"

#include <array>

namespace {

struct Submode {
    QStringView submode;
    QStringView mode;
};

// ADIF 3.1's submodes that satellite and weak-signal operators meet.
constexpr std::array<Submode, 19> submodes{{
    {u"USB", u"SSB"},           {u"LSB", u"SSB"},          {u"FT4", u"MFSK"},           {u"FST4", u"MFSK"},
    {u"FST4W", u"MFSK"},        {u"JS8", u"MFSK"},         {u"Q65", u"MFSK"},           {u"BPSK", u"PSK"},
    {u"PSK31", u"PSK"},         {u"PSK63", u"PSK"},        {u"PSK125", u"PSK"},         {u"QPSK31", u"PSK"},
    {u"C4FM", u"DIGITALVOICE"}, {u"DMR", u"DIGITALVOICE"}, {u"DSTAR", u"DIGITALVOICE"}, {u"FREEDV", u"DIGITALVOICE"},
    {u"M17", u"DIGITALVOICE"},  {u"PCW", u"CW"},           {u"ASCI", u"RTTY"},
}};

// ADIF 3.1's modes that a satellite log may hold.
constexpr std::array<QStringView, 22> modes{
    u"AM",     u"FM",  u"SSB",  u"CW",           u"RTTY",   u"SSTV", u"PKT", u"FT8",    u"JT65", u"JT9",  u"JT4",
    u"MSK144", u"PSK", u"MFSK", u"DIGITALVOICE", u"OLIVIA", u"HELL", u"FAX", u"DOMINO", u"THOR", u"MT63", u"ATV",
};

}  // namespace

AdifModes::Fields AdifModes::forText(QStringView text)
{
    const QString upper = text.trimmed().toString().toUpper();
    // Submodes are searched first, so " usb" gives {SSB, USB, known} and "ft8" gives {FT8, empty,
    // known}.
    for (const Submode& s : submodes) {
        if (s.submode == upper)
            return {s.mode.toString(), upper, true};
    }
    for (const QStringView mode : modes) {
        if (mode == upper)
            return {upper, {}, true};
    }
    return {text.trimmed().toString(), {}, false};
}
