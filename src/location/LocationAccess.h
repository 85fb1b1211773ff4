#pragma once

#include <QString>

// What the desktop lets the application know about where it is.
//
// A desktop asks no second time: GeoClue's agent answers once and its answer
// stands until the operator changes it in the system settings, so a refusal
// is reported as refused for good. Refused (asked again and denied) is kept
// for sources that do ask again.
enum class LocationAccess {
    Granted,
    ServiceOff,
    Refused,
    RefusedForGood,
};

// The message bar text for a state without a position; empty for Granted.
QString locationAccessMessage(LocationAccess access);
