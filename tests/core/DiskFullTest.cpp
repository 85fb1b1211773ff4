/*
 * Checks that the QSO log, the settings and the pass reminders each fail cleanly when their disk
 * is filled or remounted read-only mid-session. Each test runs twice through the shared
 * "condition" rows. It first saves successfully, keeps the file's bytes, breaks the disk and saves
 * again. It then expects a failure, a message that names the file and gives the row's reason,
 * unchanged bytes, and no other file in the folder. init() gives each test a new uniquely named
 * folder on the small disk and points the clock, the settings store and the QSO storage at it.
 * cleanup() remounts read-write if needed, deletes the filler and the folder, and resets the
 * services.
 */
#include "core/Clock.h"
#include "notifications/NotificationService.h"
#include "qso/QsoStorageManager.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsWriter.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

#include <sys/mount.h>

using namespace Qt::Literals::StringLiterals;

// Every store on a real file system that is full, or mounted read-only, in
// the middle of a session: the file already there stays byte for byte, no
// temporary file is left, and the error names the file and says why.
// Runs through fixtures/with-small-disk, which mounts a small tmpfs in a
// mount namespace of the test's own.
class DiskFullTest : public QObject
{
    Q_OBJECT

    QString _disk;
    // A per-test folder under the disk, so no test sees another's files.
    QString _folder;
    // Set only by a successful read-only remount, so cleanup() remounts read-write only when that
    // is needed.
    bool _readOnly = false;

