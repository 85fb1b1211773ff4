/*
 * Tests the per-satellite radio defaults table. getDefaults folds letter case but is otherwise
 * exact, every table key is reachable in any case, and catalogue names find rows up to "UmKA-1
 * (RS40S)" and none after. allFor lists every row belonging to one satellite. Rows hold the mode,
 * the tone, and the transmit and receive band and frequency, all as strings. toString lets
 * QCOMPARE print differing rows.
 */
#include "catalogue/SatelliteData.h"
#include "catalogue/SatelliteDefaultsData.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets QCOMPARE print both rows when they differ.
char* toString(const SatelliteDefaults& d)
{
    const QStringList fields{d.mode, d.tone, d.txBand, d.txFreq, d.rxBand, d.rxFreq};
    // QTest frees the returned string with delete[], which matches the allocation made by qstrdup.
    return qstrdup(fields.join(u" | ").toUtf8().constData());
}

class SatelliteDefaultsDataTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getDefaults_data();
    void getDefaults();
    void everyKeyReachableInAnyCase();
    void catalogueNamesWithDefaults();
    void allFor_data();
    void allFor();
};

void SatelliteDefaultsDataTest::getDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<SatelliteDefaults>("expected");

    const SatelliteDefaults iss{u"FM"_s, u"67.0"_s, u"2M"_s, u"145.990"_s, u"70CM"_s, u"437.800"_s};
    const SatelliteDefaults umka{u"FM"_s, u"67.0"_s, u"2M"_s, u"145.820"_s, u"70CM"_s, u"435.130"_s};
    const SatelliteDefaults css{u"FM"_s, u"N/A"_s, u"2M"_s, u"145.875"_s, u"70CM"_s, u"436.510"_s};
    const SatelliteDefaults sNetD{u"FM"_s, u"67.0"_s, u"2M"_s, u"145.900"_s, u"70CM"_s, u"435.950"_s};

    QTest::newRow("ISS") << u"ISS"_s << true << iss;
    // Lower and mixed case reach the same row as the key's own spelling.
    QTest::newRow("ISS lower") << u"iss"_s << true << iss;
    QTest::newRow("ISS mixed") << u"iSs"_s << true << iss;
    QTest::newRow("AO-7") << u"AO-7"_s << true
                          << SatelliteDefaults{u"SSB"_s, u"N/A"_s, u"70CM"_s, u"432.150"_s, u"2M"_s, u"145.950"_s};
    // "AO-07" is its own key with a different row from "AO-7", so the two are separate entries
    // despite naming alike.
    QTest::newRow("AO-07") << u"ao-07"_s << true
                           << SatelliteDefaults{u"SSB"_s, u"N/A"_s, u"2M"_s, u"145.850"_s, u"10M"_s, u"29.400"_s};
    // The catalogue's station name has no row; the table keys the station as "CSS (TIANHE-1)".
    QTest::newRow("catalogue station name") << u"Tiangong (CSS)"_s << false << SatelliteDefaults{};
    QTest::newRow("station key") << u"CSS (TIANHE-1)"_s << true << css;
    QTest::newRow("station key lower") << u"css (tianhe-1)"_s << true << css;
    QTest::newRow("UmKA as catalogue spells it") << u"UmKA-1 (RS40S)"_s << true << umka;
    QTest::newRow("UmKA upper") << u"UMKA-1 (RS40S)"_s << true << umka;
    QTest::newRow("no uplink") << u"NOAA-19"_s << true
                               << SatelliteDefaults{u"APT"_s, u"N/A"_s, u"N/A"_s, u"N/A"_s, u"137MHZ"_s, u"137.100"_s};
    // Values are stored verbatim: four decimals here and a lower-case band below are not
    // normalised.
    QTest::newRow("four decimals kept") << u"NOAA-18"_s << true
                                        << SatelliteDefaults{u"APT"_s, u"N/A"_s,    u"N/A"_s,
                                                             u"N/A"_s, u"137MHZ"_s, u"137.9125"_s};
    QTest::newRow("lower-case band kept")
        << u"PO-101"_s << true
        << SatelliteDefaults{u"FM"_s, u"141.3"_s, u"70cm"_s, u"437.500"_s, u"2M"_s, u"145.900"_s};
    QTest::newRow("shared pattern") << u"S-Net D"_s << true << sNetD;
    // Blanks and hyphens are not interchanged and a trailing blank misses, so letter case is the
    // only thing folded.
    QTest::newRow("blank for hyphen") << u"S Net D"_s << false << SatelliteDefaults{};
    QTest::newRow("hyphen for blank") << u"SNUSat-2"_s << false << SatelliteDefaults{};
    QTest::newRow("trailing blank") << u"ISS "_s << false << SatelliteDefaults{};
    QTest::newRow("empty") << QString() << false << SatelliteDefaults{};
    QTest::newRow("microwave") << u"QO-100"_s << true << SatelliteDefaults{u"SSB"_s,      u"N/A"_s, u"13CM"_s,
                                                                           u"2400.100"_s, u"3CM"_s, u"10489.550"_s};
}

