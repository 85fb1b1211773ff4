#include "notifications/NotificationService.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Timer.h"
#include "notifications/PassAlert.h"
#include "notifications/ReminderStore.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Long waits are cut into pieces of at most an hour, so that a suspended
// machine or a changed system clock delays a reminder by an hour at most.
constexpr qint64 kLongestWaitMs = 60 * 60 * 1000;

// 32-bit FNV-1a over the UTF-8 bytes: fixed by its definition, unlike qHash,
// which Qt seeds anew in every run.
qint32 stableHash(const QString& text)
{
    quint32 hash = 2166136261u;
    const QByteArray bytes = text.toUtf8();
    for (const char byte : bytes) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return qint32(hash);
}

}  // namespace

NotificationService& NotificationService::instance()
{
    static NotificationService service;
    return service;
}

NotificationService::NotificationService()
{
    // Every save and every reset of the settings fires the theme notifier
    // last; a reset empties the reminder list, so its timers must go.
    connect(&ThemeNotifier(), &ChangeNotifier::changed, this, [this] {
        if (_initialized)
            _armFromStore();
    });
}

QCoro::Task<> NotificationService::initialize()
{
    if (_initialized)
        co_return;
    try {
        // Qt carries the time-zone data itself; there is nothing to load.
        co_await _armFromStore();
        _initialized = true;
    } catch (...) {
        qCWarning(lcNotifications) << "Stored reminders not armed; the next scheduling tries again:"
                                   << currentExceptionText();
    }
}

int NotificationService::_generateNotificationId(const QString& satelliteName, const QDateTime& aosTime)
{
    const qint64 hash = stableHash(satelliteName + QString::number(aosTime.toMSecsSinceEpoch()));
    return int(std::llabs(hash) % 2147483647);
}

QCoro::Task<bool> NotificationService::schedulePassNotification(QDateTime aosTime, QString duration, bool soundEnabled,
                                                                bool vibrationEnabled, int minutesBefore,
                                                                double aosAzimuth, double losAzimuth,
                                                                double maxElevation, QString satelliteName)
{
    Q_UNUSED(vibrationEnabled)
    _lastStorageFailure.clear();
    try {
        co_await initialize();
        if (!aosTime.isValid()) {
            qCDebug(lcNotifications) << "Reminder for" << satelliteName << "refused: no valid AOS time";
            co_return false;
        }
        const QDateTime notificationTime = aosTime.toLocalTime().addSecs(-qint64(minutesBefore) * 60);
        if (notificationTime < Clock::now()) {
            qCDebug(lcNotifications) << "Reminder for" << satelliteName << "refused: its time" << notificationTime
                                     << "is already past";
            co_return false;
        }
        // The stored form is JSON, which has no NaN or infinity.
        if (!std::isfinite(aosAzimuth) || !std::isfinite(losAzimuth) || !std::isfinite(maxElevation)) {
            qCDebug(lcNotifications) << "Reminder for" << satelliteName << "refused: an angle is not finite";
            co_return false;
        }

        const int id = _generateNotificationId(satelliteName, aosTime);
        const ScheduledNotification reminder{QString::number(id), satelliteName, aosTime.toLocalTime(),
                                             notificationTime,    maxElevation,  aosAzimuth,
                                             losAzimuth,          duration,      minutesBefore};
        // A reminder fires only while stored, so one that cannot be stored
        // is not scheduled: the bell must not claim a reminder that the next
        // start would not know.
        auto store = co_await ReminderStore::read();
        if (!store) {
            qCWarning(lcNotifications) << "Reminder for" << satelliteName
                                       << "not scheduled: the stored reminder list is unreadable";
            _lastStorageFailure = QStringLiteral("the stored reminder list could not be read");
            co_return false;
        }
        // One pass, one reminder: the pass's earlier reminder, perhaps made
        // from the other source's times a second apart, gives way to this one.
        QStringList replaced;
        for (const ScheduledNotification& r : store->records()) {
            if (r.isForPass(satelliteName, aosTime) && r.id != reminder.id)
                replaced.append(r.id);
        }
        store->removeIf([&](const ScheduledNotification& r) { return r.isForPass(satelliteName, aosTime); });
        store->append(reminder);
        const bool stored = co_await store->write();
        if (!stored) {
            const FileWriteError error = SettingsStore::instance().lastWriteError();
            _lastStorageFailure = error.isError() ? error.message() : QStringLiteral("the reminder could not be saved");
            qCWarning(lcNotifications) << "reminder for" << satelliteName
                                       << "could not be stored:" << _lastStorageFailure;
            co_return false;
        }

        for (const QString& id : std::as_const(replaced)) {
            _disarm(id);
            _soundById.remove(id);
        }
        _soundById.insert(reminder.id, soundEnabled);
        _arm(reminder);
        co_return true;
    } catch (...) {
        qCWarning(lcNotifications) << "Reminder for" << satelliteName << "not scheduled:" << currentExceptionText();
        co_return false;
    }
}

