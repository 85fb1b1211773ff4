#pragma once

#include "orbit/TwoLineElements.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An element file as the amateur satellite bulletins and the catalogue
// services publish it: element sets of two lines, each optionally after a
// line with the satellite's name (a leading "0 " on it is dropped). A set
// that does not read is reported with its line number and skipped; the rest
// are kept.
class ElementFileReader
{
public:
    ElementFileReader() = delete;

    // Far beyond any real file (the whole public catalogue is about 5 MB):
    // a larger one is refused unread.
    static constexpr qsizetype maximumBytes = 16 * 1024 * 1024;

    struct Set {
        QString name;  // empty in the two-line form
        QString line1;
        QString line2;
        TwoLineElements elements;
        int line = 0;  // where the set starts in the file (its name line, if any)
    };

    struct Content {
        QList<Set> sets;
        QStringList problems;  // "line 7: …", in file order
    };

    static Content read(const QByteArray& text);
};
