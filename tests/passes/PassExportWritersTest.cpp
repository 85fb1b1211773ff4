/*
 * Tests the pass-list export writers: CSV text from PassCsvWriter, share texts and file names from
 * PassExportTexts, iCalendar files from PassCalendarFile, and sharing through PassListExport with
 * a FixedShareSheet that gives back a set ShareResult and keeps each request. Before each test,
 * init points KnownFolders at a fresh temporary root, so the Downloads and temporary folders the
 * writers use lie inside it, and cleanup undoes that. Fixture passes go through the radio-pass
 * parser's transform so they carry the keys of parsed records. Expected texts mix Tokyo local time
 * with UTC.
 */
#include "FixedShareSheet.h"
#include "core/Clock.h"
#include "n2yo/RadioPassesParser.h"
#include "n2yo/PassRecord.h"
#include "passes/PassCalendarFile.h"
#include "passes/PassCsvWriter.h"
#include "passes/PassExportTexts.h"
#include "passes/ui/PassListExport.h"
#include "platform/KnownFolders.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The export moment of every fixture: 2025-03-07 12:00 UTC (21:00 in Tokyo).
const QDateTime exportNow = QDateTime::fromSecsSinceEpoch(1741348800, Qt::UTC);

// Builds a JSON object shaped like a service pass, with maxAz fixed at 180, maxUTC at the midpoint
// and duration as end minus start. It then runs that object through the parser's transform;
// .value() relies on the transform succeeding for these inputs.
PassRecord servicePass(qint64 startUtc, qint64 endUtc, double maxEl, double startAz, double endAz,
                       const QString& satellite = u"ISS"_s)
{
    return RadioPassesParser::_transformN2YOPass(QJsonObject{{u"startAz"_s, startAz},
                                                             {u"startUTC"_s, startUtc},
                                                             {u"maxAz"_s, 180.0},
                                                             {u"maxEl"_s, maxEl},
                                                             {u"maxUTC"_s, (startUtc + endUtc) / 2},
                                                             {u"endAz"_s, endAz},
                                                             {u"endUTC"_s, endUtc},
                                                             {u"duration"_s, double(endUtc - startUtc)}},
                                                 satellite)
        .value();
}

// A record with a start only: no end, no elevation, no sky path.
PassRecord startOnly(const QString& start, const QString& satellite = u"ISS"_s)
{
    PassRecord record;
    record.insert(u"satellite"_s, satellite);
    // The start is an ISO text in UTC, the same form the transformed passes hold.
    record.insert(u"start"_s, start);
    return record;
}

// Three "One Sat" passes seen from Tokyo: one at 23:30 local (14:30 UTC the
// same day), one at 08:30 local on the next day (still the 7th in UTC), and
// one with nothing but its start.
QList<PassRecord> fixturePasses()
{
    // The first pass lasts 581 s, which the outputs write as 9m 41s; the third has no end, so
    // every end-based value reads N/A.
    return {servicePass(1741357800, 1741358381, 45.3, 310.5, 120.0),
            servicePass(1741390200, 1741390800, 50.0, 22.5, 202.5), startOnly(u"2025-03-09T01:00:00.000Z"_s)};
}

// The field " iss " has spaces and lower case, and the outputs show "ISS", so it is trimmed and
// upper-cased before use.
PassExportSource oneSatSource(const QList<PassRecord>& passes = fixturePasses())
{
    return PassExportSource{PassPageContext(PassPageKind::OneSat, u" iss "_s),
                            u"40.7128,-74.0060"_s,
                            u"07-03-2025"_s,
                            u"21:00"_s,
                            72,
                            passes};
}

// The many-satellite page has no satellite field, and its period of 12 appears in the share text
// as "+ 12 hours".
PassExportSource manySatsSource(const QList<PassRecord>& passes)
{
    return PassExportSource{
        PassPageContext(PassPageKind::ManySats), u"PM25"_s, u"07-03-2025"_s, u"21:00"_s, 12, passes};
}

