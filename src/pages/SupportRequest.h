#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

// A support request as a prepared e-mail: the body that carries the
// operator's details and text, and the mailto link that hands it to the
// desktop's mail program. Nothing is sent from here.
class SupportRequest
{
public:
    SupportRequest() = delete;

    static const QString& subject();
    // "2025-02-03 09:05:00 UTC": the instant in UTC, parts but the year
    // padded to two digits.
    static QString utcText(const QDateTime& instant);
    static QString body(const QString& email, const QString& callsign, const QString& utcTime, const QString& request);
    // mailto:<address>?subject=...&body=... with every character outside the
    // unreserved set percent-encoded (UTF-8), blanks as %20 and line breaks
    // as %0A, so "&", "?" and "#" in the text cannot end the body early.
    static QUrl mailtoUrl(const QString& address, const QString& body);
};
