#include "passes/PassFetchMessages.h"

QString PassFetchMessages::oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

QString PassFetchMessages::tooFar(int daysFromNow)
{
    return QStringLiteral("Search period too far in the future. Maximum ") % QString::number(30 - daysFromNow) %
           QStringLiteral(" days from your start date.\n\nTry:\n• Choosing an earlier start date\n• Reducing the duration");
}

QString PassFetchMessages::singleSatelliteHint(double minElevation)
{
    return minElevation > 0 ? QStringLiteral("\n\nTry lowering the elevation filter in Settings or choosing a longer duration.")
                            : QStringLiteral("\n\nTry choosing a longer duration");
}

QString PassFetchMessages::farFutureNote(int daysFromNow)
{
    return QStringLiteral("No passes found for the requested period.\n\nNote: Your search starts ") %
           QString::number(daysFromNow) %
           QStringLiteral(" days from now. Satellite orbital predictions may be less accurate for dates far in the future.");
}

QString PassFetchMessages::noPassesForSatellite(const QString& satellite, double minElevation, int daysFromNow)
{
    const QString hint = singleSatelliteHint(minElevation);
    if (daysFromNow >= farFutureDays)
        return farFutureNote(daysFromNow) + hint;
    if (minElevation > 0)
        return QStringLiteral("No passes found for ") % satellite % QStringLiteral(" above ") % oneDecimal(minElevation) %
               QStringLiteral("° elevation in the specified time period.") % hint;
    return QStringLiteral("No passes found for ") % satellite % QStringLiteral(" in the specified time period.") % hint;
}

QString PassFetchMessages::forError(const QString& errorText)
{
    if (errorText.contains(QLatin1String("N2YO API key")))
        return QStringLiteral("API key not configured or invalid. Please add your N2YO API key in Settings");
    if (errorText.contains(QLatin1String("rate limit")))
        return QStringLiteral("API rate limit exceeded. Please wait a few minutes and try again");
    if (errorText.contains(QLatin1String("timeout")) || errorText.contains(QLatin1String("connection")))
        return QStringLiteral("Connection timeout. Please check your internet connection and try again");
    return QStringLiteral("Unable to fetch satellite passes. Please try again later");
}
