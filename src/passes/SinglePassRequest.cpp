/*
 * Checks the "One Sat" form in a fixed order: both fields filled, satellite enabled, locator
 * parseable, then date and time parseable. It returns the text of the first failed check or the
 * finished request.
 */
#include "passes/SinglePassRequest.h"

#include "geo/GridConverter.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassRequestWindow.h"

std::variant<SinglePassRequest, QString> SinglePassRequest::check(const Form& form,
                                                                  const QStringList& enabledSatellites)
{
    const QString satelliteText = form.satellite.trimmed();
    const QString locatorText = form.locator.trimmed();
    if (satelliteText.isEmpty() || locatorText.isEmpty())
        return QStringLiteral("Please enter both satellite name and grid location");

    // The match ignores case, but the request keeps the enabled list's spelling. For example,
    // typing "iss" finds "ISS" and stores "ISS". The error message quotes the trimmed text as
    // typed.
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
        return PassFetchMessages::invalidLocation();

    const std::optional<QDateTime> start = PassRequestWindow::parseDateTime(form.date, form.time);
    if (!start)
        return PassFetchMessages::invalidDateTime();

    return SinglePassRequest{satellite, *station, *start};
}
