/*
 * Table-driven tests of PassReader's getters, which read a pass's peak elevation, AOS and LOS
 * azimuths, satellite name and times from a PassRecord. The record is an ordered key-value map
 * built by recordOf. Each _data slot fills rows of a record and its expected results, and the
 * paired slot fetches each row and compares it with the getter's answer. The rows pin down which
 * key wins when several are present, which value types count, and the ranges outside which a value
 * reads as absent. A last test checks PassRecord's own insertion order, in-place replacement and
 * removal by a null value.
 */
#include "n2yo/PassReader.h"
#include "n2yo/PassRecord.h"

#include <QtTest>

namespace {

// Inserts in the list's order, so the record's key order follows the list.
PassRecord recordOf(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    PassRecord record;
    for (const auto& [key, value] : entries)
        record.insert(key, value);
    return record;
}

// Wraps a value under az_el_time, which is the map the pass key holds when the elevation and
// azimuth getters read samples.
QVariantMap pass(const QVariant& azElTime)
{
    return {{QStringLiteral("az_el_time"), azElTime}};
}

// One sample is azimuth first, elevation second. Both are QVariant, so rows can pass ints,
// strings, bools and non-finite values.
QVariantList pair(QVariant azimuth, QVariant elevation)
{
    return {azimuth, elevation};
}

}  // namespace

// Registers PassRecord as a metatype so that it can be a QTest column type.
Q_DECLARE_METATYPE(PassRecord)

class PassReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void maxElevation_data();
    void maxElevation();
    void aosLosAzimuth_data();
    void aosLosAzimuth();
    void satelliteName_data();
    void satelliteName();
    void times_data();
    void times();
    void insertKeepsOrderAndReplacesInPlace();
};

void PassReaderTest::maxElevation_data()
{
    QTest::addColumn<PassRecord>("record");
    // An empty optional is the expected "no elevation" result.
    QTest::addColumn<std::optional<double>>("elevation");
    using E = std::optional<double>;

    // The largest of 0, 45.3 and 12 wins.
    QTest::newRow("largest of the samples")
        << recordOf({{"pass", pass(QVariantList{pair(10.0, 0.0), pair(80.0, 45.3), pair(170.0, 12.0)})}}) << E(45.3);
    // The samples are preferred over max_elevation even when the key holds the larger value.
    QTest::newRow("samples win over the keys")
        << recordOf({{"max_elevation", 70.0}, {"pass", pass(QVariantList{pair(1.0, 30.0)})}}) << E(30.0);
    QTest::newRow("all zero: none, keys not consulted")
        << recordOf({{"max_elevation", 70.0}, {"pass", pass(QVariantList{pair(1.0, 0.0), pair(2.0, 0.0)})}}) << E();
    // A negative maximum also gives none, so the samples' peak must be above zero to count.
    QTest::newRow("negative only: none") << recordOf({{"pass", pass(QVariantList{pair(1.0, -3.0)})}}) << E();
    QTest::newRow("empty list: none") << recordOf({{"max_elevation", 70.0}, {"pass", pass(QVariantList{})}}) << E();
    // A one-element list, a bare int, a string "80" and a bool are all skipped. A qint64 25 is
    // read as a number, so 25.0 is the peak.
    QTest::newRow("odd samples skipped")
        << recordOf({{"pass", pass(QVariantList{QVariantList{5.0}, 7, pair(1.0, QStringLiteral("80")),
                                                pair(2.0, qint64(25)), pair(3.0, true)})}})
        << E(25.0);
    // When pass is not a map, the keys are tried in a fixed order and the first present one is
    // used. Here elevation 33 wins over max_el 44 even though it is smaller.
    QTest::newRow("pass not a map: first elevation key")
        << recordOf({{"pass", QStringLiteral("x")}, {"elevation", 33.0}, {"max_el", 44.0}}) << E(33.0);
    // An int value under peak_elevation is read as 12.0.
    QTest::newRow("az_el_time not a list: keys")
        << recordOf({{"pass", pass(QStringLiteral("x"))}, {"peak_elevation", 12}}) << E(12.0);
    // max_elevation is present but holds text, so the result is none and elevation is never
    // reached.
    QTest::newRow("first present key not a number: none")
        << recordOf({{"max_elevation", QStringLiteral("high")}, {"elevation", 33.0}}) << E();
    QTest::newRow("nothing") << PassRecord() << E();
    // Out of range reads as absent, as an unreadable value does.
    QTest::newRow("above 90: none")
        << recordOf({{"pass", pass(QVariantList{pair(10.0, 0.0), pair(80.0, 90.5), pair(170.0, 0.0)})}}) << E();
    // A value of 1e308 is skipped as out of range, which leaves no sample.
    QTest::newRow("1e308: none") << recordOf({{"pass", pass(QVariantList{pair(80.0, 1e308)})}}) << E();
    // NaN and infinity are both skipped.
    QTest::newRow("not finite: none") << recordOf(
                                             {{"pass", pass(QVariantList{pair(80.0, qQNaN()), pair(81.0, qInf())})}})
                                      << E();
    // The range is inclusive, so exactly 90 counts.
    QTest::newRow("exactly 90") << recordOf({{"pass", pass(QVariantList{pair(80.0, 90.0)})}}) << E(90.0);
    // -5000 and 91 are skipped, and 31 is the largest sample left.
    QTest::newRow("absurd sample skipped, others count")
        << recordOf({{"pass", pass(QVariantList{pair(1.0, -5000.0), pair(2.0, 31.0), pair(3.0, 91.0)})}}) << E(31.0);
    // The keys follow the same range from -90 to 90 as the samples.
    QTest::newRow("key above 90: none") << recordOf({{"max_elevation", 95.0}}) << E();
    QTest::newRow("key below -90: none") << recordOf({{"elevation", -90.5}}) << E();
}

