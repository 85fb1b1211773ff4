/*
 * Checks the rules for asking for passes: reading typed dates and times, the time window and its
 * day counts, checking the single-pass form in order, the user-facing messages, filtering and
 * merging passes from several satellites, the many-satellite summary, and the duration choices.
 * PassRequestWindow is shared by most of these tests: it parses the start, works out the window's
 * end and day counts, and decides which records lie inside. PassMerge then uses the same window
 * along with an elevation filter. `now` is a fixed local time, and the daylight-saving rows assume
 * the Berlin zone that their test function checks.
 */
#include "geo/GridConverter.h"
#include "n2yo/PassReader.h"
#include "n2yo/PassRecord.h"
#include "passes/DurationOptions.h"
#include "passes/ManySatsSummary.h"
#include "passes/PassMerge.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassRequestWindow.h"
#include "passes/SinglePassRequest.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only a start is stored, written in UTC, which is all that window and merge checks need.
PassRecord passAt(const QDateTime& start)
{
    PassRecord record;
    record.insert(u"start"_s, start.toUTC().toString(Qt::ISODateWithMs));
    return record;
}

// `now` is local time. In Berlin in early March that is 09:05 CET, or 08:05 UTC.
const QDateTime now(QDate(2025, 3, 7), QTime(9, 5));

}  // namespace

class PassRequestRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseDateTime_data();
    void parseDateTime();
    void daylightSavingDays_data();
    void daylightSavingDays();
    void inputForms();
    void dayCounts_data();
    void dayCounts();
    void keepsPassesStrictlyInside();
    void formChecksInOrder_data();
    void formChecksInOrder();
    void noPassesTexts_data();
    void noPassesTexts();
    void errorTexts_data();
    void errorTexts();
    void manySatsNoPassesTexts_data();
    void manySatsNoPassesTexts();
    void failedSatellitesWarning_data();
    void failedSatellitesWarning();
    void elevationFilter_data();
    void elevationFilter();
    void mergeKeepsWindowAndSortsByStart();
    void manySatsSummary_data();
    void manySatsSummary();
    void durationOptions();
};

void PassRequestRulesTest::parseDateTime_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("expected");
    // A default QDateTime is invalid and stands for "no result expected", which the test compares
    // with has_value.
    const QDateTime none;
    QTest::newRow("plain") << u"07-03-2025"_s << u"09:05"_s << QDateTime(QDate(2025, 3, 7), QTime(9, 5));
    QTest::newRow("unpadded") << u"7-3-2025"_s << u"9:5"_s << QDateTime(QDate(2025, 3, 7), QTime(9, 5));
    // Out-of-range parts roll forward rather than being rejected: January has 31 days, so day 32
    // becomes 1 February.
    QTest::newRow("day 32 rolls over") << u"32-01-2025"_s << u"00:00"_s << QDateTime(QDate(2025, 2, 1), QTime(0, 0));
    // Month 13 of 2025 becomes January 2026, keeping the day and the time.
    QTest::newRow("month 13 rolls over") << u"01-13-2025"_s << u"10:00"_s << QDateTime(QDate(2026, 1, 1), QTime(10, 0));
    QTest::newRow("hour 24 rolls over") << u"28-02-2025"_s << u"24:30"_s << QDateTime(QDate(2025, 3, 1), QTime(0, 30));
    // Day 0 means the last day of the month before. 2024 is a leap year, so that day is 29
    // February.
    QTest::newRow("day 0 is the month before")
        << u"00-03-2024"_s << u"12:00"_s << QDateTime(QDate(2024, 2, 29), QTime(12, 0));
    // The date needs exactly three parts and the time exactly two, and all of them must be digits.
    QTest::newRow("two date parts") << u"07-03"_s << u"09:05"_s << none;
    QTest::newRow("seconds") << u"07-03-2025"_s << u"09:05:00"_s << none;
    QTest::newRow("letters") << u"07-Mar-2025"_s << u"09:05"_s << none;
    QTest::newRow("empty") << QString() << QString() << none;
}

void PassRequestRulesTest::parseDateTime()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QDateTime, expected);
    const auto parsed = PassRequestWindow::parseDateTime(date, time);
    // Checking has_value first means a wrong rejection or a wrong acceptance is reported before
    // the values are compared.
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
}