QCoro::Task<> NotificationService::cancelNotification(QString id)
{
    bool isNumber = false;
    id.toInt(&isNumber);
    if (!isNumber)
        co_return;
    _disarm(id);
    _soundById.remove(id);
    try {
        auto store = co_await ReminderStore::read();
        if (store && store->removeIf([&id](const ScheduledNotification& r) { return r.id == id; }) > 0)
            co_await store->write();
    } catch (...) {
        // The timer is gone; at worst the record stays listed until its pass.
        qCWarning(lcNotifications) << "Cancelled reminder" << id
                                   << "not removed from the store:" << currentExceptionText();
    }
    co_await _notifier.close(id);
}

QCoro::Task<QList<ScheduledNotification>> NotificationService::getScheduledNotifications()
{
    try {
        auto store = co_await ReminderStore::read();
        if (!store)
            co_return {};
        const QDateTime now = Clock::now();
        if (store->removeIf([&now](const ScheduledNotification& r) { return r.aosTime <= now; }) > 0)
            co_await store->write();
        QList<ScheduledNotification> records = store->records();
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a.aosTime < b.aosTime; });
        co_return records;
    } catch (...) {
        qCWarning(lcNotifications) << "Reminder list not read:" << currentExceptionText();
        co_return {};
    }
}

void NotificationService::resetForTesting()
{
    const QStringList ids = _timers.keys();
    for (const QString& id : ids)
        _disarm(id);
    _initialized = false;
    _soundById.clear();
    _notifier.forget();
}

QCoro::Task<> NotificationService::_armFromStore()
{
    const auto store = co_await ReminderStore::read();
    if (!store)
        co_return;
    // Stores written before a scheduling replaced its pass's reminder may hold
    // several records of one id; the last one stored counts.
    QHash<QString, ScheduledNotification> latest;
    const QDateTime now = Clock::now();
    for (const ScheduledNotification& reminder : store->records()) {
        if (reminder.aosTime > now)
            latest.insert(reminder.id, reminder);
    }
    for (auto it = latest.begin(); it != latest.end();)
        it = it->delivered ? latest.erase(it) : std::next(it);
    const QStringList armed = _timers.keys();
    for (const QString& id : armed) {
        if (!latest.contains(id))
            _disarm(id);
    }
    for (const ScheduledNotification& reminder : std::as_const(latest))
        _arm(reminder);
}

void NotificationService::_arm(const ScheduledNotification& reminder)
{
    Timer*& timer = _timers[reminder.id];
    if (!timer) {
        timer = new Timer(this);
        timer->setSingleShot(true);
        connect(timer, &Timer::timeout, this, [this, id = reminder.id] { _onTimeout(id); });
    }
    const qint64 wait = std::clamp<qint64>(Clock::now().msecsTo(reminder.notificationTime), 0, kLongestWaitMs);
    qCDebug(lcNotifications) << "Reminder" << reminder.id << "for" << reminder.satelliteName << "armed for"
                             << reminder.notificationTime << "- wakes in" << wait / 1000 << "s";
    timer->start(std::chrono::milliseconds(wait));
}

void NotificationService::_disarm(const QString& id)
{
    if (Timer* timer = _timers.take(id)) {
        qCDebug(lcNotifications) << "Reminder" << id << "disarmed";
        // Stopped now: under virtual time a pending timer would still fire
        // before the deferred delete.
        timer->stop();
        timer->deleteLater();
    }
}

QCoro::Task<> NotificationService::_onTimeout(QString id)
{
    // The store decides, not the timer: whatever removed the reminder since
    // it was armed (a cancel, a reset, its pass beginning) keeps it silent.
    auto store = co_await ReminderStore::read();
    const QDateTime now = Clock::now();
    std::optional<ScheduledNotification> reminder;
    for (const ScheduledNotification& r : store ? store->records() : QList<ScheduledNotification>{}) {
        if (r.id == id && r.aosTime > now)
            reminder = r;
    }
    if (!reminder) {
        qCDebug(lcNotifications) << "Reminder" << id << "stays silent: no longer stored, or its pass has begun";
        _disarm(id);
        co_return;
    }
    if (reminder->notificationTime > now) {  // woken early or by a piece of a long wait
        _arm(*reminder);
        co_return;
    }
    _disarm(id);
    if (reminder->delivered) {
        qCDebug(lcNotifications) << "Reminder" << id << "already delivered";
        co_return;
    }
    // Marked before it is shown: a crash in between loses one reminder
    // rather than repeating it at every start.
    store->markDelivered(id);
    co_await store->write();
    qCInfo(lcNotifications) << "Reminder" << id << "for" << reminder->satelliteName << "fires, due at"
                            << reminder->notificationTime;
    // Reminders armed after a restart carry no sound choice; the setting
    // they were made with is the best guess.
    const bool soundEnabled = _soundById.value(id, Settings::notifSoundEnabled.value());
    co_await _notifier.show(id, PassAlert::of(*reminder, now), soundEnabled);
}
