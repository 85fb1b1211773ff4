/*
 * Checks the text and colour helpers that a pass list shows: stored time texts, the countdown to a
 * pass, its duration, compass points, elevation classes and their colours, and satellite display
 * names with reminder matching. Each data function builds rows of records or values, and the
 * matching test function feeds them to one static helper and compares the text that comes back.
 * `now` is fixed, so countdowns do not depend on the wall clock. Every expected local time assumes
 * the UTC+9 zone that initTestCase checks before any row runs.
 */
#include "n2yo/PassRecord.h"
#include "passes/PassFormat.h"
#include "passes/PassPageContext.h"
#include "passes/PassQuality.h"
#include "n2yo/PassReader.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// Declaring these metatypes lets addColumn and QFETCH carry optional values, so a row can hold an
// absent value as well as a present one.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Records as the radio-pass client builds them, with times given as texts.
PassRecord passFrom(const QString& start, const QString& end = {})
{
    PassRecord record;
    record.insert(u"satellite"_s, u"ISS"_s);
    // A null text leaves the key out altogether, so passFrom(QString()) gives a record with no
    // start at all rather than one with an empty start.
    if (!start.isNull())
        record.insert(u"start"_s, start);
    if (!end.isNull())
        record.insert(u"end"_s, end);
    return record;
}

QString isoUtc(const QDateTime& time)
{
    // Writing the time with a trailing Z and milliseconds matches the form the tests expect stored
    // records to have.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// 09:00 UTC is 18:00 in Tokyo, which is still the same calendar day, so no row's date turns over
// only because of `now`.
const QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

}  // namespace

// The stations of these cases are east of Greenwich: the test runs in
// Asia/Tokyo (UTC+9, no daylight saving), set by its CTest environment.
class PassFormatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storedTimeTexts_data();
    void storedTimeTexts();
    void timeUntilPass_data();
    void timeUntilPass();
    void passDuration_data();
    void passDuration();
    void directions_data();
    void directions();
    void azimuthAndElevationTexts();
    void qualityClasses_data();
    void qualityClasses();
    void qualityColours();
    void compassDateTimes();
    void satelliteNamesAndReminders_data();
    void satelliteNamesAndReminders();
};

void PassFormatTest::initTestCase()
{
    // Checking at noon UTC gives +9 h in Tokyo. Under any other zone the local-time rows would
    // fail for reasons unrelated to the helpers, so the whole run stops here.
    const QDateTime noonUtc(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);
    QVERIFY2(noonUtc.toLocalTime().offsetFromUtc() == 9 * 3600, "run with TZ=Asia/Tokyo");
}

void PassFormatTest::storedTimeTexts_data()
{
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<QString>("localTime");
    QTest::addColumn<QString>("localDate");
    QTest::addColumn<QString>("utcTime");
    QTest::addColumn<QString>("utcDate");

    // 14:30 UTC plus 9 h is 23:30 on the same day, so the local and UTC dates agree.
    QTest::newRow("23:30 local, same UTC date") << std::optional(u"2025-03-07T14:30:00.000Z"_s) << u"23:30:00"_s
                                                << u"07-03-2025"_s << u"14:30:00"_s << u"07-03-2025"_s;
    // 15:30:05 UTC plus 9 h is 24:30:05, which rolls over to 00:30:05 on 8 March while the UTC
    // date stays 7 March.
    QTest::newRow("00:30 local, UTC date the day before")
        << std::optional(u"2025-03-07T15:30:05.000Z"_s) << u"00:30:05"_s << u"08-03-2025"_s << u"15:30:05"_s
        << u"07-03-2025"_s;
    // Fallback records store local time without a zone suffix.
    QTest::newRow("local text without zone") << std::optional(u"2025-01-02T09:05:07.250123"_s) << u"09:05:07"_s
                                             << u"02-01-2025"_s << u"00:05:07"_s << u"02-01-2025"_s;
    // A text that does not parse as a time comes back unchanged from all four helpers, not as N/A.
    QTest::newRow("unreadable text shown as it stands")
        << std::optional(u"soon"_s) << u"soon"_s << u"soon"_s << u"soon"_s << u"soon"_s;
    // N/A is kept for a missing value, which separates it from the unreadable-text case above.
    QTest::newRow("absent") << std::optional<QString>() << u"N/A"_s << u"N/A"_s << u"N/A"_s << u"N/A"_s;
}

void PassFormatTest::storedTimeTexts()
{
    QFETCH(std::optional<QString>, text);
    QFETCH(QString, localTime);
    QFETCH(QString, localDate);
    QFETCH(QString, utcTime);
    QFETCH(QString, utcDate);
    QCOMPARE(PassFormat::formatTime(text), localTime);
    QCOMPARE(PassFormat::formatDate(text), localDate);
    QCOMPARE(PassFormat::formatTimeUtc(text), utcTime);
    QCOMPARE(PassFormat::formatDateUtc(text), utcDate);
}

