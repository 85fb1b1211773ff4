/*
 * While active, the timer flips the blink every 500 ms. start shows the banner at once in its lit
 * half.
 */
#include "tracking/PassAlert.h"

PassAlert::PassAlert(QObject* parent) : QObject(parent)
{
    _passAlertTimer.setInterval(blinkPeriod);
    connect(&_passAlertTimer, &Timer::timeout, this, &PassAlert::_onBlink);
}

void PassAlert::start()
{
    _passAlertActive = true;
    _passAlertBlink = true;
    _passAlertTimer.start();
    Q_EMIT changed();
}

void PassAlert::stop()
{
    _passAlertTimer.stop();
    // The signal is emitted only if something was showing.
    const bool wasShown = _passAlertActive || _passAlertBlink;
    _passAlertActive = false;
    _passAlertBlink = false;
    if (wasShown)
        Q_EMIT changed();
}

void PassAlert::_onBlink()
{
    _passAlertBlink = !_passAlertBlink;
    Q_EMIT changed();
}
