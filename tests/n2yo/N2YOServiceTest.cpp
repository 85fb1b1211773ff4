/*
 * Tests the N2YO radio-pass service against a local fake server, checking the exact request path,
 * coordinate text, failure messages, the mapping from answer JSON to pass records, the time-out
 * and that no log line holds the API key. Every test builds an N2YOTestEnvironment first, which
 * starts the fake server, points the settings at it and collects Qt messages, and only then
 * creates the N2YOService. Each test drives a request through fetch or fetchCaught and then checks
 * the Outcome and the server's request count. Time-outs are driven by advancing the test Clock
 * rather than by waiting.
 */
#include "N2YOTestEnvironment.h"
#include "n2yo/N2YOError.h"
#include "n2yo/N2YORequestPath.h"
#include "n2yo/N2YOService.h"
#include "n2yo/RadioPassesParser.h"
#include "n2yo/PassReader.h"
#include "n2yo/SatellitePositionFetcher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QUrl>
#include <QtTest>

#include <memory>

using Answer = FakeN2yoServer::Answer;
// Registers Answer with the meta-type system so the data functions can use it as a QTest column
// type.
Q_DECLARE_METATYPE(FakeN2yoServer::Answer)

namespace {

// Result of one fetch: the records on success, or the N2YOError message when the call threw.
struct Outcome {
    QList<PassRecord> passes;
    // Holds a value only when an N2YOError was caught; passes then stays empty.
    std::optional<QString> error;
};

// QCoro::waitFor loses an exception thrown by the task (its loop never ends),
// so the failure is caught inside the awaited coroutine.
QCoro::Task<Outcome> fetchCaught(N2YOService& service, int days, double latitude, double longitude, int minElevation,
                                 QString satellite)
{
    // Built before the try so a failing call still returns an Outcome with empty passes.
    Outcome outcome;
    try {
        outcome.passes = co_await service.fetchRadioPasses(days, latitude, longitude, minElevation, satellite);
    } catch (const N2YOError& error) {
        // Only N2YOError is caught; any other exception would still reach waitFor.
        outcome.error = error.message();
    }
    co_return outcome;
}

// Defaults are the values used by most rows: ten days, minimum elevation 10 and satellite ISS, so
// the fake server sees the same path as in the "example numbers" row.
Outcome fetch(N2YOService& service, int days = 10, double latitude = 23.5, double longitude = 58.41666666666667,
              int minElevation = 10, const QString& satellite = QStringLiteral("ISS"))
{
    // Blocks on a nested event loop until the coroutine ends; this needs an answer or a time-out
    // from the server side.
    return QCoro::waitFor(fetchCaught(service, days, latitude, longitude, minElevation, satellite));
}

// Wraps a pass list as the service's answer, with an info object naming satellite id 25544, in
// compact form to serve as a raw body.
QByteArray passesBody(const QJsonArray& passes)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("info"), QJsonObject{{QStringLiteral("satid"), 25544}}},
                                     {QStringLiteral("passes"), passes}})
        .toJson(QJsonDocument::Compact);
}

// A pass every transform test starts from: it lasts 581 seconds (endUTC minus startUTC), peaks 300
// seconds after the start at 45.3 degrees, and holds every field a full record needs.
QJsonObject goodPass()
{
    return QJsonObject{
        {QStringLiteral("startAz"), 310.5},       {QStringLiteral("startAzCompass"), QStringLiteral("NW")},
        {QStringLiteral("startUTC"), 1700000000}, {QStringLiteral("maxAz"), 40.25},
        {QStringLiteral("maxEl"), 45.3},          {QStringLiteral("maxUTC"), 1700000300},
        {QStringLiteral("endAz"), 120.0},         {QStringLiteral("endUTC"), 1700000581}};
}

}  // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name once per row.
class N2YOServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestPathIsExact_data();
    void requestPathIsExact();
    void coordinateText_data();
    void coordinateText();
    void failureMessages_data();
    void failureMessages();
    void refusedConnectionNamesNoUrl();
    void missingKeyOrSatelliteSendsNothing_data();
    void missingKeyOrSatelliteSendsNothing();
    void modelAnswerBecomesRecordsInOrder();
    void answersWithoutPassListAreEmpty_data();
    void answersWithoutPassListAreEmpty();
    void unreadablePassesBecomeFallbackOrNothing();
    void transformJudgesEachField_data();
    void transformJudgesEachField();
    void timeoutFiresAtTheLimit();
    void failingRequestsNeverLogTheKey_data();
    void failingRequestsNeverLogTheKey();
};

