/*
 * Writes PNG bytes into the Pictures folder. It first checks the bytes' signature and the name,
 * then picks a free file name and creates the file only if it does not already exist. Each failure
 * comes back as a Result carrying a message.
 */
#include "platform/PictureGallery.h"

#include "platform/KnownFolders.h"
#include "platform/UniqueFileName.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isPng(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return bytes.startsWith(signature);
}

bool isPlainFileName(const QString& name)
{
    // Separators of either kind and the dot names are refused, so the file lands directly in the
    // folder.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"."_s && name != u".."_s;
}

PictureGallery::Result failure(const QString& message)
{
    return {false, QString(), message};
}

}  // namespace

PictureGallery::Result PictureGallery::savePng(const QByteArray& png, const QString& name)
{
    if (!isPng(png))
        return failure(u"The picture is not in PNG format"_s);
    if (!isPlainFileName(name))
        return failure(u"Invalid picture name: %1"_s.arg(name));

    const QString folder = KnownFolders::pictures();
    if (folder.isEmpty())
        return failure(u"No Pictures folder is available"_s);

    // Example: "Chart" becomes "Chart.png", while "Chart.PNG" is kept as given.
    const QString fileName = name.endsWith(u".png"_s, Qt::CaseInsensitive) ? name : name + u".png"_s;
    QFile file(UniqueFileName::in(folder, fileName));
    // NewOnly: a file that appeared since the name was chosen is not replaced.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failure(u"Cannot create %1: %2"_s.arg(file.fileName(), file.errorString()));
    if (file.write(png) != png.size() || !file.flush()) {
        // The message is built before the partial file is removed, while errorString still
        // describes the write.
        const QString message = u"Cannot write %1: %2"_s.arg(file.fileName(), file.errorString());
        file.remove();
        return failure(message);
    }
    file.close();
    return {true, file.fileName(), QString()};
}
