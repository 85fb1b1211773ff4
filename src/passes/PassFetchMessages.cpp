/*
 * Builds the texts a pass page shows instead of its list. Counts are filled in with CountText, and
 * elevations with one decimal. Each no-passes text picks from three wordings: a far-future note
 * when the start is at least farFutureDays away, an elevation-filtered text when the filter is
 * above zero, and a plain text otherwise. A hint for the page is appended to each. forFailure
 * chooses by the type of the exception thrown; forError chooses by words found in the error text.
 */
#include "passes/PassFetchMessages.h"

#include "core/CountText.h"
#include "n2yo/N2YOError.h"
#include "passes/LocalPassError.h"

namespace {

QString days(int count)
{
    return CountText::of(count, QStringLiteral("day"), QStringLiteral("days"));
}

}  // namespace

QString PassFetchMessages::oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

QString PassFetchMessages::tooFar(int daysFromNow)
{
    // Example: a start 12 days from now gives "Maximum 18 days from your start date."
    return QStringLiteral("Search period too far in the future. Maximum ") % days(30 - daysFromNow) %
           QStringLiteral(
               " from your start date.\n\nTry:\n• Choosing an earlier start date\n• Reducing the duration");
}

QString PassFetchMessages::singleSatelliteHint(double minElevation)
{
    // Only a filter above zero suggests lowering it; zero or below suggests only a longer
    // duration.
    return minElevation > 0
               ? QStringLiteral("\n\nTry lowering the elevation filter in Settings or choosing a longer duration.")
               : QStringLiteral("\n\nTry choosing a longer duration");
}

QString PassFetchMessages::farFutureNote(int daysFromNow)
{
    return QStringLiteral("No passes found for the requested period.\n\nNote: Your search starts ") %
           days(daysFromNow) %
           QStringLiteral(
               " from now. Satellite orbital predictions may be less accurate for dates far in the future.");
}

QString PassFetchMessages::noPassesForSatellite(const QString& satellite, double minElevation, int daysFromNow)
{
    const QString hint = singleSatelliteHint(minElevation);
    // From 11 days on, the far-future note replaces the satellite's name and the elevation
    // wording; the filter then only chooses the hint.
    if (daysFromNow >= farFutureDays)
        return farFutureNote(daysFromNow) + hint;
    if (minElevation > 0)
        return QStringLiteral("No passes found for ") % satellite % QStringLiteral(" above ") %
               oneDecimal(minElevation) % QStringLiteral("° elevation in the specified time period.") % hint;
    return QStringLiteral("No passes found for ") % satellite % QStringLiteral(" in the specified time period.") % hint;
}

QString PassFetchMessages::forError(const QString& errorText)
{
    // Checks run in order and the first match wins, so a text holding both "rate limit" and
    // "timeout" gets the rate-limit message. The matches are case-sensitive. Text matching none of
    // them falls through to the general message.
    if (errorText.contains(QLatin1String("N2YO API key")))
        return QStringLiteral("API key not configured or invalid. Please add your N2YO API key in Settings");
    if (errorText.contains(QLatin1String("rate limit")))
        return QStringLiteral("API rate limit exceeded. Please wait a few minutes and try again");
    if (errorText.contains(QLatin1String("timeout")) || errorText.contains(QLatin1String("connection")))
        return QStringLiteral("Connection timeout. Please check your internet connection and try again");
    return QStringLiteral("Unable to fetch satellite passes. Please try again later");
}

QString PassFetchMessages::forFailure(const std::exception& error)
{
    // Computed here, the cause is the operator's to read as it stands.
    if (const auto* local = dynamic_cast<const LocalPassError*>(&error))
        return local->message();
    // N2YO errors are mapped by their message through forError rather than shown as they stand.
    if (const auto* n2yo = dynamic_cast<const N2YOError*>(&error))
        return forError(n2yo->message());
    // Any other exception is matched by its what() text, read as UTF-8.
    return forError(QString::fromUtf8(error.what()));
}

QString PassFetchMessages::invalidLocation()
{
    return QStringLiteral("Invalid location format. Please use a grid square (e.g., KN22ab34) or coordinates "
                          "(e.g., 40.7128,-74.0060)");
}

QString PassFetchMessages::invalidDateTime()
{
    return QStringLiteral("Please enter valid date (DD-MM-YYYY) and time (HH:MM) formats");
}

QString PassFetchMessages::emptyLocator()
{
    return QStringLiteral("Please enter a grid location or coordinates (e.g., KN22ab34 or 40.7128,-74.0060)");
}

QString PassFetchMessages::noSatellitesEnabled()
{
    return QStringLiteral("No satellites are enabled. Please enable at least one satellite in Settings");
}

QString PassFetchMessages::noPassesForAnySatellite(double minElevation, int daysFromNow)
{
    // Unlike the "One Sat" hint, with no filter set this hint also suggests enabling more
    // satellites.
    const QString hint =
        minElevation > 0
            ? QStringLiteral("\n\nTry lowering the elevation filter in Settings or choosing a longer duration.")
            : QStringLiteral("\n\nTry:\n• Choosing a longer duration\n• Enabling more satellites in Settings");
    if (daysFromNow >= farFutureDays)
        return farFutureNote(daysFromNow) + hint;
    if (minElevation > 0)
        return QStringLiteral("No passes found above ") % oneDecimal(minElevation) %
               QStringLiteral("° elevation for the specified time period.") % hint;
    return QStringLiteral("No satellite passes found for the specified time period.") + hint;
}

QString PassFetchMessages::allSatellitesFailed()
{
    return QStringLiteral("Unable to fetch satellite data. Please check:\n• Your N2YO API key in Settings\n• Your "
                          "internet connection\n• That the API service is available");
}

QString PassFetchMessages::failedSatellitesWarning(const QStringList& failed)
{
    constexpr int named = 3;
    // Example: five names give "A, B, C and 2 more". Three or fewer are all joined with commas.
    const QString names = failed.size() <= named
                              ? failed.join(QStringLiteral(", "))
                              : failed.first(named).join(QStringLiteral(", ")) % QStringLiteral(" and ") %
                                    QString::number(failed.size() - named) % QStringLiteral(" more");
    return QStringLiteral("Warning: Could not fetch data for ") % names %
           QStringLiteral(". Showing results from other satellites.");
}

QString PassFetchMessages::scanning(int enabledSatellites)
{
    // A count of zero gets a general text rather than "0 enabled satellites".
    if (enabledSatellites == 0)
        return QStringLiteral("Scanning all enabled satellites , Please Hang On...");
    return QStringLiteral("Scanning ") %
           CountText::of(enabledSatellites, QStringLiteral("enabled satellite"), QStringLiteral("enabled satellites")) %
           QStringLiteral(" passes, Please Hang On...");
}

QString PassFetchMessages::scanCancelled()
{
    return QStringLiteral("Scan cancelled. No further satellite was asked; search again for the passes.");
}