void PassReaderTest::maxElevation()
{
    QFETCH(PassRecord, record);
    QFETCH(std::optional<double>, elevation);
    // Comparing optionals checks both presence and value.
    QCOMPARE(PassReader::getMaxElevation(record), elevation);
}

void PassReaderTest::aosLosAzimuth_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<std::optional<double>>("aos");
    QTest::addColumn<std::optional<double>>("los");
    using A = std::optional<double>;

    // AOS is the first sample's azimuth and LOS the last's; the elevations play no part.
    QTest::newRow("first and last") << recordOf({{"pass", pass(QVariantList{pair(310.5, 0.0), pair(40.0, 45.0),
                                                                            pair(120.0, 0.0)})}})
                                    << A(310.5) << A(120.0);
    // An int azimuth is read as 7.0.
    QTest::newRow("one sample is both") << recordOf({{"pass", pass(QVariantList{pair(7, 0)})}}) << A(7.0) << A(7.0);
    // An unreadable first azimuth gives no AOS; the getter does not move on to the next sample for
    // it.
    QTest::newRow("non-number azimuth")
        << recordOf({{"pass", pass(QVariantList{pair(QStringLiteral("N"), 0.0), pair(90.0, 0.0)})}}) << A() << A(90.0);
    // A last entry that is not a list gives no LOS, and AOS is unaffected.
    QTest::newRow("last entry not a list")
        << recordOf({{"pass", pass(QVariantList{pair(10.0, 0.0), 5})}}) << A(10.0) << A();
    QTest::newRow("empty list") << recordOf({{"pass", pass(QVariantList{})}}) << A() << A();
    QTest::newRow("no pass") << recordOf({{"start", "x"}}) << A() << A();
    // A list given directly under pass, instead of a map holding az_el_time, gives neither
    // azimuth.
    QTest::newRow("pass of another kind") << recordOf({{"pass", QVariantList{pair(1.0, 2.0)}}}) << A() << A();
    // Azimuths must lie from 0 to 360 inclusive, as the next row shows with both bounds accepted.
    QTest::newRow("out of 0 to 360: none")
        << recordOf({{"pass", pass(QVariantList{pair(-5000.0, 0.0), pair(360.5, 0.0)})}}) << A() << A();
    QTest::newRow("bounds are directions")
        << recordOf({{"pass", pass(QVariantList{pair(0.0, 0.0), pair(360.0, 0.0)})}}) << A(0.0) << A(360.0);
    QTest::newRow("not finite: none") << recordOf({{"pass", pass(QVariantList{pair(qInf(), 0.0), pair(qQNaN(), 0.0)})}})
                                      << A() << A();
}

void PassReaderTest::aosLosAzimuth()
{
    QFETCH(PassRecord, record);
    QFETCH(std::optional<double>, aos);
    QFETCH(std::optional<double>, los);
    const PassReader::Azimuths azimuths = PassReader::getAosLosAzimuth(record);
    QCOMPARE(azimuths.aos, aos);
    QCOMPARE(azimuths.los, los);
}

void PassReaderTest::satelliteName_data()
{
    QTest::addColumn<PassRecord>("record");
    // The two getters read the same keys in different orders of preference.
    QTest::addColumn<QString>("oneSat");
    QTest::addColumn<QString>("manySats");

    // getSatelliteName prefers satellite, while getSatelliteNameManySats prefers satellite_name.
    QTest::newRow("both strings") << recordOf({{"satellite", "ISS"}, {"satellite_name", "AO-7"}}) << "ISS"
                                  << "AO-7";
    // When satellite is a map, both getters take its name field.
    QTest::newRow("satellite a map") << recordOf({{"satellite", QVariantMap{{"name", "SO-50"}}}}) << "SO-50"
                                     << "SO-50";
    // A map without a name gives the one-satellite getter an empty string; it does not fall back
    // to satellite_name.
    QTest::newRow("map without name") << recordOf({{"satellite", QVariantMap{}}, {"satellite_name", "AO-7"}}) << ""
                                      << "AO-7";
    // A number under satellite is passed over, so the one-satellite getter falls back to
    // satellite_name.
    QTest::newRow("satellite a number") << recordOf({{"satellite", 5}, {"satellite_name", "AO-7"}}) << "AO-7"
                                        << "AO-7";
    // The many-satellites getter turns the number 42 into text, while the one-satellite getter
    // gives nothing.
    QTest::newRow("satellite_name a number") << recordOf({{"satellite_name", 42}}) << ""
                                             << "42";
    QTest::newRow("neither") << PassRecord() << ""
                             << "";
}