PassRecord manySatsPass(const QString& satellite)
{
    // An empty "satellite" key leaves satellite_name as the only source of the name.
    PassRecord record = startOnly(u"2025-03-08T01:00:00.000Z"_s, QString());
    record.insert(u"satellite_name"_s, satellite);
    return record;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so checks on it fail instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Runs in Asia/Tokyo (UTC+9), set by its CTest environment.
class PassExportWritersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void csvOfFixtureIsExact();
    void csvQuotesOnlyFieldsThatNeedIt_data();
    void csvQuotesOnlyFieldsThatNeedIt();
    void csvRadioColumnsFollowTheSatValue_data();
    void csvRadioColumnsFollowTheSatValue();

    void oneSatTexts();
    void manySatsTexts();

    void calendarFileIsExact();
    void calendarEscapesTextValues();
    void calendarEndDefaultsToTenMinutes();
    void calendarFileReadsInRealParser();
    void calendarDownload();
    void calendarRefusesUnreadableTimes_data();
    void calendarRefusesUnreadableTimes();

    void shareOutcomes_data();
    void shareOutcomes();
    void exportFailuresGiveTheirMessages();
    void sharedFileIsDeletedLater();

    void cleanupRemovesOnlyOwnFilesAnHourOld();

private:
    std::unique_ptr<QTemporaryDir> _root;
};

void PassExportWritersTest::init()
{
    // Each test gets its own folder, so files written by one test never reach the next.
    _root = std::make_unique<QTemporaryDir>();
    QVERIFY(_root->isValid());
    KnownFolders::setRootForTesting(_root->path());
}

void PassExportWritersTest::cleanup()
{
    // The override is cleared before the folder is deleted, so KnownFolders never points at a
    // removed path.
    KnownFolders::setRootForTesting({});
    _root.reset();
}

void PassExportWritersTest::csvOfFixtureIsExact()
{
    const QByteArray expected =
        "Pass_No,Sat,Date_local,AOS_local,LOS_local,Date_utc,AOS_utc,LOS_utc,Dur,Time_Until,Max_El,Qual,AOS_Az,"
        "AOS_Dir,LOS_Az,LOS_Dir,Mode,Tone,TX,RX\n"
        "1,ISS,07-03-2025,23:30:00,23:39:41,07-03-2025,14:30:00,14:39:41,9m 41s,2h 30m,45.3,Good,310.5,NW,120.0,SE,"
        "FM,67.0,145.990,437.800\n"
        "2,ISS,08-03-2025,08:30:00,08:40:00,07-03-2025,23:30:00,23:40:00,10m 0s,11h 30m,50.0,Excellent,22.5,NE,"
        "202.5,SW,FM,67.0,145.990,437.800\n"
        "3,ISS,09-03-2025,10:00:00,N/A,09-03-2025,01:00:00,N/A,N/A,1d 13h,N/A,Unknown,N/A,N/A,N/A,N/A,"
        "FM,67.0,145.990,437.800\n";
    // Time_Until counts from the 12:00 UTC export moment: 14:30 gives 2h 30m, and 01:00 on the 9th
    // gives 37 hours, written 1d 13h. Quality follows elevation: 45.3 is Good, 50.0 Excellent, and
    // none Unknown. Radio columns come from the field, even for the start-only pass.
    QCOMPARE(PassCsvWriter::csv(oneSatSource(), exportNow).toUtf8(), expected);
    // With no passes the CSV is the header and one line feed.
    QCOMPARE(PassCsvWriter::csv(oneSatSource({}), exportNow), PassCsvWriter::header + u'\n');
}

void PassExportWritersTest::csvQuotesOnlyFieldsThatNeedIt_data()
{
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<QString>("written");
    // Only a comma, quote, line feed or carriage return causes quoting, and quotes inside are
    // doubled; spaces and parentheses stay bare.
    QTest::newRow("plain") << u"Tiangong (CSS)"_s << u"Tiangong (CSS)"_s;
    QTest::newRow("comma") << u"SAT,1"_s << u"\"SAT,1\""_s;
    QTest::newRow("quote") << u"SAT \"Q\""_s << u"\"SAT \"\"Q\"\"\""_s;
    QTest::newRow("line feed") << u"SAT\n1"_s << u"\"SAT\n1\""_s;
    QTest::newRow("carriage return") << u"SAT\r1"_s << u"\"SAT\r1\""_s;
}

