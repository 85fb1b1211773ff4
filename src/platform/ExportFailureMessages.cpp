/*
 * Maps a failure cause to the operator's message for each exporting page. Pages that name the same
 * cause share one string from the constants below, and each switch ends in a fallback return for
 * the causes it leaves unnamed.
 */
#include "platform/ExportFailureMessages.h"

using Cause = ExportFailure::Cause;

namespace {

const QString kNoLayout = QStringLiteral("Unable to generate image. Please try again");
const QString kNoImage = QStringLiteral("Failed to create image. Please try again");
const QString kPermissionDenied = QStringLiteral("Storage permission denied. Please enable storage access in Settings");
const QString kNoSpace = QStringLiteral("Not enough storage space. Please free up some space and try again");

}  // namespace

QString ExportFailureMessages::passListCsv(Cause cause)
{
    switch (cause) {
    case Cause::NoTemporaryFolder:
    // Both a missing folder and a short write read as a storage-permission problem here.
    case Cause::NotWritten: return QStringLiteral("Unable to create export file. Please check storage permissions");
    case Cause::PermissionDenied: return kPermissionDenied;
    case Cause::NoSpace: return kNoSpace;
    case Cause::NoLayout:
    case Cause::NoImage: break;
    }
    // The drawing causes get the generic retry message.
    return QStringLiteral("Export failed. Please try again");
}

QString ExportFailureMessages::passListPicture(Cause cause)
{
    switch (cause) {
    case Cause::NoLayout: return kNoLayout;
    case Cause::NoImage: return kNoImage;
    case Cause::NoTemporaryFolder:
    case Cause::NotWritten:
    case Cause::PermissionDenied:
    case Cause::NoSpace: break;
    }
    // Every storage cause reads as a failed share.
    return QStringLiteral("Failed to share image");
}

QString ExportFailureMessages::reminderPicture(Cause cause)
{
    switch (cause) {
    case Cause::NoLayout: return kNoLayout;
    case Cause::NoImage: return kNoImage;
    case Cause::NoTemporaryFolder:
    case Cause::NotWritten: return QStringLiteral("Unable to save image file. Please check storage permissions");
    case Cause::PermissionDenied: return kPermissionDenied;
    case Cause::NoSpace: break;
    }
    // NoSpace reaches its message through this fallback.
    return kNoSpace;
}

QString ExportFailureMessages::qsoStatisticsPicture(const ExportFailure& failure)
{
    // Example: a permission failure gives "Export failed: permission denied writing " followed by
    // the file's name.
    return QStringLiteral("Export failed: ") + failure.text();
}