// Run in Europe/Berlin: on 2025-03-30 the clocks go from 02:00 to 03:00, on
// 2025-10-26 from 03:00 back to 02:00. A typed time is the wall-clock time of
// that day, whatever the change did to the hours before it.
void PassRequestRulesTest::daylightSavingDays_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("expectedUtc");
    const auto utc = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2025, month, day), QTime(hour, minute), Qt::UTC);
    };
    // Before the change Berlin is at UTC+1, so 01:30 is 00:30 UTC. After it the zone is UTC+2, so
    // 10:00 is 08:00 UTC.
    QTest::newRow("spring, before the change") << u"30-03-2025"_s << u"01:30"_s << utc(3, 30, 0, 30);
    QTest::newRow("spring, 10:00") << u"30-03-2025"_s << u"10:00"_s << utc(3, 30, 8, 0);
    // Thirty-four hours on 29 March roll over to 10:00 on 30 March on the wall clock, giving 08:00
    // UTC. Adding 34 elapsed hours would instead give 09:00 UTC.
    QTest::newRow("spring, hours rolled over from the day before") << u"29-03-2025"_s << u"34:00"_s << utc(3, 30, 8, 0);
    // The skipped hour moves forward by the gap: 02:30 is read as 03:30.
    QTest::newRow("spring, inside the gap") << u"30-03-2025"_s << u"02:30"_s << utc(3, 30, 1, 30);
    // 02:00 reads as 03:00 CEST, which is 01:00 UTC, the same instant as 03:00 typed directly.
    QTest::newRow("spring, start of the gap") << u"30-03-2025"_s << u"02:00"_s << utc(3, 30, 1, 0);
    QTest::newRow("spring, end of the gap") << u"30-03-2025"_s << u"03:00"_s << utc(3, 30, 1, 0);
    // After the autumn change the offset is back to +1 for the rest of the day: 10:00 is 09:00 UTC
    // and 23:59 is 22:59 UTC.
    QTest::newRow("autumn, 10:00") << u"26-10-2025"_s << u"10:00"_s << utc(10, 26, 9, 0);
    QTest::newRow("autumn, 23:59") << u"26-10-2025"_s << u"23:59"_s << utc(10, 26, 22, 59);
    // The hour that happens twice takes its first, summer-time occurrence.
    QTest::newRow("autumn, the repeated hour") << u"26-10-2025"_s << u"02:30"_s << utc(10, 26, 0, 30);
}

void PassRequestRulesTest::daylightSavingDays()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QDateTime, expectedUtc);
    // Without the zone the rows would pass on any code.
    QCOMPARE(QDateTime(QDate(2025, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200);
    const auto parsed = PassRequestWindow::parseDateTime(date, time);
    QVERIFY(parsed);
    QCOMPARE(parsed->toUTC(), expectedUtc);
    // The result keeps the local time spec, so later steps that use it still see local wall-clock
    // times.
    QCOMPARE(parsed->timeSpec(), Qt::LocalTime);

    // The window, its pass filter and the export header all start there.
    const PassRequestWindow window(*parsed, 6, now);
    QVERIFY(window.contains(passAt(expectedUtc.addSecs(60))));
    QVERIFY(!window.contains(passAt(expectedUtc.addSecs(-60))));
}

void PassRequestRulesTest::inputForms()
{
    // Days and months are padded to two digits.
    QCOMPARE(PassRequestWindow::formatDateForInput(QDate(2025, 3, 7)), u"07-03-2025"_s);
    // The year is written without padding, so 987 stays as 987.
    QCOMPARE(PassRequestWindow::formatDateForInput(QDate(987, 12, 25)), u"25-12-987"_s);
    // Seconds are dropped in the time form.
    QCOMPARE(PassRequestWindow::formatTimeForInput(QTime(9, 5, 59)), u"09:05"_s);
}

void PassRequestRulesTest::dayCounts_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("daysFromNow");
    QTest::addColumn<int>("daysToRequest");
    // Each row gives the start and length of the window together with the expected day counts.
    QTest::newRow("now, 6 h") << now << 6 << 0 << 1;
    // A start in the past counts as 0 days from now, and a window ending in the past still asks
    // for one day.
    QTest::newRow("in the past") << now.addDays(-3) << 6 << 0 << 1;
    // daysToRequest is one more than the whole days from `now` to the end: ending 48 h ahead gives
    // 2 + 1 = 3.
    QTest::newRow("past start, end 2 days ahead") << now.addSecs(-3600) << 49 << 0 << 3;
    QTest::newRow("end just under a day") << now << 23 << 0 << 1;
    // Exactly 24 h is one whole day, so the count steps from 1 to 2.
    QTest::newRow("end exactly a day") << now << 24 << 0 << 2;
    // The end is 28.5 days plus 72 h, or 31.5 days ahead. Counting 31 whole days plus one gives
    // 32, which is over 30, so the window is too far.
    QTest::newRow("28.5 days, 72 h") << now.addSecs(qint64(28.5 * 86400)) << 72 << 28 << 32;
    // 27 days of elapsed time: in Berlin 27 calendar days from 7 March lose
    // the hour of the spring change.
    QTest::newRow("27 days, 71 h") << now.addSecs(27 * 86400) << 71 << 27 << 30;
}

