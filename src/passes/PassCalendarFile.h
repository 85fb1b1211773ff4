#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QDateTime>
#include <QString>

// One pass as an iCalendar event, saved in the Downloads folder for the
// operator's calendar program.
//
// Lines are separated by a bare line feed and are not folded at 75 octets:
// calendar programs and parsers read both. Text values (UID, SUMMARY,
// DESCRIPTION, LOCATION) escape backslashes, semicolons and commas, and the
// description's line breaks are written as the two characters "\n".
class PassCalendarFile
{
public:
    PassCalendarFile() = delete;

    // The host-name-like tail of every event's UID.
    static const QString uidDomain;

    // The file's content; no value when the pass has no readable start, or
    // gives an end that cannot be read (a missing end is start + 10 minutes).
    // `locator`: the page's locator field; `now`: the event's DTSTAMP.
    static std::optional<QString> content(const PassRecord& record, const PassPageContext& page, const QString& locator,
                                          const QDateTime& now);
    // "<satellite>_pass.ics".
    static QString fileName(const PassRecord& record, const PassPageContext& page);

    // Writes the file into the Downloads folder and answers the message the
    // page shows for the outcome: a pass without any start value is told
    // apart from one whose start or end cannot be read, which fails as a
    // write would.
    static QString download(const PassRecord& record, const PassPageContext& page, const QString& locator);

    // UTC, "20250307T090512Z".
    static QString formatIcsDateTime(const QDateTime& time);
    // A TEXT value with backslash, semicolon, comma and line breaks escaped.
    static QString escapeText(const QString& text);
};
