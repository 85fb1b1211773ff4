/*
 * Checks the rules behind the notification list without any widgets. They cover how the LOS time
 * is read from a duration text and how a pass's conflict with the previous one is graded.
 * Countdown and count texts, the exact CSV and JSON exports, share texts and file names are
 * checked as well, along with which old temporary files cleanup removes. pass() builds reminders
 * that differ only in AOS, duration and lead. fixture() supplies two reminders for the export
 * tests: one exports radio details and the other gets N/A.
 */
#include "core/Clock.h"
#include "notifications/ui/NotificationExport.h"
#include "notifications/ui/NotificationSharing.h"
#include "notifications/ReminderConflict.h"
#include "notifications/ui/ReminderTexts.h"
#include "platform/KnownFolders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Level = ReminderConflict::Level;

namespace {

// Reference AOS; each conflict and countdown case is given in seconds from it.
const QDateTime kAos(QDate(2025, 3, 5), QTime(14, 0));

// Fields in order: ID, satellite, AOS, reminder time (minutesBefore minutes before AOS), maximum
// elevation, AOS and LOS azimuths, duration text and lead in minutes.
ScheduledNotification pass(const QDateTime& aos, const QString& duration, int minutesBefore)
{
    return {
        QStringLiteral("1"), QStringLiteral("ISS"), aos, aos.addSecs(-60 * minutesBefore), 40.0, 10.0, 200.0, duration,
        minutesBefore};
}

// The fixture of the export tests: one satellite with radio details, one without.
QList<ScheduledNotification> fixture()
{
    const QDateTime iss(QDate(2025, 3, 5), QTime(14, 7, 30));
    const QDateTime css(QDate(2025, 3, 6), QTime(9, 4));
    return {{QStringLiteral("2033993457"), QStringLiteral("ISS"), iss, iss.addSecs(-300), 45.0, 232.27, 7.5,
             QStringLiteral("9m 41s"), 5},
            {QStringLiteral("12"), QStringLiteral("Tiangong (CSS)"), css, css.addSecs(-600), 62.5, 0.0, 359.9,
             QStringLiteral("N/A"), 10}};
}

}  // namespace

// Registers Level so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Level)

class NotificationListRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void losTimeFromTheDurationText_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("seconds");
        QTest::newRow("minutes and seconds") << "10m 30s" << 630;
        QTest::newRow("minutes only") << "9m" << 540;
        QTest::newRow("seconds only") << "45s" << 45;
        QTest::newRow("N/A") << "N/A" << 0;
        QTest::newRow("empty") << "" << 0;
        // xm is skipped, leaving 5 s. A repeated minutes piece replaces the earlier one, so 2m
        // plus 3s gives 123 s.
        QTest::newRow("no number") << "xm 5s" << 5;
        QTest::newRow("later piece wins") << "1m 2m 3s" << 123;
    }

    void losTimeFromTheDurationText()
    {
        QFETCH(QString, duration);
        QFETCH(int, seconds);
        QCOMPARE(ReminderConflict::_calculateLosTime(kAos, duration), kAos.addSecs(seconds));
    }

    void conflictAgainstThePreviousPass_data()
    {
        QTest::addColumn<QString>("previousDuration");
        QTest::addColumn<int>("aosAfterPrevious");  // seconds
        QTest::addColumn<int>("minutesBefore");
        QTest::addColumn<Level>("level");
        // The previous pass runs from kAos to its LOS 600 s later. Every row fits this reading:
        // Red when the current AOS lies strictly inside that span, else Yellow when the reminder
        // comes before that LOS, else Green. For example, an AOS at 660 s with 5 min puts the
        // reminder at 360 s, inside the pass.
        QTest::newRow("overlap") << "10m 0s" << 300 << 5 << Level::Red;
        QTest::newRow("reminder inside previous pass") << "10m 0s" << 660 << 5 << Level::Yellow;
        QTest::newRow("clear of it") << "10m 0s" << 960 << 5 << Level::Green;
        QTest::newRow("reminder exactly at previous LOS") << "10m 0s" << 900 << 5 << Level::Green;
        QTest::newRow("same AOS is not red") << "10m 0s" << 0 << 5 << Level::Yellow;
        QTest::newRow("AOS at previous LOS is not red") << "10m 0s" << 600 << 0 << Level::Green;
        // With "N/A" the previous LOS is its AOS.
        QTest::newRow("N/A duration") << "N/A" << 60 << 5 << Level::Yellow;
        QTest::newRow("N/A duration, reminder after") << "N/A" << 360 << 5 << Level::Green;
    }

    void conflictAgainstThePreviousPass()
    {
        QFETCH(QString, previousDuration);
        QFETCH(int, aosAfterPrevious);
        QFETCH(int, minutesBefore);
        QFETCH(Level, level);
        const ScheduledNotification previous = pass(kAos, previousDuration, 5);
        const ScheduledNotification current =
            pass(kAos.addSecs(aosAfterPrevious), QStringLiteral("5m 0s"), minutesBefore);
        QCOMPARE(ReminderConflict::_detectConflict(&previous, current), level);
        // With no previous pass, the result is Green.
        QCOMPARE(ReminderConflict::_detectConflict(nullptr, current), Level::Green);
    }

    void countdownTexts_data()
    {
        QTest::addColumn<qint64>("secondsToAos");
        QTest::addColumn<QString>("text");
        // Units are truncated, not rounded, so 3599 s reads 59m. Zero seconds still counts as <1m;
        // only a negative remainder reads Started.
        QTest::newRow("26 hours") << qint64(26 * 3600) << "1d 2h";
        QTest::newRow("59 seconds") << qint64(59) << "<1m";
        QTest::newRow("61 minutes") << qint64(61 * 60) << "1h 1m";
        QTest::newRow("59 minutes 59 s") << qint64(3599) << "59m";
        QTest::newRow("now") << qint64(0) << "<1m";
        QTest::newRow("a second ago") << qint64(-1) << "Started";
    }

    void countdownTexts()
    {
        QFETCH(qint64, secondsToAos);
        QFETCH(QString, text);
        QCOMPARE(ReminderTexts::timeUntilPass(kAos.addSecs(secondsToAos), kAos), text);
    }

    void countsAreSingularForOne()
    {
        QCOMPARE(ReminderTexts::activeNotifications(1), QStringLiteral("1 active notification"));
        QCOMPARE(ReminderTexts::activeNotifications(2), QStringLiteral("2 active notifications"));
        QCOMPARE(ReminderTexts::activeAlerts(1), QStringLiteral("1 Active Alert"));
        QCOMPARE(ReminderTexts::activeAlerts(12), QStringLiteral("12 Active Alerts"));
        QCOMPARE(ReminderTexts::title(3), QStringLiteral("Scheduled Notifications (3)"));
        // The year is not padded to four digits, and an invalid date-time formats as N/A.
        QCOMPARE(ReminderTexts::formatDate(QDateTime(QDate(987, 3, 5), QTime(1, 2, 3))), QStringLiteral("05-03-987"));
        QCOMPARE(ReminderTexts::formatTime(QDateTime(QDate(987, 3, 5), QTime(1, 2, 3))), QStringLiteral("01:02:03"));
        QCOMPARE(ReminderTexts::formatTime(QDateTime()), QStringLiteral("N/A"));
    }

    void csvContentByteForByte()
    {
        // The UTC column is one hour behind the local one, so this holds only where local time
        // runs an hour ahead of UTC on these dates. Azimuths get one decimal and a degree sign,
        // and the reminder without radio details has N/A in all four radio columns.
        QCOMPARE(NotificationExport::_generateCsvContent(fixture()),
                 QStringLiteral("Satellite,AOS Local Time,AOS UTC Time,Duration,Max Elevation,AOS Azimuth,LOS Azimuth,"
                                "Pass Quality,Alert Before,TX,RX,Mode,Tone\n"
                                "ISS,05-03-2025 14:07,2025-03-05 13:07:30,9m 41s,45.0°,232.3°,7.5°,Good,5 min,"
                                "145.990,437.800,FM,67.0\n"
                                "Tiangong (CSS),06-03-2025 09:04,2025-03-06 08:04:00,N/A,62.5°,0.0°,359.9°,Excellent,"
                                "10 min,N/A,N/A,N/A,N/A\n"));
        // An empty list still yields the header line.
        QCOMPARE(NotificationExport::_generateCsvContent({}).count(u'\n'), 1);
    }

    void jsonContentByteForByte()
    {
        // JSON keeps the raw azimuth 232.27 where the CSV shows 232.3. It also writes whole
        // numbers with .0 and puts no spaces between tokens.
        QCOMPARE(NotificationExport::_generateJsonContent(fixture()),
                 QStringLiteral(R"x([{"satellite":"ISS","aosLocalTime":"05-03-2025 14:07",)x"
                                R"x("aosUtcTime":"2025-03-05 13:07:30","duration":"9m 41s","maxElevation":45.0,)x"
                                R"x("aosAzimuth":232.27,"losAzimuth":7.5,"passQuality":"Good","alertBefore":5,)x"
                                R"x("tx":"145.990","rx":"437.800","mode":"FM","tone":"67.0"},)x"
                                R"x({"satellite":"Tiangong (CSS)","aosLocalTime":"06-03-2025 09:04",)x"
                                R"x("aosUtcTime":"2025-03-06 08:04:00","duration":"N/A","maxElevation":62.5,)x"
                                R"x("aosAzimuth":0.0,"losAzimuth":359.9,"passQuality":"Excellent","alertBefore":10,)x"
                                R"x("tx":"N/A","rx":"N/A","mode":"N/A","tone":"N/A"}])x"));
        QCOMPARE(NotificationExport::_generateJsonContent({}), QStringLiteral("[]"));
    }

    void shareTextsAndNames()
    {
        const QDateTime now(QDate(2025, 3, 5), QTime(9, 4, 7));
        // The share text is the prefix the page test checks; the email text appends the attachment
        // list after the same date.
        QCOMPARE(NotificationExport::shareText(2, now),
                 QStringLiteral("Scheduled Satellite Pass Notifications\n\nTotal Notifications: 2\n"
                                "Export Date: 2025-03-05 09:04:07"));
        QVERIFY(NotificationExport::emailText(2, now).endsWith(
            QStringLiteral("09:04:07\n\nAttached files:\n- CSV format for spreadsheet applications\n"
                           "- JSON format for data processing")));
        QCOMPARE(NotificationExport::csvFileName(now), QStringLiteral("notifications_20250305_090407.csv"));
        QCOMPARE(NotificationExport::pictureFileName(now),
                 QStringLiteral("Scheduled_Notifications_20250305_090407.png"));
        QCOMPARE(NotificationExport::headerDate(now), QStringLiteral("Mar 05, 2025 09:04"));
    }

    void cleanupTakesOnlyItsOwnOldFiles()
    {
        QTemporaryDir root;
        KnownFolders::setRootForTesting(root.path());
        const QString folder = KnownFolders::temporary();
        // File times are real, so the age comes from the real clock: one second past an hour.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3601);
        // Only old files matching the timestamped picture and CSV names must go. An old
        // timestamped JSON, a foreign picture and a picture left with a fresh time must stay.
        const QStringList mine{"Scheduled_Notifications_20250101_000000.png", "notifications_20250101_000000.csv"};
        const QStringList kept{"notifications.json", "notifications_20250101_000000.json", "pass_list.png",
                               "Scheduled_Notifications_new.png"};
        for (const QString& name : mine + kept) {
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            file.flush();
            // This one keeps its fresh modification time.
            if (name != u"Scheduled_Notifications_new.png")
                QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        NotificationSharing::_cleanupOldTempFiles();
        for (const QString& name : mine)
            QVERIFY2(!QFile::exists(folder + u'/' + name), qPrintable(name));
        for (const QString& name : kept)
            QVERIFY2(QFile::exists(folder + u'/' + name), qPrintable(name));
        KnownFolders::setRootForTesting({});
    }
};

QTEST_GUILESS_MAIN(NotificationListRulesTest)
#include "NotificationListRulesTest.moc"
