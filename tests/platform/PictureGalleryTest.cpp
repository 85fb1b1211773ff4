/*
 * Checks PictureGallery::savePng, which writes PNG bytes into KnownFolders::pictures() under a
 * per-test temporary root. The root is set in init and cleared in cleanup. A successful save adds
 * ".png" to a name without an extension, keeps an existing file by saving as " (1)", and reports
 * the full path. A refused save must report an error message and leave both the root and the
 * pictures folder empty.
 */
#include "platform/KnownFolders.h"
#include "platform/PictureGallery.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Encodes a 4×4 image of one colour as PNG in memory; different colours give different bytes, so
// two saves can be told apart.
QByteArray pngBytes(QColor colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives an empty array when the file cannot be opened, so a missing file never equals real PNG
// bytes.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PictureGalleryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void savesIntoPictures_data();
    void savesIntoPictures();
    void keepsExistingPicture();
    void refuses_data();
    void refuses();

private:
    std::unique_ptr<QTemporaryDir> _dir;
};

// A fresh temporary directory per test function, with KnownFolders pointed at it so pictures()
// resolves inside it.
void PictureGalleryTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    KnownFolders::setRootForTesting(_dir->path());
}

void PictureGalleryTest::cleanup()
{
    // The override is cleared before the directory is deleted, so no later code resolves folders
    // under a removed path.
    KnownFolders::setRootForTesting(QString());
    _dir.reset();
}

void PictureGalleryTest::savesIntoPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("no extension") << u"Compass_ISS_20240101_120000"_s << u"Compass_ISS_20240101_120000.png"_s;
    // The extension check ignores case: "chart.PNG" is kept as it is, not turned into
    // "chart.PNG.png".
    QTest::newRow("extension given") << u"chart.PNG"_s << u"chart.PNG"_s;
    QTest::newRow("name with blanks") << u"Compass_Tiangong (CSS)_20240101_120000"_s
                                      << u"Compass_Tiangong (CSS)_20240101_120000.png"_s;
}

void PictureGalleryTest::savesIntoPictures()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    const QByteArray png = pngBytes(Qt::red);

    const PictureGallery::Result result = PictureGallery::savePng(png, name);

    QVERIFY2(result.isSuccess, qPrintable(result.errorMessage));
    QCOMPARE(result.filePath, QDir(KnownFolders::pictures()).filePath(fileName));
    QCOMPARE(readAll(result.filePath), png);
}

void PictureGalleryTest::keepsExistingPicture()
{
    const QByteArray first = pngBytes(Qt::red);
    const QByteArray second = pngBytes(Qt::blue);

    const PictureGallery::Result a = PictureGallery::savePng(first, u"pass"_s);
    const PictureGallery::Result b = PictureGallery::savePng(second, u"pass"_s);

    QVERIFY(a.isSuccess && b.isSuccess);
    // The second save under the same name gets " (1)" before the extension instead of replacing
    // the first file, and both files keep their own bytes.
    QCOMPARE(b.filePath, QDir(KnownFolders::pictures()).filePath(u"pass (1).png"_s));
    QCOMPARE(readAll(a.filePath), first);
    QCOMPARE(readAll(b.filePath), second);
}

void PictureGalleryTest::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");

    // The first two rows are refused for their bytes, the rest for their names: a parent step, a
    // path separator, an empty name.
    QTest::newRow("not a PNG") << QByteArray("GIF89a....") << u"pass"_s;
    QTest::newRow("empty bytes") << QByteArray() << u"pass"_s;
    QTest::newRow("climbs out") << pngBytes(Qt::red) << u"../pass"_s;
    QTest::newRow("sub-folder") << pngBytes(Qt::red) << u"sub/pass"_s;
    QTest::newRow("empty name") << pngBytes(Qt::red) << QString();
}

void PictureGalleryTest::refuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);

    const PictureGallery::Result result = PictureGallery::savePng(bytes, name);

    QVERIFY(!result.isSuccess);
    QVERIFY(!result.errorMessage.isEmpty());
    // No file may appear at the root, and nothing at all, not even a created "sub" folder, in the
    // pictures folder.
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(KnownFolders::pictures()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(PictureGalleryTest)
#include "PictureGalleryTest.moc"
