#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// One answer of the service as the callers judge it: status, reason phrase and
// body. Only answers that arrived complete are returned.
struct N2YOHttpAnswer {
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
    // limit: on the application's clock (Timer), so tests may run it on
    // virtual time.
    QCoro::Task<N2YOHttpAnswer> get(const QString& path, std::chrono::milliseconds limit);

    // Closes the idle connections of the pool.
    void close();

    static const QString timeoutMessage;

    // Replaces every caller's time limit (nullopt: each caller's own again),
    // for tests that want a time-out on the real clock within moments.
    static void setLimitForTesting(std::optional<std::chrono::milliseconds> limit);

    // The request as a log line may name it: the path up to the key.
    static QString loggablePath(const QString& path);

private:
    static std::optional<std::chrono::milliseconds> _limitForTesting;

    std::unique_ptr<QNetworkAccessManager> _manager;
};
