#pragma once

// A place on the Earth in degrees, north and east positive.
struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;

    // Latitude within -90 ... 90 and longitude within -180 ... 180, both ends
    // included; a NaN in either fails.
    bool isInRange() const
    {
        return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
    }

    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};