// Rows give the fetch arguments and the byte-exact path expected in the fake server's request.
void N2YOServiceTest::requestPathIsExact_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("minElevation");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("path");

    // Shows the layout: satellite ISS appears as 25544, then latitude, longitude, a fixed 0, days,
    // minimum elevation, and the key after "&apiKey=" inside the path instead of a query string.
    QTest::newRow("example numbers") << 23.5 << 58.41666666666667 << 10 << 10 << QStringLiteral("TEST-KEY-1234")
                                     << QByteArray("/rest/v1/satellite/radiopasses/25544/23.5/58.41666666666667/0/"
                                                   "10/10/&apiKey=TEST-KEY-1234");
    // Integral 10.0 keeps its ".0" and the negative longitude keeps its sign.
    QTest::newRow("integral and negative") << 10.0 << -74.006 << 1 << 0 << QStringLiteral("K")
                                           << QByteArray("/rest/v1/satellite/radiopasses/25544/10.0/-74.006/0/1/0/"
                                                         "&apiKey=K");
    // No character of a key may end the path, start a query or a fragment.
    QTest::newRow("hostile key") << -0.0 << 180.0 << 30 << 90 << QStringLiteral("a/b?c=d#e&f g%h")
                                 << QByteArray("/rest/v1/satellite/radiopasses/25544/-0.0/180.0/0/30/90/"
                                               "&apiKey=a%2Fb%3Fc%3Dd%23e%26f%20g%25h");
    // A single space is not treated as missing, unlike the empty key in
    // missingKeyOrSatelliteSendsNothing, so a request is sent with %20.
    QTest::newRow("blank key is still a key") << 1.0 << 2.0 << 1 << 5 << QStringLiteral(" ")
                                              << QByteArray("/rest/v1/satellite/radiopasses/25544/1.0/2.0/0/1/5/"
                                                            "&apiKey=%20");
}

void N2YOServiceTest::requestPathIsExact()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, days);
    QFETCH(int, minElevation);
    QFETCH(QString, key);
    QFETCH(QByteArray, path);
    N2YOTestEnvironment env;
    env.setApiKey(key);
    N2YOService service;

    // Satellite stays at the default ISS, which the paths expect as 25544.
    const Outcome outcome = fetch(service, days, latitude, longitude, minElevation);

    QVERIFY2(!outcome.error, qPrintable(outcome.error.value_or(QString())));
    // Exactly one request proves the service neither retried nor sent a second call.
    QCOMPARE(env.server.requestCount(), 1);
    QCOMPARE(env.server.lastRequestPath(), path);
}

// Rows pair a double with the text the request path must hold for it.
void N2YOServiceTest::coordinateText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 23.5 << "23.5";
    QTest::newRow("long fraction") << 58.41666666666667 << "58.41666666666667";
    QTest::newRow("integral") << 10.0 << "10.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    // Written out in plain decimals, since an exponent such as 1e-07 would change the path.
    QTest::newRow("tiny, no exponent") << 1e-7 << "0.0000001";
    // Sixteen digits is the shortest text that reads back as the same double.
    QTest::newRow("one third") << 1.0 / 3.0 << "0.3333333333333333";
}

void N2YOServiceTest::coordinateText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(N2YORequestPath::coordinate(value), text);
    // The round trip proves the text loses no precision: parsing it gives back the same double.
    QCOMPARE(text.toDouble(), value);
}