// "Many Sats" writes each pass's own satellite name in the Sat column, so a
// name from a record can hold any character.
void PassExportWritersTest::csvQuotesOnlyFieldsThatNeedIt()
{
    QFETCH(QString, satellite);
    QFETCH(QString, written);
    const QString csv = PassCsvWriter::csv(manySatsSource({manySatsPass(satellite)}), exportNow);
    // Skips the header line.
    const QString line = csv.mid(csv.indexOf(u'\n') + 1);
    // The 01:00 UTC start falls at 10:00 on the 8th in Tokyo.
    QVERIFY2(line.startsWith(u"1,"_s + written + u",08-03-2025,10:00:00,"_s), qPrintable(line));
    // These made-up names have no radio details, so the four radio columns read N/A.
    QVERIFY(line.endsWith(u",N/A,N/A,N/A,N/A\n"_s));
}

void PassExportWritersTest::csvRadioColumnsFollowTheSatValue_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sat");
    QTest::addColumn<QString>("radio");
    // The field's case differs from the name in the radio table, yet its details are found; the
    // Sat column shows the field upper-cased.
    QTest::newRow("mixed case found regardless")
        << u"UmKA-1 (RS40S)"_s << u"UMKA-1 (RS40S)"_s << u"FM,67.0,145.820,435.130"_s;
    QTest::newRow("no radio details") << u"Tiangong (CSS)"_s << u"TIANGONG (CSS)"_s << u"N/A,N/A,N/A,N/A"_s;
}

void PassExportWritersTest::csvRadioColumnsFollowTheSatValue()
{
    QFETCH(QString, field);
    QFETCH(QString, sat);
    QFETCH(QString, radio);
    // The pass carries another name: "One Sat" writes the field on every line.
    PassExportSource source = oneSatSource({servicePass(1741357800, 1741358381, 45.3, 310.5, 120.0, u"ISS"_s)});
    source.page = PassPageContext(PassPageKind::OneSat, field);
    const QStringList lines = PassCsvWriter::csv(source, exportNow).split(u'\n');
    QVERIFY(lines[1].startsWith(u"1,"_s + sat + u','));
    QVERIFY2(lines[1].endsWith(u',' + radio), qPrintable(lines[1]));
}

void PassExportWritersTest::oneSatTexts()
{
    QList<PassRecord> passes = fixturePasses();
    // Max elevation 12.0 gives a Poor pass, so the summary has one line per quality and counts
    // four passes.
    passes.append(servicePass(1741400000, 1741400600, 12.0, 10.0, 20.0));
    const PassExportSource source = oneSatSource(passes);
    const QString summary = u"Quality Breakdown:\n- Excellent: 1 pass\n- Good: 1 pass\n- Poor: 1 pass\n"
                            u"- Unknown: 1 pass\n"_s;
    QCOMPARE(PassExportTexts::summaryText(source), summary);
    QCOMPARE(PassExportTexts::summaryText(oneSatSource({})), u"No passes found"_s);

    // The export date and file stamps use Tokyo time, giving 2025-03-07 21:00:00 and
    // 20250307_210000.
    const QDateTime local = exportNow.toLocalTime();
    QCOMPARE(PassExportTexts::csvShareText(source, local),
             u"ISS Pass Predictions Export\n\nExport Details:\n- Satellite: ISS\n- Location: 40.7128,-74.0060\n"
             u"- Total Passes: 4\n- Export Date: 2025-03-07 21:00:00\n- File Format: CSV\n\nSummary:\n"_s +
                 summary + u"\n\nUse this data to plan your satellite tracking sessions!"_s);
    QCOMPARE(PassExportTexts::pictureShareText(source, local),
             u"ISS Pass Predictions\n\nTotal Passes: 4\nExport Date: 2025-03-07 21:00:00"_s);
    QCOMPARE(PassExportTexts::subject(source), u"ISS Pass Predictions - 4 Passes"_s);
    QCOMPARE(PassExportTexts::csvFileName(source, local), u"ISS_Pass_Predictions_20250307_210000.csv"_s);
    QCOMPARE(PassExportTexts::pictureFileName(source, local), u"ISS_Pass_Predictions_20250307_210000.png"_s);
    QCOMPARE(PassExportTexts::headerDate(local), u"Mar 07, 2025 21:00"_s);

    // A field typed after the request cannot lead the file out of its folder.
    PassExportSource typed = source;
    typed.page = PassPageContext(PassPageKind::OneSat, u"../x\\y"_s);
    // Slashes and backslashes become underscores and the text is upper-cased, so the name stays a
    // single file name in its folder.
    QCOMPARE(PassExportTexts::csvFileName(typed, local), u".._X_Y_Pass_Predictions_20250307_210000.csv"_s);
}

