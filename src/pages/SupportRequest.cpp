/*
 * Builds the parts of a support e-mail: a fixed subject, a UTC timestamp text, a plain-text body
 * of labelled lines, and a mailto URL that percent-encodes the address, subject and body. body and
 * mailtoUrl both use subject, so the subject appears in the mail header and again as the body's
 * first line.
 */
#include "pages/SupportRequest.h"

#include <QTimeZone>

const QString& SupportRequest::subject()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid.
    static const QString text = QStringLiteral("Support Request from Orbiqa App");
    return text;
}

QString SupportRequest::utcText(const QDateTime& instant)
{
    const QDateTime utc = instant.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    // Zero-pads to two digits, so 9 becomes "09"; the year is left unpadded.
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QString::number(d.year()) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) +
           QLatin1Char(' ') + two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second()) +
           QStringLiteral(" UTC");
}

QString SupportRequest::body(const QString& email, const QString& callsign, const QString& utcTime,
                             const QString& request)
{
    // The empty entries give the blank lines. Only the request text is trimmed, so its leading and
    // trailing blanks and line breaks are dropped.
    const QStringList lines{subject(),
                            QString(),
                            QStringLiteral("User Information:"),
                            QStringLiteral("Email: ") + email,
                            QStringLiteral("Callsign: ") + callsign,
                            QStringLiteral("Date and Time: ") + utcTime,
                            QString(),
                            QStringLiteral("Support Request Details:"),
                            request.trimmed()};
    // The lines are joined with a bare "\n", with no line break at the end.
    return lines.join(QLatin1Char('\n'));
}

QUrl SupportRequest::mailtoUrl(const QString& address, const QString& body)
{
    // QUrl::toPercentEncoding leaves only ALPHA, DIGIT, "-", ".", "_" and "~"
    // unencoded, which is the unreserved set.
    const QByteArray encoded = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(address.trimmed(), "@") +
                               QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(subject()) +
                               QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(body);
    // The address keeps its "@" unencoded through the exclude set. StrictMode parses the
    // already-encoded bytes as they stand.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
