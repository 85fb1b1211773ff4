#pragma once

#include <QStringView>

// ADIF's data types that both directions need: what the reader accepts is
// what the writer writes, so an exported log reads back whole.
class AdifTypes
{
public:
    AdifTypes() = delete;

    // ASCII digits only, at least one.
    static bool isDigits(QStringView text);

    // A Number without a sign: digits with at most one decimal point.
    static bool isNumber(QStringView text);

    // A Date: YYYYMMDD naming a day of the calendar, from 1930 on (ADIF's
    // lower bound).
    static bool isDate(QStringView text);

    // A Time: HHMMSS or HHMM of a day, 000000 to 235959.
    static bool isTime(QStringView text);
};
