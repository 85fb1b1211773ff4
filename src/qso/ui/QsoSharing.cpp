/*
 * Builds export files for a set of records, writes them as temporary files and hands them to the
 * platform share through TemporaryShare, answering the message to show or none. CSV, JSON, email
 * (CSV plus JSON together) and ADIF go through one path that picks file names, share text, subject
 * and messages per format; the picture has its own path that takes rendered PNG bytes. Each share
 * passes deleteDelay along with the written paths, and _cleanupOldTempFiles sweeps older own
 * exports from the temporary folder.
 */
#include "qso/ui/QsoSharing.h"

#include "core/Clock.h"

#include <QCoreApplication>
#include "platform/ExportFailureMessages.h"
#include "platform/ExportFileCleanup.h"
#include "platform/KnownFolders.h"
#include "platform/ui/TemporaryShare.h"
#include "qso/AdifWriter.h"
#include "qso/QsoExport.h"
#include "qso/QsoLogFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Long enough for the receiving program to have read the files.
constexpr std::chrono::milliseconds deleteDelay{15'000};

}  // namespace

QCoro::Task<std::optional<QString>> QsoSharing::_shareFiles(QList<QsoRecord> records, Format format,
                                                            QPointer<QWidget> page)
{
    // An empty list writes nothing and answers its message at once, whether or not the page still
    // exists.
    if (records.isEmpty())
        co_return std::optional(u"No QSOs to export"_s);
    // One time stamp serves the file names and the share text, so they agree.
    const QDateTime now = Clock::now();
    const qsizetype count = records.size();
    QList<std::pair<QString, QByteArray>> files;
    QString text = QsoExport::shareText(count, now);
    QString subject;
    TemporaryShare::Messages messages;
    messages.dismissed = u"Share cancelled"_s;
    QString failurePrefix;
    switch (format) {
    case Format::Csv:
        files.append({QsoExport::csvFileName(now), QsoExport::_generateCsvContent(records).toUtf8()});
        subject = QsoExport::csvSubject(count);
        messages.shared = u"CSV shared successfully"_s;
        failurePrefix = u"Failed to share CSV: "_s;
        break;
    case Format::Json:
        files.append({QsoExport::jsonFileName(), QsoLogFile::toBytes(records)});
        subject = QsoExport::jsonSubject(count);
        messages.shared = u"JSON shared successfully"_s;
        failurePrefix = u"Failed to share JSON: "_s;
        break;
    case Format::Email:
        files.append({QsoExport::csvFileName(now), QsoExport::_generateCsvContent(records).toUtf8()});
        files.append({QsoExport::jsonFileName(), QsoLogFile::toBytes(records)});
        // Email replaces the generic share text with a body built from the records themselves.
        text = QsoExport::emailText(records);
        subject = QsoExport::subject(count);
        messages.shared = u"Files shared successfully"_s;
        failurePrefix = u"Failed to share via email: "_s;
        break;
    case Format::Adif: {
        const AdifWriter::Output adif = AdifWriter::write(records, now, QCoreApplication::applicationVersion());
        files.append({QsoExport::adifFileName(now), adif.bytes});
        // When the writer changed or left out values, its summary joins the share text and the
        // success message counts them: 3 notes give "(3 values changed or left out; see the share
        // text)".
        if (!adif.notes.isEmpty())
            text += u"\n\n"_s + adif.summary();
        subject = QsoExport::adifSubject(count);
        messages.shared = adif.notes.isEmpty() ? u"ADIF shared successfully"_s
                                               : u"ADIF shared successfully ("_s + QString::number(adif.notes.size()) +
                                                     u" values changed or left out; see the share text)"_s;
        failurePrefix = u"Failed to share ADIF: "_s;
        break;
    }
    }

    QStringList paths;
    try {
        paths = TemporaryShare::writeFiles(files);
    } catch (const ExportFailure& failure) {
        // A write failure answers the prefixed reason only while the page still exists; once it is
        // destroyed the answer is none.
        co_return page ? std::optional(failurePrefix + failure.text()) : std::nullopt;
    }
    // The share's own answer, a message or none, is passed straight back to the caller.
    co_return co_await TemporaryShare::share(std::move(paths), std::move(text), std::move(subject), std::move(messages),
                                             deleteDelay, page);
}

QCoro::Task<std::optional<QString>> QsoSharing::_shareAsCsv(QList<QsoRecord> records, QPointer<QWidget> page)
{
    return _shareFiles(std::move(records), Format::Csv, page);
}

QCoro::Task<std::optional<QString>> QsoSharing::_shareAsJson(QList<QsoRecord> records, QPointer<QWidget> page)
{
    return _shareFiles(std::move(records), Format::Json, page);
}

QCoro::Task<std::optional<QString>> QsoSharing::_shareViaEmail(QList<QsoRecord> records, QPointer<QWidget> page)
{
    return _shareFiles(std::move(records), Format::Email, page);
}

QCoro::Task<std::optional<QString>> QsoSharing::_shareAsAdif(QList<QsoRecord> records, QPointer<QWidget> page)
{
    return _shareFiles(std::move(records), Format::Adif, page);
}

QCoro::Task<std::optional<QString>> QsoSharing::shareImage(qsizetype count,
                                                           std::function<std::optional<QByteArray>()> render,
                                                           std::function<void()> beforeSharing, QPointer<QWidget> page)
{
    QStringList paths;
    try {
        // render answering none means no layout and empty bytes mean no image; both become an
        // ExportFailure caught below with any write failure.
        const std::optional<QByteArray> png = render();
        if (!png)
            throw ExportFailure(ExportFailure::Cause::NoLayout);
        if (png->isEmpty())
            throw ExportFailure(ExportFailure::Cause::NoImage);
        paths = TemporaryShare::writeFiles({{QsoExport::pictureFileName(Clock::now()), *png}});
    } catch (const ExportFailure& failure) {
        // The pass lists' picture words: drawing failures by name, anything
        // else as a failed share.
        co_return page ? std::optional(ExportFailureMessages::passListPicture(failure.cause())) : std::nullopt;
    }
    // In the struct's member order: the success text, the cancel text, and the text shown when
    // sharing is unavailable, which ends ready for the saved path.
    TemporaryShare::Messages messages{u"QSO log shared successfully"_s, u"Share cancelled"_s,
                                      u"Sharing unavailable. File saved to: "_s};
    // Unlike the file formats, the picture passes beforeSharing on to TemporaryShare.
    co_return co_await TemporaryShare::share(std::move(paths), QsoExport::shareText(count, Clock::now()),
                                             QsoExport::subject(count), std::move(messages), deleteDelay, page,
                                             std::move(beforeSharing));
}

void QsoSharing::_cleanupOldTempFiles()
{
    // Removes files from the temporary folder that QsoExport::isOwnTemporaryFile accepts, judged
    // old by removeOldFiles against the current time.
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &QsoExport::isOwnTemporaryFile, Clock::now());
}