    // Gives an empty array when the file cannot be opened, so tests check that the "before" bytes
    // are non-empty, ruling out a missing file.
    QByteArray bytesOf(const QString& name) const
    {
        QFile file(QDir(_folder).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The disk is made to refuse the next write, as the row says.
    void breakDisk()
    {
        QFETCH(QString, condition);
        if (condition == u"full"_s) {
            // The filler lives in the disk's root, not in the test folder, so
            // verifyNothingElseIn() does not count it.
            QFile filler(QDir(_disk).filePath(u"filler"_s));
            // Unbuffered writes reach the file system block by block, so the loop stops at the
            // first short or failed write, with the disk full.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
        } else {
            // This remounts the whole tmpfs read-only, which needs the privileges the
            // with-small-disk fixture provides.
            QCOMPARE(::mount(nullptr, QFile::encodeName(_disk).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
                     0);
            _readOnly = true;
        }
    }

    void verifyNothingElseIn(const QStringList& expected) const
    {
        // Hidden files are listed too, so a dot-prefixed temporary file left by a failed save
        // would show up.
        QStringList names = QDir(_folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        QCOMPARE(names, expected);
    }

    static void conditions()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << u"full"_s << u"the disk is full"_s;
        QTest::newRow("read-only disk") << u"read-only"_s << u"the disk is read-only"_s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        _disk = qEnvironmentVariable("ORBIQA_SMALL_DISK");
        // The variable is set only by the fixture, so without it the whole test case is skipped.
        if (_disk.isEmpty())
            QSKIP("needs a small disk of its own: run as root through fixtures/with-small-disk");
    }

    void init()
    {
        // Id128 gives the UUID as plain hex digits, with no braces or hyphens to put in a path.
        _folder = QDir(_disk).filePath(QUuid::createUuid().toString(QUuid::Id128));
        QVERIFY(QDir().mkpath(_folder));
        Clock::setForTesting(QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
        SettingsStore::resetForTesting(_folder, u"orbiqa-test-"_s + QUuid::createUuid().toString(QUuid::Id128));
        QsoStorageManager::setFolderForTesting(_folder);
        NotificationService::instance().resetForTesting();
    }

    void cleanup()
    {
        // The exchange clears the flag and tells in one step whether the disk must be remounted; a
        // remount without MS_RDONLY makes it writable again.
        if (std::exchange(_readOnly, false))
            ::mount(nullptr, QFile::encodeName(_disk).constData(), nullptr, MS_REMOUNT, nullptr);
        QFile::remove(QDir(_disk).filePath(u"filler"_s));
        QDir(_folder).removeRecursively();
        NotificationService::instance().resetForTesting();
        QsoStorageManager::setFolderForTesting({});
        Clock::resetForTesting();
    }

    void qsoLogStaysAsItWas_data() { conditions(); }
    void qsoLogStaysAsItWas()
    {
        QFETCH(QString, reason);
        QsoStorageManager& storage = QsoStorageManager::instance();
        QsoRecord record;
        record.callsign = u"VK2XYZ"_s;
        record.satellite = u"ISS"_s;
        record.qsoDate = u"20250305"_s;
        record.timeOn = u"11:30"_s;
        // The first save must succeed, so there is a real file whose bytes the failed save must
        // leave alone.
        QVERIFY(QCoro::waitFor(storage.saveQso(record)));
        const QByteArray before = bytesOf(u"qso_log.json"_s);
        QVERIFY(!before.isEmpty());

        breakDisk();
        record.callsign = u"N0CALL"_s;
        QVERIFY(!QCoro::waitFor(storage.saveQso(record)));
        const QsoLogError error = storage.lastError();
        // The failed write is reported through lastError(), not only through the false result.
        QCOMPARE(error.kind, QsoLogError::Kind::WriteFailed);
        QVERIFY2(error.message().contains(u"qso_log.json"_s) && error.message().contains(reason),
                 qPrintable(error.message()));
        QCOMPARE(bytesOf(u"qso_log.json"_s), before);
        verifyNothingElseIn({u"qso_log.json"_s});
    }

    void settingsStayAsTheyWere_data() { conditions(); }
    void settingsStayAsTheyWere()
    {
        QFETCH(QString, reason);
        SettingsStore& store = SettingsStore::instance();
        QCoro::waitFor(store.waitForCredentials());
        SettingsForm form = SettingsForm::load();
        form.callsign = u"VK2XYZ"_s;
        QCOMPARE(QCoro::waitFor(SettingsWriter::save(form)), SettingsWriter::Outcome::Saved);
        const QByteArray before = bytesOf(u"settings.json"_s);
        QVERIFY(!before.isEmpty());

        breakDisk();
        form.callsign = u"N0CALL"_s;
        QCOMPARE(QCoro::waitFor(SettingsWriter::save(form)), SettingsWriter::Outcome::NotSaved);
        const QString message = store.lastWriteError().message();
        QVERIFY2(message.contains(u"settings.json"_s) && message.contains(reason), qPrintable(message));
        QCOMPARE(bytesOf(u"settings.json"_s), before);
        // The failed save leaves the setting at its last saved value, in step with the file.
        QCOMPARE(Settings::defaultCallsign.value(), u"VK2XYZ"_s);
        verifyNothingElseIn({u"settings.json"_s});
    }

    void remindersStayAsTheyWere_data() { conditions(); }
    void remindersStayAsTheyWere()
    {
        QFETCH(QString, reason);
        QCoro::waitFor(SettingsStore::instance().waitForCredentials());
        NotificationService& service = NotificationService::instance();
        const QDateTime aos = Clock::now().addSecs(3600);
        // Every reminder uses the same AOS and parameters and differs only in the satellite, so
        // the second schedule fails only because of the disk.
        const auto schedule = [&](const QString& name) {
            return QCoro::waitFor(
                service.schedulePassNotification(aos, u"10m 0s"_s, true, false, 5, 10.0, 200.0, 45.0, name));
        };
        QVERIFY(schedule(u"ISS"_s));
        // The reminders are stored in settings.json, so that file is the one whose bytes must stay
        // the same.
        const QByteArray before = bytesOf(u"settings.json"_s);

        breakDisk();
        QVERIFY(!schedule(u"AO-91"_s));
        const QString message = service.lastStorageFailure();
        QVERIFY2(message.contains(u"settings.json"_s) && message.contains(reason), qPrintable(message));
        QCOMPARE(bytesOf(u"settings.json"_s), before);
        // Only the reminder scheduled before the failure is still listed.
        QCOMPARE(QCoro::waitFor(service.getScheduledNotifications()).size(), 1);
        verifyNothingElseIn({u"settings.json"_s});
    }
};

QTEST_GUILESS_MAIN(DiskFullTest)
#include "DiskFullTest.moc"
