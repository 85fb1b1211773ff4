#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

// One answer of the service as the callers judge it: status, reason phrase and
// body. Only answers that arrived complete are returned.
struct N2YOHttpAnswer
{
    int status = 0;
    QByteArray reasonPhrase;
    QByteArray body;
};

// One connection pool to the N2YO service. A GET either returns the whole
// answer within the time limit or throws N2YOError with a message that names
// neither the URL nor the key (Qt's own error texts quote the URL).
class N2YOHttpClient
{
public:
    // Far above the largest real answer (a 5400-sample ground track is about
    // 1 MB); a larger body is refused rather than held in memory.
    static constexpr qint64 maxBodyBytes = 16 * 1024 * 1024;

    N2YOHttpClient();
    ~N2YOHttpClient();

    // path: from N2YORequestPath, appended to the configured base URL.
    QCoro::Task<N2YOHttpAnswer> get(const QString& path, std::chrono::milliseconds limit);

    // Closes the idle connections of the pool.
    void close();

    static const QString timeoutMessage;

private:
    std::unique_ptr<QNetworkAccessManager> _manager;
};
