/*
 * Checks that user-added satellites are accepted or refused with exact messages, saved to and read
 * back from their file, and seen at once by SatelliteData's name list and SatelliteDefaultsData's
 * radio defaults. Tests on the singleton first build a TempDataHome and then expect an empty
 * catalogue; tests of damaged or unwritable files open their own UserCatalogue on a file in a
 * QTemporaryDir. Accepted operations return std::nullopt, and refused ones return the message as a
 * string. A refusal comes either from UserSatelliteEntry::read, which checks the typed fields, or
 * from UserCatalogue::add, which checks for clashes with the built-in satellites and the list
 * already held.
 */
#include "fixtures/TempDataHome.h"
#include "catalogue/SatelliteData.h"
#include "catalogue/SatelliteDefaultsData.h"
#include "catalogue/UserCatalogue.h"
#include "catalogue/UserSatelliteEntry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns a form entry into a satellite and stops the whole run with qFatal if the entry is refused,
// so tests can build valid fixtures inline without checking each one.
UserSatellite read(const UserSatelliteEntry& entry)
{
    const UserSatelliteEntry::Read r = entry.read();
    if (!r.satellite)
        qFatal("refused: %s", qPrintable(r.refusal));
    return *r.satellite;
}

// The name's padding is trimmed, so it reads back as "MySat-1". The lower-case "fm" comes back as
// "FM" in the radio defaults, and the last value comes back as the beacon.
const UserSatelliteEntry mySat{u"99001"_s,   u" MySat-1 "_s, u"fm"_s,     u"145.850"_s,
                               u"436.795"_s, u"67.0"_s,      u"437.025"_s};

}  // namespace

