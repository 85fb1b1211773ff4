#include "qso/QsoImportBatch.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString plural(qsizetype count, const QString& word)
{
    return QString::number(count) + u' ' + word + (count >= 2 ? u"s"_s : QString());
}

}  // namespace

QString QsoImportBatch::nothingToImportMessage() const
{
    if (!fileError.isEmpty())
        return fileError;
    if (!records.isEmpty())
        return {};
    if (invalid > 0)
        return u"All "_s + QString::number(invalid) + u" QSOs failed validation"_s;
    return u"No valid QSOs found"_s;
}

QString QsoImportBatch::importedMessage(int added) const
{
    const qsizetype duplicates = records.size() - added;
    if (added == 0) {
        QString text = u"No new QSOs imported"_s;
        if (invalid > 0)
            text += u" ("_s + QString::number(invalid) + u" invalid)"_s;
        return text + u" ("_s + plural(records.size(), u"duplicate"_s) + u')';
    }
    QString text = plural(added, u"QSO"_s) + u" imported successfully"_s;
    if (invalid > 0)
        text += u" ("_s + QString::number(invalid) + u" skipped)"_s;
    if (duplicates > 0)
        text += u" ("_s + plural(duplicates, u"duplicate"_s) + u" ignored)"_s;
    return text;
}