void PassExportWritersTest::manySatsTexts()
{
    // The nameless pass is left out of the per-satellite breakdown, while Total Passes still
    // counts all 4.
    const PassExportSource source = manySatsSource(
        {manySatsPass(u"SO-50"_s), manySatsPass(u"ISS"_s), manySatsPass(QString()), manySatsPass(u"SO-50"_s)});
    const QString summary = u"Passes by Satellite:\n- SO-50: 2 passes\n- ISS: 1 pass\n"_s;
    QCOMPARE(PassExportTexts::summaryText(source), summary);
    const QDateTime local = exportNow.toLocalTime();
    QCOMPARE(PassExportTexts::csvShareText(source, local),
             u"Satellite Pass Predictions Export\n\nExport Details:\n- Location: PM25\n- Period: 07-03-2025 21:00 + "
             u"12 hours\n- Total Passes: 4\n- Export Date: 2025-03-07 21:00:00\n- File Format: CSV\n\nSummary:\n"_s +
                 summary + u"\n\nUse this data to plan your satellite tracking sessions!"_s);
    QCOMPARE(PassExportTexts::pictureShareText(source, local),
             u"Multi-Satellite Pass Predictions\n\nTotal Passes: 4\nExport Date: 2025-03-07 21:00:00"_s);
    QCOMPARE(PassExportTexts::subject(source), u"Satellite Pass Predictions - 4 Passes"_s);
    QCOMPARE(PassExportTexts::csvFileName(source, local), u"Satellite_Pass_Predictions_20250307_210000.csv"_s);
    QCOMPARE(PassExportTexts::pictureFileName(source, local),
             u"Multi_Satellite_Pass_Predictions_20250307_210000.png"_s);
}

void PassExportWritersTest::calendarFileIsExact()
{
    const QByteArray expected =
        "BEGIN:VCALENDAR\n"
        "VERSION:2.0\n"
        "PRODID:-//Orbiqa//Satellite Pass//EN\n"
        "BEGIN:VEVENT\n"
        "UID:ISS-1741357800000@orbiqa.app\n"
        "DTSTAMP:20250307T120000Z\n"
        "DTSTART:20250307T143000Z\n"
        "DTEND:20250307T143941Z\n"
        "SUMMARY:Satellite Pass - ISS\n"
        "DESCRIPTION:Satellite Pass Details:\\n\\nMax Elevation: 45.3\xc2\xb0\\nQuality: Good\\n"
        "AOS Azimuth: 310.5\xc2\xb0 NW\\nLOS Azimuth: 120.0\xc2\xb0 SE\\n\\nFrequencies:\\nMode: FM\\n"
        "TX: 145.990 MHz (2M)\\nRX: 437.800 MHz (70CM)\\n\n"
        "LOCATION:KN22ab34\n"
        "END:VEVENT\n"
        "END:VCALENDAR";
    // Lines end with a line feed only, with none after END:VCALENDAR. The location is trimmed, and
    // the UID joins the upper-cased name with the start in milliseconds. DTSTAMP is the export
    // moment in UTC, and line breaks inside DESCRIPTION are written as \n.
    const auto content = PassCalendarFile::content(fixturePasses()[0], PassPageContext(PassPageKind::OneSat, u"iss"_s),
                                                   u" KN22ab34 "_s, exportNow);
    QVERIFY(content);
    QCOMPARE(content->toUtf8(), expected);
    // With an empty page context, the file name comes from the record's satellite name.
    QCOMPARE(PassCalendarFile::fileName(fixturePasses()[0], PassPageContext()), u"ISS_pass.ics"_s);
}

