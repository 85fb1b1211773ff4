#pragma once

#include "notifications/AlertFallback.h"

#include <memory>

class QSystemTrayIcon;

// Where no notification server answers: the system tray's balloon message
// if the desktop has a tray that shows messages, else a message bar over the
// application's window. Without any window nothing is shown.
class FallbackNotifier : public AlertFallback
{
public:
    FallbackNotifier();
    ~FallbackNotifier() override;

    void show(const PassAlert& alert) override;

    // How long the in-window message stays; a reminder is worth more than
    // the few seconds of an ordinary message.
    static constexpr int kMessageSeconds = 10;

private:
    bool _showInTray(const PassAlert& alert);

    std::unique_ptr<QSystemTrayIcon> _tray;
};
