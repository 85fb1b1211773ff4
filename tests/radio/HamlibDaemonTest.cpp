#include "FakeHamlibDaemon.h"
#include "HamlibDaemonProcess.h"
#include "core/Clock.h"
#include "orbit/Doppler.h"
#include "orbit/PassFinder.h"
#include "orbit/TleReader.h"
#include "radio/LiveSatellite.h"
#include "radio/RadioController.h"
#include "radio/RotatorController.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(VfoArrangement)

namespace {

const TwoLineElements iss = TleReader::read(u"1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927"_s,
                                            u"2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"_s);
const Geodetic munich{48.14, 11.58, 0.52};

// A second client on the same daemon: the test's eyes, and the operator's
// hand on the knob.
struct Knob {
    HamlibConnection connection{u"knob"_s, u"rigctld"_s};

    explicit Knob(quint16 port) { connection.engage(u"127.0.0.1"_s, port); }
    // The answers' values in order, after running `commands`. A daemon busy
    // with the controller may drop the knob's connection; the knob then
    // connects again and turns once more, as an operator would.
    QStringList run(const QStringList& commands)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!QTest::qWaitFor([&] { return connection.state() == HamlibConnection::State::Connected; }, 5000))
                continue;
            QStringList values;
            int answered = 0;
            bool failed = false;
            for (const QString& command : commands) {
                connection.send(command, [&](const HamlibReply& reply) {
                    failed = failed || !reply.ok();
                    for (const auto& value : reply.values)
                        values << value.second;
                    ++answered;
                });
            }
            // A dropped connection forgets what it was asked.
            const auto dropped = [&] { return connection.state() != HamlibConnection::State::Connected; };
            if (!QTest::qWaitFor([&] { return answered == commands.size() || dropped(); }, 5000))
                return {u"no answer"_s};
            if (!failed && !dropped())
                return values;
        }
        return {u"no connection"_s};
    }
};

PassFinder::Pass firstPass(const LiveSatellite& satellite)
{
    const PassFinder finder(satellite.propagator(), satellite.station());
    return finder.find(iss.epochUnixMilliseconds, iss.epochUnixMilliseconds + 86'400'000.0, 10).passes.first();
}

}  // namespace