void PassRequestRulesTest::dayCounts()
{
    QFETCH(QDateTime, start);
    QFETCH(int, hours);
    QFETCH(int, daysFromNow);
    QFETCH(int, daysToRequest);
    const PassRequestWindow window(start, hours, now);
    // The end is the start plus elapsed seconds, so a window crossing the spring change is still
    // exactly `hours` long.
    QCOMPARE(window.end(), start.addSecs(hours * 3600));
    QCOMPARE(window.daysFromNow(), daysFromNow);
    // In the last row, 27 days plus 71 h is 29 days 23 h ahead. That is 29 whole days plus one, or
    // 30, which is still not too far.
    QCOMPARE(window.daysToRequest(), daysToRequest);
    QCOMPARE(window.isTooFar(), daysToRequest > 30);
}

void PassRequestRulesTest::keepsPassesStrictlyInside()
{
    // The window starts at `now` and runs for six hours.
    const PassRequestWindow window(now, 6, now);
    PassRecord unreadable;
    unreadable.insert(u"start"_s, u"soon"_s);
    // These records are the window's two edges, the points just inside them, a middle point, and
    // records with an unreadable start and with no start at all.
    const QList<PassRecord> records{passAt(now),
                                    passAt(now.addSecs(1)),
                                    unreadable,
                                    PassRecord(),
                                    passAt(now.addSecs(3 * 3600)),
                                    passAt(now.addSecs(6 * 3600 - 1)),
                                    passAt(now.addSecs(6 * 3600))};
    const QList<PassRecord> kept = window.keepInside(records);
    // Only starts strictly between the edges are kept, in their original order. Both edges and the
    // records whose start cannot be read are dropped.
    QCOMPARE(kept, (QList<PassRecord>{records[1], records[4], records[5]}));
}

void PassRequestRulesTest::formChecksInOrder_data()
{
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");
    const QString both = u"Please enter both satellite name and grid location"_s;
    const QString location = u"Invalid location format. Please use a grid square (e.g., KN22ab34) or coordinates "
                             u"(e.g., 40.7128,-74.0060)"_s;
    const QString dateTime = u"Please enter valid date (DD-MM-YYYY) and time (HH:MM) formats"_s;
    // The check for blank fields comes first and uses trimmed text. Here the date and time are
    // also bad, but only this message is returned.
    QTest::newRow("no satellite") << u"  "_s << u"KN22"_s << u"bad"_s << u"bad"_s << both;
    QTest::newRow("no locator") << u"ISS"_s << u" "_s << u"bad"_s << u"bad"_s << both;
    // Satellite support is checked before the locator. The message quotes the satellite name with
    // its surrounding spaces removed.
    QTest::newRow("not enabled") << u" AO-7 "_s << u"xx"_s << u"bad"_s << u"bad"_s
                                 << u"Satellite \"AO-7\" is not enabled in Settings or not supported"_s;
    // An unsupported satellite wins even when the date and time are empty.
    QTest::newRow("unknown") << u"Sputnik"_s << u"KN22"_s << u""_s << u""_s
                             << u"Satellite \"Sputnik\" is not enabled in Settings or not supported"_s;
    // A locator is a grid square or a latitude,longitude pair. KN2 is neither, and it is rejected
    // before the date is looked at.
    QTest::newRow("bad locator") << u"iss"_s << u"KN2"_s << u"bad"_s << u"bad"_s << location;
    QTest::newRow("bad date") << u"iss"_s << u"KN22ab34"_s << u"07/03/2025"_s << u"09:05"_s << dateTime;
    QTest::newRow("bad time") << u"iss"_s << u"40.7128,-74.0060"_s << u"07-03-2025"_s << u"9h"_s << dateTime;
    // The name is matched to the enabled list without regard to case or surrounding spaces, and
    // the request carries the list's spelling.
    QTest::newRow("passes, catalogue spelling")
        << u" so-50 "_s << u"KN22ab34"_s << u"07-03-2025"_s << u"09:05"_s << QString();
}

