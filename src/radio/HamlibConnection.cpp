/*
 * Keeps one TCP link to a hamlib daemon through four states: engage starts Connecting,
 * _onConnected makes it Connected and drains the queue, _fail moves to WaitingToRetry and the
 * retry timer calls _connect again, and disengage ends it. Commands wait in _queue and only its
 * head is on the wire; _onReadyRead parses the echo line, the Key: value lines and the RPRT line
 * before popping the head and sending the next. Each handler checks the state first, so late
 * socket signals and timers after disengage or a failure do nothing.
 */
#include "radio/HamlibConnection.h"

#include "core/Log.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString seconds(std::chrono::milliseconds duration)
{
    // Three significant digits, e.g. 30000 ms gives "30 s" and 1500 ms gives "1.5 s".
    return QString::number(duration.count() / 1000.0, 'g', 3) + QStringLiteral(" s");
}

QString verbOf(const QString& command)
{
    // The first word, e.g. "F 145800000" gives "F", so the same command with different arguments
    // shares a verb.
    return command.section(u' ', 0, 0);
}

}  // namespace

HamlibConnection::HamlibConnection(QString device, QString daemon, QObject* parent)
    : QObject(parent),
      _device(std::move(device)),
      _daemon(std::move(daemon))
{
    // Each timer fires once per start; _connect, _sendNext and _fail start them again as needed.
    _connectTimer.setSingleShot(true);
    _answerTimer.setSingleShot(true);
    _retryTimer.setSingleShot(true);
    connect(&_socket, &QTcpSocket::connected, this, &HamlibConnection::_onConnected);
    connect(&_socket, &QTcpSocket::readyRead, this, &HamlibConnection::_onReadyRead);
    connect(&_socket, &QTcpSocket::errorOccurred, this, &HamlibConnection::_onSocketError);
    connect(&_connectTimer, &Timer::timeout, this, [this] {
        _fail(QStringLiteral("The %1 at %2 did not accept a connection within %3.")
                  .arg(_device, _where(), seconds(connectTimeout)));
    });
    connect(&_answerTimer, &Timer::timeout, this, &HamlibConnection::_onAnswerTimeout);
    connect(&_retryTimer, &Timer::timeout, this, &HamlibConnection::_connect);
}

void HamlibConnection::engage(const QString& host, quint16 port)
{
    // Engaging again first drops any old connection and its queue, then starts the back-off from
    // the first pause.
    disengage();
    _host = host;
    _port = port;
    _nextRetry = firstRetry;
    _setProblem({});
    _connect();
}

void HamlibConnection::disengage()
{
    _connectTimer.stop();
    _answerTimer.stop();
    _retryTimer.stop();
    _queue.clear();
    _awaiting = false;
    _buffer.clear();
    // abort() may report the socket's end synchronously: the state must
    // already say that nothing is wanted from it.
    _setState(State::Disengaged);
    _socket.abort();
}

bool HamlibConnection::isIdle() const
{
    return _state == State::Connected && _queue.empty();
}

void HamlibConnection::send(const QString& command, ReplyHandler onReply)
{
    // Commands sent while Connecting or WaitingToRetry stay queued and go out once connected; only
    // Disengaged drops them.
    if (_state == State::Disengaged)
        return;
    _queue.push_back({command, std::move(onReply)});
    _sendNext();
}

QString HamlibConnection::errorText(int code)
{
    switch (code) {
    case -1: return QStringLiteral("invalid parameter");
    case -2: return QStringLiteral("invalid configuration");
    case -3: return QStringLiteral("out of memory");
    case -4: return QStringLiteral("not implemented");
    case -5: return QStringLiteral("communication with the device timed out");
    case -6: return QStringLiteral("input/output error");
    case -7: return QStringLiteral("internal hamlib error");
    case -8: return QStringLiteral("protocol error");
    case -9: return QStringLiteral("command rejected by the device");
    case -10: return QStringLiteral("text truncated");
    case -11: return QStringLiteral("feature not available");
    case -12: return QStringLiteral("VFO not targetable");
    case -13: return QStringLiteral("bus error");
    case -14: return QStringLiteral("bus busy");
    case -15: return QStringLiteral("invalid argument");
    case -16: return QStringLiteral("invalid VFO");
    case -17: return QStringLiteral("argument out of range");
    default: return QStringLiteral("error %1").arg(code);
    }
}

void HamlibConnection::_connect()
{
    // A fresh attempt starts with no partial line and nothing awaited; the queue is kept for the
    // coming connection.
    _buffer.clear();
    _awaiting = false;
    _setState(State::Connecting);
    _socket.abort();
    _connectTimer.start(connectTimeout);
    _socket.connectToHost(_host, _port);
}

void HamlibConnection::_onConnected()
{
    // A connected signal after a time-out or disengage belongs to an attempt already given up.
    if (_state != State::Connecting)
        return;
    _connectTimer.stop();
    _setState(State::Connected);
    // Emitted before the queue drains, so set-up commands its receivers send line up behind those
    // already waiting.
    Q_EMIT connected();
    _sendNext();
}

void HamlibConnection::_sendNext()
{
    // One command at a time: the next waits until the head's RPRT line has arrived.
    if (_state != State::Connected || _awaiting || _queue.empty())
        return;
    _awaiting = true;
    _reply = {};
    _echoSeen = false;
    _socket.write('+' + _queue.front().command.toUtf8() + '\n');
    _answerTimer.start(answerTimeout);
}

