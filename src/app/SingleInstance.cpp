/*
 * Keeps one process per user with a lock file and a local socket in the runtime folder. claim
 * tries the lock without waiting. If the lock is held, claim connects to the holder, sends a raise
 * line and returns false. If it gets the lock, it clears a stale socket file, listens, and emits
 * raiseRequested for each incoming connection.
 */
#include "app/SingleInstance.h"

#include "core/Log.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    return folder;
}

// Each of the two waits in claim is capped at this many milliseconds, so an unresponsive holder
// delays a second start by about four seconds at most.
constexpr int kConnectMs = 2000;

}  // namespace

SingleInstance::SingleInstance()
    : _name(QDir(runtimeFolder()).filePath(QStringLiteral("orbiqa.socket"))),
      _lock(QDir(runtimeFolder()).filePath(QStringLiteral("orbiqa.lock")))
{}

bool SingleInstance::claim()
{
    // A lock left by a killed instance is taken over (QLockFile checks the PID).
    if (!_lock.tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(_name);
        // When the holder does not answer in time, nothing is sent, and claim still returns false.
        if (socket.waitForConnected(kConnectMs)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(kConnectMs);
            socket.disconnectFromServer();
        }
        qCInfo(lcApp) << "Orbiqa is already running; asked it to come to the front";
        return false;
    }
    // Safe to remove only because the lock is already held at this point, so no live instance can
    // own the socket.
    QLocalServer::removeServer(_name);  // a socket file left by a killed instance
    _server = std::make_unique<QLocalServer>();
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(_name))
        qCWarning(lcApp) << "cannot listen for later starts:" << _server->errorString();
    // The bytes sent are never read: each connection counts as one raise request, and the socket
    // deletes itself once the peer disconnects.
    connect(_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = _server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            qCInfo(lcApp) << "a second start asked this window to come to the front";
            Q_EMIT raiseRequested();
        }
    });
    return true;
}
