/*
 * Every text that states a count is checked to use the singular for one and the plural for
 * anything else, zero included, whichever part of the program builds it. counts_data() builds each
 * text when the row is created, from small fixtures, and counts() only compares it with the
 * expected string. Where the count is embedded in a longer text, section() cuts out just the part
 * that carries it. The helpers make a one-satellite pass export with chosen maximum elevations, a
 * number of AO-7 QSO records, and a pass reminder due a chosen number of minutes after a fixed
 * start.
 */
#include "core/CountText.h"
#include "notifications/PassAlert.h"
#include "passes/PassExportTexts.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassViewFixtures.h"
#include "qso/QsoExport.h"
#include "qso/QsoImportBatch.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed UTC instant, so pass times and reminder distances do not depend on when or where the
// test runs.
const QDateTime start(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);

PassExportSource oneSat(const QList<double>& maxElevations)
{
    PassExportSource source{PassPageContext(PassPageKind::OneSat, u"ISS"_s), u"JN58"_s, u"05-03-2025"_s,
                            u"09:00"_s, 1, {}};
    // Each pass is placed 6000 s (100 minutes) after the one before, and only its maximum
    // elevation varies between calls.
    for (qsizetype i = 0; i < maxElevations.size(); ++i)
        source.passes.append(PassViewFixtures::radioPass(u"ISS"_s, start.addSecs(i * 6000), 600, 200, 120,
                                                         maxElevations[i], 40));
    return source;
}

QList<QsoRecord> records(qsizetype count)
{
    QList<QsoRecord> list(count);
    for (QsoRecord& r : list)
        r.satellite = u"AO-7"_s;
    return list;
}

PassAlert alertWithMinutesLeft(int minutes)
{
    ScheduledNotification reminder;
    reminder.satelliteName = u"ISS"_s;
    // The AOS is set minutes × 60 seconds after the reference time passed to PassAlert::of. Both
    // are in local time, so the body reports exactly that many minutes.
    reminder.aosTime = start.toLocalTime().addSecs(minutes * 60);
    return PassAlert::of(reminder, start.toLocalTime());
}

}  // namespace

// Every text that counts something says one thing in the singular and any
// other number, none included, in the plural.
class CountTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << CountText::of(0, u"pass"_s, u"passes"_s) << u"0 passes"_s;
        QTest::newRow("one") << CountText::of(1, u"pass"_s, u"passes"_s) << u"1 pass"_s;
        QTest::newRow("two") << CountText::of(2, u"pass"_s, u"passes"_s) << u"2 passes"_s;

        // Three elevations split two and one between the grades, so one text has to show both the
        // plural and the singular.
        QTest::newRow("quality breakdown") << PassExportTexts::summaryText(oneSat({40, 60, 70}))
                                           << u"Quality Breakdown:\n- Excellent: 2 passes\n- Good: 1 pass\n"_s;
        QTest::newRow("pass subject") << PassExportTexts::subject(oneSat({40})) << u"ISS Pass Predictions - 1 Pass"_s;
        // With a one-hour span, the fifth line (section index 4) of the share text holds the
        // period.
        QTest::newRow("share period") << PassExportTexts::csvShareText(
                                             {PassPageContext(PassPageKind::ManySats), u"JN58"_s, u"05-03-2025"_s,
                                              u"09:00"_s, 1, {}},
                                             start)
                                             .section(u'\n', 4, 4)
                                      << u"- Period: 05-03-2025 09:00 + 1 hour"_s;
        QTest::newRow("scanning one") << PassFetchMessages::scanning(1)
                                      << u"Scanning 1 enabled satellite passes, Please Hang On..."_s;
        // Only the second sentence, which carries the day count, is compared.
        QTest::newRow("one day left") << PassFetchMessages::tooFar(29).section(u'.', 1, 1)
                                      << u" Maximum 1 day from your start date"_s;
        // The third line's first sentence is the part that holds the day count.
        QTest::newRow("starts in a day") << PassFetchMessages::farFutureNote(1).section(u'\n', 2, 2).section(u'.', 0, 0)
                                         << u"Note: Your search starts 1 day from now"_s;
        QTest::newRow("QSO subject") << QsoExport::subject(1) << u"QSO Log - 1 QSO"_s;
        QTest::newRow("QSO summary") << QsoExport::_generateSummary(records(1))
                                     << u"QSOs by Satellite:\n- AO-7: 1 QSO\n"_s;
        // A batch with no records and one error: even "All 1" must say "QSO" in the singular.
        QTest::newRow("all invalid") << QsoImportBatch{{}, {u"record 1: no CALL"_s}, {}}.nothingToImportMessage()
                                     << u"All 1 QSO failed validation\nrecord 1: no CALL"_s;
        QTest::newRow("no duplicate") << QsoImportBatch{records(1), {}, {}}.importedMessage(1)
                                      << u"1 QSO imported successfully"_s;
        // The body is cut before " at" to drop the clock time, which depends on the local zone.
        QTest::newRow("reminder in a minute") << alertWithMinutesLeft(1).body.section(u" at"_s, 0, 0)
                                              << u"AOS in 1 minute"_s;
    }

    void counts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_MAIN(CountTextTest)
#include "CountTextTest.moc"
