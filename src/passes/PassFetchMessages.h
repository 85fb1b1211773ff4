#pragma once

#include <QString>

// The texts a pass page shows instead of its list when a request cannot be
// made or brings nothing back.
class PassFetchMessages
{
public:
    PassFetchMessages() = delete;

    // The window reaches beyond the days the service predicts.
    static QString tooFar(int daysFromNow);

    // "One Sat": nothing of `satellite` inside the window.
    static QString noPassesForSatellite(const QString& satellite, double minElevation, int daysFromNow);

    // The page's text for a failed request, chosen by the words of the error.
    static QString forError(const QString& errorText);

    // The hint "One Sat" ends its no-passes text with.
    static QString singleSatelliteHint(double minElevation);
    static QString farFutureNote(int daysFromNow);
    static QString oneDecimal(double value);

    static constexpr int farFutureDays = 11;
};
