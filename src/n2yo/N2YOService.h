#pragma once

#include "n2yo/N2YOHttpClient.h"
#include "n2yo/PassRecord.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// Radio passes of one satellite over the station, from the N2YO REST service.
// Each pass page owns one; it keeps no state besides its connection pool.
// Failures throw N2YOError with the messages the pages look for words in.
class N2YOService
{
public:
    static constexpr std::chrono::seconds requestLimit{30};

    // Throws N2YOError. The list keeps the service's order.
    QCoro::Task<QList<PassRecord>> fetchRadioPasses(int days, double latitude, double longitude,
                                                    int minElevation, QString satelliteName);

    // Called when the owning page is disposed.
    void close();

    // The body of a 200 answer turned into records; throws N2YOError for an
    // `error` field, a body that is not JSON or not a JSON object.
    static QList<PassRecord> parseRadioPassesAnswer(const QByteArray& body, const QString& satelliteName);

    // One element of `passes` as a record, or the fallback record (starting
    // now, 600 s long, no maximum elevation) when the element is unusable.
    static PassRecord _transformN2YOPass(const QJsonObject& pass, const QString& satelliteName);

    static QString errorMessageForStatus(int status, const QByteArray& reasonPhrase);

private:
    static QCoro::Task<std::optional<QString>> _getApiKey();
    static PassRecord fallbackRecord(const QString& satelliteName);

    N2YOHttpClient _client;
};