void PassExportWritersTest::calendarEscapesTextValues()
{
    // Commas, semicolons and backslashes get a backslash, and both CRLF and LF become \n.
    QCOMPARE(PassCalendarFile::escapeText(u"a,b;c\\d\ne\r\nf"_s), u"a\\,b\\;c\\\\d\\ne\\nf"_s);

    // A pass without a satellite name on "One Sat" takes the field's name; a
    // satellite without radio details has no frequency section.
    PassRecord record = startOnly(u"2025-03-09T01:00:00.000Z"_s, QString());
    const auto content = PassCalendarFile::content(record, PassPageContext(PassPageKind::OneSat, u"Tiangong (CSS)"_s),
                                                   u"40.7128,-74.0060"_s, exportNow);
    QVERIFY(content);
    // 1741482000000 is the record's 01:00 UTC start in milliseconds, after the field's upper-cased
    // name.
    QVERIFY(content->contains(u"\nUID:TIANGONG (CSS)-1741482000000@orbiqa.app\n"_s));
    QVERIFY(content->contains(u"\nLOCATION:40.7128\\,-74.0060\n"_s));
    QVERIFY(content->contains(u"\nDESCRIPTION:Satellite Pass Details:\\n\\nMax Elevation: N/A\\nQuality: Unknown\\n"
                              u"AOS Azimuth: N/A° N/A\\nLOS Azimuth: N/A° N/A\\n\n"_s));
    // A record without a start gives no content at all.
    QVERIFY(!PassCalendarFile::content(PassRecord(), PassPageContext(), {}, exportNow));
}

void PassExportWritersTest::calendarEndDefaultsToTenMinutes()
{
    const auto content = PassCalendarFile::content(fixturePasses()[2], PassPageContext(), {}, exportNow);
    QVERIFY(content);
    // The third fixture has no end, so DTEND is set ten minutes after DTSTART.
    QVERIFY(content->contains(u"\nDTSTART:20250309T010000Z\nDTEND:20250309T011000Z\n"_s));
    // A local time is converted to UTC before formatting: 09:05:12 in Tokyo becomes 00:05:12Z.
    QCOMPARE(PassCalendarFile::formatIcsDateTime(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 12))),
             u"20250307T000512Z"_s);  // 09:05:12 in Tokyo
}

// The file must open in real calendar programs: Debian's python3-icalendar
// reads it and gives back the values as they were before escaping.
void PassExportWritersTest::calendarFileReadsInRealParser()
{
    if (!QFile::exists(u"/usr/bin/python3"_s))
        QSKIP("python3 is not installed (scripts/setup installs it)");
    PassRecord record = fixturePasses()[0];
    const auto content = PassCalendarFile::content(record, PassPageContext(PassPageKind::OneSat, u"ISS"_s),
                                                   u"40.7128,-74.0060; a\\b"_s, exportNow);
    QVERIFY(content);
    const QString path = _root->filePath(u"ISS_pass.ics"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content->toUtf8());
    file.close();

    // The script parses the file, checks that it holds one event, and prints text fields with line
    // breaks replaced by '|', then the decoded times in ISO form.
    const QString script = uR"(
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
events = calendar.walk('VEVENT')
assert len(events) == 1, len(events)
event = events[0]
for key in ('UID', 'SUMMARY', 'LOCATION', 'DESCRIPTION'):
    print(key + '=' + str(event[key]).replace('\n', '|'))
print('DTSTART=' + event.decoded('DTSTART').isoformat())
print('DTEND=' + event.decoded('DTEND').isoformat())
print('DTSTAMP=' + event.decoded('DTSTAMP').isoformat())
)"_s;
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, script, path});
    // Gives the parser up to 30 seconds.
    QVERIFY(python.waitForFinished(30000));
    const QString errors = QString::fromUtf8(python.readAllStandardError());
    // A missing module shows only on stderr after the run, so the skip comes after waiting, before
    // the exit code is checked.
    if (errors.contains(u"No module named 'icalendar'"_s))
        QSKIP("python3-icalendar is not installed (scripts/setup installs it)");
    QCOMPARE(python.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected{
        u"UID=ISS-1741357800000@orbiqa.app"_s,
        u"SUMMARY=Satellite Pass - ISS"_s,
        u"LOCATION=40.7128,-74.0060; a\\b"_s,
        u"DESCRIPTION=Satellite Pass Details:||Max Elevation: 45.3°|Quality: Good|AOS Azimuth: 310.5° NW|"
        u"LOS Azimuth: 120.0° SE||Frequencies:|Mode: FM|TX: 145.990 MHz (2M)|RX: 437.800 MHz (70CM)|"_s,
        u"DTSTART=2025-03-07T14:30:00+00:00"_s,
        u"DTEND=2025-03-07T14:39:41+00:00"_s,
        u"DTSTAMP=2025-03-07T12:00:00+00:00"_s,
    };
    // The parser gives back the unescaped values, with times in UTC.
    QCOMPARE(lines, expected);
}