void PassRequestRulesTest::formChecksInOrder()
{
    QFETCH(QString, satellite);
    QFETCH(QString, locator);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, message);
    const QStringList enabled{u"ISS"_s, u"SO-50"_s};
    // The result holds either the first error message or the finished request, never both.
    const auto result = SinglePassRequest::check({satellite, locator, date, time}, enabled);
    if (!message.isEmpty()) {
        QVERIFY(std::holds_alternative<QString>(result));
        QCOMPARE(std::get<QString>(result), message);
        return;
    }
    QVERIFY(std::holds_alternative<SinglePassRequest>(result));
    const SinglePassRequest& request = std::get<SinglePassRequest>(result);
    QCOMPARE(request.satellite, u"SO-50"_s);
    QCOMPARE(request.station, *GridConverter::parseLocation(u"KN22ab34"));
    // The start is the typed date and time read as local time.
    QCOMPARE(request.start, QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
}

void PassRequestRulesTest::noPassesTexts_data()
{
    QTest::addColumn<double>("minElevation");
    QTest::addColumn<int>("daysFromNow");
    QTest::addColumn<QString>("message");
    // The filter's elevation is shown with one decimal, and any filter above 0 changes the closing
    // hint.
    QTest::newRow("filter, near")
        << 10.0 << 10
        << u"No passes found for ISS above 10.0° elevation in the specified time period."
           u"\n\nTry lowering the elevation filter in Settings or choosing a longer duration."_s;
    // Without a filter the hint sentence has no full stop, unlike the filter case.
    QTest::newRow("no filter, near") << 0.0 << 0
                                     << u"No passes found for ISS in the specified time period.\n\n"
                                        u"Try choosing a longer duration"_s;
    // The far-future note starts at 11 days from now, while 10 days still gets the near text.
    QTest::newRow("far") << 0.0 << 11
                         << u"No passes found for the requested period.\n\nNote: Your search starts 11 days from now. "
                            u"Satellite orbital predictions may be less accurate for dates far in the future.\n\n"
                            u"Try choosing a longer duration"_s;
    QTest::newRow("far, filter") << 12.5 << 20
                                 << u"No passes found for the requested period.\n\nNote: Your search starts 20 days "
                                    u"from now. Satellite orbital predictions may be less accurate for dates far in "
                                    u"the future.\n\nTry lowering the elevation filter in Settings or choosing a "
                                    u"longer duration."_s;
}

void PassRequestRulesTest::noPassesTexts()
{
    QFETCH(double, minElevation);
    QFETCH(int, daysFromNow);
    QFETCH(QString, message);
    QCOMPARE(PassFetchMessages::noPassesForSatellite(u"ISS"_s, minElevation, daysFromNow), message);
    // An argument of 28 gives "2 days" in the text, which is what is left of the 30 days that
    // isTooFar allows.
    QCOMPARE(PassFetchMessages::tooFar(28),
             u"Search period too far in the future. Maximum 2 days from your start date.\n\nTry:\n"
             u"• Choosing an earlier start date\n• Reducing the duration"_s);
}

