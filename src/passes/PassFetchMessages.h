#pragma once

#include <QString>
#include <QStringList>

#include <exception>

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

    // Checks of the form both pages make.
    static QString invalidLocation();
    static QString invalidDateTime();

    // "Many Sats": the checks before any request.
    static QString emptyLocator();
    static QString noSatellitesEnabled();
    // "Many Sats": no satellite gave a pass inside the window and the filter.
    static QString noPassesForAnySatellite(double minElevation, int daysFromNow);
    // "Many Sats": every satellite's request failed.
    static QString allSatellitesFailed();
    // "Many Sats": the message-bar text when some satellites failed and others
    // gave passes; names beyond the third are counted, not named.
    static QString failedSatellitesWarning(const QStringList& failed);
    // "Many Sats": the text under the animation while the satellites are asked.
    static QString scanning(int enabledSatellites);
    // "Many Sats": the operator stopped the scan.
    static QString scanCancelled();

    // The page's text for a failed request, chosen by the words of the error.
    static QString forError(const QString& errorText);
    // The same for a request that threw: a failure of passes computed here
    // names its cause as it stands.
    static QString forFailure(const std::exception& error);

    // The hint "One Sat" ends its no-passes text with.
    static QString singleSatelliteHint(double minElevation);
    static QString farFutureNote(int daysFromNow);
    static QString oneDecimal(double value);

    static constexpr int farFutureDays = 11;
};