void PassFormatTest::timeUntilPass_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<QString>("expected");

    // Each row is a pass that starts the given number of seconds after `now`, with the record
    // built in the stored UTC form.
    const auto in = [](qint64 seconds) { return passFrom(isoUtc(now.addSecs(seconds))); };
    // Past a day only days and hours are shown: 25 h 30 m is 1 d 1 h, and the 30 minutes are
    // dropped.
    QTest::newRow("25h 30m") << in(25 * 3600 + 1800) << u"1d 1h"_s;
    QTest::newRow("2d 5h 59m") << in(53 * 3600 + 59 * 60) << u"2d 5h"_s;
    // Smaller units are cut off, not rounded: 59 s left over does not turn 12 m into 13 m.
    QTest::newRow("3h 12m 59s") << in(3 * 3600 + 12 * 60 + 59) << u"3h 12m"_s;
    QTest::newRow("exactly 1h") << in(3600) << u"1h 0m"_s;
    QTest::newRow("59m 30s") << in(59 * 60 + 30) << u"59m"_s;
    // Under a minute reads "<1m", and a start exactly at `now` counts as not yet started.
    QTest::newRow("20s") << in(20) << u"<1m"_s;
    QTest::newRow("starting now") << in(0) << u"<1m"_s;
    // Any start before `now`, even by one second, reads Started.
    QTest::newRow("began a second ago") << in(-1) << u"Started"_s;
    // 18:00 Tokyo plus 600 s is written with no zone, so it has to be read as local time to come
    // out as 10 minutes ahead.
    QTest::newRow("local text without zone")
        << passFrom(now.toLocalTime().addSecs(600).toString(Qt::ISODateWithMs)) << u"10m"_s;
    // The start is found under the aos_time key when the start key is missing.
    QTest::newRow("start under an alias key") << [] {
        PassRecord r;
        r.insert(u"aos_time"_s, isoUtc(now.addSecs(7200)));
        return r;
    }() << u"2h 0m"_s;
    // Both an unreadable start and a missing start give N/A rather than Started or an error.
    QTest::newRow("unreadable start") << passFrom(u"tomorrow"_s) << u"N/A"_s;
    QTest::newRow("no start") << passFrom(QString()) << u"N/A"_s;
}

void PassFormatTest::timeUntilPass()
{
    QFETCH(PassRecord, record);
    QFETCH(QString, expected);
    QCOMPARE(PassFormat::getTimeUntilPass(record, now), expected);
}

