#pragma once

#include <QCoroTask>

// Reminder preferences. Getters answer the stored value or the default of a
// fresh installation; setters complete when the value is written.
class NotificationSettingsManager
{
public:
    static NotificationSettingsManager& instance();

    QCoro::Task<bool> isNotificationEnabled();
    QCoro::Task<bool> isSoundEnabled();
    QCoro::Task<bool> isVibrationEnabled();
    QCoro::Task<int> getMinutesBefore();

    QCoro::Task<bool> setNotificationEnabled(bool enabled);
    QCoro::Task<bool> setSoundEnabled(bool enabled);
    QCoro::Task<bool> setVibrationEnabled(bool enabled);
    QCoro::Task<bool> setMinutesBefore(int minutes);

private:
    NotificationSettingsManager() = default;
    QCoro::Task<bool> boolOr(QString key, bool absent);
    QCoro::Task<bool> writeBool(QString key, bool value);
};
