#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Waits on the event loop (on the wall clock, not virtual time) until `done`
// holds; false when `ms` passed first.
template <typename Done>
bool waitFor(Done done, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