void PassRequestRulesTest::errorTexts_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    const QString key = u"API key not configured or invalid. Please add your N2YO API key in Settings"_s;
    const QString rate = u"API rate limit exceeded. Please wait a few minutes and try again"_s;
    const QString connection = u"Connection timeout. Please check your internet connection and try again"_s;
    const QString other = u"Unable to fetch satellite passes. Please try again later"_s;
    // The raw error texts are sorted into four user messages by the words they contain.
    QTest::newRow("no key") << u"N2YO API key not configured. Please add your API key in Settings."_s << key;
    QTest::newRow("401") << u"Invalid N2YO API key. Please check your API key in Settings."_s << key;
    QTest::newRow("429") << u"N2YO API rate limit exceeded. Please try again later."_s << rate;
    // A text that mentions both a key and a rate limit gets the key message, so the key check
    // comes first.
    QTest::newRow("key wins over rate") << u"N2YO API key rate limit"_s << key;
    QTest::newRow("timed out") << u"Request timed out. Please check your internet connection."_s << connection;
    // A bare "timeout" counts as well as "timed out".
    QTest::newRow("timeout word") << u"socket timeout"_s << connection;
    // The client's transport texts carry the lower-case word the page looks for.
    QTest::newRow("refused") << u"The N2YO server refused the connection."_s << connection;
    // Anything not matched falls through to the general message, HTTP codes included.
    QTest::newRow("500") << u"N2YO API Error: 500 - Internal Server Error"_s << other;
}

void PassRequestRulesTest::errorTexts()
{
    QFETCH(QString, error);
    QFETCH(QString, message);
    QCOMPARE(PassFetchMessages::forError(error), message);
}

void PassRequestRulesTest::manySatsNoPassesTexts_data()
{
    QTest::addColumn<double>("minElevation");
    QTest::addColumn<int>("daysFromNow");
    QTest::addColumn<QString>("message");
    const QString filterHint = u"\n\nTry lowering the elevation filter in Settings or choosing a longer duration."_s;
    const QString plainHint = u"\n\nTry:\n• Choosing a longer duration\n• Enabling more satellites in Settings"_s;
    // The many-satellite texts follow the same filter and 11-day rules as the single-satellite
    // ones, but the hint without a filter is a bulleted list.
    QTest::newRow("filter, near") << 20.0 << 10
                                  << u"No passes found above 20.0° elevation for the specified time period."_s +
                                         filterHint;
    QTest::newRow("no filter, near") << 0.0 << 3
                                     << u"No satellite passes found for the specified time period."_s + plainHint;
    QTest::newRow("far, no filter")
        << 0.0 << 11
        << u"No passes found for the requested period.\n\nNote: Your search starts 11 days from now. Satellite "
           u"orbital predictions may be less accurate for dates far in the future."_s +
               plainHint;
    QTest::newRow("far, filter")
        << 7.5 << 25
        << u"No passes found for the requested period.\n\nNote: Your search starts 25 days from now. Satellite "
           u"orbital predictions may be less accurate for dates far in the future."_s +
               filterHint;
}

void PassRequestRulesTest::manySatsNoPassesTexts()
{
    QFETCH(double, minElevation);
    QFETCH(int, daysFromNow);
    QFETCH(QString, message);
    QCOMPARE(PassFetchMessages::noPassesForAnySatellite(minElevation, daysFromNow), message);
    // With a count, the text names it and says "enabled satellites passes".
    QCOMPARE(PassFetchMessages::scanning(12), u"Scanning 12 enabled satellites passes, Please Hang On..."_s);
    // With a count of 0 the text has no number and keeps a space before the comma.
    QCOMPARE(PassFetchMessages::scanning(0), u"Scanning all enabled satellites , Please Hang On..."_s);
}