// The exact flag picks a full comparison for fixed messages and a substring check where only part
// of the text is asserted.
void N2YOServiceTest::failureMessages_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("exact");

    // Status 401 gets its own message, even though the body also holds an error field.
    QTest::newRow("401") << Answer::withStatus(401, "Unauthorized", "{\"error\":\"Invalid API Key!\"}")
                         << "Invalid N2YO API key. Please check your API key in Settings." << true;
    QTest::newRow("429") << Answer::withStatus(429, "Too Many Requests")
                         << "N2YO API rate limit exceeded. Please try again later." << true;
    QTest::newRow("500 with reason") << Answer::withStatus(500, "Internal Server Error")
                                     << "N2YO API Error: 500 - Internal Server Error" << true;
    // With no reason phrase, the message writes the word null where the reason would go.
    QTest::newRow("500 without reason") << Answer::withStatus(500, std::nullopt) << "N2YO API Error: 500 - null"
                                        << true;
    QTest::newRow("403 is just another status")
        << Answer::withStatus(403, "Forbidden") << "N2YO API Error: 403 - Forbidden" << true;
    // A success status with an error field still fails, and the error wins over the passes array
    // beside it.
    QTest::newRow("error field, text") << Answer::withBody("{\"error\":\"Invalid API Key!\",\"passes\":[]}")
                                       << "N2YO API Error: Invalid API Key!" << true;
    // Non-text error values are rendered: a number as its digits, an object as compact JSON, null
    // as the word null.
    QTest::newRow("error field, number") << Answer::withBody("{\"error\":42}") << "N2YO API Error: 42" << true;
    QTest::newRow("error field, object") << Answer::withBody("{\"error\":{\"code\":7}}")
                                         << "N2YO API Error: {\"code\":7}" << true;
    QTest::newRow("error field, null") << Answer::withBody("{\"error\":null}") << "N2YO API Error: null" << true;
    QTest::newRow("plain text body") << Answer::withBody("Invalid API Key!") << "not valid JSON" << false;
    QTest::newRow("malformed JSON") << Answer::withBody("{\"passes\":[{\"startUTC\":1,}") << "not valid JSON" << false;
    QTest::newRow("empty body") << Answer::withBody("") << "not valid JSON" << false;
    QTest::newRow("top level list") << Answer::withBody("[{\"startUTC\":1}]") << "not a JSON object" << false;
    // Only a prefix is matched, so the check holds whatever wording follows for a number.
    QTest::newRow("top level number") << Answer::withBody("42") << "N2YO answer is not" << false;
    // The body is cut short of its two passes, and the message must report the closed connection
    // rather than a JSON failure.
    QTest::newRow("truncated body") << Answer::truncated(passesBody(QJsonArray{goodPass(), goodPass()}))
                                    << "closed the connection" << false;
    // One mebibyte past the client's body limit must be refused as too large.
    QTest::newRow("very large body") << Answer::huge(N2YOHttpClient::maxBodyBytes + 1024 * 1024) << "too large"
                                     << false;
}

void N2YOServiceTest::failureMessages()
{
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    QFETCH(bool, exact);
    N2YOTestEnvironment env;
    env.server.setAnswer(answer);
    N2YOService service;

    const Outcome outcome = fetch(service);

    QVERIFY(outcome.error);
    if (exact)
        QCOMPARE(*outcome.error, message);
    else
        QVERIFY2(outcome.error->contains(message), qPrintable(*outcome.error));
    // No error text may hold the key or the fake server's loopback address.
    QVERIFY(!outcome.error->contains(QLatin1StringView(N2YOTestEnvironment::apiKey)));
    QVERIFY(!outcome.error->contains(QStringLiteral("127.0.0.1")));
    // Every line collected by the environment's message handler is also checked for the key.
    for (const QString& line : N2YOTestEnvironment::messages())
        QVERIFY2(!line.contains(QLatin1StringView(N2YOTestEnvironment::apiKey)), qPrintable(line));
}

// A refused connection must give a connection error that holds neither the key nor the server
// address.
void N2YOServiceTest::refusedConnectionNamesNoUrl()
{
    N2YOTestEnvironment env;
    // A port nobody listens on: the fake server's, after it is gone.
    auto gone = std::make_unique<FakeN2yoServer>();
    // Starting and then destroying a fake server gives an address whose port no longer accepts
    // connections.
    QVERIFY(gone->start());
    const QString deadUrl = gone->baseUrl();
    gone.reset();
    // Replaces the base URL that the environment set to its own live server.
    QVERIFY(QCoro::waitFor(SettingsStore::instance().setString(Settings::n2yoBaseUrl.key(), deadUrl)));
    N2YOService service;

    const Outcome outcome = fetch(service);

    QVERIFY(outcome.error);
    // Matching "onnection" accepts both "Connection" and "connection" in the message.
    QVERIFY2(outcome.error->contains(QStringLiteral("onnection")), qPrintable(*outcome.error));
    QVERIFY(!outcome.error->contains(QLatin1StringView(N2YOTestEnvironment::apiKey)));
    QVERIFY(!outcome.error->contains(deadUrl.mid(7)));
    for (const QString& line : N2YOTestEnvironment::messages())
        QVERIFY2(!line.contains(QLatin1StringView(N2YOTestEnvironment::apiKey)), qPrintable(line));
}

