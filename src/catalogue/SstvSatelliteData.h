#pragma once

#include <QStringView>

// Which catalogue satellites send pictures: SSTV (slow-scan television) or
// SSDV (packetised digital images). Exact, case-sensitive names.
class SstvSatelliteData
{
public:
    SstvSatelliteData() = delete;

    static bool hasSstv(QStringView name);
    static bool hasSsdv(QStringView name);
};
