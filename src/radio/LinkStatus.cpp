#include "radio/LinkStatus.h"

using namespace Qt::Literals::StringLiterals;

// Maps a connection's state to a short line after the device name, without the problem text.
QString LinkStatus::of(const QString& device, const HamlibConnection& connection)
{
    switch (connection.state()) {
    case HamlibConnection::State::Disengaged: return device + u": not engaged"_s;
    case HamlibConnection::State::Connecting: return device + u": connecting…"_s;
    case HamlibConnection::State::Connected: return device + u": engaged"_s;
    case HamlibConnection::State::WaitingToRetry: return device + u": trying again shortly"_s;
    }
    // Reached only for a value outside the four states, answering the bare device name.
    return device;
}
