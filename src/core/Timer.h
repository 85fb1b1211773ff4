#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// A timer that a rule depends on (reminder delivery, countdowns, request
// time-outs). It runs on a real precise QTimer, or on the Scheduler's virtual
// time when it is started while a test has fixed the Clock. Single-shot or
// repeating, like QTimer.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    void setSingleShot(bool singleShot) { _singleShot = singleShot; }
    void setInterval(std::chrono::milliseconds interval) { _interval = interval; }
    std::chrono::milliseconds interval() const { return _interval; }

    // (Re)starts from now; the interval given is kept for later starts.
    void start();
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isActive() const;

Q_SIGNALS:
    void timeout();

private:
    friend class Scheduler;

    void _onRealTimeout();

    QTimer _real;
    std::chrono::milliseconds _interval{0};
    bool _singleShot = false;
    bool _virtual = false;  // waiting in the Scheduler's queue
    qint64 _dueMs = 0;      // virtual due time, ms since the epoch
    quint64 _order = 0;     // start order, for timers due at the same moment
};