// Rows where the service must fail before any request is made.
void N2YOServiceTest::missingKeyOrSatelliteSendsNothing_data()
{
    QTest::addColumn<std::optional<QString>>("key");
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<QString>("message");
    const QString noKey = QStringLiteral("N2YO API key not configured. Please add your API key in Settings.");
    QTest::newRow("no key stored") << std::optional<QString>() << "ISS" << noKey;
    // An empty stored key counts as no key, unlike the blank key in requestPathIsExact.
    QTest::newRow("empty key") << std::optional<QString>(QString()) << "ISS" << noKey;
    QTest::newRow("unknown satellite") << std::optional<QString>(QStringLiteral("K")) << "NOT-A-SAT"
                                       << "NORAD ID not found for satellite: NOT-A-SAT";
    // "iss" in lower case is not found, although "ISS" is.
    QTest::newRow("name compared case-sensitively") << std::optional<QString>(QStringLiteral("K")) << "iss"
                                                    << "NORAD ID not found for satellite: iss";
}

void N2YOServiceTest::missingKeyOrSatelliteSendsNothing()
{
    QFETCH(std::optional<QString>, key);
    QFETCH(QString, satellite);
    QFETCH(QString, message);
    N2YOTestEnvironment env;
    // An empty optional means the key entry is removed from the settings, not stored as empty.
    if (key)
        env.setApiKey(*key);
    else
        env.removeApiKey();
    N2YOService service;

    const Outcome outcome = fetch(service, 10, 23.5, 58.4, 10, satellite);

    QCOMPARE(outcome.error.value_or(QString()), message);
    // Zero requests prove both checks happen before anything is sent.
    QCOMPARE(env.server.requestCount(), 0);
}

// The fake server's model answer must become one record per pass, in the same order, with the
// expected keys and values.
void N2YOServiceTest::modelAnswerBecomesRecordsInOrder()
{
    N2YOTestEnvironment env;
    const QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
    // Fixing the server's now makes its generated passes repeatable, so radioPassesBody below
    // gives the same body that was served.
    env.server.setNow(now);
    N2YOService service;

    const Outcome outcome = fetch(service, 10, 23.5, 58.41666666666667, 10);

    QVERIFY2(!outcome.error, qPrintable(outcome.error.value_or(QString())));
    const QJsonArray passes =
        QJsonDocument::fromJson(env.server.radioPassesBody(25544, 23.5, 58.41666666666667, 10, 10))
            .object()
            .value(QStringLiteral("passes"))
            .toArray();
    // More than five passes keeps the order check from passing by chance on a short list.
    QVERIFY(passes.size() > 5);
    QCOMPARE(outcome.passes.size(), passes.size());
    for (qsizetype i = 0; i < passes.size(); ++i) {
        const QJsonObject pass = passes.at(i).toObject();
        const PassRecord& record = outcome.passes.at(i);
        const QDateTime start =
            QDateTime::fromSecsSinceEpoch(pass.value(QStringLiteral("startUTC")).toInteger(), Qt::UTC);
        QCOMPARE(PassReader::getPassStartTime(record), start);
        QCOMPARE(PassReader::getMaxElevation(record), pass.value(QStringLiteral("maxEl")).toDouble());
        QCOMPARE(PassReader::getAosLosAzimuth(record).aos, pass.value(QStringLiteral("startAz")).toDouble());
        QCOMPARE(PassReader::getAosLosAzimuth(record).los, pass.value(QStringLiteral("endAz")).toDouble());
    }

    const PassRecord& first = outcome.passes.first();
    // The whole key list, in order, is compared, so adding, dropping or reordering a key fails the
    // test.
    QCOMPARE(first.keys(), QStringList({"satellite", "satellite_name", "start", "start_time", "aos_time", "aos", "time",
                                        "end", "end_time", "los_time", "los", "duration", "pass_duration", "length",
                                        "max_elevation", "elevation", "max_el", "peak_elevation", "pass"}));
    QCOMPARE(first.value("satellite").toString(), "ISS");
    const QString startText = first.value("start").toString();
    // Start text is ISO 8601 in UTC with three zero millisecond digits, since startUTC is whole
    // seconds.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.000Z$"))
                .match(startText)
                .hasMatch());
    // Every start alias must hold the same text as "start".
    for (const QString& key : PassRecord::startKeys)
        QCOMPARE(first.value(key).toString(), startText);
    // The service sends no duration: every duration map says 0 seconds.
    for (const QString& key : PassRecord::durationKeys)
        QCOMPARE(first.value(key).toMap(), QVariantMap({{"days", 0}, {"seconds", qint64(0)}, {"microseconds", 0}}));
}

