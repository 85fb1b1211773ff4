#pragma once

#include "catalogue/SatelliteDefaults.h"
#include "radio/DopplerTuner.h"
#include "radio/HamlibConnection.h"
#include "radio/RigCommands.h"

#include <QObject>

#include <optional>
#include <variant>

// Keeps the operator's radio (or radios) on a satellite's corrected
// frequencies through rigctld: the tuner decides, this sends, reads the
// downlink back and hands the reading to the tuner. A tick waits while the
// radio still owes an answer, so commands never pile up behind a slow one.
class RadioController : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QString host;
        quint16 port = 0;
        QString uplinkHost;  // TwoRadios only
        quint16 uplinkPort = 0;
        VfoArrangement arrangement = VfoArrangement::Split;
        DopplerTuner::Plan plan;
    };

    // The settings' radios and arrangement with the satellite's listed
    // frequencies and mode and the operator's calibration for them; the
    // reason in words when they do not make a plan.
    static std::variant<Setup, QString> setupFor(const QString& satelliteName, const SatelliteDefaults& defaults);

    explicit RadioController(QObject* parent = nullptr);

    void engage(const Setup& setup);
    // Leaves the radio where it is.
    void disengage();
    bool isEngaged() const { return _tuner.has_value(); }

    // At every tick of the live view.
    void tick(qint64 nowMs, double rangeRateKmPerSecond);

    // What the radio said it receives on, and the last uplink it took.
    std::optional<qint64> reportedDownlinkHz() const { return _reportedDownlinkHz; }
    std::optional<qint64> uplinkHz() const { return _tuner ? _tuner->sentUplinkHz() : std::nullopt; }
    const DopplerTuner* tuner() const { return _tuner ? &*_tuner : nullptr; }

    HamlibConnection& downlinkRadio() { return _downlink; }
    HamlibConnection& uplinkRadio() { return _uplink; }

Q_SIGNALS:
    void changed();

private:
    void _sendAll(HamlibConnection& radio, const QStringList& commands);
    void _readBack(double rangeRate);

    HamlibConnection _downlink;
    HamlibConnection _uplink;
    Setup _setup;
    std::optional<DopplerTuner> _tuner;
    std::optional<qint64> _reportedDownlinkHz;
    qint64 _lastReadMs = 0;
};