void PassFormatTest::passDuration_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<QString>("expected");

    const QString start = isoUtc(now);
    // Durations are end minus start, shown as minutes and seconds: 581 s is 9 m 41 s.
    QTest::newRow("600 s") << passFrom(start, isoUtc(now.addSecs(600))) << u"10m 0s"_s;
    QTest::newRow("581 s") << passFrom(start, isoUtc(now.addSecs(581))) << u"9m 41s"_s;
    // Part-seconds are cut off: 59.9 s shows as 59 s, with the 0 m still written.
    QTest::newRow("59.9 s") << passFrom(start, isoUtc(now.addMSecs(59'900))) << u"0m 59s"_s;
    QTest::newRow("start equals end") << passFrom(start, start) << u"N/A"_s;
    // A duration under one whole second, a zero duration and a negative one all give N/A, the same
    // as a missing or unreadable end.
    QTest::newRow("under a second") << passFrom(start, isoUtc(now.addMSecs(999))) << u"N/A"_s;
    QTest::newRow("end before start") << passFrom(start, isoUtc(now.addSecs(-60))) << u"N/A"_s;
    QTest::newRow("no end") << passFrom(start) << u"N/A"_s;
    QTest::newRow("unreadable end") << passFrom(start, u"later"_s) << u"N/A"_s;
}

void PassFormatTest::passDuration()
{
    QFETCH(PassRecord, record);
    QFETCH(QString, expected);
    QCOMPARE(PassFormat::getPassDuration(record), expected);
}

void PassFormatTest::directions_data()
{
    QTest::addColumn<std::optional<double>>("azimuth");
    QTest::addColumn<QString>("expected");

    // The lambda lets each row be written on one line with its name, its input and the expected
    // compass point.
    const auto row = [](const char* name, std::optional<double> azimuth, const QString& expected) {
        QTest::newRow(name) << azimuth << expected;
    };
    // The rows fit eight 45° sectors centred on the compass points. Each sector runs from 22.5°
    // before its point up to, but not including, 22.5° after it, so 337.5 and 22.4 are N while
    // 22.5 is NE.
    row("0", 0.0, u"N"_s);
    row("337.5", 337.5, u"N"_s);
    row("359.9", 359.9, u"N"_s);
    row("22.4", 22.4, u"N"_s);
    row("22.5", 22.5, u"NE"_s);
    row("90", 90.0, u"E"_s);
    row("157.4", 157.4, u"SE"_s);
    // 202.5 + 22.5 = 225, which is exactly the start of the sixth sector, SW, so an edge belongs
    // to the sector clockwise of it.
    row("202.5", 202.5, u"SW"_s);
    row("292.5", 292.5, u"NW"_s);
    // Negative values wrap around: -22.5 is the N edge, and -22.6 falls just inside NW.
    row("-22.5 wraps to N", -22.5, u"N"_s);
    row("-22.6 wraps to NW", -22.6, u"NW"_s);
    // 765 minus two full turns is 45, which is NE.
    row("above 360", 765.0, u"NE"_s);
    // Even after wrapping to just under 360, a tiny negative value has to stay N.
    row("tiny negative", -1e-15, u"N"_s);
    row("absent", std::nullopt, u"N/A"_s);
    // NaN is handled like an absent azimuth.
    row("not a number", std::numeric_limits<double>::quiet_NaN(), u"N/A"_s);
}

void PassFormatTest::directions()
{
    QFETCH(std::optional<double>, azimuth);
    QFETCH(QString, expected);
    QCOMPARE(PassFormat::azimuthToDirection(azimuth), expected);
}

void PassFormatTest::azimuthAndElevationTexts()
{
    // Elevations are rounded to one decimal place and followed by a degree sign.
    QCOMPARE(PassFormat::formatElevation(45.26), u"45.3°"_s);
    QCOMPARE(PassFormat::formatElevation(std::nullopt), u"N/A"_s);
    QCOMPARE(PassFormat::formatAzimuthWithDirection(123.44), u"123.4° SE"_s);
    // With no azimuth, each part falls back to N/A on its own, so the degree sign still appears
    // between them.
    QCOMPARE(PassFormat::formatAzimuthWithDirection(std::nullopt), u"N/A° N/A"_s);
    // 359.96 rounds up to 360.0 and is not wrapped back to 0.0.
    QCOMPARE(PassFormat::formatAzimuth(359.96), u"360.0"_s);
}

void PassFormatTest::qualityClasses_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<QString>("expected");

    // Each sample is an [azimuth, elevation] pair. The middle sample holds the peak that
    // getMaxElevation reads when the record has no elevation key.
    const auto withPeak = [](double elevation) {
        PassRecord r;
        r.insert(u"pass"_s,
                 QVariantMap{{u"az_el_time"_s, QVariantList{QVariantList{10.0, 0.0}, QVariantList{80.0, elevation},
                                                            QVariantList{150.0, 0.0}}}});
        return r;
    };
    // The class limits are inclusive lower bounds: 50 is Excellent, 30 is Good and 15 is Fair, and
    // anything just below a limit drops one class.
    QTest::newRow("50.0") << withPeak(50.0) << u"Excellent"_s;
    QTest::newRow("49.99") << withPeak(49.99) << u"Good"_s;
    QTest::newRow("30.0") << withPeak(30.0) << u"Good"_s;
    QTest::newRow("29.99") << withPeak(29.99) << u"Fair"_s;
    QTest::newRow("15.0") << withPeak(15.0) << u"Fair"_s;
    QTest::newRow("14.9") << withPeak(14.9) << u"Poor"_s;
    // A peak of 0.0 counts as no elevation, so the class is Unknown rather than Poor.
    QTest::newRow("0.0 peak: no value") << withPeak(0.0) << u"Unknown"_s;
    // A 0.0 max_elevation together with all-zero samples still yields no value, so the class is
    // Unknown.
    QTest::newRow("fallback record") << [] {
        PassRecord r;
        r.insert(u"max_elevation"_s, 0.0);
        r.insert(u"pass"_s,
                 QVariantMap{{u"az_el_time"_s, QVariantList{QVariantList{0.0, 0.0}, QVariantList{0.0, 0.0}}}});
        return r;
    }() << u"Unknown"_s;
    // The max_el key is read without any samples: 31 is at least 30, so Good.
    QTest::newRow("elevation key without samples") << [] {
        PassRecord r;
        r.insert(u"max_el"_s, 31.0);
        return r;
    }() << u"Good"_s;
}

void PassFormatTest::qualityClasses()
{
    QFETCH(PassRecord, record);
    QFETCH(QString, expected);
    // The class is taken from the elevation PassReader extracts, so these rows test reading and
    // classifying together.
    QCOMPARE(PassQuality::classOf(PassReader::getMaxElevation(record)), expected);
}

void PassFormatTest::qualityColours()
{
    // Each row pairs a class name with its background and text colours. Lower-case "excellent"
    // gets the Unknown pair, so class names are matched exactly, case included.
    const QList<std::tuple<QString, QRgb, QRgb>> table = {
        {u"Excellent"_s, 0xFFC8E6C9, 0xFF388E3C}, {u"Good"_s, 0xFFBBDEFB, 0xFF1976D2},
        {u"Fair"_s, 0xFFFFE0B2, 0xFFF57C00},      {u"Poor"_s, 0xFFFFCDD2, 0xFFD32F2F},
        {u"Unknown"_s, 0xFFF5F5F5, 0xFF616161},   {u"excellent"_s, 0xFFF5F5F5, 0xFF616161},
    };
    for (const auto& [quality, background, text] : table) {
        QCOMPARE(PassQuality::color(quality).rgba(), background);
        QCOMPARE(PassQuality::textColor(quality).rgba(), text);
    }
    // NaN falls into Unknown, not into Poor.
    QCOMPARE(PassQuality::classOf(std::numeric_limits<double>::quiet_NaN()), u"Unknown"_s);
}

void PassFormatTest::compassDateTimes()
{
    // This time has no zone given, so it is local Tokyo time.
    const QDateTime local = QDateTime(QDate(2025, 3, 5), QTime(8, 7, 59));
    QCOMPARE(PassFormat::formatDateTimeLocal(local), u"05/03/2025 - 08:07"_s);
    // 08:07 local minus 9 h is 23:07 on the day before. Seconds are cut off on both outputs, so
    // :59 does not round up the minute.
    QCOMPARE(PassFormat::formatDateTimeUtc(local), u"04/03/2025 - 23:07 UTC"_s);
    // An absent time gives an empty string here, not N/A.
    QCOMPARE(PassFormat::formatDateTimeLocal(std::nullopt), QString());
    QCOMPARE(PassFormat::formatDateTimeUtc(std::nullopt), QString());
}

void PassFormatTest::satelliteNamesAndReminders_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<QString>("oneSatName");
    QTest::addColumn<QString>("manySatsName");

    const auto record = [](const QList<std::pair<QString, QVariant>>& entries) {
        PassRecord r;
        for (const auto& [key, value] : entries)
            r.insert(key, value);
        r.insert(u"start"_s, u"2025-03-07T09:05:12.000Z"_s);
        return r;
    };
    // One Sat keeps the satellite key, while Many Sats prefers satellite_name.
    QTest::newRow("both keys") << record({{u"satellite"_s, u"ISS"_s}, {u"satellite_name"_s, u"SO-50"_s}}) << u"ISS"_s
                               << u"SO-50"_s;
    // A satellite value that is a map gives its name entry to both kinds of page.
    QTest::newRow("satellite as a map") << record({{u"satellite"_s, QVariantMap{{u"name"_s, u"AO-91"_s}}}})
                                        << u"AO-91"_s << u"AO-91"_s;
    // Without a satellite key, One Sat uses the page's own field, while Many Sats shows the number
    // 42 as text.
    QTest::newRow("satellite_name as a number") << record({{u"satellite_name"_s, 42}}) << u"ISS"_s << u"42"_s;
    // With no name keys, One Sat still gets ISS from its field and Many Sats gets an empty name.
    QTest::newRow("no name: One Sat falls back to the field") << record({}) << u"ISS"_s << QString();
}

