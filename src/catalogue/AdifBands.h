#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// ADIF's band table: the spelling it writes ("2m", "70cm", "13cm") and the
// frequencies each band covers.
class AdifBands
{
public:
    AdifBands() = delete;

    // The ADIF band a logged band text names ("2M", "70 cm", "13CM"); none
    // when it names no ADIF band.
    static std::optional<QString> fromText(QStringView text);

    // The band that holds `megahertz`; none outside every band.
    static std::optional<QString> ofFrequency(double megahertz);
};
