/*
 * Exports a pass list as a CSV file or a PNG picture and hands it to the share flow, turning any
 * ExportFailure into a message for the page. Both exports refuse an empty list and stamp names and
 * texts with one shared "now". They then go through writeAndShare, which passes the bytes to
 * TemporaryShare::writeFiles and awaits TemporaryShare::share. Failure causes become keyword
 * strings in failureWords, which csvFailureMessage and imageFailureMessage match by substring. If
 * the page is gone when a failure is caught, no message is returned.
 */
#include "passes/PassListExport.h"

#include "passes/PassCsvWriter.h"
#include "passes/PassExportTexts.h"
#include "platform/ExportFileCleanup.h"
#include "platform/KnownFolders.h"
#include "platform/TemporaryShare.h"

#include <QDateTime>

namespace {

// The words the failure messages are chosen by. A failure to write names the
// file, and a "One Sat" file's name holds the satellite's, so its cause
// speaks instead.
QString failureWords(const ExportFailure& failure)
{
    // Each known cause maps to words that a message builder recognises: "no space left on the
    // storage" contains both "space" and "storage", and the two folder and writing causes share
    // "file_creation".
    switch (failure.cause()) {
    case ExportFailure::Cause::PermissionDenied:
        return QStringLiteral("permission denied");
    case ExportFailure::Cause::NoSpace:
        return QStringLiteral("no space left on the storage");
    case ExportFailure::Cause::NoTemporaryFolder:
    case ExportFailure::Cause::NotWritten:
        return QStringLiteral("file_creation");
    case ExportFailure::Cause::Other:
        break;
    }
    // Cause::Other falls back to the failure's own text, so the message builders look for their
    // keywords inside it.
    return failure.text();
}

// The steps both exports share once their bytes exist.
QCoro::Task<std::optional<QString>> writeAndShare(QString name, QByteArray content, QString text, QString subject,
                                                  QString cancelled, QPointer<QWidget> page)
{
    // One file per export: the share flow takes a list of name and content pairs.
    const QList<std::pair<QString, QByteArray>> files{{name, content}};
    QStringList paths = TemporaryShare::writeFiles(files);
    // The caller supplies only the cancelled text. The success and no-sharing texts are the same
    // for both exports, and the last one is a prefix for the saved location.
    TemporaryShare::Messages messages{QStringLiteral("Pass predictions shared successfully"), std::move(cancelled),
                                      QStringLiteral("Sharing unavailable. File saved to: ")};
    // The result is the share flow's own message for the page, if it gives one.
    co_return co_await TemporaryShare::share(std::move(paths), std::move(text), std::move(subject),
                                             std::move(messages), PassListExport::deleteAfterSharing, page);
}

}  // namespace

// The checks run in order, so a text holding several keywords gets the first match. For example,
// "permission denied" skips "file_creation" and gets the permission message, and "no space left on
// the storage" falls to the third check.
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

// Only "image_conversion" is told apart. Every other failure, permission or space included, reads
// as a failed share.
QString PassListExport::imageFailureMessage(const QString& failure)
{
    if (failure.contains(QLatin1String("image_conversion")))
        return QStringLiteral("Failed to create image. Please try again");
    return QStringLiteral("Failed to share image");
}

QCoro::Task<std::optional<QString>> PassListExport::exportCsv(PassExportSource source, QPointer<QWidget> page)
{
    // An empty list ends the export before any file is named or written.
    if (source.passes.isEmpty())
        co_return QStringLiteral("No pass predictions to export");
    // One instant feeds the file name, the CSV and the share text, so they all show the same time.
    const QDateTime now = QDateTime::currentDateTime();
    try {
        // Arguments named first: GCC 12 destroys temporaries of a co_await
        // expression twice.
        QString name = PassExportTexts::csvFileName(source, now);
        // The CSV is shared as UTF-8 bytes.
        QByteArray content = PassCsvWriter::csv(source, now).toUtf8();
        QString text = PassExportTexts::csvShareText(source, now);
        QString subject = PassExportTexts::subject(source);
        QString cancelled = QStringLiteral("Export cancelled");
        co_return co_await writeAndShare(std::move(name), std::move(content), std::move(text), std::move(subject),
                                         std::move(cancelled), page);
    } catch (const ExportFailure& failure) {
        // A null QPointer means the page was destroyed while the export awaited, so there is no
        // page to show a message on.
        if (!page)
            co_return std::nullopt;
        co_return csvFailureMessage(failureWords(failure));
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
        // The picture is rendered before any name is built. An empty result is thrown as an
        // ExportFailure so that it takes the same catch path as the other failures.
        const QByteArray png = render();
        if (png.isEmpty())
            throw ExportFailure(QStringLiteral("image_conversion"));
        QString name = PassExportTexts::pictureFileName(source, now);
        QString text = PassExportTexts::pictureShareText(source, now);
        QString subject = PassExportTexts::subject(source);
        QString cancelled = QStringLiteral("Share cancelled");
        // png is const here, so it is passed by copy rather than moved.
        co_return co_await writeAndShare(std::move(name), png, std::move(text), std::move(subject),
                                         std::move(cancelled), page);
    } catch (const ExportFailure& failure) {
        if (!page)
            co_return std::nullopt;
        co_return imageFailureMessage(failureWords(failure));
    }
}

void PassListExport::cleanupOldTempFiles()
{
    // Old files in the temporary folder that PassExportTexts::isPassListExport recognises are
    // removed, judged against the current time.
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &PassExportTexts::isPassListExport,
                                      QDateTime::currentDateTime());
}
