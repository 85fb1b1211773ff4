// Owns the Secret Service's name on the session bus and never answers a
// call, as a locked keyring does while its unlock prompt waits for the
// operator. Prints "ready" once the name is taken.
#include "FakeSecretService.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeSecretService keyring(FakeSecretService::Mode::Hold);
    if (!keyring.registerOn(QDBusConnection::sessionBus())) {
        std::fprintf(stderr, "the Secret Service's name is taken or there is no session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