void PassExportWritersTest::calendarDownload()
{
    const PassPageContext page(PassPageKind::OneSat, u"ISS"_s);
    // The file goes to Downloads under the name from fileName, and the message names it.
    QCOMPARE(PassCalendarFile::download(fixturePasses()[0], page, u"KN22ab34"_s),
             u"Calendar file saved to Downloads: ISS_pass.ics"_s);
    const QByteArray written = readFile(KnownFolders::downloads() + u"/ISS_pass.ics"_s);
    QVERIFY(written.startsWith("BEGIN:VCALENDAR\nVERSION:2.0\n"));
    QVERIFY(written.contains("\nLOCATION:KN22ab34\nEND:VEVENT"));

    // An existing file of that name is replaced.
    QCOMPARE(PassCalendarFile::download(fixturePasses()[1], page, u"KN22"_s),
             u"Calendar file saved to Downloads: ISS_pass.ics"_s);
    // The second download replaced the first file, since it now holds the new location.
    QVERIFY(readFile(KnownFolders::downloads() + u"/ISS_pass.ics"_s).contains("\nLOCATION:KN22\nEND:VEVENT"));

    // A record without a start is refused before anything is written.
    QCOMPARE(PassCalendarFile::download(PassRecord(), page, u"KN22"_s), u"Unable to get pass start time"_s);

    // Downloads taken by a plain file: no folder to write to.
    KnownFolders::setRootForTesting(_root->filePath(u"elsewhere"_s));
    QDir().mkpath(_root->filePath(u"elsewhere"_s));
    QFile blocker(_root->filePath(u"elsewhere/Downloads"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(PassCalendarFile::download(fixturePasses()[0], page, u"KN22"_s), u"Unable to access Downloads folder"_s);
}

// A pass that has times the file cannot be made from gets the failure
// message and leaves no file behind, not one with a guessed end.
void PassExportWritersTest::calendarRefusesUnreadableTimes_data()
{
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<QString>("message");
    const QString failed = u"Failed to create calendar file. Please try again"_s;
    const QVariant none;
    const QVariant validStart = u"2025-03-09T01:00:00.000Z"_s;
    // Only a missing start gives its own message; a start or end that is present but not an ISO
    // time text, numbers included, gives the general failure.
    QTest::newRow("no start") << none << QVariant(u"2025-03-09T01:10:00.000Z"_s) << u"Unable to get pass start time"_s;
    QTest::newRow("start not a time") << QVariant(u"soon"_s) << none << failed;
    QTest::newRow("start a number") << QVariant(1741482000) << none << failed;
    QTest::newRow("end not a time") << validStart << QVariant(u"2025-03-09T25:70"_s) << failed;
    QTest::newRow("end a number") << validStart << QVariant(1741482600) << failed;
}

void PassExportWritersTest::calendarRefusesUnreadableTimes()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(QString, message);
    PassRecord record;
    record.insert(u"satellite"_s, u"ISS"_s);
    if (start.isValid())
        record.insert(u"start"_s, start);
    if (end.isValid())
        record.insert(u"end"_s, end);
    QCOMPARE(PassCalendarFile::download(record, PassPageContext(PassPageKind::OneSat, u"ISS"_s), u"KN22"_s), message);
    // A refused pass leaves no file in Downloads.
    QVERIFY(!QFile::exists(KnownFolders::downloads() + u"/ISS_pass.ics"_s));
}

void PassExportWritersTest::shareOutcomes_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<ShareResult>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fileKept");
    // Every answer is tried for both CSV and picture. Only Dismissed deletes the file and has
    // wording that differs by kind, and Unavailable has the file path appended to its message.
    for (const bool picture : {false, true}) {
        const char* kind = picture ? "picture " : "CSV ";
        QTest::addRow("%sshared", kind) << picture << ShareResult::Shared << u"Pass predictions shared successfully"_s
                                        << true;
        QTest::addRow("%sdismissed", kind)
            << picture << ShareResult::Dismissed << (picture ? u"Share cancelled"_s : u"Export cancelled"_s) << false;
        QTest::addRow("%sunavailable", kind)
            << picture << ShareResult::Unavailable << u"Sharing unavailable. File saved to: "_s << true;
    }
}

