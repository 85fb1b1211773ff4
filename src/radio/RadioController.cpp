/*
 * Builds a tuning plan from a satellite's listed frequencies and the settings. On each tick it
 * asks the Doppler tuner whether to retune, sends the arrangement's rigctld commands, and reads
 * the downlink back so the tuner sees where the radio really is. Both connections report state and
 * problems through the one changed signal. A failed command, or a fresh connection, makes the
 * tuner forget what it sent, so the next tick sends again. Until engage builds a tuner, tick does
 * nothing.
 */
#include "radio/RadioController.h"

#include "orbit/DopplerText.h"
#include "settings/Settings.h"

RadioController::RadioController(QObject* parent)
    : QObject(parent),
      _downlink(QStringLiteral("radio"), QStringLiteral("rigctld")),
      _uplink(QStringLiteral("uplink radio"), QStringLiteral("rigctld"))
{
    for (HamlibConnection* radio : {&_downlink, &_uplink}) {
        connect(radio, &HamlibConnection::stateChanged, this, &RadioController::changed);
        connect(radio, &HamlibConnection::problemChanged, this, &RadioController::changed);
    }
    // A downlink connection first gets the arrangement's setup list, so later retunes find the
    // receiving VFO selected. Forgetting the sent frequencies makes the next tick send them all
    // again.
    connect(&_downlink, &HamlibConnection::connected, this, [this] {
        _sendAll(_downlink, RigCommands::setUp(_setup.arrangement).downlinkRadio);
        if (_tuner)
            _tuner->forgetSent();
    });
    // The uplink radio needs no setup list; it only has to be sent its frequency again.
    connect(&_uplink, &HamlibConnection::connected, this, [this] {
        if (_tuner)
            _tuner->forgetSent();
    });
}

std::variant<RadioController::Setup, QString> RadioController::setupFor(const QString& satelliteName,
                                                                        const SatelliteDefaults& defaults)
{
    // Checked in order: a missing downlink, then an unknown arrangement text, then an unknown
    // links text. The first failure's message is returned and no Setup is built.
    const auto downlink = DopplerText::megahertz(defaults.rxFreq);
    if (!downlink)
        return QStringLiteral("%1 has no downlink frequency listed.").arg(satelliteName);
    const auto arrangement = RigCommands::arrangementFromText(Settings::vfoArrangement.value());
    if (!arrangement)
        return QStringLiteral("The VFO arrangement \"%1\" is not one Orbiqa knows.")
            .arg(Settings::vfoArrangement.value());
    const QString links = Settings::dopplerLinks.value();
    if (links != u"both" && links != u"uplink" && links != u"downlink")
        return QStringLiteral("The Doppler links \"%1\" are not one of both, uplink or downlink.").arg(links);

    const QString mode = defaults.mode.toUpper();
    // Any mode containing SSB, CW or LINEAR, in any case, counts as linear and takes the linear
    // step. For example, "ssb/cw" is linear, while "FM" takes the FM step.
    const bool linear = mode.contains(u"SSB") || mode.contains(u"CW") || mode.contains(u"LINEAR");
    Setup setup;
    setup.host = Settings::rigHost.value();
    setup.port = quint16(Settings::rigPort.value());
    setup.uplinkHost = Settings::uplinkRigHost.value();
    setup.uplinkPort = quint16(Settings::uplinkRigPort.value());
    setup.arrangement = *arrangement;
    setup.plan.downlinkHz = *downlink * 1e6;
    // A missing or unreadable uplink leaves plan.uplinkHz as Plan declares it.
    if (const auto uplink = DopplerText::megahertz(defaults.txFreq))
        setup.plan.uplinkHz = *uplink * 1e6;
    setup.plan.linearTransponder = linear;
    setup.plan.stepHz = linear ? Settings::dopplerStepLinearHz.value() : Settings::dopplerStepFmHz.value();
    // After the check above, anything other than uplink or downlink can only be "both".
    setup.plan.links = links == u"uplink"     ? DopplerLinks::UplinkOnly
                       : links == u"downlink" ? DopplerLinks::DownlinkOnly
                                              : DopplerLinks::Both;
    setup.plan.calibrationHz = Settings::calibrationHz(satelliteName, defaults.mode).value();
    return setup;
}

void RadioController::engage(const Setup& setup)
{
    _setup = setup;
    // Each engage gets a fresh tuner with nothing sent. The old reading is dropped, so no
    // frequency from the previous setup is shown.
    _tuner.emplace(setup.plan);
    _reportedDownlinkHz.reset();
    _downlink.engage(setup.host, setup.port);
    // Only TwoRadios uses the second connection; for the others it is disengaged, which drops a
    // link left from an earlier two-radio setup.
    if (setup.arrangement == VfoArrangement::TwoRadios)
        _uplink.engage(setup.uplinkHost, setup.uplinkPort);
    else
        _uplink.disengage();
    Q_EMIT changed();
}

void RadioController::disengage()
{
    _downlink.disengage();
    _uplink.disengage();
    _tuner.reset();
    Q_EMIT changed();
}

void RadioController::tick(qint64 nowMs, double rangeRate)
{
    // The tick waits while a link still owes an answer, which keeps commands from piling up. The
    // uplink link is only checked when TwoRadios uses it.
    if (!_tuner || !_downlink.isIdle())
        return;
    const bool twoRadios = _setup.arrangement == VfoArrangement::TwoRadios;
    if (twoRadios && !_uplink.isIdle())
        return;
    // A retune is followed by a read-back at once. Without one, the downlink is read at most every
    // DopplerTuner::shortestGapMs.
    if (const auto retune = _tuner->update(nowMs, rangeRate)) {
        const RigCommands::Lists lists = RigCommands::retune(_setup.arrangement, retune->downlinkHz, retune->uplinkHz);
        _sendAll(_downlink, lists.downlinkRadio);
        // Outside TwoRadios the uplink list is empty, so nothing is sent on the disengaged
        // connection.
        _sendAll(_uplink, lists.uplinkRadio);
        _readBack(rangeRate);
        _lastReadMs = nowMs;
        Q_EMIT changed();
    } else if (nowMs - _lastReadMs >= DopplerTuner::shortestGapMs) {
        _readBack(rangeRate);
        _lastReadMs = nowMs;
    }
}

void RadioController::_sendAll(HamlibConnection& radio, const QStringList& commands)
{
    for (const QString& command : commands) {
        // Replies are only checked for failure; a failure makes the tuner resend on a later tick.
        radio.send(command, [this](const HamlibReply& reply) {
            if (!reply.ok() && _tuner)
                _tuner->forgetSent();
        });
    }
}

void RadioController::_readBack(double rangeRate)
{
    // The range rate of the tick that sent the read goes with the reading, not the rate when the
    // reply arrives. A failed reply, a non-numeric Frequency, or a tuner gone after disengage
    // keeps the previous reading.
    _downlink.send(RigCommands::readDownlink(), [this, rangeRate](const HamlibReply& reply) {
        bool number = false;
        const double hz = reply.value(QStringLiteral("Frequency")).toDouble(&number);
        if (!reply.ok() || !number || !_tuner)
            return;
        _tuner->radioReported(hz, rangeRate);
        _reportedDownlinkHz = std::llround(hz);
        Q_EMIT changed();
    });
}