// The radio and rotator controllers against hamlib's own daemons with their
// dummy models: what Orbiqa set is read back from the daemon.
class HamlibDaemonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::setForTesting(QDateTime(QDate(2008, 9, 20), QTime(12, 0), Qt::UTC)); }
    void cleanup() { Clock::resetForTesting(); }

    void radioHoldsTheCorrectedFrequencies_data()
    {
        QTest::addColumn<VfoArrangement>("arrangement");
        QTest::addColumn<QStringList>("readUplink");  // on the uplink's daemon
        QTest::newRow("split") << VfoArrangement::Split << QStringList{u"i"_s};
        QTest::newRow("satellite mode") << VfoArrangement::SatelliteMode
                                        << QStringList{u"V Main"_s, u"f"_s, u"V Sub"_s};
        QTest::newRow("two VFOs") << VfoArrangement::TwoVfos << QStringList{u"V VFOB"_s, u"f"_s, u"V VFOA"_s};
        QTest::newRow("two radios") << VfoArrangement::TwoRadios << QStringList{u"f"_s};
    }
    // The frequencies set are f(1 ∓ ṙ/c) at the moment of sending, within
    // a hertz; a turn of the knob is kept through the next corrections.
    void radioHoldsTheCorrectedFrequencies()
    {
        QFETCH(VfoArrangement, arrangement);
        QFETCH(QStringList, readUplink);
        HamlibDaemonProcess downlinkDaemon(u"rigctld"_s);
        HamlibDaemonProcess uplinkDaemon(u"rigctld"_s);
        QVERIFY2(downlinkDaemon.start(), qPrintable(downlinkDaemon.error()));
        const bool twoRadios = arrangement == VfoArrangement::TwoRadios;
        if (twoRadios)
            QVERIFY2(uplinkDaemon.start(), qPrintable(uplinkDaemon.error()));

        const LiveSatellite satellite(iss, munich);
        const PassFinder::Pass pass = firstPass(satellite);
        RadioController::Setup setup;
        setup.host = setup.uplinkHost = u"127.0.0.1"_s;
        setup.port = downlinkDaemon.port();
        setup.uplinkPort = uplinkDaemon.port();
        setup.arrangement = arrangement;
        setup.plan = {435'640'000, 145'965'000, 10, DopplerLinks::Both, 0, true};
        RadioController radio;
        radio.engage(setup);
        // A tick waits for both radios; the test ticks once per check. A busy
        // daemon may drop a fresh connection: the radio's retries (1, 2, 4 s)
        // fit in the wait.
        constexpr int retriesMs = 15000;
        QTRY_VERIFY_WITH_TIMEOUT(radio.downlinkRadio().isIdle() && (!twoRadios || radio.uplinkRadio().isIdle()),
                                 retriesMs);

        Knob downlinkKnob(downlinkDaemon.port());
        Knob uplinkKnob(twoRadios ? uplinkDaemon.port() : downlinkDaemon.port());
        const auto check = [&](double t, double offset) {
            const double rr = satellite.at(t)->look.rangeRateKmPerSecond;
            radio.tick(qint64(t), rr);
            QTRY_VERIFY2_WITH_TIMEOUT(radio.reportedDownlinkHz() && radio.downlinkRadio().isIdle() &&
                                          (!twoRadios || radio.uplinkRadio().isIdle()),
                                      qPrintable(u"%1 %2 / %3 %4"_s.arg(int(radio.downlinkRadio().state()))
                                                     .arg(radio.downlinkRadio().problem())
                                                     .arg(int(radio.uplinkRadio().state()))
                                                     .arg(radio.uplinkRadio().problem())),
                                      retriesMs);
            const double down = downlinkKnob.run({u"f"_s}).value(0).toDouble();
            const double up = uplinkKnob.run(readUplink).value(0).toDouble();
            QVERIFY2(std::abs(down - Doppler::downlink(435'640'000 + offset, rr)) <= 1,
                     qPrintable(QString::number(down)));
            QVERIFY2(std::abs(up - Doppler::uplink(145'965'000 - offset, rr)) <= 1, qPrintable(QString::number(up)));
        };
        const double aos = pass.rise.unixMilliseconds;
        check(aos, 0);
        QCOMPARE(radio.reportedDownlinkHz(), downlinkKnob.run({u"f"_s}).value(0).toLongLong());

        // The operator tunes 2 kHz up the passband.
        const qint64 turned = *radio.reportedDownlinkHz() + 2000;
        QCOMPARE(downlinkKnob.run({u"F %1"_s.arg(turned)}), QStringList());
        const double rr = satellite.at(aos + 200)->look.rangeRateKmPerSecond;
        radio.tick(qint64(aos + 200), rr);
        QTRY_COMPARE(radio.reportedDownlinkHz(), turned);
        const double offset = radio.tuner()->operatorOffsetHz();
        QVERIFY(std::abs(offset - 2000) < 1);
        // Minutes later the correction has moved a lot; the offset stays.
        check(pass.culmination.unixMilliseconds, offset);
        check(pass.set.unixMilliseconds, offset);
    }

    // A pass across north on a 450° rotator: the rotator takes the readings
    // past 360 rather than unwinding, then parks. The commands are read on
    // a scripted daemon; the real one shows that it takes them.
    void rotatorCrossesNorthAndParks()
    {
        // Directions of a pass across north, at AOS, culmination and LOS.
        const QList<Direction> path{{330, 0}, {355, 30}, {20, 50}, {45, 20}, {60, 0}};
        const RotatorLimits limits{450, 90, 5, {180, 0}};
        const RotatorPlanner planner(limits, path, 10'000, 50'000);

        FakeHamlibDaemon fake;
        HamlibDaemonProcess real(u"rotctld"_s);
        QVERIFY2(real.start(), qPrintable(real.error()));
        for (const quint16 port : {fake.port(), real.port()}) {
            RotatorController rotator;
            rotator.engage(u"127.0.0.1"_s, port, planner);
            QTRY_VERIFY(rotator.rotator().isIdle());
            const QList<std::pair<qint64, Direction>> ticks{{0, {200, -20}},   {10'000, path[0]}, {20'000, path[1]},
                                                            {30'000, path[2]}, {40'000, path[3]}, {50'000, path[4]},
                                                            {51'000, {65, -1}}};
            for (const auto& [t, direction] : ticks) {
                rotator.tick(t, direction);
                QTRY_VERIFY(rotator.rotator().isIdle());
                QVERIFY2(rotator.rotator().problem().isEmpty(), qPrintable(rotator.rotator().problem()));
            }
        }
        // Between moves it asks where the rotator is ("p").
        QCOMPARE(fake.received().filter(u"+P"_s),
                 (QStringList{u"+P 330.00 0.00"_s, u"+P 355.00 30.00"_s, u"+P 380.00 50.00"_s, u"+P 405.00 20.00"_s,
                              u"+P 420.00 0.00"_s, u"+P 180.00 0.00"_s}));
        // The dummy moves towards the park position: its azimuth grows from 0.
        Knob eyes(real.port());
        QTRY_VERIFY(eyes.run({u"p"_s}).value(0).toDouble() > 0);
    }
};

QTEST_GUILESS_MAIN(HamlibDaemonTest)
#include "HamlibDaemonTest.moc"
