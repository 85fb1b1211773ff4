#include "qso/QsoImportBatch.h"

#include "core/CountText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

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
        return u"All "_s + CountText::of(skipped.size(), u"QSO"_s, u"QSOs"_s) + u" failed validation"_s + reasonLines(skipped);
    return u"No valid QSOs found"_s;
}

QString QsoImportBatch::importedMessage(int added) const
{
    const qsizetype duplicates = records.size() - added;
    if (added == 0) {
        QString text = u"No new QSOs imported"_s;
        if (!skipped.isEmpty())
            text += u" ("_s + QString::number(skipped.size()) + u" invalid)"_s;
        return text + u" ("_s + CountText::of(records.size(), u"duplicate"_s, u"duplicates"_s) + u')' + reasonLines(skipped);
    }
    QString text = CountText::of(added, u"QSO"_s, u"QSOs"_s) + u" imported successfully"_s;
    if (!skipped.isEmpty())
        text += u" ("_s + QString::number(skipped.size()) + u" skipped)"_s;
    if (duplicates > 0)
        text += u" ("_s + CountText::of(duplicates, u"duplicate"_s, u"duplicates"_s) + u" ignored)"_s;
    return text + reasonLines(skipped);
}
