#pragma once

#include "notifications/DesktopNotifier.h"
#include "notifications/ScheduledNotification.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <memory>

class Timer;

// Pass reminders: schedules a desktop notification some minutes before a
// pass and keeps the list of reminders in the preference store.
//
// The desktop has no scheduler that outlives the application, so the service
// keeps one timer per stored reminder while it runs and arms them from the
// store at start-up. When a timer runs out the reminder fires only if it is
// still stored then: a cancelled reminder, or one a settings reset removed,
// never fires. After every save or reset of the settings the timers are armed
// anew from the store. A reminder whose time passed while the application was
// closed fires at start-up, as long as its pass has not begun. A reminder is
// marked delivered in the store as it fires, so no restart shows it again.
//
// Time comes from Clock::now() and the timers are core Timers, so tests run
// reminders on virtual time. Arming, firing and staying silent are logged in
// orbiqa.notifications at debug/info level.
class NotificationService : public QObject
{
    Q_OBJECT
public:
    static NotificationService& instance();

    // Arms the stored reminders. Does nothing when done before; a failure
    // leaves the service uninitialised and the next scheduling tries again.
    QCoro::Task<> initialize();
    bool isInitialized() const { return _initialized; }

    // Shows reminders where no notification server answers (the shell's
    // window); the caller keeps it alive while reminders may fire.
    void setFallback(AlertFallback* fallback) { _notifier.setFallback(fallback); }

    // True when the reminder is armed and stored, in place of any stored
    // reminder of the same pass (ScheduledNotification::isForPass). False
    // when its time (aosTime − minutesBefore) is already past, an angle is
    // not a finite number, or the stored list holds something that is not a
    // list.
    // Vibration has no meaning on the desktop; it is accepted for the
    // callers' sake.
    QCoro::Task<bool> schedulePassNotification(QDateTime aosTime, QString duration, bool soundEnabled,
                                               bool vibrationEnabled, int minutesBefore, double aosAzimuth,
                                               double losAzimuth, double maxElevation, QString satelliteName);
    // Why the latest schedulePassNotification failed when its reminder could
    // not be stored (a full disk, a read-only folder); empty for any other
    // refusal, such as a pass too soon.
    const QString& lastStorageFailure() const { return _lastStorageFailure; }

    // Withdraws the reminder with that stored id and every stored record of
    // it. A text that is not a decimal integer changes nothing.
    QCoro::Task<> cancelNotification(QString id);

    // The readable reminders whose pass has not begun, by AOS ascending.
    // Reminders whose pass has begun are removed from the store on the way;
    // entries that cannot be read stay stored and are not listed.
    QCoro::Task<QList<ScheduledNotification>> getScheduledNotifications();

    // The notification id of a pass: a hash of name and AOS in epoch
    // milliseconds, the same in every run and on every machine.
    static int _generateNotificationId(const QString& satelliteName, const QDateTime& aosTime);

    // Stops every timer and forgets what this run did, as a restart would.
    void resetForTesting();

private:
    NotificationService();

    // Sets the timers to match the store: one per stored reminder whose pass
    // is ahead and that has not been delivered.
    QCoro::Task<> _armFromStore();
    void _arm(const ScheduledNotification& reminder);
    void _disarm(const QString& id);
    QCoro::Task<> _onTimeout(QString id);

    bool _initialized = false;
    QHash<QString, Timer*> _timers;   // by reminder id; owned by this
    QHash<QString, bool> _soundById;  // as the scheduling call asked, this run
    DesktopNotifier _notifier;
    QString _lastStorageFailure;
};
