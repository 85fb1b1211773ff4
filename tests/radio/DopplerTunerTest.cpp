#include "orbit/Doppler.h"
#include "radio/DopplerTuner.h"

#include <QTest>

Q_DECLARE_METATYPE(DopplerLinks)

namespace {

DopplerTuner::Plan linearPlan(DopplerLinks links = DopplerLinks::Both)
{
    DopplerTuner::Plan plan;
    plan.downlinkHz = 435'800'000;
    plan.uplinkHz = 145'900'000;
    plan.stepHz = 10;
    plan.links = links;
    plan.linearTransponder = true;
    return plan;
}

}  // namespace

class DopplerTunerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void correctsTheChosenLinks_data()
    {
        QTest::addColumn<DopplerLinks>("links");
        QTest::addColumn<bool>("downlinkCorrected");
        QTest::addColumn<bool>("uplinkCorrected");
        QTest::newRow("both") << DopplerLinks::Both << true << true;
        QTest::newRow("uplink only") << DopplerLinks::UplinkOnly << false << true;
        QTest::newRow("downlink only") << DopplerLinks::DownlinkOnly << true << false;
    }
    void correctsTheChosenLinks()
    {
        QFETCH(DopplerLinks, links);
        QFETCH(bool, downlinkCorrected);
        QFETCH(bool, uplinkCorrected);
        DopplerTuner::Plan plan = linearPlan(links);
        plan.calibrationHz = -1200;
        DopplerTuner tuner(plan);
        const double rr = -6.5;
        const auto retune = tuner.update(0, rr);
        QVERIFY(retune && retune->downlinkHz && retune->uplinkHz);
        const double down = plan.downlinkHz - 1200;
        QCOMPARE(*retune->downlinkHz, std::llround(downlinkCorrected ? Doppler::downlink(down, rr) : down));
        QCOMPARE(*retune->uplinkHz,
                 std::llround(uplinkCorrected ? Doppler::uplink(*plan.uplinkHz, rr) : *plan.uplinkHz));
    }

    // A link is retuned only when its correction has moved by more than a
    // step, and never sooner than 200 ms after the last retune.
    void stepAndGap()
    {
        DopplerTuner tuner(linearPlan());
        QVERIFY(tuner.update(0, 5.0));
        // 435.8 MHz moves 1.45 Hz per m/s of range rate, 145.9 MHz 0.49 Hz.
        QVERIFY(!tuner.update(1000, 5.005));              // 7 Hz and 2 Hz
        const auto downOnly = tuner.update(2000, 5.010);  // 14.5 Hz and 4.9 Hz
        QVERIFY(downOnly && downOnly->downlinkHz && !downOnly->uplinkHz);
        QVERIFY(!tuner.update(2100, 6.0));  // far off, but too soon
        const auto both = tuner.update(2200, 6.0);
        QVERIFY(both && both->downlinkHz && both->uplinkHz);
    }

    // The operator turned the knob: the new frequency is kept as an offset,
    // carried along by the Doppler correction, and the uplink of an
    // inverting transponder moves the other way. The radio rounding to its
    // own step is not a turn.
    void takesTheKnob()
    {
        DopplerTuner tuner(linearPlan());
        const auto first = tuner.update(0, 3.0);
        tuner.radioReported(double(*first->downlinkHz) + 4, 3.0);
        QCOMPARE(tuner.operatorOffsetHz(), 0.0);

        tuner.radioReported(double(*first->downlinkHz) + 1500, 3.0);
        QVERIFY(std::abs(tuner.operatorOffsetHz() - 1500) < 0.1);
        // Not fought: the same range rate sends nothing for the downlink.
        const auto after = tuner.update(300, 3.0);
        QVERIFY(after && !after->downlinkHz && after->uplinkHz);
        QVERIFY(std::abs(*after->uplinkHz - Doppler::uplink(145'900'000 - tuner.operatorOffsetHz(), 3.0)) <= 0.5);

        const auto later = tuner.update(600, -3.0);
        QVERIFY(later && later->downlinkHz);
        QVERIFY(std::abs(*later->downlinkHz - Doppler::downlink(435'800'000 + tuner.operatorOffsetHz(), -3.0)) <= 0.5);
    }

    void fmKeepsItsUplink()
    {
        DopplerTuner::Plan plan = linearPlan();
        plan.linearTransponder = false;
        plan.stepHz = 100;
        DopplerTuner tuner(plan);
        const auto first = tuner.update(0, 0.0);
        QCOMPARE(*first->uplinkHz, 145'900'000);
        tuner.radioReported(435'805'000, 0.0);
        const auto after = tuner.update(300, 0.0);
        QVERIFY(!after);
        QCOMPARE(tuner.uplinkHz(0.0), 145'900'000.0);
    }

    // After a refused retune or a new connection everything goes out again.
    void forgetSentResends()
    {
        DopplerTuner tuner(linearPlan());
        QVERIFY(tuner.update(0, 1.0));
        tuner.forgetSent();
        const auto again = tuner.update(50, 1.0);
        QVERIFY(again && again->downlinkHz && again->uplinkHz);
    }
};

QTEST_GUILESS_MAIN(DopplerTunerTest)
#include "DopplerTunerTest.moc"
