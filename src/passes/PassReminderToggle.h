#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The bell of a pass card: switches the pass's reminder on or off through
// the notification service, by the operator's reminder settings.
class PassReminderToggle
{
public:
    PassReminderToggle() = delete;

    struct Outcome {
        QString message;             // for the message bar; empty: say nothing
        std::optional<bool> active;  // the pass's new mark, none when unchanged
    };

    // `active`: whether the page marks the pass as having a reminder.
    static QCoro::Task<Outcome> toggle(PassRecord record, PassPageContext page, bool active);
};