void PassRequestRulesTest::failedSatellitesWarning_data()
{
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<QString>("names");
    // Up to three names are listed whole.
    QTest::newRow("one") << QStringList{u"ISS"_s} << u"ISS"_s;
    QTest::newRow("three") << QStringList{u"ISS"_s, u"AO-7"_s, u"SO-50"_s} << u"ISS, AO-7, SO-50"_s;
    // Beyond three, only the first three are named and the rest are counted: 4 - 3 = 1 more, and 6
    // - 3 = 3 more.
    QTest::newRow("four") << QStringList{u"ISS"_s, u"AO-7"_s, u"SO-50"_s, u"AO-27"_s}
                          << u"ISS, AO-7, SO-50 and 1 more"_s;
    QTest::newRow("six") << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s} << u"A, B, C and 3 more"_s;
}

void PassRequestRulesTest::failedSatellitesWarning()
{
    QFETCH(QStringList, failed);
    QFETCH(QString, names);
    QCOMPARE(PassFetchMessages::failedSatellitesWarning(failed),
             u"Warning: Could not fetch data for "_s + names + u". Showing results from other satellites."_s);
}

void PassRequestRulesTest::elevationFilter_data()
{
    QTest::addColumn<QVariant>("maxElevation");  // invalid: the record has no elevation at all
    QTest::addColumn<double>("minElevation");
    QTest::addColumn<bool>("kept");
    // A minimum of 0 keeps every pass, however low.
    QTest::newRow("no filter keeps a low pass") << QVariant(1.0) << 0.0 << true;
    QTest::newRow("19.9 under 20.0") << QVariant(19.9) << 20.0 << false;
    // The minimum is inclusive: 20.0 meets 20.0.
    QTest::newRow("20.0 meets 20.0") << QVariant(20.0) << 20.0 << true;
    // A pass whose elevation is unknown is kept, not filtered out.
    QTest::newRow("unknown elevation passes") << QVariant() << 20.0 << true;
    // 1e308 is out of range for an elevation, so it reads as unknown and the pass is kept.
    QTest::newRow("absurd elevation reads as unknown") << QVariant(1e308) << 20.0 << true;
}

void PassRequestRulesTest::elevationFilter()
{
    QFETCH(QVariant, maxElevation);
    QFETCH(double, minElevation);
    QFETCH(bool, kept);
    PassRecord record = passAt(now);
    // An invalid QVariant leaves the key out entirely, so the record has no elevation.
    if (maxElevation.isValid())
        record.insert(u"max_elevation"_s, maxElevation);
    QCOMPARE(PassMerge::_passesElevationFilter(record, minElevation), kept);
}

void PassRequestRulesTest::mergeKeepsWindowAndSortsByStart()
{
    const PassRequestWindow window(now, 6, now);
    // With a minimum elevation of 0, only the window decides what is kept here.
    PassMerge merge(window, 0.0);
    // The AO-7 batch includes both window edges, which should be dropped.
    merge.add({passAt(now.addSecs(3 * 3600)), passAt(now), passAt(now.addSecs(60)), passAt(now.addSecs(6 * 3600))},
              u"AO-7"_s);
    PassRecord nameless;
    nameless.insert(u"start"_s, u"soon"_s);
    // The ISS batch has a pass at the same start as an AO-7 pass and one with an unreadable start.
    merge.add({passAt(now.addSecs(2 * 3600)), nameless, passAt(now.addSecs(3 * 3600))}, u"ISS"_s);

    // Each kept pass is tagged with the satellite name it was added under.
    const QList<PassRecord> passes = merge.sorted();

    // Each pass becomes name@minutes-after-now, so both the order and the membership can be
    // checked in one comparison.
    QStringList order;
    for (const PassRecord& record : passes)
        order.append(record.value(u"satellite_name"_s).toString() + u'@' +
                     QString::number(now.secsTo(*PassReader::getPassStartTime(record)) / 60));
    // The window's edges are outside it; equal starts keep the order asked.
    QCOMPARE(order, QStringList({u"AO-7@1"_s, u"ISS@120"_s, u"AO-7@180"_s, u"ISS@180"_s}));
}