void PassExportWritersTest::shareOutcomes()
{
    QFETCH(bool, picture);
    QFETCH(ShareResult, answer);
    QFETCH(QString, message);
    QFETCH(bool, fileKept);
    // The sheet answers with the row's result and keeps the request for the checks below.
    FixedShareSheet sheet(answer);
    QWidget page;
    const QByteArray png("\x89PNG fake bytes");
    // waitFor runs the coroutine to its end. The render callback returns fake bytes that must
    // reach the file unchanged.
    const auto shown = QCoro::waitFor(picture ? PassListExport::shareImage(
                                                    oneSatSource(), [png] { return png; }, &page)
                                              : PassListExport::exportCsv(oneSatSource(), &page));
    QVERIFY(shown);
    QCOMPARE(sheet.requests().size(), 1);
    const FixedShareSheet::Request& request = sheet.requests().first();
    QCOMPARE(request.files.size(), 1);
    const QString path = request.files.first();
    // Files to share are written in the temporary folder.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(KnownFolders::temporary()).absoluteFilePath());
    QVERIFY(QFileInfo(path).fileName().startsWith(u"ISS_Pass_Predictions_"_s));
    // The subject counts the three fixture passes.
    QCOMPARE(request.subject, u"ISS Pass Predictions - 3 Passes"_s);
    if (picture) {
        QVERIFY(path.endsWith(u".png"_s));
        QCOMPARE(request.contents.value(path), png);
        QVERIFY(request.text.startsWith(u"ISS Pass Predictions\n\nTotal Passes: 3\nExport Date: "_s));
    } else {
        QVERIFY(path.endsWith(u".csv"_s));
        QVERIFY(request.contents.value(path).startsWith(
            QByteArray(PassCsvWriter::header.toUtf8() + "\n1,ISS,07-03-2025,")));
        QVERIFY(request.text.startsWith(u"ISS Pass Predictions Export\n"_s));
    }
    QCOMPARE(*shown, answer == ShareResult::Unavailable ? message + path : message);
    QCOMPARE(QFile::exists(path), fileKept);
}

