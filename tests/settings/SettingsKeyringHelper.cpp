// One run of the store in a process of its own, for the tests that need a
// run without any Secret Service in between runs with one:
//   SettingsKeyringHelper <folder> <keychain service> save-key <key>
//   SettingsKeyringHelper <folder> <keychain service> reset
// Exits 0 when the store reported success.
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsWriter.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return 2;
    SettingsStore::resetForTesting(args[1], args[2]);
    auto& store = SettingsStore::instance();
    QCoro::waitFor(store.waitForCredentials());
    bool ok = false;
    if (args[3] == QStringLiteral("save-key") && args.size() == 5)
        ok = QCoro::waitFor(Settings::n2yoApiKey.write(args[4]));
    else if (args[3] == QStringLiteral("reset"))
        ok = QCoro::waitFor(SettingsWriter::reset());
    return ok ? 0 : 1;
}
