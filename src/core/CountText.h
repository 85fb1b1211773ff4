#pragma once

#include <QString>

// A number of things in English words: one takes the singular, every other
// count (none included) the plural. Every text that counts something goes
// through here, so "1 passes" cannot come back in one place while another is
// mended.
class CountText
{
public:
    CountText() = delete;

    // "1 pass", "0 passes", "2 passes".
    static QString of(qsizetype count, const QString& singular, const QString& plural);
    // The word alone, for a text that places the number itself.
    static QString noun(qsizetype count, const QString& singular, const QString& plural);
};
