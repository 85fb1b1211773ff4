#pragma once

#include "core/Timer.h"

#include <QObject>

// The blinking footprint banner's state: on, and which half of the blink.
class PassAlert : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds blinkPeriod{500};

    explicit PassAlert(QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return _passAlertActive; }
    bool blink() const { return _passAlertBlink; }

Q_SIGNALS:
    void changed();

private:
    void _onBlink();

    Timer _passAlertTimer;
    bool _passAlertActive = false;
    bool _passAlertBlink = false;
};
