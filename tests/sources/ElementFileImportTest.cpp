#include "fixtures/TempDataHome.h"
#include "core/Clock.h"
#include "fixtures/TempSettings.h"
#include "settings/Settings.h"
#include "sources/DataSources.h"
#include "sources/ui/ElementFileImport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray ao7 = "AO-7\n"
                       "1 07530U 74089B   26340.50000000 -.00000029  00000-0  10000-3 0  9999\n"
                       "2 07530 101.9000 300.0000 0012000 100.0000 260.0000 12.53650000 20007\n";

}  // namespace

// An element file loaded on the settings page: its satellites' passes are
// computed here with no request at all (no N2YO server and no key exist in
// this test), and the page says what was loaded and what was skipped.
class ElementFileImportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesFromTheFileNeedNoService()
    {
        const TempDataHome dataHome;
        TempSettings settings;
        settings.openStore();
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
        Clock::setForTesting(QDateTime(QDate(2026, 12, 7), QTime(12, 0), Qt::UTC));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("amsat.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ao7 + "1 99999U broken line\n");
        file.close();

        const std::shared_ptr<DataSources> sources = DataSources::shared();
        ElementFileImport import;
        import.importFile(file.fileName());
        QCOMPARE(import.outcome(), QStringLiteral("1 element set loaded from amsat.txt; 1 set skipped:\n"
                                                  "line 4: a first element line without its second"));

        const PassSource::Query query{2, 52.52, 13.40, 0, QStringLiteral("AO-7")};
        const QList<PassRecord> passes = QCoro::waitFor(sources->passes()->radioPasses(query, nullptr));
        QVERIFY(passes.size() >= 4);
        Clock::resetForTesting();
    }
};

QTEST_MAIN(ElementFileImportTest)
#include "ElementFileImportTest.moc"
