/*
 * Returns an import file's bytes, or one operator message explaining why there are none. Existence
 * and size are first checked from the file's metadata, before the file is opened.
 */
#include "qso/QsoImportFile.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QsoImportFile::Content QsoImportFile::read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {.bytes = {}, .error = u"File not found"_s};
    // The size is shown in decimal megabytes to one place: 40 500 000 bytes reads "40.5 MB (at
    // most 32 MB)".
    if (info.size() > maximumSize) {
        return {.bytes = {},
                .error = u"File too large to import: "_s + QString::number(double(info.size()) / 1e6, 'f', 1) +
                         u" MB (at most "_s + QString::number(maximumSize / 1'000'000) + u" MB)"_s};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {.bytes = {}, .error = u"Failed to import QSOs: "_s + file.errorString()};
    // Read no more than the limit, also when the file grew since it was measured.
    QByteArray bytes = file.read(maximumSize + 1);
    if (bytes.size() > maximumSize)
        return {.bytes = {},
                .error =
                    u"File too large to import (at most "_s + QString::number(maximumSize / 1'000'000) + u" MB)"_s};
    // If a read error occurs after a partial read, the partial bytes are discarded and only the
    // message is returned.
    if (file.error() != QFileDevice::NoError)
        return {.bytes = {}, .error = u"Failed to import QSOs: "_s + file.errorString()};
    return {.bytes = std::move(bytes), .error = {}};
}
