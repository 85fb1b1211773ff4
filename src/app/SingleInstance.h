#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

// One running Orbiqa per user: each instance rewrites the whole settings
// file from its own memory, so a second one would erase what the first
// stored. The first start holds a lock file and listens on a local socket;
// a later start finds the lock taken, asks the running one to come to the
// front, and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The lock and socket live in the per-user runtime folder.
    SingleInstance();

    // True when this process is the one instance; false after it has asked
    // the running instance to show itself.
    bool claim();

Q_SIGNALS:
    // A second start asked this instance to come to the front.
    void raiseRequested();

private:
    QString _name;
    QLockFile _lock;
    std::unique_ptr<QLocalServer> _server;
};