// Bodies without a usable pass array must give an empty list and no error.
void N2YOServiceTest::answersWithoutPassListAreEmpty_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("info only") << QByteArray("{\"info\":{\"satid\":25544,\"passescount\":0}}");
    // A passes value that is not an array is treated like no passes, not as a failure.
    QTest::newRow("passes is an object") << QByteArray("{\"passes\":{\"startUTC\":1}}");
    QTest::newRow("passes is null") << QByteArray("{\"passes\":null}");
    QTest::newRow("passes is empty") << QByteArray("{\"passes\":[]}");
}

void N2YOServiceTest::answersWithoutPassListAreEmpty()
{
    QFETCH(QByteArray, body);
    N2YOTestEnvironment env;
    env.server.setAnswer(Answer::withBody(body));
    N2YOService service;

    const Outcome outcome = fetch(service);

    QVERIFY(!outcome.error);
    QVERIFY(outcome.passes.isEmpty());
}

// Of six elements, three become records: the good pass, the one without maxUTC as a fallback, and
// the flat one. The number 17, the pass without startUTC and the one ending before its start are
// dropped.
void N2YOServiceTest::unreadablePassesBecomeFallbackOrNothing()
{
    N2YOTestEnvironment env;
    // A clock time with 250 milliseconds would show up as ".250" if any start came from the clock.
    Clock::setForTesting(QDateTime(QDate(2024, 6, 1), QTime(12, 30, 15, 250), Qt::LocalTime));
    QJsonObject noMaxUtc = goodPass();
    noMaxUtc.remove(QStringLiteral("maxUTC"));
    QJsonObject flat = goodPass();
    flat.insert(QStringLiteral("maxEl"), 0);
    QJsonObject noStart = goodPass();
    noStart.remove(QStringLiteral("startUTC"));
    QJsonObject backwards = goodPass();
    backwards.insert(QStringLiteral("endUTC"), 1699999999);
    env.server.setAnswer(Answer::withBody(passesBody(QJsonArray{goodPass(), noMaxUtc, 17, noStart, flat, backwards})));
    N2YOService service;

    const Outcome outcome = fetch(service);

    QVERIFY(!outcome.error);
    QCOMPARE(outcome.passes.size(), 3);
    // The good pass's los is 581 seconds after its start, from endUTC.
    QCOMPARE(outcome.passes.at(0).value("start").toString(), "2023-11-14T22:13:20.000Z");
    QCOMPARE(outcome.passes.at(0).value("los").toString(), "2023-11-14T22:23:01.000Z");
    QCOMPARE(PassReader::getMaxElevation(outcome.passes.at(0)), 45.3);

    // The element without maxUTC keeps its real start, not the clock's time.
    const PassRecord& fallback = outcome.passes.at(1);
    // A fallback record holds only this short key list and no aos or los keys.
    QCOMPARE(fallback.keys(),
             QStringList({"satellite", "satellite_name", "start", "end", "duration", "max_elevation", "pass"}));
    QCOMPARE(fallback.value("start").toString(), "2023-11-14T22:13:20.000Z");
    // The fallback end is 600 seconds after the start, rather than the element's own endUTC 581
    // seconds after it.
    QCOMPARE(fallback.value("end").toString(), "2023-11-14T22:23:20.000Z");
    QCOMPARE(fallback.value("duration").toMap().value("seconds").toLongLong(), 600);
    QCOMPARE(PassReader::getMaxElevation(fallback), std::nullopt);
    // The fallback has no aos azimuth key, and the reader gives 0.0 for it.
    QCOMPARE(PassReader::getAosLosAzimuth(fallback).aos, 0.0);

    // maxEl 0: no maximum elevation, although the elevation keys hold 0.0.
    QCOMPARE(outcome.passes.at(2).value("max_elevation").toDouble(), 0.0);
    QCOMPARE(PassReader::getMaxElevation(outcome.passes.at(2)), std::nullopt);
}