void PassReaderTest::satelliteName()
{
    QFETCH(PassRecord, record);
    QFETCH(QString, oneSat);
    QFETCH(QString, manySats);
    QCOMPARE(PassReader::getSatelliteName(record), oneSat);
    QCOMPARE(PassReader::getSatelliteNameManySats(record), manySats);
}

void PassReaderTest::times_data()
{
    QTest::addColumn<PassRecord>("record");
    QTest::addColumn<std::optional<QDateTime>>("start");
    QTest::addColumn<std::optional<QDateTime>>("end");
    // compass is getCompassPassTime's result, which reads its own keys.
    QTest::addColumn<std::optional<QDateTime>>("compass");
    using T = std::optional<QDateTime>;
    const QDateTime aos(QDate(2023, 11, 14), QTime(22, 13, 20), Qt::UTC);
    // 581 seconds after 22:13:20 is 22:23:01, the end time in the rows.
    const QDateTime los = aos.addSecs(581);

    QTest::newRow("record of the client") << recordOf({{"start", "2023-11-14T22:13:20.000Z"},
                                                       {"aos", "2023-11-14T22:13:20.000Z"},
                                                       {"end", "2023-11-14T22:23:01.000Z"}})
                                          << T(aos) << T(los) << T(aos);
    // time stands in for start and los for end, but neither feeds the compass time.
    QTest::newRow("later aliases") << recordOf({{"time", "2023-11-14T22:13:20Z"}, {"los", "2023-11-14T22:23:01.000Z"}})
                                   << T(aos) << T(los) << T();
    // A string without a zone is read as local time, with its 250 milliseconds kept.
    QTest::newRow("local time without zone")
        << recordOf({{"start", "2024-06-01T12:30:15.250"}})
        << T(QDateTime(QDate(2024, 6, 1), QTime(12, 30, 15, 250), Qt::LocalTime)) << T()
        << T(QDateTime(QDate(2024, 6, 1), QTime(12, 30, 15, 250), Qt::LocalTime));
    // The compass getter reads startUTC before start, so it takes 22:23:01 while the start getter
    // takes 22:13:20.
    QTest::newRow("startUTC first for the compass")
        << recordOf({{"start", "2023-11-14T22:13:20.000Z"}, {"startUTC", "2023-11-14T22:23:01.000Z"}}) << T(aos) << T()
        << T(los);
    // The first key present decides. An unreadable "soon" gives none, and start_time is not read.
    QTest::newRow("first present wins, even unreadable")
        << recordOf({{"start", "soon"}, {"start_time", "2023-11-14T22:13:20.000Z"}}) << T() << T() << T();
    // A number, even a plausible epoch value, is not read as a time.
    QTest::newRow("not a text") << recordOf({{"start", qint64(1700000000)}}) << T() << T() << T();
    // February 30 and second 61 are rejected rather than rolled over into the next day or minute.
    QTest::newRow("impossible date in the client's form")
        << recordOf({{"start", "2023-02-30T22:13:20.000Z"}, {"end", "2023-11-14T22:13:61.000Z"}}) << T() << T() << T();
    // Milliseconds survive before 1970 as well.
    QTest::newRow("milliseconds kept") << recordOf({{"start", "1969-12-31T23:59:59.250Z"}})
                                       << T(QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 250), Qt::UTC)) << T()
                                       << T(QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 250), Qt::UTC));
}

void PassReaderTest::times()
{
    QFETCH(PassRecord, record);
    QFETCH(std::optional<QDateTime>, start);
    QFETCH(std::optional<QDateTime>, end);
    QFETCH(std::optional<QDateTime>, compass);
    QCOMPARE(PassReader::getPassStartTime(record), start);
    QCOMPARE(PassReader::getPassEndTime(record), end);
    QCOMPARE(PassReader::getCompassPassTime(record), compass);
}

void PassReaderTest::insertKeepsOrderAndReplacesInPlace()
{
    PassRecord record = recordOf({{"satellite", "ISS"}, {"start", "a"}, {"satellite_name", "ISS"}});
    // Replacing existing keys keeps their first positions.
    record.insert(QStringLiteral("satellite_name"), QStringLiteral("Many"));
    record.insert(QStringLiteral("satellite"), QStringLiteral("One"));
    QCOMPARE(record.keys(), QStringList({"satellite", "start", "satellite_name"}));
    QCOMPARE(record.value("satellite_name").toString(), "Many");
    // Inserting a null QVariant removes the key instead of storing it.
    record.insert(QStringLiteral("start"), QVariant());
    QVERIFY(!record.contains(QStringLiteral("start")));
}

QTEST_GUILESS_MAIN(PassReaderTest)
#include "PassReaderTest.moc"
