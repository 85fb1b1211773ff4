/*
 * Reads a pass's satellite name the way its page does, and checks reminders against that name and
 * the pass's start.
 */
#include "passes/PassPageContext.h"

#include "n2yo/PassReader.h"

#include <algorithm>

PassPageContext::PassPageContext(PassPageKind kind, const QString& satelliteField)
    : _kind(kind),
      _fallbackName(kind == PassPageKind::OneSat ? satelliteField.trimmed().toUpper() : QString())
{}

QString PassPageContext::satelliteName(const PassRecord& record) const
{
    if (_kind == PassPageKind::ManySats)
        return PassReader::getSatelliteNameManySats(record);
    return PassReader::getSatelliteName(record);
}

QString PassPageContext::displayName(const PassRecord& record) const
{
    const QString name = satelliteName(record);
    // On "Many Sats" the fallback is empty, so an unnamed pass stays unnamed.
    return name.isEmpty() ? _fallbackName : name;
}

bool PassPageContext::hasReminder(const PassRecord& record, const QList<ScheduledNotification>& reminders) const
{
    // Without a readable start no reminder can match, so the names are never compared.
    const auto aos = PassReader::getPassStartTime(record);
    if (!aos)
        return false;
    const QString name = displayName(record);
    return std::any_of(reminders.cbegin(), reminders.cend(),
                       [&](const ScheduledNotification& reminder) { return reminder.isForPass(name, *aos); });
}