void SatelliteDefaultsDataTest::getDefaults()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(SatelliteDefaults, expected);

    const std::optional<SatelliteDefaults> row = SatelliteDefaultsData::getDefaults(name);
    QCOMPARE(row.has_value(), found);
    // The row itself is only compared when one is expected.
    if (found)
        QCOMPARE(*row, expected);
}

void SatelliteDefaultsDataTest::everyKeyReachableInAnyCase()
{
    const QHash<QString, SatelliteDefaults>& table = SatelliteDefaultsData::defaults();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // Each key is tried as written, lower and upper; two keys differing only in case would
        // make one lookup return the other's row unless their rows are equal.
        for (const QString& spelling : {it.key(), it.key().toLower(), it.key().toUpper()}) {
            const std::optional<SatelliteDefaults> row = SatelliteDefaultsData::getDefaults(spelling);
            QVERIFY2(row.has_value(), qPrintable(spelling));
            QCOMPARE(*row, it.value());
        }
    }
}

// Pass cards and the QSO form depend on which catalogue satellites find a
// row: the list up to "UmKA-1 (RS40S)" does, everything after it does not.
void SatelliteDefaultsDataTest::catalogueNamesWithDefaults()
{
    const QStringList& names = SatelliteData::satelliteNames();
    const qsizetype lastWithDefaults = names.indexOf(u"UmKA-1 (RS40S)"_s);
    // Greater than 0 requires the name to be listed and not first.
    QVERIFY(lastWithDefaults > 0);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool found = SatelliteDefaultsData::getDefaults(names.at(i)).has_value();
        // Index i expects a row exactly when i ≤ the UmKA index; ISS at 0 must find one, and every
        // name after UmKA must not.
        QVERIFY2(found == (i <= lastWithDefaults), qPrintable(names.at(i)));
    }
}

void SatelliteDefaultsDataTest::allFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("downlinks");  // rxFreq of each row, in order
    // The row for the spelling asked comes first, then the other mode, so "ao-07" gives the same
    // two frequencies in reverse.
    QTest::newRow("AO-7: its own row, then its other mode") << u"AO-7"_s << QStringList{u"145.950"_s, u"29.400"_s};
    QTest::newRow("ao-07: the same two the other way") << u"ao-07"_s << QStringList{u"29.400"_s, u"145.950"_s};
    QTest::newRow("one row") << u"ISS"_s << QStringList{u"437.800"_s};
    // "AO-73" begins with "AO-7" yet returns only its own row, so matching is not by prefix.
    QTest::newRow("AO-73 is not AO-7") << u"AO-73"_s << QStringList{u"145.960"_s};
    QTest::newRow("none") << u"Tiangong (CSS)"_s << QStringList{};
}

// The transponders the live view offers for one satellite.
void SatelliteDefaultsDataTest::allFor()
{
    QFETCH(QString, name);
    QFETCH(QStringList, downlinks);
    QStringList found;
    // Only each row's downlink frequency is collected, keeping the order allFor returns.
    for (const SatelliteDefaults& row : SatelliteDefaultsData::allFor(name))
        found << row.rxFreq;
    QCOMPARE(found, downlinks);
}

QTEST_GUILESS_MAIN(SatelliteDefaultsDataTest)
#include "SatelliteDefaultsDataTest.moc"
