#include "n2yo/N2YOHttpClient.h"

#include "core/Log.h"
#include "core/Timer.h"
#include "n2yo/N2YOError.h"
#include "n2yo/N2YORequestPath.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QUrl>

const QString N2YOHttpClient::timeoutMessage =
    QStringLiteral("Request timed out. Please check your internet connection.");

std::optional<std::chrono::milliseconds> N2YOHttpClient::_limitForTesting;

namespace {

// Texts of our own for Qt's transport errors: Qt's errorString() names the URL,
// which holds the API key.
QString transportMessage(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("The N2YO server refused the connection.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The N2YO server closed the connection before the answer was complete.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("N2YO server not found. Please check your internet connection.");
    case QNetworkReply::TimeoutError: return N2YOHttpClient::timeoutMessage;
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("Secure connection to the N2YO server failed.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("No network connection. Please check your internet connection.");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return QStringLiteral("The N2YO server address in the settings is not usable.");
    default: return QStringLiteral("Network connection error %1 while talking to the N2YO server.").arg(int(error));
    }
}

bool isTransportError(QNetworkReply::NetworkError error)
{
    // Codes below 200 are connection and proxy failures; the others describe
    // an HTTP status, which the callers judge themselves.
    return error != QNetworkReply::NoError && int(error) < 200;
}

}  // namespace

N2YOHttpClient::N2YOHttpClient() = default;
N2YOHttpClient::~N2YOHttpClient() = default;

QCoro::Task<N2YOHttpAnswer> N2YOHttpClient::get(const QString& path, std::chrono::milliseconds limit)
{
    if (!_manager) {
        _manager = std::make_unique<QNetworkAccessManager>();
        // A redirect must not carry the key to another host.
        _manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    const QUrl url = QUrl::fromEncoded((N2YORequestPath::baseUrl() + path).toUtf8(), QUrl::StrictMode);
    const QPointer<QNetworkReply> reply = _manager->get(QNetworkRequest(url));
    const auto release = qScopeGuard([reply] {
        if (reply) {
            reply->disconnect();  // a late answer after a time-out is discarded
            reply->abort();
            reply->deleteLater();
        }
    });

    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&tooLarge, raw = reply.data()](qint64 received, qint64 total) {
                         if (received > maxBodyBytes || total > maxBodyBytes) {
                             tooLarge = true;
                             raw->abort();
                         }
                     });

    bool timedOut = false;
    Timer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &Timer::timeout, reply, [&timedOut, raw = reply.data()] {
        timedOut = true;
        raw->abort();
    });
    deadline.start(_limitForTesting.value_or(limit));
    qCDebug(lcN2yo) << "GET" << loggablePath(path);

    co_await qCoro(reply.data()).waitForFinished();
    // The callers log what they catch; this line tells which request it was.
    const auto fail = [&path](const QString& message) {
        qCDebug(lcN2yo) << "GET" << loggablePath(path) << "failed:" << message;
        return N2YOError(message);
    };
    if (!reply)
        throw fail(QStringLiteral("The N2YO server closed the connection."));
    if (timedOut)
        throw fail(timeoutMessage);
    if (tooLarge)
        throw fail(QStringLiteral("N2YO answer too large."));
    if (isTransportError(reply->error()))
        throw fail(transportMessage(reply->error()));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw fail(transportMessage(reply->error()));
    qCDebug(lcN2yo) << "GET" << loggablePath(path) << "status" << status.toInt();
    co_return N2YOHttpAnswer{status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(),
                             reply->readAll()};
}

void N2YOHttpClient::setLimitForTesting(std::optional<std::chrono::milliseconds> limit)
{
    _limitForTesting = limit;
}

QString N2YOHttpClient::loggablePath(const QString& path)
{
    // Everything from the key's name on stays out; a path without it is not
    // one of ours, and none of it is shown.
    const qsizetype key = path.indexOf(QStringLiteral("apiKey="));
    return key < 0 ? QStringLiteral("(unrecognised path)") : path.left(key) + QStringLiteral("apiKey=…");
}

void N2YOHttpClient::close()
{
    // Idle connections go; a request still running finishes on its own.
    if (_manager)
        _manager->clearConnectionCache();
}