void PassRequestRulesTest::manySatsSummary_data()
{
    QTest::addColumn<QStringList>("names");  // one pass each, in list order
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("unique");
    QTest::addColumn<QString>("mostActive");
    QTest::addColumn<QString>("enabledLine");
    // All passes share one start, so the row names give the counts: AO-7 and ISS have three passes
    // each. The tie goes to AO-7, whose first pass comes later in the list.
    QTest::newRow("tie: the later first pass wins")
        << QStringList{u"ISS"_s, u"AO-7"_s, u"ISS"_s, u"AO-7"_s, u"ISS"_s, u"AO-7"_s} << 5 << 2 << u"AO-7"_s
        << u"Enabled Satellites: 5/50"_s;
    QTest::newRow("most passes wins") << QStringList{u"SO-50"_s, u"ISS"_s, u"ISS"_s} << 9 << 2 << u"ISS"_s
                                      << u"Enabled Satellites: 9/50"_s;
    // Passes with no satellite name count towards the total but not towards unique or most active.
    // The rows show an enabled line for 5 and 9 enabled, and none for 10 or 12.
    QTest::newRow("ten enabled: no line, empty names not counted")
        << QStringList{u""_s, u"ISS"_s, u""_s} << 10 << 1 << u"ISS"_s << QString();
    // Without any named pass there is no most-active text.
    QTest::newRow("no names") << QStringList{u""_s} << 12 << 0 << QString() << QString();
}

void PassRequestRulesTest::manySatsSummary()
{
    QFETCH(QStringList, names);
    QFETCH(int, enabled);
    QFETCH(int, unique);
    QFETCH(QString, mostActive);
    QFETCH(QString, enabledLine);
    QList<PassRecord> passes;
    for (const QString& name : names) {
        PassRecord record = passAt(now);
        if (!name.isEmpty())
            record.insert(u"satellite_name"_s, name);
        passes.append(record);
    }

    // The summary is built from the merged passes and the number of enabled satellites.
    const ManySatsSummary summary = ManySatsSummary::of(passes, enabled);

    QCOMPARE(summary.totalPassesText(), u"Total Passes: "_s + QString::number(names.size()));
    QCOMPARE(summary.uniqueSatellitesText(), u"Unique Satellites: "_s + QString::number(unique));
    QCOMPARE(summary.mostActiveText().value_or(QString()),
             mostActive.isEmpty() ? QString() : u"Most Active: "_s + mostActive);
    // The enabled line out of 50 is absent rather than empty when it is not shown.
    QCOMPARE(summary.enabledLine.value_or(QString()), enabledLine);
}

void PassRequestRulesTest::durationOptions()
{
    // All 72 choices are returned for empty input.
    QCOMPARE(DurationOptions::all().size(), 72);
    QCOMPARE(DurationOptions::suggestionsFor({}), DurationOptions::all());
    // Suggestions are the choices that begin with the typed text. With 72 as the highest choice,
    // "1" gives 1 and 10 to 19.
    QCOMPARE(DurationOptions::suggestionsFor(u"1"_s), (QStringList{u"1"_s, u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s,
                                                                   u"15"_s, u"16"_s, u"17"_s, u"18"_s, u"19"_s}));
    // "7" gives 7 and 70 to 72, and "8" gives only 8, since 80 is past the last choice.
    QCOMPARE(DurationOptions::suggestionsFor(u"7"_s), (QStringList{u"7"_s, u"70"_s, u"71"_s, u"72"_s}));
    QVERIFY(DurationOptions::suggestionsFor(u"8"_s) == QStringList{u"8"_s});
    QVERIFY(DurationOptions::suggestionsFor(u"x"_s).isEmpty());
    QCOMPARE(DurationOptions::label(u"1"_s), u"1 hour"_s);
    QCOMPARE(DurationOptions::label(u"12"_s), u"12 hours"_s);
    // hoursOf accepts only whole numbers from 1 to 72. Zero, 73, a sign, a decimal point, letters
    // and empty text all give no value.
    for (const QString& text : {u"0"_s, u"73"_s, u"abc"_s, u""_s, u"-5"_s, u"1.5"_s})
        QVERIFY2(!DurationOptions::hoursOf(text), qPrintable(text));
    // The two ends of the range, 72 and 1, are both accepted.
    QCOMPARE(DurationOptions::hoursOf(u"72"_s), 72);
    QCOMPARE(DurationOptions::hoursOf(u"1"_s), 1);
}

QTEST_GUILESS_MAIN(PassRequestRulesTest)
#include "PassRequestRulesTest.moc"
