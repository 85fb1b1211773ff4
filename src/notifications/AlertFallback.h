#pragma once

#include "notifications/PassAlert.h"

// Where a reminder goes when no notification server answers. The reminder
// logic has no window of its own; the shell hands it one that puts the text
// on screen.
class AlertFallback
{
public:
    virtual ~AlertFallback() = default;
    virtual void show(const PassAlert& alert) = 0;
};
