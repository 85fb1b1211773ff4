#pragma once

#include "orbit/TwoLineElements.h"

#include <QStringView>

// Reads the two data lines of an element set in the fixed-column format.
// Every field is checked where it stands; the first fault found throws a
// TleError naming the line and the field. Trailing blanks and carriage
// returns are ignored, anything else past column 69 is a fault.
class TleReader
{
public:
    TleReader() = delete;

    static TwoLineElements read(QStringView line1, QStringView line2);

    // The modulo-10 checksum of the first 68 columns: digits count their
    // value, a minus sign counts one, everything else nothing.
    static int checksum(QStringView line);
};
