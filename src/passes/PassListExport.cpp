#include "passes/PassListExport.h"

#include "passes/ExportFileCleanup.h"
#include "passes/PassCsvWriter.h"
#include "passes/PassExportTexts.h"
#include "platform/KnownFolders.h"
#include "platform/ShareSheet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <exception>

namespace {

// A failed step of an export; the text holds the word the page looks for.
class ExportFailure : public std::exception
{
public:
    explicit ExportFailure(QString text) : _text(std::move(text)) {}
    const QString& text() const { return _text; }
    const char* what() const noexcept override { return "export failed"; }

private:
    QString _text;
};

enum class Outcome { Shared, Dismissed, Unavailable, PageGone };

struct Shared
{
    Outcome outcome;
    QString path;
};

void removeFile(const QString& path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

// Writes `content` as `name` in the temporary folder. A failure names its
// cause in the words the pages look for.
QString writeTemporaryFile(const QString& name, const QByteArray& content)
{
    const QString folder = KnownFolders::temporary();
    if (folder.isEmpty())
        throw ExportFailure(QStringLiteral("file_creation: no temporary folder"));
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(content) == content.size() && file.flush();
    const QFileDevice::FileError error = file.error();
    file.close();
    if (!written) {
        removeFile(path);
        if (error == QFileDevice::PermissionsError)
            throw ExportFailure(QStringLiteral("permission denied"));
        if (error == QFileDevice::ResourceError)
            throw ExportFailure(QStringLiteral("no space left on the storage"));
        throw ExportFailure(QStringLiteral("file_creation"));
    }
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0)
        throw ExportFailure(QStringLiteral("file_creation"));
    return path;
}

// The steps both exports share once their bytes exist. The file is deleted
// here for every outcome but unavailable.
QCoro::Task<Shared> writeAndShare(QString name, QByteArray content, QString text, QString subject,
                                  QPointer<QWidget> page)
{
    const QString path = writeTemporaryFile(name, content);
    if (!page) {
        removeFile(path);
        co_return Shared{Outcome::PageGone, path};
    }
    const QStringList files{path};
    const ShareResult result = co_await ShareSheet::instance().share(files, text, subject, page);
    switch (result) {
    case ShareResult::Unavailable:
        co_return Shared{page ? Outcome::Unavailable : Outcome::PageGone, path};
    case ShareResult::Dismissed:
        removeFile(path);
        co_return Shared{page ? Outcome::Dismissed : Outcome::PageGone, path};
    case ShareResult::Shared:
        QTimer::singleShot(PassListExport::deleteAfterSharing, Qt::PreciseTimer, QCoreApplication::instance(),
                           [path] { removeFile(path); });
        co_return Shared{page ? Outcome::Shared : Outcome::PageGone, path};
    }
    co_return Shared{Outcome::PageGone, path};
}

std::optional<QString> outcomeMessage(const Shared& shared, const QString& cancelled)
{
    switch (shared.outcome) {
    case Outcome::Unavailable:
        return QStringLiteral("Sharing unavailable. File saved to: ") + shared.path;
    case Outcome::Dismissed:
        return cancelled;
    case Outcome::Shared:
        return QStringLiteral("Pass predictions shared successfully");
    case Outcome::PageGone:
        break;
    }
    return std::nullopt;
}

}  // namespace

QString PassListExport::csvFailureMessage(const QString& failure)
{
    if (failure.contains(QLatin1String("file_creation")))
        return QStringLiteral("Unable to create export file. Please check storage permissions");
    if (failure.contains(QLatin1String("permission")))
        return QStringLiteral("Storage permission denied. Please enable storage access in Settings");
    if (failure.contains(QLatin1String("space")) || failure.contains(QLatin1String("storage")))
        return QStringLiteral("Not enough storage space. Please free up some space and try again");
    return QStringLiteral("Export failed. Please try again");
}

QString PassListExport::imageFailureMessage(const QString& failure)
{
    if (failure.contains(QLatin1String("image_conversion")))
        return QStringLiteral("Failed to create image. Please try again");
    return QStringLiteral("Failed to share image");
}

QCoro::Task<std::optional<QString>> PassListExport::exportCsv(PassExportSource source, QPointer<QWidget> page)
{
    if (source.passes.isEmpty())
        co_return QStringLiteral("No pass predictions to export");
    const QDateTime now = QDateTime::currentDateTime();
    try {
        // Arguments named first: GCC 12 destroys temporaries of a co_await
        // expression twice.
        QString name = PassExportTexts::csvFileName(source, now);
        QByteArray content = PassCsvWriter::csv(source, now).toUtf8();
        QString text = PassExportTexts::csvShareText(source, now);
        QString subject = PassExportTexts::subject(source);
        const Shared shared = co_await writeAndShare(std::move(name), std::move(content), std::move(text),
                                                     std::move(subject), page);
        co_return outcomeMessage(shared, QStringLiteral("Export cancelled"));
    } catch (const ExportFailure& failure) {
        if (!page)
            co_return std::nullopt;
        co_return csvFailureMessage(failure.text());
    }
}

QCoro::Task<std::optional<QString>> PassListExport::shareImage(PassExportSource source,
                                                               std::function<QByteArray()> render,
                                                               QPointer<QWidget> page)
{
    if (source.passes.isEmpty())
        co_return QStringLiteral("No pass predictions to share");
    const QDateTime now = QDateTime::currentDateTime();
    try {
        const QByteArray png = render();
        if (png.isEmpty())
            throw ExportFailure(QStringLiteral("image_conversion"));
        QString name = PassExportTexts::pictureFileName(source, now);
        QString text = PassExportTexts::pictureShareText(source, now);
        QString subject = PassExportTexts::subject(source);
        const Shared shared =
            co_await writeAndShare(std::move(name), png, std::move(text), std::move(subject), page);
        co_return outcomeMessage(shared, QStringLiteral("Share cancelled"));
    } catch (const ExportFailure& failure) {
        if (!page)
            co_return std::nullopt;
        co_return imageFailureMessage(failure.text());
    }
}

void PassListExport::cleanupOldTempFiles()
{
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &PassExportTexts::isPassListExport,
                                      QDateTime::currentDateTime());
}
