/*
 * Reads N2YO's tle answer for one NORAD ID: the body must be a JSON object without an error field,
 * its `tle` text must split into exactly two non-empty lines, TleReader must accept them and their
 * catalogue number must equal the ID asked for. Every other case throws N2YOError, and missing or
 * empty text throws the NoElements subclass.
 */
#include "n2yo/TleAnswerParser.h"

#include "n2yo/N2YOError.h"
#include "orbit/TleError.h"
#include "orbit/TleReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

TleAnswerParser::Answer TleAnswerParser::parse(const QByteArray& body, qint64 noradId)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw N2YOError(QStringLiteral("N2YO answer is not a JSON object."));
    const QJsonObject object = document.object();
    const QJsonValue error = object.value(QLatin1StringView("error"));
    // Any present error, even null, throws; a non-string value is shown wrapped as {"error": ...}
    // in compact JSON.
    if (!error.isUndefined())
        throw N2YOError(QStringLiteral("N2YO API Error: ") +
                        (error.isString() ? error.toString()
                                          : QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("error"), error}})
                                                                  .toJson(QJsonDocument::Compact))));

    const QString text = object.value(QLatin1StringView("tle")).toString().trimmed();
    if (text.isEmpty())
        throw NoElements(QStringLiteral("N2YO has no orbital elements for NORAD ID %1.").arg(noradId));
    // Splitting on '\n' leaves a '\r' at the end of the first line, which the trimming of the
    // returned lines removes.
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() != 2)
        throw N2YOError(QStringLiteral("N2YO sent orbital elements for NORAD ID %1 in %2 lines instead of 2.")
                            .arg(noradId)
                            .arg(lines.size()));
    TwoLineElements elements;
    try {
        elements = TleReader::read(lines[0], lines[1]);
    } catch (const TleError& fault) {
        throw N2YOError(QStringLiteral("N2YO sent unreadable orbital elements for NORAD ID %1: %2")
                            .arg(noradId)
                            .arg(QString::fromStdString(fault.what())));
    }
    if (elements.catalogueNumber != noradId)
        throw N2YOError(QStringLiteral("N2YO sent the orbital elements of NORAD ID %1 when asked for %2.")
                            .arg(elements.catalogueNumber)
                            .arg(noradId));
    return {lines[0].trimmed(), lines[1].trimmed(), elements};
}
