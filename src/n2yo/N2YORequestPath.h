#pragma once

#include <QString>

// Request paths of the N2YO REST service, relative to its base URL. Every
// number is written so that the path is the same on every machine; the API
// key is percent-encoded so that no character of it can end the path early,
// start a query or a fragment.
class N2YORequestPath
{
public:
    static QString radioPasses(qint64 noradId, double latitude, double longitude, int days, int minElevation,
                               const QString& apiKey);
    static QString positions(qint64 noradId, double latitude, double longitude, int seconds, const QString& apiKey);
    static QString tle(qint64 noradId, const QString& apiKey);

    // The shortest decimal text that reads back as the same double, never in
    // exponent form, with at least one digit after the point (10.0, -74.006).
    static QString coordinate(double value);

    // The service's address from the preference store (default: the public
    // API host), without a trailing slash.
    static QString baseUrl();
};
