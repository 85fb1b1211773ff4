/*
 * Implements the test notification server. It opens its own uniquely named connection to the
 * session bus, exports its public slots at the standard object path and claims the service name.
 * It then answers notification calls while recording each one. The unique connection name lets one
 * test's server go away and a new one connect without clashing. Only the server that won the
 * service name receives calls.
 */
#include "TestNotificationServer.h"

#include "core/Clock.h"

#include <QDBusConnectionInterface>
#include <QUuid>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

TestNotificationServer::TestNotificationServer(QStringList capabilities)
    : _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test-notification-server-") +
                                                                          QUuid::createUuid().toString(QUuid::Id128))),
      _capabilities(std::move(capabilities))
{
    // Each step runs only if the one before it succeeded, so any failure leaves _registered false.
    _registered = _bus.isConnected() && _bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
                  _bus.registerService(kService);
}

TestNotificationServer::~TestNotificationServer()
{
    _bus.unregisterService(kService);
    _bus.unregisterObject(kPath);
    // Disconnecting after unregistering frees the service name for the next server.
    QDBusConnection::disconnectFromBus(_bus.name());
}

QStringList TestNotificationServer::GetCapabilities()
{
    return _capabilities;
}

QString TestNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("Orbiqa tests");
    version = QStringLiteral("1.0");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("test-notification-server");
}

uint TestNotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int expireTimeout)
{
    // The arrival time comes from Clock, so tests on the virtual clock can check when a
    // notification came in.
    _notifications.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, Clock::now()});
    // A replacement returns the id it replaces and does not advance the counter. New notifications
    // get 1, 2, 3 and so on, which is why lastId is _nextId - 1.
    return replacesId != 0 ? replacesId : _nextId++;
}

void TestNotificationServer::CloseNotification(uint id)
{
    // Only the id is recorded; the received notification stays in the list.
    _closed.append(id);
}