void HamlibConnection::_onReadyRead()
{
    // Data arriving after a failure or disengage is dropped; _fail and disengage have cleared the
    // buffer.
    if (_state != State::Connected)
        return;
    _buffer += _socket.readAll();
    static const QRegularExpression echo(QStringLiteral("^[A-Za-z_]+:"));
    static const QRegularExpression returnCode(QStringLiteral("^RPRT (-?\\d+)$"));
    qsizetype end;
    // Only whole lines are handled; a partial line stays in _buffer until its newline arrives,
    // e.g. "Frequency: 14" now and "5800000" with its newline later form one line.
    while ((end = _buffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(_buffer.left(end)).trimmed();
        _buffer.remove(0, end + 1);
        const QString command = _awaiting ? _queue.front().command : QString();
        const auto garbage = [&] {
            const QString shown = line.size() > 60 ? line.left(60) + QStringLiteral("…") : line;
            _fail(_awaiting ? QStringLiteral("The %1 at %2 answered \"%3\" with \"%4\", which is not %5's protocol.")
                                  .arg(_device, _where(), command, shown, _daemon)
                            : QStringLiteral("The %1 at %2 sent \"%3\" unasked, which is not %4's protocol.")
                                  .arg(_device, _where(), shown, _daemon));
        };
        // Any line while nothing is awaited is garbage, and so is a first line that is not an
        // echoed command name followed by a colon.
        if (!_awaiting)
            return garbage();
        if (!_echoSeen) {
            if (!echo.match(line).hasMatch())
                return garbage();
            _echoSeen = true;
            continue;
        }
        // The RPRT line closes the answer; the head is popped before its handler runs, so a send
        // from the handler queues behind the rest.
        if (const auto match = returnCode.match(line); match.hasMatch()) {
            _reply.code = match.captured(1).toInt();
            _answerTimer.stop();
            Pending done = std::move(_queue.front());
            _queue.pop_front();
            _awaiting = false;
            // Any complete answer, even a refusal, resets the back-off.
            _nextRetry = firstRetry;
            if (_reply.ok()) {
                // A refusal is answered by the same command going through;
                // a connection's trouble by any answer.
                if (_refusedVerb.isEmpty() || _refusedVerb == verbOf(done.command)) {
                    _refusedVerb.clear();
                    _setProblem({});
                }
            } else {
                _refusedVerb = verbOf(done.command);
                _setProblem(QStringLiteral("The %1 refused \"%2\": %3 (RPRT %4).")
                                .arg(_device, done.command, errorText(_reply.code))
                                .arg(_reply.code));
                qCWarning(lcRadio) << _problem;
            }
            // Copied because a send from the handler reaches _sendNext, which resets _reply.
            const HamlibReply reply = _reply;
            if (done.onReply)
                done.onReply(reply);
            // A handler may have disengaged.
            if (_state != State::Connected)
                return;
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        // A line with no colon (indexOf gives -1) or nothing before it (0) is garbage.
        if (colon <= 0)
            return garbage();
        // E.g. "Frequency: 145800000" is kept as the pair "Frequency" and "145800000".
        _reply.values.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Once the buffer holds no whole line, the next command goes out if the last answer completed.
    _sendNext();
}

void HamlibConnection::_onAnswerTimeout()
{
    // A time-out that fires after the answer arrived finds nothing awaited.
    if (_awaiting) {
        _fail(QStringLiteral("The %1 at %2 did not answer \"%3\" within %4.")
                  .arg(_device, _where(), _queue.front().command, seconds(answerTimeout)));
    }
}

void HamlibConnection::_onSocketError()
{
    // Errors while Disengaged or WaitingToRetry are ignored, since that connection was already
    // given up.
    if (_state != State::Connecting && _state != State::Connected)
        return;
    switch (_socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return _fail(QStringLiteral("Nothing answers at %1 (connection refused): is %2 running for the %3?")
                         .arg(_where(), _daemon, _device));
    case QAbstractSocket::RemoteHostClosedError:
        return _fail(QStringLiteral("The %1's %2 at %3 closed the connection.").arg(_device, _daemon, _where()));
    case QAbstractSocket::HostNotFoundError:
        return _fail(QStringLiteral("The %1's host \"%2\" was not found.").arg(_device, _host));
    default: return _fail(QStringLiteral("The %1 at %2: %3.").arg(_device, _where(), _socket.errorString()));
    }
}

void HamlibConnection::_fail(const QString& message)
{
    _connectTimer.stop();
    _answerTimer.stop();
    _queue.clear();
    _awaiting = false;
    _buffer.clear();
    // The state changes before abort, so an error signal abort raises is ignored by
    // _onSocketError.
    _setState(State::WaitingToRetry);
    _socket.abort();
    // A new connection forgets which refusal was shown, so its first success clears the problem.
    _refusedVerb.clear();
    _setProblem(message + QStringLiteral(" Trying again in %1.").arg(seconds(_nextRetry)));
    qCWarning(lcRadio) << _problem;
    // The pause doubles per failure up to 30 s, e.g. 1, 2, 4, 8, 16, 30, 30 s; any complete answer
    // sets it back to 1 s.
    _retryTimer.start(_nextRetry);
    _nextRetry = std::min(_nextRetry * 2, longestRetry);
}

void HamlibConnection::_setState(State state)
{
    // Signals only on a change, so a failure while already WaitingToRetry emits nothing.
    if (_state == state)
        return;
    _state = state;
    Q_EMIT stateChanged();
}

void HamlibConnection::_setProblem(const QString& problem)
{
    if (_problem == problem)
        return;
    _problem = problem;
    Q_EMIT problemChanged();
}

QString HamlibConnection::_where() const
{
    return _host + u':' + QString::number(_port);
}
