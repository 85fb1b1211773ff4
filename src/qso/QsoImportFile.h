#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file chosen for import, or the operator's message why there
// are none. Files beyond `maximumSize` are refused before they are read: a
// log of 100 000 QSOs fits well within it.
class QsoImportFile
{
public:
    QsoImportFile() = delete;

    static constexpr qint64 maximumSize = 32'000'000;

    struct Content {
        QByteArray bytes;
        QString error;  // "File not found", "File too large ...", "Failed to import QSOs: ..."
    };

    static Content read(const QString& path);
};
