#pragma once

#include "core/Timer.h"
#include "radio/HamlibReply.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>

#include <chrono>
#include <deque>
#include <functional>

// A client of hamlib's network daemons (rigctld for a radio, rotctld for a
// rotator): one command at a time in the extended form, whose every answer
// ends with its return code, so that an answer is never mistaken for the
// next one's. Nothing here waits: the socket is asynchronous and the connect
// and answer time-outs run on core/Timer. A lost connection, a time-out or
// an answer that is not the protocol's drops the connection and tries again
// after a growing pause; an error code leaves it open. After disengage()
// nothing more is sent and no handler is called.
class HamlibConnection : public QObject
{
    Q_OBJECT
public:
    enum class State { Disengaged, Connecting, Connected, WaitingToRetry };

    static constexpr std::chrono::milliseconds connectTimeout{3000};
    static constexpr std::chrono::milliseconds answerTimeout{2000};
    static constexpr std::chrono::milliseconds firstRetry{1000};
    static constexpr std::chrono::milliseconds longestRetry{30000};

    using ReplyHandler = std::function<void(const HamlibReply&)>;

    // device: what is at the other end, as the messages name it ("radio",
    // "rotator"); daemon: the program expected there ("rigctld").
    HamlibConnection(QString device, QString daemon, QObject* parent = nullptr);

    void engage(const QString& host, quint16 port);
    void disengage();

    State state() const { return _state; }
    // Connected with nothing queued or awaiting an answer.
    bool isIdle() const;
    // What went wrong last, in words; empty while all is well.
    const QString& problem() const { return _problem; }

    // Queues a command (without the leading '+'); ignored unless engaged.
    // The handler gets the answer, error codes included; it is dropped
    // with the connection.
    void send(const QString& command, ReplyHandler onReply = {});

    // hamlib's words for its (negative) return codes.
    static QString errorText(int code);

Q_SIGNALS:
    void stateChanged();
    void problemChanged();
    // Each time a connection is made: the place to (re)send set-up commands.
    void connected();

private:
    struct Pending {
        QString command;
        ReplyHandler onReply;
    };

    void _connect();
    void _onConnected();
    void _onReadyRead();
    void _onSocketError();
    void _onAnswerTimeout();
    void _sendNext();
    // Drops the connection and everything queued, says why and tries again.
    void _fail(const QString& message);
    void _setState(State state);
    void _setProblem(const QString& problem);
    QString _where() const;

    QString _device;
    QString _daemon;
    QString _host;
    quint16 _port = 0;
    QTcpSocket _socket;
    Timer _connectTimer;
    Timer _answerTimer;
    Timer _retryTimer;
    std::chrono::milliseconds _nextRetry = firstRetry;
    State _state = State::Disengaged;
    QString _problem;
    QString _refusedVerb;  // the command whose refusal _problem tells
    std::deque<Pending> _queue;
    bool _awaiting = false;  // the queue's head was sent
    QByteArray _buffer;
    HamlibReply _reply;
    bool _echoSeen = false;
};
