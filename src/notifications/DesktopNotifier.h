#pragma once

#include "notifications/AlertFallback.h"
#include "notifications/PassAlert.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>

class QDBusMessage;

// Shows reminders through the desktop's notification server, the
// org.freedesktop.Notifications service on the session bus. Every call is
// asynchronous with a short time limit, so a missing or hung server never
// blocks the window; where no server answers, the fallback shows the text.
class DesktopNotifier
{
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
    static constexpr int kCallTimeoutMs = 5000;

    // `reminderId` names the reminder; showing it again replaces the shown one.
    QCoro::Task<> show(QString reminderId, PassAlert alert, bool soundEnabled);
    // Withdraws the shown notification of the reminder, if any is shown.
    QCoro::Task<> close(QString reminderId);

    // Forgets which notifications are shown, as a new run would.
    void forget();

    // Where a reminder goes without a server; none by default (a process
    // without windows has nowhere to show it). The caller keeps it alive.
    void setFallback(AlertFallback* fallback) { _fallback = fallback; }

private:
    static QCoro::Task<bool> _serverAvailable();
    static QCoro::Task<QStringList> _capabilities();
    static QCoro::Task<QDBusMessage> _call(QDBusMessage message);
    void _showFallback(const PassAlert& alert);

    QHash<QString, uint> _shown;    // reminder id → the server's notification id
    QSet<QString> _showing;         // ids whose Notify call is under way
    QSet<QString> _closeWhenShown;  // ... and that were withdrawn meanwhile
    AlertFallback* _fallback = nullptr;
};
