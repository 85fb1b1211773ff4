#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The window lengths a pass page offers, 1 to 72 hours, and how typed text
// turns into one of them.
class DurationOptions
{
public:
    DurationOptions() = delete;

    static constexpr int minHours = 1;
    static constexpr int maxHours = 72;
    static constexpr int initialHours = 6;

    // "1" … "72".
    static const QStringList& all();
    // Every option when the text is empty, else those that begin with it.
    static QStringList suggestionsFor(const QString& typed);
    // "1 hour", "12 hours".
    static QString label(const QString& option);
    // A whole number within the range; anything else is no duration.
    static std::optional<int> hoursOf(const QString& text);
};
