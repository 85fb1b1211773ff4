/*
 * Turns a typed export failure into words: fixed markers for the drawing and folder causes, with
 * the file's name added for the storage causes.
 */
#include "platform/ExportFailure.h"

QString ExportFailure::text() const
{
    switch (_cause) {
    case Cause::NoLayout: return QStringLiteral("render_context");
    case Cause::NoImage: return QStringLiteral("image_conversion");
    case Cause::NoTemporaryFolder: return QStringLiteral("no temporary folder (file_creation)");
    case Cause::PermissionDenied: return QStringLiteral("permission denied writing ") + _fileName;
    case Cause::NoSpace: return QStringLiteral("not enough storage space for ") + _fileName;
    case Cause::NotWritten: break;
    }
    // NotWritten ends here, with the generic file message.
    return QStringLiteral("could not write ") + _fileName + QStringLiteral(" (file_creation)");
}
