#pragma once

#include "passes/PassExportSource.h"

#include <QDateTime>
#include <QString>

// File names and the texts that go with an exported pass list, for both pass
// pages.
class PassExportTexts
{
public:
    PassExportTexts() = delete;

    static QString csvFileName(const PassExportSource& source, const QDateTime& now);
    static QString pictureFileName(const PassExportSource& source, const QDateTime& now);
    // A file in the temporary folder that one of the pass pages exported.
    static bool isPassListExport(const QString& fileName);

    // "One Sat": passes per quality class; "Many Sats": passes per satellite.
    static QString summaryText(const PassExportSource& source);
    static QString csvShareText(const PassExportSource& source, const QDateTime& now);
    static QString pictureShareText(const PassExportSource& source, const QDateTime& now);
    static QString subject(const PassExportSource& source);

    // A name typed by the operator as part of a file name: path separators
    // become "_", so the file stays in the folder it is written to.
    static QString fileNamePart(const QString& text);

    // "yyyy-MM-dd HH:mm:ss" and "MMM dd, yyyy HH:mm", English month names.
    static QString exportDate(const QDateTime& time);
    static QString headerDate(const QDateTime& time);
};
