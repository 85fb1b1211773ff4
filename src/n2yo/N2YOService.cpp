/*
 * Fetches one satellite's radio passes. The key is awaited from the settings store, the satellite
 * name is mapped to its NORAD number, and the path is built and sent with requestLimit. A 200
 * answer goes to the parser. Each failure along the way is thrown as an N2YOError carrying an
 * operator-facing message, and nothing is cached between calls.
 */
#include "n2yo/N2YOService.h"

#include "catalogue/SatelliteData.h"
#include "n2yo/N2YOError.h"
#include "n2yo/N2YORequestPath.h"
#include "n2yo/RadioPassesParser.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

QCoro::Task<QList<PassRecord>> N2YOService::fetchRadioPasses(int days, double latitude, double longitude,
                                                             int minElevation, QString satelliteName)
{
    const std::optional<QString> apiKey = co_await _getApiKey();
    // An empty stored key counts as a missing one, and both fail before any request is sent.
    if (!apiKey || apiKey->isEmpty())
        throw N2YOError(QStringLiteral("N2YO API key not configured. Please add your API key in Settings."));
    const std::optional<qint64> noradId = SatelliteData::getNoradId(satelliteName);
    if (!noradId)
        throw N2YOError(QStringLiteral("NORAD ID not found for satellite: ") + satelliteName);

    const QString path = N2YORequestPath::radioPasses(*noradId, latitude, longitude, days, minElevation, *apiKey);
    const N2YOHttpAnswer answer = co_await _client.get(path, requestLimit);
    // Any status other than 200 is a failure, including other 2xx codes; the body is then not
    // read.
    if (answer.status != 200)
        throw N2YOError(errorMessageForStatus(answer.status, answer.reasonPhrase));
    co_return RadioPassesParser::parseAnswer(answer.body, satelliteName);
}

void N2YOService::close()
{
    _client.close();
}

QString N2YOService::errorMessageForStatus(int status, const QByteArray& reasonPhrase)
{
    if (status == 401)
        return QStringLiteral("Invalid N2YO API key. Please check your API key in Settings.");
    if (status == 429)
        return QStringLiteral("N2YO API rate limit exceeded. Please try again later.");
    // Only 401 and 429 get their own wording. For example, 500 with no reason phrase gives "N2YO
    // API Error: 500 - null".
    const QString reason = reasonPhrase.isEmpty() ? QStringLiteral("null") : QString::fromUtf8(reasonPhrase);
    return QStringLiteral("N2YO API Error: %1 - %2").arg(status).arg(reason);
}

QCoro::Task<std::optional<QString>> N2YOService::_getApiKey()
{
    // A request made before a locked keyring answers waits for it; a refused
    // keyring leaves the key absent.
    co_await SettingsStore::instance().waitForCredentials();
    co_return Settings::n2yoApiKey.stored();
}