void PassExportWritersTest::exportFailuresGiveTheirMessages()
{
    FixedShareSheet sheet(ShareResult::Shared);
    QWidget page;
    // Empty lists give different messages for CSV and picture, and an empty render result counts
    // as a failed image.
    QCOMPARE(QCoro::waitFor(PassListExport::exportCsv(oneSatSource({}), &page)), u"No pass predictions to export"_s);
    QCOMPARE(QCoro::waitFor(PassListExport::shareImage(
                 oneSatSource({}), [] { return QByteArray("x"); }, &page)),
             u"No pass predictions to share"_s);
    QCOMPARE(QCoro::waitFor(PassListExport::shareImage(
                 oneSatSource(), [] { return QByteArray(); }, &page)),
             u"Failed to create image. Please try again"_s);

    // The temporary folder taken by a plain file: nothing can be written.
    QFile blocker(_root->filePath(u"tmp"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(QCoro::waitFor(PassListExport::exportCsv(oneSatSource(), &page)),
             u"Unable to create export file. Please check storage permissions"_s);
    QCOMPARE(QCoro::waitFor(PassListExport::shareImage(
                 oneSatSource(), [] { return QByteArray("x"); }, &page)),
             u"Failed to share image"_s);
    // No failure above reached the share sheet.
    QVERIFY(sheet.requests().isEmpty());

    // A page gone before the sheet opens: no message, no file left.
    QFile::remove(_root->filePath(u"tmp"_s));
    // A null QPointer stands for a page destroyed before sharing, which gives no message and
    // leaves the temporary folder empty.
    QPointer<QWidget> gone;
    QCOMPARE(QCoro::waitFor(PassListExport::exportCsv(oneSatSource(), gone)), std::nullopt);
    QVERIFY(QDir(KnownFolders::temporary()).isEmpty());
}

void PassExportWritersTest::sharedFileIsDeletedLater()
{
    // The clock is fixed so the test can move time by hand, and the guard resets it even when a
    // check returns early.
    Clock::setForTesting(QDateTime::currentDateTime());
    const auto realClock = qScopeGuard([] { Clock::resetForTesting(); });
    FixedShareSheet sheet(ShareResult::Shared);
    QWidget page;
    QVERIFY(QCoro::waitFor(PassListExport::exportCsv(oneSatSource(), &page)));
    const QString path = sheet.requests().first().files.first();
    QVERIFY(QFile::exists(path));
    // The shared file is still there after 14999 ms and gone after 15000 ms, driven by the test
    // clock.
    Clock::advanceForTesting(14999);
    QVERIFY(QFile::exists(path));
    Clock::advanceForTesting(1);
    QVERIFY(!QFile::exists(path));
}

void PassExportWritersTest::cleanupRemovesOnlyOwnFilesAnHourOld()
{
    const QString folder = KnownFolders::temporary();
    const QDateTime now = QDateTime::currentDateTime();
    struct Entry {
        QString name;
        int minutesOld;
        bool kept;
    };
    // Only files older than an hour, with .csv or .png and an export-style name, are removed. A
    // 59-minute-old file, a .txt file and notes.csv stay.
    const QList<Entry> entries{
        {u"ISS_Pass_Predictions_20250307_090512.csv"_s, 59, true},
        {u"ISS_Pass_Predictions_20250307_090513.csv"_s, 61, false},
        {u"ISS_Pass_Predictions_20250307_090514.png"_s, 61, false},
        {u"Satellite_Pass_Predictions_20250307_090515.csv"_s, 90, false},
        {u"Multi_Satellite_Pass_Predictions_20250307_090516.png"_s, 90, false},
        {u"ISS_Pass_Predictions_20250307_090517.txt"_s, 90, true},
        {u"notes.csv"_s, 90, true},
    };
    for (const Entry& entry : entries) {
        QFile file(folder + u'/' + entry.name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        QVERIFY(file.flush());
        // Backdates each file so its age matches the entry.
        QVERIFY(file.setFileTime(now.addSecs(-60 * entry.minutesOld), QFileDevice::FileModificationTime));
        file.close();
    }
    // A folder with an export-style name must survive, since only files are removed.
    QVERIFY(QDir(folder).mkdir(u"Old_Pass_Predictions_dir.csv"_s));

    PassListExport::cleanupOldTempFiles();
    for (const Entry& entry : entries)
        QVERIFY2(QFile::exists(folder + u'/' + entry.name) == entry.kept, qPrintable(entry.name));
    QVERIFY(QFileInfo(folder + u"/Old_Pass_Predictions_dir.csv"_s).isDir());
}

QTEST_MAIN(PassExportWritersTest)
#include "PassExportWritersTest.moc"
