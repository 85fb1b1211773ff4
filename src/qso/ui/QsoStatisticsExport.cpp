/*
 * Draws the statistics picture from an Export card, writes it under a timestamped name to the
 * temporary folder and hands it to TemporaryShare, which answers the page's message. fileName and
 * isOwnTemporaryFile have to stay in step, because the clean-up finds only names that carry
 * kPrefix and end in .png.
 */
#include "qso/ui/QsoStatisticsExport.h"

#include "core/Clock.h"
#include "platform/ExportFailureMessages.h"
#include "platform/ExportFileCleanup.h"
#include "platform/KnownFolders.h"
#include "platform/ui/OffscreenRenderer.h"
#include "platform/ui/TemporaryShare.h"
#include "qso/ui/QsoStatisticsCard.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPrefix = u"QSO_Statistics_"_s;

}  // namespace

QString QsoStatisticsExport::fileName(const QDateTime& now)
{
    return kPrefix + now.toLocalTime().toString(u"yyyyMMdd_HHmmss"_s) + u".png"_s;
}

bool QsoStatisticsExport::isOwnTemporaryFile(const QString& name)
{
    // contains rather than startsWith, so a name with the prefix anywhere in it matches as long as
    // it ends in .png.
    return name.contains(kPrefix) && name.endsWith(u".png"_s);
}

QByteArray QsoStatisticsExport::renderPng(const QsoYearStatistics& statistics, QDate today)
{
    // A local card, separate from the one on the page, so laying out the export leaves the page
    // untouched.
    QsoStatisticsCard card(QsoStatisticsCard::Kind::Export);
    card.setStatistics(statistics, today);
    return OffscreenRenderer::renderPng(&card, QsoStatisticsCard::kExportWidth, kPixelRatio);
}

QCoro::Task<std::optional<QString>> QsoStatisticsExport::share(QsoYearStatistics statistics, QPointer<QWidget> page)
{
    const QDateTime now = Clock::now();
    QStringList paths;
    try {
        // The chart's months and the file name come from the same clock reading.
        const QByteArray png = renderPng(statistics, now.toLocalTime().date());
        if (png.isEmpty())
            throw ExportFailure(ExportFailure::Cause::NoImage);
        const QList<std::pair<QString, QByteArray>> files{{fileName(now), png}};
        paths = TemporaryShare::writeFiles(files);
    } catch (const ExportFailure& failure) {
        // A failure to draw or write ends here with the page's message, or nothing once the page
        // is gone; no path is kept, so nothing is shared.
        co_return page ? std::optional(ExportFailureMessages::qsoStatisticsPicture(failure)) : std::nullopt;
    }
    QString text = u"My QSO Statistics"_s;
    QString subject = u"QSO Statistics "_s + QString::number(statistics.year);
    // The kept picture's path follows, so the operator can find it.
    TemporaryShare::Messages messages{u"Statistics shared successfully!"_s, u"Share cancelled"_s,
                                      u"Statistics image saved to device: "_s};
    // TemporaryShare takes over the paths from here and removes the file deleteAfterSharing after
    // a successful share.
    co_return co_await TemporaryShare::share(std::move(paths), std::move(text), std::move(subject), std::move(messages),
                                             deleteAfterSharing, page);
}

void QsoStatisticsExport::_cleanupOldTempFiles()
{
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &QsoStatisticsExport::isOwnTemporaryFile,
                                      Clock::now());
}
