#include "qso/QsoImportBatch.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString plural(qsizetype count, const QString& word)
{
    return QString::number(count) + u' ' + word + (count >= 2 ? u"s"_s : QString());
}

// The reasons under the counts, one a line. A file of thousands of bad
// records would fill the window: the first few stand for the rest.
QString reasonLines(const QStringList& skipped)
{
    constexpr qsizetype shownReasons = 3;
    QString text;
    for (qsizetype i = 0; i < skipped.size() && i < shownReasons; ++i)
        text += u'\n' + skipped[i];
    if (skipped.size() > shownReasons)
        text += u"\nand "_s + QString::number(skipped.size() - shownReasons) + u" more"_s;
    return text;
}

}  // namespace

void QsoImportBatch::add(qsizetype number, Entry entry)
{
    if (entry.record)
        records.append(std::move(*entry.record));
    else
        skipped.append(u"record "_s + QString::number(number) + u": "_s + entry.problem);
}

QString QsoImportBatch::quoted(QStringView value)
{
    // Long enough for any date, time, frequency or locator; a stray long text
    // is recognised by its start.
    constexpr qsizetype shownCharacters = 24;
    if (value.size() <= shownCharacters)
        return u'\'' + value.toString() + u'\'';
    return u'\'' + value.first(shownCharacters).toString() + u"…'"_s;
}

QString QsoImportBatch::nothingToImportMessage() const
{
    if (!fileError.isEmpty())
        return fileError;
    if (!records.isEmpty())
        return {};
    if (!skipped.isEmpty())
        return u"All "_s + QString::number(skipped.size()) + u" QSOs failed validation"_s + reasonLines(skipped);
    return u"No valid QSOs found"_s;
}

QString QsoImportBatch::importedMessage(int added) const
{
    const qsizetype duplicates = records.size() - added;
    if (added == 0) {
        QString text = u"No new QSOs imported"_s;
        if (!skipped.isEmpty())
            text += u" ("_s + QString::number(skipped.size()) + u" invalid)"_s;
        return text + u" ("_s + plural(records.size(), u"duplicate"_s) + u')' + reasonLines(skipped);
    }
    QString text = plural(added, u"QSO"_s) + u" imported successfully"_s;
    if (!skipped.isEmpty())
        text += u" ("_s + QString::number(skipped.size()) + u" skipped)"_s;
    if (duplicates > 0)
        text += u" ("_s + plural(duplicates, u"duplicate"_s) + u" ignored)"_s;
    return text + reasonLines(skipped);
}
