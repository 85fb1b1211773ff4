#include "passes/SinglePassRequest.h"

#include "geo/GridConverter.h"
#include "passes/PassRequestWindow.h"

std::variant<SinglePassRequest, QString> SinglePassRequest::check(const Form& form,
                                                                  const QStringList& enabledSatellites)
{
    const QString satelliteText = form.satellite.trimmed();
    const QString locatorText = form.locator.trimmed();
    if (satelliteText.isEmpty() || locatorText.isEmpty())
        return QStringLiteral("Please enter both satellite name and grid location");

    const QString wanted = satelliteText.toUpper();
    QString satellite;
    for (const QString& name : enabledSatellites) {
        if (name.toUpper() == wanted) {
            satellite = name;
            break;
        }
    }
    if (satellite.isEmpty())
        return QStringLiteral("Satellite \"") % satelliteText %
               QStringLiteral("\" is not enabled in Settings or not supported");

    const std::optional<GeoPoint> station = GridConverter::parseLocation(locatorText);
    if (!station)
        return QStringLiteral("Invalid location format. Please use a grid square (e.g., KN22ab34) or coordinates "
                              "(e.g., 40.7128,-74.0060)");

    const std::optional<QDateTime> start = PassRequestWindow::parseDateTime(form.date, form.time);
    if (!start)
        return QStringLiteral("Please enter valid date (DD-MM-YYYY) and time (HH:MM) formats");

    return SinglePassRequest{satellite, *station, *start};
}
