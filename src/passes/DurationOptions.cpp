/*
 * Provides the hour choices of a pass page as text, and turns typed text back into hours within
 * the same range.
 */
#include "passes/DurationOptions.h"

#include "core/CountText.h"

const QStringList& DurationOptions::all()
{
    // Built once, on the first call, and the same list is returned after that.
    static const QStringList options = [] {
        QStringList list;
        for (int hours = minHours; hours <= maxHours; ++hours)
            list.append(QString::number(hours));
        return list;
    }();
    return options;
}

QStringList DurationOptions::suggestionsFor(const QString& typed)
{
    if (typed.isEmpty())
        return all();
    QStringList matching;
    for (const QString& option : all()) {
        // A prefix match: "7" gives "7", "70", "71" and "72", while "8" gives only "8".
        if (option.startsWith(typed))
            matching.append(option);
    }
    return matching;
}

QString DurationOptions::label(const QString& option)
{
    return option + u' ' + CountText::noun(option.toInt(), QStringLiteral("hour"), QStringLiteral("hours"));
}

std::optional<int> DurationOptions::hoursOf(const QString& text)
{
    bool ok = false;
    const int hours = text.toInt(&ok);
    // Text that is not a whole number, such as "abc" or "2.5", and numbers outside 1 to 72, such
    // as "0" or "73", give no value.
    if (!ok || hours < minHours || hours > maxHours)
        return std::nullopt;
    return hours;
}
