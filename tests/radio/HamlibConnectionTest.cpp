/*
 * Every test here drives one HamlibConnection against a FakeHamlibDaemon and checks the result
 * from both sides. The connection's side is reply handlers, state() and problem(). The daemon's
 * side is the commands it recorded and the number of connections it accepted. Reply handlers run
 * asynchronously, so checks wait with the QTRY macros. The clock is pinned in init, so answer
 * time-outs and retry pauses pass only when a test calls Clock::advanceForTesting, and cleanup
 * must restore it for later tests.
 */
#include "FakeHamlibDaemon.h"
#include "core/Clock.h"
#include "radio/HamlibConnection.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The client against a scripted daemon on loopback, its time-outs and
// back-off on the fixed clock.
class HamlibConnectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::setForTesting(QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC)); }
    void cleanup() { Clock::resetForTesting(); }

    void answersReachTheirHandlers()
    {
        FakeHamlibDaemon daemon;
        // The scripted answer is in the labelled form, an echo line, "Key: value" lines and an
        // RPRT code, which HamlibReply::value looks up by key.
        daemon.answer(u"f"_s, "get_freq:\nFrequency: 145990000\nRPRT 0\n");
        HamlibConnection radio(u"radio"_s, u"rigctld"_s);
        radio.engage(u"127.0.0.1"_s, daemon.port());
        QList<HamlibReply> replies;
        radio.send(u"F 145990000"_s, [&](const HamlibReply& r) { replies.append(r); });
        radio.send(u"f"_s, [&](const HamlibReply& r) { replies.append(r); });
        // Both handlers have run once the count reaches two, and replies keep the order in which
        // the commands were sent.
        QTRY_COMPARE(replies.size(), 2);
        QVERIFY(replies[0].ok());
        QCOMPARE(replies[1].value(u"Frequency"_s), u"145990000"_s);
        // The daemon records each command with the "+" prefix that the connection puts in front of
        // what it was given.
        QCOMPARE(daemon.received(), (QStringList{u"+F 145990000"_s, u"+f"_s}));
        QVERIFY(radio.isIdle());
        QVERIFY(radio.problem().isEmpty());
    }

    // An error code is the radio's answer, not a broken connection: it is
    // told in words, and the connection carries on.
    void errorCodeIsToldAndTheConnectionKept()
    {
        FakeHamlibDaemon daemon;
        daemon.answer(u"U SATMODE 1"_s, "set_func: SATMODE 1\nRPRT -11\n");
        HamlibConnection radio(u"radio"_s, u"rigctld"_s);
        radio.engage(u"127.0.0.1"_s, daemon.port());
        int code = 0;
        radio.send(u"U SATMODE 1"_s, [&](const HamlibReply& r) { code = r.code; });
        QTRY_COMPARE(code, -11);
        // The numeric code -11 is turned into readable text alongside the command and the raw RPRT
        // value.
        QCOMPARE(radio.problem(), u"The radio refused \"U SATMODE 1\": feature not available (RPRT -11)."_s);
        QCOMPARE(radio.state(), HamlibConnection::State::Connected);
        // Another command going through does not hide the refusal...
        bool done = false;
        radio.send(u"f"_s, [&](const HamlibReply&) { done = true; });
        QTRY_VERIFY(done);
        QVERIFY(!radio.problem().isEmpty());
        // A single accepted connection shows that the refusal did not trigger a reconnect.
        QCOMPARE(daemon.connections(), 1);
    }

    // Each fault drops the connection, says what happened and tries again
    // after a pause that doubles each time.
    void faultsReconnectWithBackOff_data()
    {
        QTest::addColumn<QByteArray>("answer");  // to "f"; empty: silence
        QTest::addColumn<bool>("killed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("silent") << QByteArray() << false
                                << u"The radio at 127.0.0.1:%1 did not answer \"f\" within 2 s. Trying again in 1 s."_s;
        QTest::newRow("garbage") << QByteArray("hello there\n") << false
                                 << u"The radio at 127.0.0.1:%1 answered \"f\" with \"hello there\", which is not "
                                    "rigctld's protocol. Trying again in 1 s."_s;
        // The echo line is accepted here, but the following line has no "Key: value" shape, so it
        // is what the problem text quotes.
        QTest::newRow("garbage after the echo") << QByteArray("get_freq:\n145990000\nRPRT 0\n") << false
                                                << u"The radio at 127.0.0.1:%1 answered \"f\" with \"145990000\", "
                                                   "which is not rigctld's protocol. Trying again in 1 s."_s;
        QTest::newRow("killed") << QByteArray() << true
                                << u"The radio's rigctld at 127.0.0.1:%1 closed the connection. Trying again in 1 s."_s;
    }
    void faultsReconnectWithBackOff()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, killed);
        QFETCH(QString, problem);
        FakeHamlibDaemon daemon;
        daemon.answer(u"f"_s, answer);
        HamlibConnection radio(u"radio"_s, u"rigctld"_s);
        radio.engage(u"127.0.0.1"_s, daemon.port());
        bool handled = false;
        radio.send(u"f"_s, [&](const HamlibReply&) { handled = true; });
        // Waiting until the daemon holds the command means the fault hits a request that is still
        // outstanding.
        QTRY_COMPARE(daemon.received().size(), 1);
        if (killed)
            daemon.dropClients();
        else if (answer.isEmpty())
            Clock::advanceForTesting(HamlibConnection::answerTimeout.count());
        QTRY_COMPARE(radio.state(), HamlibConnection::State::WaitingToRetry);
        QCOMPARE(radio.problem(), problem.arg(daemon.port()));
        // A command lost to the fault never gets its handler called.
        QVERIFY(!handled);

        // 999 ms into the 1 s pause the connection is still waiting, and the final millisecond
        // starts the second connection.
        Clock::advanceForTesting(999);
        QCOMPARE(radio.state(), HamlibConnection::State::WaitingToRetry);
        Clock::advanceForTesting(1);
        QTRY_COMPARE(radio.state(), HamlibConnection::State::Connected);
        QCOMPARE(daemon.connections(), 2);
    }

    void refusedRetriesLaterEachTime()
    {
        // Nothing listens on this port, so every attempt is refused at once, without waiting for a
        // time-out.
        const quint16 port = FakeHamlibDaemon::freePort();
        HamlibConnection rotator(u"rotator"_s, u"rotctld"_s);
        rotator.engage(u"127.0.0.1"_s, port);
        const QString refused =
            u"Nothing answers at 127.0.0.1:%1 (connection refused): is rotctld running for the rotator? "_s.arg(port);
        QTRY_COMPARE(rotator.problem(), refused + u"Trying again in 1 s."_s);
        // Advancing by the current pause sets off the next refused attempt, and its message
        // doubles the pause: 1 becomes 2, 2 becomes 4, then 8.
        for (const int pause : {1, 2, 4}) {
            Clock::advanceForTesting(pause * 1000);
            QTRY_COMPARE(rotator.problem(), refused + u"Trying again in %1 s."_s.arg(pause * 2));
        }
    }

    // Disengaged: nothing queued goes out, no handler runs and no retry
    // reconnects.
    void nothingAfterDisengage()
    {
        FakeHamlibDaemon daemon;
        daemon.answer(u"f"_s, QByteArray());
        HamlibConnection radio(u"radio"_s, u"rigctld"_s);
        radio.engage(u"127.0.0.1"_s, daemon.port());
        bool handled = false;
        radio.send(u"f"_s, [&](const HamlibReply&) { handled = true; });
        radio.send(u"F 1000"_s);
        // Only "f" has reached the daemon, so "F 1000" is still queued behind the unanswered "f".
        QTRY_COMPARE(daemon.received().size(), 1);
        radio.disengage();
        radio.send(u"F 2000"_s);
        // Sixty seconds is far past the answer time-out and any retry pause.
        Clock::advanceForTesting(60000);
        // A second client's answer: by then anything the first sent is in.
        HamlibConnection probe(u"radio"_s, u"rigctld"_s);
        probe.engage(u"127.0.0.1"_s, daemon.port());
        bool probed = false;
        probe.send(u"t"_s, [&](const HamlibReply&) { probed = true; });
        QTRY_VERIFY(probed);
        // "F 1000" and "F 2000" are both missing, so neither the queued command nor the one sent
        // after disengage went out.
        QCOMPARE(daemon.received(), (QStringList{u"+f"_s, u"+t"_s}));
        QCOMPARE(daemon.connections(), 2);
        QVERIFY(!handled);
        QCOMPARE(radio.state(), HamlibConnection::State::Disengaged);
    }
};

QTEST_GUILESS_MAIN(HamlibConnectionTest)
#include "HamlibConnectionTest.moc"
