/*
 * Checks the scheduled pass reminder end to end. It covers the exact JSON text it writes and
 * reading that text back, time formats it accepts, and refusal of missing or mistyped keys. It
 * also covers the rule that matches a reminder to a pass, the shown AOS time and the alert texts
 * built from the record. Every test starts from the one record built by sample(). sampleObject
 * turns that record's written form into an object, so a refusal test can change one key of a
 * record that would otherwise read. Each _data slot feeds rows to the slot of the same name.
 */
#include "notifications/PassAlert.h"
#include "notifications/ScheduledNotification.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The nine values follow the order of the stored keys. The notification time is five minutes
// before AOS, which agrees with minutesBefore 5. The 250 ms makes fractional seconds appear in the
// written times.
ScheduledNotification sample()
{
    // A date and time with no zone, so the written times carry no offset or Z.
    const QDateTime aos(QDate(2025, 3, 5), QTime(9, 4, 30, 250));
    return {QStringLiteral("2033993457"),
            QStringLiteral("ISS"),
            aos,
            aos.addSecs(-5 * 60),
            45.0,
            232.27,
            7.5,
            QStringLiteral("9m 41s"),
            5};
}

// Parsing the written text keeps the object's keys and value types exactly as toJson produces
// them, rather than as a hand-built copy might have them.
QJsonObject sampleObject()
{
    return QJsonDocument::fromJson(sample().toJson().toUtf8()).object();
}

}  // namespace

class ScheduledNotificationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheStoredFormExactly()
    {
        // The whole string is compared, so key order, escaping and number text all count. 45.0
        // keeps its fraction, and AOS minus 300 s gives 08:59:30.250.
        QCOMPARE(sample().toJson(),
                 QStringLiteral(R"({"id":"2033993457","satelliteName":"ISS","aosTime":"2025-03-05T09:04:30.250",)"
                                R"("notificationTime":"2025-03-05T08:59:30.250","maxElevation":45.0,)"
                                R"("aosAzimuth":232.27,"losAzimuth":7.5,"duration":"9m 41s","minutesBefore":5})"));
    }

    void doublesKeepTheirShortestFormWithAFraction_data()
    {
        // Whole numbers keep a ".0", very small and very large ones switch to exponent form, and
        // any other value is written with the fewest digits that read back to the same double.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << 0.0 << QStringLiteral("0.0");
        QTest::newRow("negative whole") << -3.0 << QStringLiteral("-3.0");
        // 0.1 + 0.2 is not exactly 0.3 in binary, so shorter text such as 0.3 would read back to a
        // different double.
        QTest::newRow("shortest") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
        QTest::newRow("tiny") << 1e-7 << QStringLiteral("1e-07");
        QTest::newRow("huge") << 1e21 << QStringLiteral("1e+21");
    }

    void doublesKeepTheirShortestFormWithAFraction()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        ScheduledNotification n = sample();
        n.maxElevation = value;
        // Requiring the comma after the value makes sure the whole number matched, not just its
        // start. On failure the full JSON is printed.
        QVERIFY2(n.toJson().contains(QStringLiteral("\"maxElevation\":") + written + u','), qPrintable(n.toJson()));
        const auto back = ScheduledNotification::fromJsonText(n.toJson());
        QVERIFY(back);
        // Exact equality: the written digits must read back to the identical double.
        QCOMPARE(back->maxElevation, value);
    }

    void readsBackWhatItWrites()
    {
        ScheduledNotification n = sample();
        // A quote, a backslash and a non-ASCII letter test escaping on write and unescaping on
        // read.
        n.satelliteName = QStringLiteral("Tiangong \"CSS\" \\ ü");
        QCOMPARE(ScheduledNotification::fromJsonText(n.toJson()), std::optional(n));
        // The delivered mark follows the nine keys; records without it stay as they were.
        n.delivered = true;
        // endsWith fixes the mark as the last key, right after minutesBefore.
        QVERIFY(n.toJson().endsWith(QStringLiteral(R"("minutesBefore":5,"delivered":true})")));
        QCOMPARE(ScheduledNotification::fromJsonText(n.toJson()), std::optional(n));
    }

    void readsZonedAndMicrosecondTimes_data()
    {
        // The local row stays as written. The Z and +02:00 rows name an instant that is expected
        // back in local time, and six fractional digits read as the same 250 ms.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("local") << QStringLiteral("2025-03-05T09:04:30.250")
                               << QDateTime(QDate(2025, 3, 5), QTime(9, 4, 30, 250));
        QTest::newRow("utc") << QStringLiteral("2025-03-05T09:04:30.000Z")
                             << QDateTime(QDate(2025, 3, 5), QTime(9, 4, 30), Qt::UTC).toLocalTime();
        // 09:04:30 at +02:00 is 07:04:30 UTC.
        QTest::newRow("offset") << QStringLiteral("2025-03-05T09:04:30+02:00")
                                << QDateTime(QDate(2025, 3, 5), QTime(7, 4, 30), Qt::UTC).toLocalTime();
        QTest::newRow("microseconds") << QStringLiteral("2025-03-05T09:04:30.250000")
                                      << QDateTime(QDate(2025, 3, 5), QTime(9, 4, 30, 250));
    }

    void readsZonedAndMicrosecondTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QJsonObject json = sampleObject();
        json.insert(QStringLiteral("aosTime"), text);
        const auto n = ScheduledNotification::fromJson(json);
        QVERIFY(n);
        QCOMPARE(n->aosTime, expected);
        // Zoned input is converted too, so every record read back holds local time.
        QCOMPARE(n->aosTime.timeSpec(), Qt::LocalTime);
    }

    void refusesEveryMissingOrMistypedKey_data()
    {
        // One row drops each of the nine required keys. The remaining rows put a wrong type or an
        // out-of-range value under one key. "delivered" appears only with a wrong type, because
        // records without it do read.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: the key is left out
        const QStringList keys{"id",         "satelliteName", "aosTime",  "notificationTime", "maxElevation",
                               "aosAzimuth", "losAzimuth",    "duration", "minutesBefore"};
        for (const QString& key : keys)
            QTest::addRow("%s missing", qPrintable(key)) << key << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("id as number") << "id" << QJsonValue(12);
        QTest::newRow("name null") << "satelliteName" << QJsonValue(QJsonValue::Null);
        QTest::newRow("aos not a time") << "aosTime" << QJsonValue("tomorrow");
        // A millisecond count is refused: aosTime must be ISO text.
        QTest::newRow("aos as number") << "aosTime" << QJsonValue(1741165470000.0);
        QTest::newRow("elevation as text") << "maxElevation" << QJsonValue("45.0");
        QTest::newRow("azimuth as bool") << "aosAzimuth" << QJsonValue(true);
        QTest::newRow("duration as number") << "duration" << QJsonValue(581);
        // minutesBefore must be a whole number that fits an int: 5.5 is refused, and so is
        // 4294967296 (2^32) in the row below.
        QTest::newRow("minutes with fraction") << "minutesBefore" << QJsonValue(5.5);
        QTest::newRow("minutes as text") << "minutesBefore" << QJsonValue("5");
        QTest::newRow("minutes beyond int") << "minutesBefore" << QJsonValue(4294967296.0);
        QTest::newRow("delivered as text") << "delivered" << QJsonValue("yes");
    }

    void refusesEveryMissingOrMistypedKey()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = sampleObject();
        // An undefined value selects removal. Otherwise insert replaces the sample's valid value
        // with the bad one.
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        QVERIFY(!ScheduledNotification::fromJson(json));
    }

    void refusesTextThatIsNoObject()
    {
        // A JSON array, a truncated object and empty text each give no record.
        QVERIFY(!ScheduledNotification::fromJsonText(QStringLiteral("[1,2]")));
        QVERIFY(!ScheduledNotification::fromJsonText(QStringLiteral("{\"id\":")));
        QVERIFY(!ScheduledNotification::fromJsonText(QString()));
    }

    void oneReminderPerPassWhicheverSourceTimedIt_data()
    {
        // The rows bound the tolerance: up to 60 s either way is the same pass, 61 s is not. Names
        // are compared with case, so "iss" is another satellite.
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("offsetMs");
        QTest::addColumn<bool>("samePass");
        // N2YO gives whole seconds; the start computed here may be a second earlier.
        QTest::newRow("same start") << "ISS" << qint64(0) << true;
        QTest::newRow("a second earlier") << "ISS" << qint64(-1000) << true;
        QTest::newRow("a minute later") << "ISS" << qint64(60'000) << true;
        QTest::newRow("a minute earlier") << "ISS" << qint64(-60'000) << true;
        QTest::newRow("61 s later") << "ISS" << qint64(61'000) << false;
        QTest::newRow("61 s earlier") << "ISS" << qint64(-61'000) << false;
        QTest::newRow("another satellite") << "SO-50" << qint64(0) << false;
        QTest::newRow("the name in other letters") << "iss" << qint64(0) << false;
    }

    void oneReminderPerPassWhicheverSourceTimedIt()
    {
        QFETCH(QString, name);
        QFETCH(qint64, offsetMs);
        QFETCH(bool, samePass);
        const ScheduledNotification reminder = sample();
        // In UTC: the rule compares instants, not clock readings.
        QCOMPARE(reminder.isForPass(name, reminder.aosTime.toUTC().addMSecs(offsetMs)), samePass);
        // An invalid time never matches a pass.
        QVERIFY(!reminder.isForPass(name, QDateTime()));
    }

    void formatsTheAosTime()
    {
        // Day-month-year and hours:minutes, with seconds dropped. Year 987 in the next check is
        // not padded to four digits.
        QCOMPARE(sample().formattedAosTime(), QStringLiteral("05-03-2025 09:04"));
        ScheduledNotification n = sample();
        n.aosTime = QDateTime(QDate(987, 12, 31), QTime(23, 59));
        QCOMPARE(n.formattedAosTime(), QStringLiteral("31-12-987 23:59"));
    }

    void buildsTheAlertTexts()
    {
        // 45.26 is chosen so the expanded text must round it to 45.3. 232.27 likewise becomes
        // 232.3, and 7.5 stays 7.5.
        ScheduledNotification n = sample();
        n.maxElevation = 45.26;
        // The alert is built at the notification time, five minutes before AOS, which gives "AOS
        // in 5 minutes".
        const PassAlert alert = PassAlert::of(n, n.notificationTime);
        QCOMPARE(alert.title, QStringLiteral("\U0001F6F0\uFE0F ISS Pass Alert"));
        QCOMPARE(alert.body, QStringLiteral("AOS in 5 minutes at 09:04"));
        QCOMPARE(alert.expandedText, QStringLiteral("AOS in 5 min at 09:04\nMax Elevation: 45.3°\n"
                                                    "AOS: 232.3° / LOS: 7.5°\nDuration: 9m 41s"));
        // The payload carries only the satellite name and the AOS time in the stored time format.
        QCOMPARE(alert.payload, QStringLiteral(R"({"satelliteName":"ISS","aosTime":"2025-03-05T09:04:30.250"})"));
    }
};

// GUI-less main: these tests need no display.
QTEST_GUILESS_MAIN(ScheduledNotificationTest)
#include "ScheduledNotificationTest.moc"