// Each row changes one field of goodPass and names the expected kind of result; a record is told
// from a fallback by whether it holds the "aos" key.
void N2YOServiceTest::transformJudgesEachField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("outcome");  // "record", "fallback" or "none"

    // startUTC must be a whole number within the supported date range, or the element is dropped.
    QTest::newRow("startUTC missing") << "startUTC" << QJsonValue(QJsonValue::Undefined) << "none";
    QTest::newRow("startUTC a text") << "startUTC" << QJsonValue(QStringLiteral("1700000000")) << "none";
    QTest::newRow("startUTC fractional") << "startUTC" << QJsonValue(1700000000.5) << "none";
    QTest::newRow("startUTC beyond year 9999") << "startUTC" << QJsonValue(qint64(300000000000)) << "none";
    // An end equal to or before the start drops the element, while an unreadable endUTC only makes
    // it a fallback.
    QTest::newRow("end equal to start") << "endUTC" << QJsonValue(1700000000) << "none";
    QTest::newRow("end before start") << "endUTC" << QJsonValue(1699990000) << "none";
    QTest::newRow("endUTC a text") << "endUTC" << QJsonValue(QStringLiteral("1700000581")) << "fallback";
    QTest::newRow("endUTC beyond year 9999") << "endUTC" << QJsonValue(qint64(300000000000)) << "fallback";
    QTest::newRow("maxUTC null") << "maxUTC" << QJsonValue(QJsonValue::Null) << "fallback";
    QTest::newRow("startAz a text") << "startAz" << QJsonValue(QStringLiteral("NW")) << "fallback";
    QTest::newRow("maxEl a bool") << "maxEl" << QJsonValue(true) << "fallback";
    QTest::newRow("duration a list") << "duration" << QJsonValue(QJsonArray{1}) << "fallback";
    // A null endAz counts as an absent field and still gives a full record.
    QTest::newRow("endAz null is absent") << "endAz" << QJsonValue(QJsonValue::Null) << "record";
    QTest::newRow("duration huge") << "duration" << QJsonValue(1e300) << "record";
    // A negative startUTC, one day before the epoch, is still accepted.
    QTest::newRow("startUTC before 1970") << "startUTC" << QJsonValue(-86400) << "record";
    QTest::newRow("maxEl absurd, read as absent later") << "maxEl" << QJsonValue(1e308) << "record";
}

void N2YOServiceTest::transformJudgesEachField()
{
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(QString, outcome);
    QJsonObject pass = goodPass();
    // An Undefined value in the row means the field is removed instead of set.
    if (value.isUndefined())
        pass.remove(field);
    else
        pass.insert(field, value);

    // The pass transform is called directly with a satellite name, without a server round trip.
    const std::optional<PassRecord> record = RadioPassesParser::_transformN2YOPass(pass, QStringLiteral("AO-7"));

    QCOMPARE(record.has_value(), outcome != u"none");
    if (!record)
        return;
    QCOMPARE(record->contains(QStringLiteral("aos")), outcome == u"record");
    // Both full and fallback records carry the given satellite name and the startUTC time.
    QCOMPARE(PassReader::getSatelliteName(*record), "AO-7");
    QCOMPARE(PassReader::getPassStartTime(*record),
             QDateTime::fromSecsSinceEpoch(pass.value(QStringLiteral("startUTC")).toInteger(), Qt::UTC));
}