void PassFormatTest::satelliteNamesAndReminders()
{
    QFETCH(PassRecord, record);
    // The field text "  iss " is expected to come back trimmed and in capitals as ISS.
    const PassPageContext oneSat(PassPageKind::OneSat, u"  iss "_s);
    const PassPageContext manySats(PassPageKind::ManySats, u"iss"_s);
    QFETCH(QString, oneSatName);
    QFETCH(QString, manySatsName);
    QCOMPARE(oneSat.displayName(record), oneSatName);
    QCOMPARE(manySats.displayName(record), manySatsName);

    // Reminders go by the display name; the start a second off, as the
    // other source of passes may have it.
    ScheduledNotification reminder;
    reminder.satelliteName = oneSatName;
    // The record starts at 09:05:12 UTC, so this reminder is one second early and still has to
    // count as the same pass.
    reminder.aosTime = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 11), Qt::UTC);
    QVERIFY(oneSat.hasReminder(record, {reminder}));
    // The Many Sats page matches only when its display name equals the name on the reminder, which
    // is true only in the rows where both pages show the same name.
    QCOMPARE(manySats.hasReminder(record, {reminder}), manySatsName == oneSatName);

    // The copy keeps the name but replaces the start with an unreadable text, so no reminder can
    // be matched by time.
    PassRecord noStart = record;
    noStart.insert(u"start"_s, u"whenever"_s);
    QVERIFY(!oneSat.hasReminder(noStart, {reminder}));
}

QTEST_GUILESS_MAIN(PassFormatTest)
#include "PassFormatTest.moc"