// Satellites the operator adds by number: refused with a clear reason when
// the number or the name is bad or taken, kept in their own file, and known
// to SatelliteData and the radio defaults as the built-in ones are.
class UserCatalogueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addedSatelliteIsKnownEverywhere()
    {
        const TempDataHome dataHome;
        UserCatalogue& catalogue = UserCatalogue::instance();
        QVERIFY(catalogue.satellites().isEmpty());
        QCOMPARE(catalogue.add(read(mySat)), std::nullopt);

        const QStringList names = SatelliteData::satelliteNames();
        // The list holds the 50 built-in names plus the one just added, which goes last. After the
        // removal below, the list equals builtInNames() again.
        QCOMPARE(names.size(), 51);
        QCOMPARE(names.last(), u"MySat-1"_s);
        QCOMPARE(SatelliteData::getNoradId(u"MySat-1"), 99001);
        // Lookup by NORAD name is case-sensitive, while the defaults lookup below finds "MYSAT-1"
        // in capitals.
        QCOMPARE(SatelliteData::getNoradId(u"mysat-1"), std::nullopt);
        const SatelliteDefaults radio{u"FM"_s, u"67.0"_s, u"2M"_s, u"145.850"_s, u"70CM"_s, u"436.795"_s};
        // The two frequencies are placed in the 2M and 70CM bands, and the mode and the tone are
        // carried over.
        QCOMPARE(SatelliteDefaultsData::getDefaults(u"MYSAT-1"_s), radio);

        // A new start reads the same list back.
        const UserCatalogue reopened(catalogue.filePath());
        // The beacon is not part of the radio defaults, yet it survives the round trip through the
        // file.
        QCOMPARE(reopened.satellites(), catalogue.satellites());
        QCOMPARE(reopened.satellites().first().beacon, u"437.025"_s);
        QVERIFY(reopened.problems().isEmpty());

        // Renamed, then removed: the name goes everywhere at once.
        UserSatellite renamed = catalogue.satellites().first();
        renamed.name = u"MySat-2"_s;
        // With the radio cleared, the renamed satellite has no defaults row at all (see the
        // getDefaults check after the replace).
        renamed.radio.reset();
        QCOMPARE(catalogue.replace(99001, renamed), std::nullopt);
        // The old name disappears from the lookup as soon as replace returns, with no restart
        // needed.
        QCOMPARE(SatelliteData::getNoradId(u"MySat-1"), std::nullopt);
        QCOMPARE(SatelliteData::getNoradId(u"MySat-2"), 99001);
        QCOMPARE(SatelliteDefaultsData::getDefaults(u"MySat-2"_s), std::nullopt);
        QCOMPARE(catalogue.remove(99001), std::nullopt);
        QCOMPARE(SatelliteData::satelliteNames(), SatelliteData::builtInNames());
        // Only a fresh read of the file proves that the removal was saved, not just dropped from
        // memory.
        QVERIFY(UserCatalogue(catalogue.filePath()).satellites().isEmpty());
    }

    void satelliteWithoutRadioKeepsTheTableRow()
    {
        const TempDataHome dataHome;
        QCOMPARE(UserCatalogue::instance().add(read({u"33591"_s, u"NOAA-19"_s})), std::nullopt);
        // A user satellite that has only a number and a name leaves the existing defaults row for
        // that name in place, so its receive frequency is still 137.100.
        QCOMPARE(SatelliteDefaultsData::getDefaults(u"NOAA-19"_s)->rxFreq, u"137.100"_s);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("downlink");
        QTest::addColumn<QString>("refusal");
        // The range check refuses "0", "-5", "12.5", "1000000000" and text alike. Each of these
        // rows expects the same message.
        const QString badNumber = u"The NORAD number is a whole number from 1 to 999999999"_s;
        QTest::newRow("no number") << u""_s << u"A"_s << u""_s << badNumber;
        QTest::newRow("letters") << u"ISS"_s << u"A"_s << u""_s << badNumber;
        QTest::newRow("zero") << u"0"_s << u"A"_s << u""_s << badNumber;
        QTest::newRow("negative") << u"-5"_s << u"A"_s << u""_s << badNumber;
        QTest::newRow("fraction") << u"12.5"_s << u"A"_s << u""_s << badNumber;
        QTest::newRow("too large") << u"1000000000"_s << u"A"_s << u""_s << badNumber;
        QTest::newRow("no name") << u"99002"_s << u"  "_s << u""_s << u"The satellite needs a name"_s;
        QTest::newRow("long name") << u"99002"_s << QString(41, u'x') << u""_s
                                   << u"The name is longer than 40 characters"_s;
        QTest::newRow("bad downlink") << u"99002"_s << u"A"_s << u"436,795"_s
                                      << u"The downlink is a frequency in MHz, e.g. 437.800"_s;
        // Built-in names are compared without regard to case, and the message gives the name as
        // the built-in list spells it.
        QTest::newRow("built-in name") << u"99002"_s << u"iss"_s << u""_s
                                       << u"\"ISS\" is the name of a built-in satellite"_s;
        QTest::newRow("built-in number") << u"25544"_s << u"Zarya"_s << u""_s << u"NORAD 25544 is the built-in ISS"_s;
        // A clash with a name already in My Satellites is also found regardless of case, against
        // mySat, which refusals() adds before each row.
        QTest::newRow("taken name") << u"99002"_s << u"MYSAT-1"_s << u""_s
                                    << u"\"MySat-1\" is already in My Satellites"_s;
        // The message for a taken number also names the satellite that already holds it.
        QTest::newRow("taken number") << u"99001"_s << u"Other"_s << u""_s
                                      << u"NORAD 99001 is already in My Satellites as MySat-1"_s;
    }

    void refusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, downlink);
        QFETCH(QString, refusal);
        const TempDataHome dataHome;
        UserCatalogue& catalogue = UserCatalogue::instance();
        // Each row starts with mySat in place, so the "taken" rows have something to collide with.
        QCOMPARE(catalogue.add(read(mySat)), std::nullopt);
        UserSatelliteEntry entry{number, name};
        entry.downlink = downlink;
        const UserSatelliteEntry::Read r = entry.read();
        // An accepted add yields nullopt, which becomes an empty string here, so a row that should
        // have been refused fails the compare instead of passing silently.
        const QString answer = r.satellite ? catalogue.add(*r.satellite).value_or(QString()) : r.refusal;
        QCOMPARE(answer, refusal);
        // Whatever was refused, the list still holds only mySat.
        QCOMPARE(catalogue.satellites().size(), 1);
    }

    // Entries damaged by hand are named and skipped, and stay in the file
    // through later saves so that a repair loses nothing.
    void badEntriesAreReportedAndKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"satellites.json"_s);
        // There are five entries: a good one, one without a name, a bare string, a case-only
        // duplicate of "Good" and a good one. Problems are numbered from 1.
        const QJsonArray entries{QJsonObject{{u"noradId"_s, 99001}, {u"name"_s, u"Good"_s}},
                                 QJsonObject{{u"noradId"_s, 99002}}, u"garbage"_s,
                                 QJsonObject{{u"noradId"_s, 99003}, {u"name"_s, u"good"_s}},
                                 QJsonObject{{u"noradId"_s, 99004}, {u"name"_s, u"Fine"_s}}};
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{u"satellites"_s, entries}}).toJson());
        file.close();

        UserCatalogue catalogue(path);
        // Only "Good" (99001) and "Fine" (99004) load.
        QCOMPARE(catalogue.satellites().size(), 2);
        QCOMPARE(catalogue.problems(), (QStringList{u"entry 2: no name"_s, u"entry 3: no NORAD number"_s,
                                                    u"entry 4: \"Good\" is already in My Satellites"_s}));
        // The removal forces a save. The reopened file must still carry the three bad entries
        // beside the one good satellite that is left.
        QCOMPARE(catalogue.remove(99004), std::nullopt);
        const UserCatalogue again(path);
        QCOMPARE(again.satellites().size(), 1);
        QCOMPARE(again.problems().size(), 3);
    }

    void unreadableFileIsSetAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"satellites.json"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A JSON document cut off in the middle, which cannot be parsed at all.
        file.write("{\"satellites\": [");
        file.close();
        UserCatalogue catalogue(path);
        QVERIFY(catalogue.satellites().isEmpty());
        QCOMPARE(catalogue.problems().size(), 1);
        // The unparsable file is renamed with an ".unreadable" suffix and reported as a single
        // problem, so the next save does not overwrite it.
        QVERIFY(QFile::exists(path + u".unreadable"_s));
        // After the file is set aside, adding works and writes a fresh file holding one satellite.
        QCOMPARE(catalogue.add(read(mySat)), std::nullopt);
        QCOMPARE(UserCatalogue(path).satellites().size(), 1);
    }

    // A write that fails changes nothing (a folder stands where the file
    // goes, which no permission lets a rename replace).
    void failedWriteIsUndone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"satellites.json"_s);
        UserCatalogue catalogue(path);
        // A non-empty directory now stands at the file's path.
        QVERIFY(QDir().mkpath(path + u"/in-the-way"_s));
        const std::optional<QString> refused = catalogue.add(read(mySat));
        QVERIFY(refused);
        // The refusal text names the file that could not be written.
        QVERIFY2(refused->contains(u"satellites.json"_s), qPrintable(*refused));
        // The in-memory list is rolled back to match the file that stayed unwritten.
        QVERIFY(catalogue.satellites().isEmpty());
    }
};

QTEST_GUILESS_MAIN(UserCatalogueTest)
#include "UserCatalogueTest.moc"
