#pragma once

#include "n2yo/N2YOHttpClient.h"
#include "n2yo/PassRecord.h"

#include <QCoroTask>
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
    QCoro::Task<QList<PassRecord>> fetchRadioPasses(int days, double latitude, double longitude, int minElevation,
                                                    QString satelliteName);

    // Called when the owning page is disposed.
    void close();

    static QString errorMessageForStatus(int status, const QByteArray& reasonPhrase);

private:
    static QCoro::Task<std::optional<QString>> _getApiKey();

    N2YOHttpClient _client;
};
