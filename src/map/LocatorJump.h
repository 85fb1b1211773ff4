#pragma once

#include "geo/GeoPoint.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// A typed locator or "latitude,longitude" pair: what it points at and the
// view that shows it together with the device.
class LocatorJump
{
public:
    LocatorJump() = delete;

    static constexpr qsizetype maxTextLength = 40;
    static inline const QString invalidText = QStringLiteral("Invalid grid location or coordinates");

    struct Ignored {};
    struct Rejected {};
    // Empty text is ignored; text that names no place, blanks only included,
    // is rejected.
    using Reading = std::variant<Ignored, Rejected, GeoPoint>;
    // Read as the map reads its station: a pair in range, else a lax locator.
    // Longer texts than any locator or pair are rejected rather than read by
    // their first characters.
    static Reading read(QStringView text);

    struct View {
        GeoPoint center;
        double zoom;
    };
    // Without a device position: the target at the current zoom, or at 8 when
    // that is further out. With one: both in view, centred between them.
    static View frame(GeoPoint target, std::optional<GeoPoint> device, double currentZoom);
    // The zoom that shows a span of that many kilometres.
    static double zoomForSpan(double spanKm);
};
