#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A desktop notification server for tests: serves
// org.freedesktop.Notifications at /org/freedesktop/Notifications on the
// (private) session bus over a connection of its own, answers like a real
// server and records every Notify and CloseNotification it receives.
class TestNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notification {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        QDateTime receivedAt;
    };

    explicit TestNotificationServer(QStringList capabilities = {QStringLiteral("body")});
    ~TestNotificationServer() override;

    // False when the bus refused the name (another server holds it).
    bool isRegistered() const { return _registered; }

    const QList<Notification>& notifications() const { return _notifications; }
    const QList<uint>& closed() const { return _closed; }
    uint lastId() const { return _nextId - 1; }

public Q_SLOTS:
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);

private:
    QDBusConnection _bus;
    QStringList _capabilities;
    bool _registered = false;
    uint _nextId = 1;
    QList<Notification> _notifications;
    QList<uint> _closed;
};
