#include "catalogue/SatelliteDefaultsData.h"
#include "orbit/PassFinder.h"
#include "orbit/TleReader.h"
#include "radio/LivePassReadout.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace {

const TwoLineElements iss = TleReader::read(u"1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927"_s,
                                            u"2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"_s);
const Geodetic munich{48.14, 11.58, 0};
constexpr double c = 299792.458;  // km/s

QList<PassFinder::Pass> passes()
{
    const LiveSatellite satellite(iss, munich);
    return PassFinder(satellite.propagator(), satellite.station())
        .find(iss.epochUnixMilliseconds, iss.epochUnixMilliseconds + 86'400'000.0, 0)
        .passes;
}

}  // namespace

// The live view's readouts, on the test's own times: the countdown to the
// next AOS or LOS across passes, and the figures against the orbit engine
// and the physics they stand for.
class LivePassReadoutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countdown_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("AOS example") << qint64(252'000) << u"04:12"_s;
        QTest::newRow("LOS example") << qint64(450'000) << u"07:30"_s;
        QTest::newRow("part of a second is dropped") << qint64(59'999) << u"00:59"_s;
        QTest::newRow("an hour and more") << qint64(3'852'000) << u"1:04:12"_s;
        QTest::newRow("zero") << qint64(0) << u"00:00"_s;
        QTest::newRow("past is zero") << qint64(-5'000) << u"00:00"_s;
    }
    void countdown()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(LivePassReadout::countdown(milliseconds), text);
    }

    // Before a pass it counts to AOS, during it to LOS, after it to the
    // next AOS; a clock set back finds the earlier pass again.
    void nextEventFollowsThePasses()
    {
        const QList<PassFinder::Pass> found = passes();
        QVERIFY(found.size() >= 2);
        const qint64 rise = qint64(found[0].rise.unixMilliseconds);
        const qint64 set = qint64(found[0].set.unixMilliseconds);
        const qint64 nextRise = qint64(found[1].rise.unixMilliseconds);

        LivePassReadout readout(u"ISS"_s, iss, munich);
        readout.update(rise - 252'000);
        QCOMPARE(readout.texts().nextEvent, u"AOS in 04:12"_s);
        QVERIFY(readout.state()->look.elevation < 0);
        QVERIFY(std::abs(readout.passPath().first().azimuth - found[0].rise.look.azimuth) < 0.01);

        readout.update(rise + 1'000);
        QCOMPARE(readout.texts().nextEvent, u"LOS in "_s + LivePassReadout::countdown(set - rise - 1'000));
        QVERIFY(readout.state()->look.elevation >= 0);

        readout.update(set + 1'000);
        QCOMPARE(readout.texts().nextEvent, u"AOS in "_s + LivePassReadout::countdown(nextRise - set - 1'000));

        readout.update(rise - 60'000);
        QCOMPARE(readout.texts().nextEvent, u"AOS in 01:00"_s);
    }

    // At the culmination: the look angles are the engine's; the corrected
    // frequencies are f(1 ∓ ṙ/c), the delay the light time over the range,
    // the path loss (4πd/λ)² in dB.
    void readoutsMatchTheEngine()
    {
        const PassFinder::Pass pass = passes().first();
        const double t = pass.culmination.unixMilliseconds;
        const LiveSatellite::State state = *LiveSatellite(iss, munich).at(t);

        LivePassReadout readout(u"ISS"_s, iss, munich);
        readout.setRadio(SatelliteDefaultsData::getDefaults(u"ISS"_s));
        readout.update(qint64(t));
        const LivePassReadout::Texts texts = readout.texts();
        const double rr = state.look.rangeRateKmPerSecond;
        const double d = state.look.rangeKm;
        QCOMPARE(texts.azimuth, QString::number(state.look.azimuth, 'f', 1) + u'°');
        QCOMPARE(texts.elevation, QString::number(state.look.elevation, 'f', 1) + u'°');
        QCOMPARE(texts.range, QString::number(d, 'f', 0) + u" km"_s);
        QVERIFY(std::abs(*readout.downlinkHz() - 437.8e6 * (1 - rr / c)) < 1);
        QVERIFY(std::abs(*readout.uplinkHz() - 145.99e6 * (1 + rr / c)) < 1);
        QCOMPARE(texts.downlink, QString::number(*readout.downlinkHz() / 1e6, 'f', 5) + u" MHz"_s);
        QCOMPARE(texts.delay, QString::number(d / c * 1000, 'f', 2) + u" ms"_s);
        const double lambdaKm = c / *readout.downlinkHz();
        const double loss = 20 * std::log10(4 * std::numbers::pi * d / lambdaKm);
        QVERIFY2(std::abs(LivePassReadout::pathLossDb(d, *readout.downlinkHz()) - loss) < 0.01,
                 qPrintable(QString::number(loss)));
        // The ISS flies at about 350 km and 7.7 km/s (2008) north-east of the station at culmination.
        QVERIFY2(state.subPoint.altitudeKm > 330 && state.subPoint.altitudeKm < 370, qPrintable(texts.altitude));
        QCOMPARE(texts.altitude, QString::number(state.subPoint.altitudeKm, 'f', 0) + u" km"_s);
        QCOMPARE(texts.velocity, QString::number(state.speedKmPerSecond, 'f', 2) + u" km/s"_s);
        QCOMPARE(texts.locator.size(), 6);
    }

    void qsoEntry_data()
    {
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<bool>("radioReports");
        QTest::addColumn<QString>("txFreq");
        QTest::addColumn<QString>("rxFreq");
        QTest::newRow("radio engaged") << u"ISS"_s << true << u"145.99100"_s << u"437.79500"_s;
        QTest::newRow("corrected") << u"ISS"_s << false << u"corrected"_s << u"corrected"_s;
        QTest::newRow("receive only") << u"NOAA-19"_s << false << u"N/A"_s << u"corrected"_s;
    }
    // The form's texts for a contact now: UTC date and time, bands and mode
    // of the transponder, the radio's frequencies or else the corrected ones.
    void qsoEntry()
    {
        QFETCH(QString, satellite);
        QFETCH(bool, radioReports);
        QFETCH(QString, txFreq);
        QFETCH(QString, rxFreq);
        const qint64 now = qint64(passes().first().culmination.unixMilliseconds);
        LivePassReadout readout(satellite, iss, munich);
        const SatelliteDefaults radio = *SatelliteDefaultsData::getDefaults(satellite);
        readout.setRadio(radio);
        readout.update(now);
        const QsoEntry entry =
            radioReports ? readout.qsoEntry(437'795'000, 145'991'000) : readout.qsoEntry(std::nullopt, std::nullopt);
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(now, Qt::UTC);
        QCOMPARE(entry.satellite, satellite);
        QCOMPARE(entry.qsoDate, utc.toString(u"yyyyMMdd"_s));
        QCOMPARE(entry.timeOn, utc.toString(u"HH:mm:ss"_s));
        QCOMPARE(entry.mode, radio.mode);
        QCOMPARE(entry.txBand, radio.txBand);
        QCOMPARE(entry.rxBand, radio.rxBand);
        const auto corrected = [](std::optional<double> hz) { return QString::number(*hz / 1e6, 'f', 5); };
        QCOMPARE(entry.rxFreq, rxFreq == u"corrected"_s ? corrected(readout.downlinkHz()) : rxFreq);
        QCOMPARE(entry.txFreq, txFreq == u"corrected"_s ? corrected(readout.uplinkHz()) : txFreq);
        QVERIFY(entry.callsign.isEmpty() && entry.grid.isEmpty());
    }
};

QTEST_GUILESS_MAIN(LivePassReadoutTest)
#include "LivePassReadoutTest.moc"
