/*
 * Builds the service's request paths by joining fixed segments, the decimal texts of the
 * identifiers and coordinates, and a percent-encoded key segment. Every path begins with a slash,
 * and the base URL from settings loses its trailing slashes, so joining the two gives exactly one
 * slash between them.
 */
#include "n2yo/N2YORequestPath.h"

#include "settings/Settings.h"

#include <QUrl>

#include <algorithm>
#include <charconv>

namespace {

QString keySegment(const QString& apiKey)
{
    // Percent-encoding leaves only unreserved ASCII characters literal, so fromLatin1 loses
    // nothing. An empty key gives a segment that ends at the "=".
    return QStringLiteral("/&apiKey=") + QString::fromLatin1(QUrl::toPercentEncoding(apiKey));
}

}  // namespace

QString N2YORequestPath::radioPasses(qint64 noradId, double latitude, double longitude, int days, int minElevation,
                                     const QString& apiKey)
{
    return QStringLiteral("/rest/v1/satellite/radiopasses/") + QString::number(noradId) + u'/' + coordinate(latitude) +
           u'/' + coordinate(longitude) + QStringLiteral("/0/") + QString::number(days) + u'/' +
           QString::number(minElevation) + keySegment(apiKey);
}

QString N2YORequestPath::positions(qint64 noradId, double latitude, double longitude, int seconds,
                                   const QString& apiKey)
{
    return QStringLiteral("/rest/v1/satellite/positions/") + QString::number(noradId) + u'/' + coordinate(latitude) +
           u'/' + coordinate(longitude) + QStringLiteral("/0/") + QString::number(seconds) + keySegment(apiKey);
}

QString N2YORequestPath::tle(qint64 noradId, const QString& apiKey)
{
    return QStringLiteral("/rest/v1/satellite/tle/") + QString::number(noradId) + keySegment(apiKey);
}

QString N2YORequestPath::coordinate(double value)
{
    // Fixed notation without a precision is the shortest text that round-trips.
    char buffer[400];
    // to_chars writes no terminating null, so the text's length is taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // A text made only of digits and a minus sign has no point, so ".0" is added: 10 gives "10",
    // which becomes "10.0". The text for -74.006 holds a '.', so it stays as it is.
    const bool plainInteger = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() || c == u'-'; });
    if (plainInteger)
        text += QStringLiteral(".0");
    return text;
}

QString N2YORequestPath::baseUrl()
{
    QString base = Settings::n2yoBaseUrl.value().trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}
