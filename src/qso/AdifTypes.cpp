/*
 * Checks text against ADIF's Number, Date and Time forms. Each check first requires ASCII digits
 * through isDigits and then tests value ranges, with QDate deciding which days exist.
 */
#include "qso/AdifTypes.h"

#include <QDate>

bool AdifTypes::isDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

bool AdifTypes::isNumber(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return isDigits(text);
    const QStringView whole = text.first(point);
    const QStringView fraction = text.sliced(point + 1);
    // A point alone is rejected, but one side of it may be empty: "145." and ".5" pass, "." does
    // not.
    return (whole.isEmpty() || isDigits(whole)) && (fraction.isEmpty() || isDigits(fraction)) &&
           !(whole.isEmpty() && fraction.isEmpty());
}

bool AdifTypes::isDate(QStringView text)
{
    if (text.size() != 8 || !isDigits(text))
        return false;
    const int year = text.first(4).toInt();
    // For example, 20230229 fails because 2023 has no 29 February, and 19291231 fails the year
    // bound.
    return year >= 1930 && QDate(year, text.sliced(4, 2).toInt(), text.sliced(6, 2).toInt()).isValid();
}

bool AdifTypes::isTime(QStringView text)
{
    if ((text.size() != 4 && text.size() != 6) || !isDigits(text))
        return false;
    return text.first(2).toInt() <= 23 && text.sliced(2, 2).toInt() <= 59 &&
           (text.size() == 4 || text.sliced(4, 2).toInt() <= 59);
}
