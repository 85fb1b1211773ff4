/*
 * Checks FileReplacer::replace, which rewrites a file, keeps the permissions it had or makes it
 * owner-only, creates missing folders and leaves no temporary file. Also checks
 * FileReplacer::removeLeftovers, which deletes only abandoned temporary files next to a target.
 * The helpers read bytes, read permission bits, and write a file while checking that the write
 * succeeded.
 */
#include "core/FileReplacer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

class FileReplacerTest : public QObject
{
    Q_OBJECT

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static mode_t modeOf(const QString& path)
    {
        // If stat fails, the zeroed struct gives mode 0, which fails any permission compare.
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        // Masks the file-type bits, leaving only the permission bits (including setuid, setgid and
        // sticky) to compare with values such as 0640.
        return info.st_mode & 07777;
    }

    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private Q_SLOTS:
    // A replaced file keeps the permissions the operator gave it; a
    // credential file is owner-only whatever it had.
    void replacesKeepingOrSettingPermissions()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(u"qso_log.json"_s);
        put(log, "[]");
        // 0640 is set by hand before the replace and must still be there after it.
        QVERIFY(QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(!FileReplacer::replace(log, "[{}]").isError());
        QCOMPARE(bytesOf(log), QByteArray("[{}]"));
        QCOMPARE(modeOf(log), mode_t(0640));

        const QString settings = dir.filePath(u"nested/settings.json"_s);
        // The "nested" folder does not exist yet and replace creates it. OwnerOnly yields 0600.
        QVERIFY(!FileReplacer::replace(settings, "{}", FileReplacer::Access::OwnerOnly).isError());
        QCOMPARE(modeOf(settings), mode_t(0600));
        // The top folder must hold no file other than the log: no temporary file from either
        // replace.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"qso_log.json"_s});
    }

    // Leftovers of an interrupted save go at the next start; one that a
    // running instance is still writing, and the operator's own files, stay.
    void removesOnlyAbandonedTemporaryFiles()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(u"qso_log.json"_s);
        put(log, "[]");
        // An abandoned name is a dot, the target's name, ".orbiqa-" and six characters.
        const QStringList abandoned{u".qso_log.json.orbiqa-a1B2c3"_s, u".qso_log.json.orbiqa-ZZZZZZ"_s};
        // The kept names are: one that is locked, one without the pattern, one belonging to
        // another target, and one whose suffix is longer than six characters.
        const QStringList kept{u".qso_log.json.orbiqa-held01"_s, u"qso_log.json.backup"_s,
                               u".settings.json.orbiqa-x1y2z3"_s, u".qso_log.json.orbiqa-toolong1"_s};
        for (const QString& name : abandoned + kept)
            put(dir.filePath(name), "[{\"callsign\":\"VK2XYZ\"}]");
        // Another instance in the middle of its save holds its file locked.
        const int held = ::open(QFile::encodeName(dir.filePath(kept[0])).constData(), O_RDONLY);
        QVERIFY(held >= 0);
        // flock locks belong to the open file description, so this lock held through a separate
        // open conflicts even with a lock attempt from the same process.
        QCOMPARE(::flock(held, LOCK_EX), 0);

        // Only the two abandoned files are counted as removed.
        QCOMPARE(FileReplacer::removeLeftovers(log), 2);
        ::close(held);
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList expected = kept + QStringList{u"qso_log.json"_s};
        expected.sort();
        QCOMPARE(left, expected);
        QCOMPARE(bytesOf(log), QByteArray("[]"));
    }
};

QTEST_GUILESS_MAIN(FileReplacerTest)
#include "FileReplacerTest.moc"
