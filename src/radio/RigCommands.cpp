/*
 * Maps the arrangement setting's text to an arrangement and builds rigctld command lists for
 * connection setup and for each retune. Every command goes to the downlink radio except the uplink
 * frequency under TwoRadios.
 */
#include "radio/RigCommands.h"

namespace {

QString setFrequency(qint64 hz)
{
    return QStringLiteral("F ") + QString::number(hz);
}

}  // namespace

std::optional<VfoArrangement> RigCommands::arrangementFromText(const QString& text)
{
    if (text == u"split")
        return VfoArrangement::Split;
    if (text == u"satellite_mode")
        return VfoArrangement::SatelliteMode;
    if (text == u"two_vfos")
        return VfoArrangement::TwoVfos;
    if (text == u"two_radios")
        return VfoArrangement::TwoRadios;
    return std::nullopt;
}

RigCommands::Lists RigCommands::setUp(VfoArrangement arrangement)
{
    switch (arrangement) {
    // Split selects VFO A and turns split on with VFO B transmitting. TwoRadios needs no setup on
    // either radio.
    case VfoArrangement::Split: return {{QStringLiteral("V VFOA"), QStringLiteral("S 1 VFOB")}, {}};
    case VfoArrangement::SatelliteMode: return {{QStringLiteral("U SATMODE 1"), QStringLiteral("V Sub")}, {}};
    case VfoArrangement::TwoVfos: return {{QStringLiteral("V VFOA")}, {}};
    case VfoArrangement::TwoRadios: return {};
    }
    return {};
}

RigCommands::Lists RigCommands::retune(VfoArrangement arrangement, std::optional<qint64> down, std::optional<qint64> up)
{
    Lists lists;
    QStringList& rx = lists.downlinkRadio;
    switch (arrangement) {
    case VfoArrangement::Split:
        // Split sets the transmit frequency with I, which does not change the selected VFO, then
        // the receive frequency with F.
        if (up)
            rx << QStringLiteral("I ") + QString::number(*up);
        if (down)
            rx << setFrequency(*down);
        break;
    case VfoArrangement::SatelliteMode:
    case VfoArrangement::TwoVfos: {
        const bool sat = arrangement == VfoArrangement::SatelliteMode;
        // The transmit VFO is selected, set and left again before the downlink is set, so the list
        // ends on the receiving VFO. For example, TwoVfos with both frequencies gives V VFOB, F
        // up, V VFOA, F down.
        if (up)
            rx << (sat ? QStringLiteral("V Main") : QStringLiteral("V VFOB")) << setFrequency(*up)
               << (sat ? QStringLiteral("V Sub") : QStringLiteral("V VFOA"));
        if (down)
            rx << setFrequency(*down);
        break;
    }
    case VfoArrangement::TwoRadios:
        if (down)
            rx << setFrequency(*down);
        if (up)
            lists.uplinkRadio << setFrequency(*up);
        break;
    }
    return lists;
}
