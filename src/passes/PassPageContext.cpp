#include "passes/PassPageContext.h"

#include "n2yo/PassReader.h"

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
    return name.isEmpty() ? _fallbackName : name;
}

std::optional<QString> PassPageContext::reminderKey(const PassRecord& record) const
{
    const auto aos = PassReader::getPassStartTime(record);
    if (!aos)
        return std::nullopt;
    return reminderKey(displayName(record), *aos);
}

QString PassPageContext::reminderKey(const QString& satelliteName, const QDateTime& aos)
{
    return satelliteName + QLatin1Char('_') + QString::number(aos.toMSecsSinceEpoch());
}
