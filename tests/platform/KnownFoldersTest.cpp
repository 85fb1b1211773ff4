/*
 * Checks where KnownFolders places its folders and how it guards the temporary one, using a
 * scratch directory. init gives each case a new QTemporaryDir and saves TMPDIR. cleanup drops any
 * root override and restores TMPDIR before the directory is deleted. With a test root, every
 * folder is a fixed subfolder. Without one, temporary() builds a per-user folder under TMPDIR,
 * which the last three cases point at the scratch directory.
 */
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every permission bit except the owner's: a path counts as owner-only when none of these is set.
constexpr QFile::Permissions groupOrOther =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool isOwnerOnly(const QString& path)
{
    return (QFile::permissions(path) & groupOrOther) == 0;
}

}  // namespace

class KnownFoldersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void testRootHoldsEveryFolder();
    void temporaryIsOwnFolderUnderSystemTemp();
    void temporaryTightensLoosePermissions();
    void temporaryRefusesPlantedLink();

private:
    // Held in an optional so init can build a new directory for each case and cleanup can remove
    // it.
    std::optional<QTemporaryDir> _dir;  // a fresh one per case
    QByteArray _savedTmpDir;
};

void KnownFoldersTest::init()
{
    _dir.emplace();
    QVERIFY(_dir->isValid());
    _savedTmpDir = qgetenv("TMPDIR");
}

void KnownFoldersTest::cleanup()
{
    KnownFolders::setRootForTesting(QString());
    qputenv("TMPDIR", _savedTmpDir);
    _dir.reset();
}

void KnownFoldersTest::testRootHoldsEveryFolder()
{
    KnownFolders::setRootForTesting(_dir->path());

    const QStringList folders{KnownFolders::documents(), KnownFolders::downloads(), KnownFolders::pictures(),
                              KnownFolders::temporary()};
    // The folders are named Documents, Downloads, Pictures and tmp under the root, and each must
    // exist as a directory after the call.
    QCOMPARE(folders, (QStringList{_dir->filePath(u"Documents"_s), _dir->filePath(u"Downloads"_s),
                                   _dir->filePath(u"Pictures"_s), _dir->filePath(u"tmp"_s)}));
    for (const QString& folder : folders)
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QVERIFY(isOwnerOnly(KnownFolders::temporary()));
}

void KnownFoldersTest::temporaryIsOwnFolderUnderSystemTemp()
{
    qputenv("TMPDIR", QFile::encodeName(_dir->path()));

    const QString folder = KnownFolders::temporary();
    // The name joins "orbiqa-" with the process's user id, and a second call must return the same
    // path.
    QCOMPARE(folder, _dir->filePath(u"orbiqa-%1"_s.arg(::getuid())));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(isOwnerOnly(folder));
    QCOMPARE(KnownFolders::temporary(), folder);
}

void KnownFoldersTest::temporaryTightensLoosePermissions()
{
    qputenv("TMPDIR", QFile::encodeName(_dir->path()));
    const QString folder = _dir->filePath(u"orbiqa-%1"_s.arg(::getuid()));
    QVERIFY(QDir().mkdir(folder));
    // Pre-creating the folder with group and other access open shows that temporary() reuses an
    // existing folder but strips those bits.
    QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | groupOrOther));

    QCOMPARE(KnownFolders::temporary(), folder);
    QVERIFY(isOwnerOnly(folder));
}

// Someone who can write to the system temporary folder could plant our
// predictable name as a link to their own folder to read our exports, or to
// a folder of ours to have its files cleaned away.
void KnownFoldersTest::temporaryRefusesPlantedLink()
{
    qputenv("TMPDIR", QFile::encodeName(_dir->path()));
    const QString elsewhere = _dir->filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkdir(elsewhere));
    const QFile::Permissions before = QFile::permissions(elsewhere);
    // The expected folder name is made a symbolic link to another directory. temporary() must then
    // return an empty string and leave the link target's permissions unchanged.
    QVERIFY(QFile::link(elsewhere, _dir->filePath(u"orbiqa-%1"_s.arg(::getuid()))));

    QCOMPARE(KnownFolders::temporary(), QString());
    QCOMPARE(QFile::permissions(elsewhere), before);
}

QTEST_GUILESS_MAIN(KnownFoldersTest)
#include "KnownFoldersTest.moc"
