/*
 * Exports a pass list as a CSV file or a PNG picture through coroutines. Each one refuses an empty
 * list, takes a single timestamp, builds the file name, bytes, share text and subject, and hands
 * them to writeAndShare. That helper writes the one file to temporary storage and awaits the
 * share. An ExportFailure is logged and turned into an operator message, or into nullopt when the
 * page widget no longer exists. cleanupOldTempFiles removes earlier export files from the
 * temporary folder.
 */
#include "passes/ui/PassListExport.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "passes/PassCsvWriter.h"
#include "passes/PassExportTexts.h"
#include "platform/ExportFailureMessages.h"
#include "platform/ExportFileCleanup.h"
#include "platform/KnownFolders.h"
#include "platform/ui/TemporaryShare.h"

#include <QDateTime>

namespace {

// The steps both exports share once their bytes exist.
QCoro::Task<std::optional<QString>> writeAndShare(QString name, QByteArray content, QString text, QString subject,
                                                  QString cancelled, QPointer<QWidget> page)
{
    // Each export writes exactly one file.
    const QList<std::pair<QString, QByteArray>> files{{name, content}};
    QStringList paths = TemporaryShare::writeFiles(files);
    // The messages are the success text, the cancel text chosen by the caller, and the prefix used
    // when sharing falls back to a saved file.
    TemporaryShare::Messages messages{QStringLiteral("Pass predictions shared successfully"), std::move(cancelled),
                                      QStringLiteral("Sharing unavailable. File saved to: ")};
    co_return co_await TemporaryShare::share(std::move(paths), std::move(text), std::move(subject), std::move(messages),
                                             PassListExport::deleteAfterSharing, page);
}

}  // namespace

QCoro::Task<std::optional<QString>> PassListExport::exportCsv(PassExportSource source, QPointer<QWidget> page)
{
    // An empty list returns a message without touching the clock or any file.
    if (source.passes.isEmpty())
        co_return QStringLiteral("No pass predictions to export");
    // One timestamp is used for the file name, the CSV content and the share text, so all three
    // agree.
    const QDateTime now = Clock::now();
    try {
        // Arguments named first: GCC 12 destroys temporaries of a co_await
        // expression twice.
        QString name = PassExportTexts::csvFileName(source, now);
        QByteArray content = PassCsvWriter::csv(source, now).toUtf8();
        QString text = PassExportTexts::csvShareText(source, now);
        QString subject = PassExportTexts::subject(source);
        QString cancelled = QStringLiteral("Export cancelled");
        co_return co_await writeAndShare(std::move(name), std::move(content), std::move(text), std::move(subject),
                                         std::move(cancelled), page);
    } catch (const ExportFailure& failure) {
        qCWarning(lcPasses) << "Pass list CSV not shared:" << failure.text();
        // page is a QPointer that turns null once the page widget is destroyed. In that case no
        // message is returned.
        if (!page)
            co_return std::nullopt;
        co_return ExportFailureMessages::passListCsv(failure.cause());
    }
}

QCoro::Task<std::optional<QString>>
PassListExport::shareImage(PassExportSource source, std::function<QByteArray()> render, QPointer<QWidget> page)
{
    if (source.passes.isEmpty())
        co_return QStringLiteral("No pass predictions to share");
    const QDateTime now = Clock::now();
    try {
        // The render call is inside the try, so an ExportFailure it throws reaches the same
        // handler. An empty PNG is turned into a NoImage failure.
        const QByteArray png = render();
        if (png.isEmpty())
            throw ExportFailure(ExportFailure::Cause::NoImage);
        QString name = PassExportTexts::pictureFileName(source, now);
        QString text = PassExportTexts::pictureShareText(source, now);
        QString subject = PassExportTexts::subject(source);
        QString cancelled = QStringLiteral("Share cancelled");
        // png is const, so it is copied into the by-value parameter rather than moved.
        co_return co_await writeAndShare(std::move(name), png, std::move(text), std::move(subject),
                                         std::move(cancelled), page);
    } catch (const ExportFailure& failure) {
        qCWarning(lcPasses) << "Pass list picture not shared:" << failure.text();
        if (!page)
            co_return std::nullopt;
        co_return ExportFailureMessages::passListPicture(failure.cause());
    }
}

void PassListExport::cleanupOldTempFiles()
{
    // Only files that isPassListExport accepts are considered, judged against the current time.
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &PassExportTexts::isPassListExport, Clock::now());
}
