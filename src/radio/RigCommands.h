#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// How the downlink and uplink sit on the operator's radios.
enum class VfoArrangement {
    Split,          // one radio: receive on VFO A, transmit on VFO B in split
    SatelliteMode,  // one radio in satellite mode: receive on Sub, transmit on Main
    TwoVfos,        // one radio, its two VFOs set in turn: receive on A, transmit on B
    TwoRadios,      // a radio for each link, each with its own rigctld
};

// The rigctld commands for each arrangement. Every list leaves the
// receiving VFO selected, so that a plain "f" reads the downlink.
class RigCommands
{
public:
    RigCommands() = delete;

    struct Lists {
        QStringList downlinkRadio;
        QStringList uplinkRadio;  // only for TwoRadios
    };

    // The setting's text ("split", "satellite_mode", "two_vfos",
    // "two_radios"); none for anything else.
    static std::optional<VfoArrangement> arrangementFromText(const QString& text);

    // Once on every connection, before the first retune.
    static Lists setUp(VfoArrangement arrangement);
    static Lists retune(VfoArrangement arrangement, std::optional<qint64> downlinkHz, std::optional<qint64> uplinkHz);
    // Reads the downlink frequency.
    static QString readDownlink() { return QStringLiteral("f"); }
};
