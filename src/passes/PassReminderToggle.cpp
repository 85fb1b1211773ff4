/*
 * Switches a pass card's reminder. toggle first requires notifications to be enabled and the pass
 * to have a readable start. Then, by the page's current mark, it either cancels every scheduled
 * reminder for the pass or schedules one from the reminder settings and the pass's azimuths,
 * maximum elevation and duration. The name used in both paths is PassPageContext::displayName, the
 * same name hasReminder compares. Each path reports an Outcome whose active field is the new mark,
 * or empty when the mark must stay.
 */
#include "passes/PassReminderToggle.h"

#include "core/Log.h"
#include "n2yo/PassReader.h"
#include "notifications/NotificationService.h"
#include "passes/PassFormat.h"
#include "settings/Settings.h"

#include <exception>

namespace {

// Every reminder of the pass goes: a store from before one pass kept one
// reminder may hold two, and the bell must go off.
QCoro::Task<PassReminderToggle::Outcome> cancel(QString name, QDateTime aos)
{
    NotificationService& service = NotificationService::instance();
    // All scheduled reminders are fetched, and each match is cancelled one after another. The
    // outcome is inactive even when no reminder matched.
    const QList<ScheduledNotification> reminders = co_await service.getScheduledNotifications();
    for (const ScheduledNotification& reminder : reminders) {
        if (reminder.isForPass(name, aos))
            co_await service.cancelNotification(reminder.id);
    }
    co_return PassReminderToggle::Outcome{QStringLiteral("Notification cancelled for ") + name, false};
}

QCoro::Task<PassReminderToggle::Outcome> schedule(PassRecord record, QString name, QDateTime aos)
{
    // The reminder settings are read at the moment of scheduling, so later changes do not alter a
    // reminder already set.
    const int minutes = Settings::notifMinutesBefore.value();
    const bool sound = Settings::notifSoundEnabled.value();
    const bool vibration = Settings::notifVibrationEnabled.value();
    const PassReader::Azimuths azimuths = PassReader::getAosLosAzimuth(record);
    // An unreadable maximum elevation or azimuth is sent as 0.0.
    const double maxElevation = PassReader::getMaxElevation(record).value_or(0.0);
    const QString duration = PassFormat::getPassDuration(record);
    const bool scheduled = co_await NotificationService::instance().schedulePassNotification(
        aos, duration, sound, vibration, minutes, azimuths.aos.value_or(0.0), azimuths.los.value_or(0.0), maxElevation,
        name);
    if (!scheduled) {
        // The service's last storage failure, when there is one, explains the refusal. Otherwise
        // the pass is assumed to be too soon.
        const QString& storage = NotificationService::instance().lastStorageFailure();
        co_return PassReminderToggle::Outcome{
            storage.isEmpty() ? QStringLiteral("Failed to schedule notification (pass may be too soon)")
                              : QStringLiteral("Failed to schedule notification: ") + storage,
            std::nullopt};
    }
    co_return PassReminderToggle::Outcome{QStringLiteral("Notification set for ") % name % QStringLiteral(" (") %
                                              QString::number(minutes) % QStringLiteral(" min before)"),
                                          true};
}

}  // namespace

QCoro::Task<PassReminderToggle::Outcome> PassReminderToggle::toggle(PassRecord record, PassPageContext page,
                                                                    bool active)
{
    if (!Settings::notifEnabled.value())
        co_return Outcome{QStringLiteral("Please enable notifications in Settings first"), std::nullopt};
    // A pass with no start value at all yields an empty Outcome: no message, and the mark stays. A
    // start that exists but cannot be read gets the failure message below.
    if (PassReader::getPassValue(record, PassRecord::startKeys).isNull())
        co_return Outcome{};
    const std::optional<QDateTime> start = PassReader::getPassStartTime(record);
    if (!start)
        co_return Outcome{QStringLiteral("Failed to schedule notification. Please try again"), std::nullopt};
    try {
        // Both paths receive the start as local time.
        const QDateTime aos = start->toLocalTime();
        QString name = page.displayName(record);
        if (active) {
            Outcome outcome = co_await cancel(std::move(name), aos);
            co_return outcome;
        }
        Outcome outcome = co_await schedule(std::move(record), std::move(name), aos);
        co_return outcome;
    } catch (const std::exception& error) {
        // Any std::exception from either path is logged with which action failed, and the page
        // keeps its mark.
        qCWarning(lcPasses) << "Reminder" << (active ? "not cancelled:" : "not scheduled:") << error.what();
        co_return Outcome{QStringLiteral("Failed to schedule notification. Please try again"), std::nullopt};
    }
}
