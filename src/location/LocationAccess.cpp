/*
 * Turns an access state into message bar text. Granted, and any value outside the enum's cases,
 * give an empty string.
 */
#include "location/LocationAccess.h"

QString locationAccessMessage(LocationAccess access)
{
    switch (access) {
    case LocationAccess::Granted: return {};
    case LocationAccess::ServiceOff:
        return QStringLiteral(
            "📍 Location services disabled. Enable in System Settings to enhance satellite tracking accuracy.");
    case LocationAccess::Refused:
        return QStringLiteral(
            "📍 Location enhances satellite tracking. The app works without it, but accuracy improves with "
            "location enabled.");
    case LocationAccess::RefusedForGood:
        return QStringLiteral(
            "📍 To enable location: System Settings → Privacy & Security → Location Services → Orbiqa");
    }
    // Reached only by a value that matches none of the enum's cases.
    return {};
}
