#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

// Reads of the operator's settings that several pages share. Each call makes
// sure the store is open first; a store that cannot be opened throws
// SettingsError to the caller.
class SettingsManager
{
public:
    static SettingsManager& instance();

    QCoro::Task<QString> getDefaultGridLocation();
    QCoro::Task<QString> getDefaultCallsign();
    QCoro::Task<QString> getDefaultEmail();
    QCoro::Task<bool> getSatelliteEnabled(QString name);
    // Catalogue order; a fresh store yields every catalogue satellite.
    QCoro::Task<QStringList> getEnabledSatellites();

    // The rule the pass pages apply straight to the store: enabled unless
    // stored false. Needs an open store.
    static bool isSatelliteEnabled(const QString& name);

private:
    SettingsManager() = default;
    QCoro::Task<> ensureOpen();
    QCoro::Task<QString> stringOrEmpty(QString key);
};