// The time-out must fire when the test clock reaches the request limit, and not one millisecond
// earlier.
void N2YOServiceTest::timeoutFiresAtTheLimit()
{
    N2YOTestEnvironment env;
    // With the clock set for testing, only advanceForTesting moves time, so the time-out below
    // depends on those calls.
    Clock::setForTesting(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    // The fake server never answers, so only the time-out can end the request.
    env.server.setAnswer(Answer::never());
    N2YOService service;
    std::optional<Outcome> outcome;
    // The lambda captures by reference, so service and outcome must outlive the running task.
    auto request = [&]() -> QCoro::Task<> {
        const QString iss = QStringLiteral("ISS");
        outcome = co_await fetchCaught(service, 10, 23.5, 58.4, 10, iss);
    };
    // Kept in a named variable so the coroutine stays alive while the test goes on.
    const QCoro::Task<> running = request();
    // QTRY_COMPARE spins the event loop until the request reaches the server, so the time-out
    // starts before the clock moves.
    QTRY_COMPARE(env.server.requestCount(), 1);

    const qint64 limit = std::chrono::milliseconds(N2YOService::requestLimit).count();
    Clock::advanceForTesting(limit - 1);
    // Checked right away after the advance: one millisecond short of the limit must not end the
    // request.
    QVERIFY(!outcome);
    Clock::advanceForTesting(1);
    // QTRY_VERIFY runs the event loop so the time-out can resume the coroutine and set outcome.
    QTRY_VERIFY(outcome);
    QCOMPARE(outcome->error.value_or(QString()), "Request timed out. Please check your internet connection.");
}

void N2YOServiceTest::failingRequestsNeverLogTheKey_data()
{
    QTest::addColumn<Answer>("answer");
    // Rows cover a silence, an auth refusal, a server error and a cut-off body.
    QTest::newRow("time-out") << Answer::never();
    QTest::newRow("key refused") << Answer::withStatus(401, "Unauthorized", "{\"error\":\"Invalid API Key!\"}");
    QTest::newRow("server error") << Answer::withStatus(500, "Internal Server Error");
    QTest::newRow("cut off") << Answer::truncated(passesBody(QJsonArray{goodPass()}));
}

// Every failure is logged, with debug lines on, and no line holds the key in
// any spelling.
void N2YOServiceTest::failingRequestsNeverLogTheKey()
{
    // Each row runs three requests: radio passes, current positions and a ground track, each
    // sending one request to the fake server.
    QFETCH(Answer, answer);
    // The key holds '/', '+' and '=', so its percent-encoded spelling differs from the raw one and
    // both can be searched for.
    const QString key = QStringLiteral("RECOGNISABLE-KEY-3f9c/+=");
    N2YOTestEnvironment env;
    env.setApiKey(key);
    env.server.setAnswer(answer);
    Clock::setForTesting(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    // Debug lines are enabled so every message a failing request could print is collected; the
    // scope guard clears the rules again on return.
    QLoggingCategory::setFilterRules(QStringLiteral("orbiqa.*.debug=true"));
    const auto restoreRules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // Dropping the shared fetcher before and after gives this test a fresh one and leaves none
    // behind for later tests.
    SatellitePositionFetcher::dispose();
    const auto disposeFetcher = qScopeGuard([] { SatellitePositionFetcher::dispose(); });

    N2YOService service;
    std::optional<Outcome> passes;
    std::optional<SatellitePositionFetcher::Result> positions;
    // The outer optional says the ground-track call ended; the inner one is its result, which must
    // be empty.
    std::optional<std::optional<GroundTrack>> track;
    auto requests = [&]() -> QCoro::Task<> {
        // Named first: GCC 12 mishandles temporaries in a co_await expression.
        const QString iss = QStringLiteral("ISS");
        QStringList names{iss};
        passes = co_await fetchCaught(service, 10, 23.5, 58.4, 10, iss);
        positions = co_await SatellitePositionFetcher::fetchCurrentPositions(std::move(names), std::nullopt);
        track = co_await SatellitePositionFetcher::fetchGroundTrack(QStringLiteral("SO-50"), key, 23.5, 58.4);
    };
    const QCoro::Task<> running = requests();
    // Each request that gets no answer times out in turn.
    for (int sent = 1; answer.kind == Answer::Kind::Never && sent <= 3; ++sent) {
        QTRY_COMPARE(env.server.requestCount(), sent);
        // Advancing by the whole limit ends the current request, and then the next one is sent.
        Clock::advanceForTesting(std::chrono::milliseconds(N2YOService::requestLimit).count());
    }
    // The ground track is the last request, so once it is set all three have ended.
    QTRY_VERIFY(track);
    QCOMPARE(env.server.requestCount(), 3);

    QVERIFY(passes->error);
    QVERIFY(positions->positions.isEmpty());
    QCOMPARE(*track, std::nullopt);
    const QStringList lines = N2YOTestEnvironment::messages();
    // At least three lines means each of the three failures logged something.
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(u'\n')));
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(key));
    // Each line is checked for the raw key, the percent-encoded key and its readable prefix.
    for (const QString& line : lines) {
        QVERIFY2(!line.contains(key) && !line.contains(encoded) && !line.contains(QStringLiteral("RECOGNISABLE-KEY")),
                 qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(N2YOServiceTest)
#include "N2YOServiceTest.moc"
