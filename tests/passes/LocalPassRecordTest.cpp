/*
 * Checks that a pass computed locally becomes a record that matches what the service parser
 * produces for the same pass, plus two extra keys. The test builds a pass with rise, culmination
 * and set points and gives the elements an epoch. It converts them with LocalPassRecord::of and
 * parses a hand-written service answer for the same pass. It then compares the leading keys,
 * checks that the trailing keys are the epoch and range-rate keys, and reads those keys back.
 */
#include "n2yo/PassReader.h"
#include "n2yo/RadioPassesParser.h"
#include "passes/LocalPassRecord.h"

#include <QTest>

// A pass computed here reads as the service's answer would, plus what only
// a computation knows.
class LocalPassRecordTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordHasTheServiceShape()
    {
        PassFinder::Pass pass;
        // The last value of each point is read back as the range rate: -6 at rise, 0 at
        // culmination, 6 at set.
        pass.rise = {1780000000400.0, {200.5, 0.0, 2500, -6}};
        pass.culmination = {1780000300000.0, {285.25, 47.5, 600, 0}};
        pass.set = {1780000611600.0, {10.0, 0.0, 2500, 6}};
        TwoLineElements elements;
        elements.epochUnixMilliseconds = 1779870000123.0;
        // Rise at …000400 ms and set at …611600 ms become startUTC 1780000000 and endUTC
        // 1780000612 in the answer, so the record rounds to the nearest second, and duration is
        // 612 − 0 = 612.
        const PassRecord record = LocalPassRecord::of(pass, QStringLiteral("ISS"), elements);
    
        // The same pass as the service would send it: times in whole seconds,
        // and the two keys only computed passes have after the service's.
        const QByteArray answer = R"({"passes":[{"startAz":200.5,"startUTC":1780000000,"maxAz":285.25,"maxEl":47.5,)"
                                  R"("maxUTC":1780000300,"endAz":10.0,"endUTC":1780000612,"duration":612}]})";
        const QList<PassRecord> parsed = RadioPassesParser::parseAnswer(answer, QStringLiteral("ISS"));
        QCOMPARE(parsed.size(), 1);
        PassRecord serviceKeys;
        // Takes as many keys as the parsed record has, in the record's own key order, and copies
        // them with their values.
        for (const QString& key : record.keys().mid(0, parsed.first().size()))
            serviceKeys.insert(key, record.value(key));
        QCOMPARE(serviceKeys, parsed.first());
        // Whatever follows the service-shaped keys must be exactly the epoch key and then the
        // range-rate key.
        QCOMPARE(record.keys().mid(parsed.first().size()),
                 (QStringList{LocalPassRecord::elementsEpochKey, LocalPassRecord::rangeRateKey}));
        // The start text ends in .000Z: the 400 ms of the rise time do not survive into the
        // record.
        QCOMPARE(PassReader::getPassStartText(record), QStringLiteral("2026-05-28T20:26:40.000Z"));
    
        QCOMPARE(LocalPassRecord::elementsEpoch(record), QDateTime::fromMSecsSinceEpoch(1779870000123, Qt::UTC));
        const auto rates = LocalPassRecord::rangeRates(record);
        QVERIFY(rates);
        QCOMPARE(rates->aos, -6.0);
        QCOMPARE(rates->culmination, 0.0);
        QCOMPARE(rates->los, 6.0);
        // A record from the service carries neither extra key, so both readers return nothing.
        QVERIFY(!LocalPassRecord::elementsEpoch(parsed.first()));
        QVERIFY(!LocalPassRecord::rangeRates(parsed.first()));
    }
};

QTEST_GUILESS_MAIN(LocalPassRecordTest)
#include "LocalPassRecordTest.moc"
