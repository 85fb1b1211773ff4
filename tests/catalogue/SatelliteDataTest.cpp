/*
 * Checks the catalogue lookups: name to NORAD number, name to orbital parameters with a fallback,
 * SSTV and SSDV membership, and the master list's order and uniqueness. The data rows show the
 * lookups are exact and case-sensitive. Lower case, a trailing blank, an empty name or another
 * spelling all miss.
 */
#include "catalogue/SatelliteData.h"
#include "catalogue/SstvSatelliteData.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class SatelliteDataTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getNoradId_data();
    void getNoradId();
    void getOrbitalParams_data();
    void getOrbitalParams();
    void pictureModes_data();
    void pictureModes();
    void masterListOrderAndIdentity();
};

void SatelliteDataTest::getNoradId_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("expected");  // 0: no value

    QTest::newRow("ISS") << u"ISS"_s << qint64(25544);
    QTest::newRow("lower case") << u"iss"_s << qint64(0);
    QTest::newRow("trailing blank") << u"ISS "_s << qint64(0);
    QTest::newRow("empty") << QString() << qint64(0);
    QTest::newRow("station as listed") << u"Tiangong (CSS)"_s << qint64(48274);
    QTest::newRow("station without parenthesis") << u"Tiangong"_s << qint64(0);
    // The defaults table's spelling "AO-07" misses here while "AO-7" hits, so the two tables are
    // keyed differently.
    QTest::newRow("defaults-table spelling") << u"AO-07"_s << qint64(0);
    QTest::newRow("catalogue AO-7") << u"AO-7"_s << qint64(7530);
    QTest::newRow("last entry") << u"INNOSAT3 (RS92S0)"_s << qint64(64894);
}

void SatelliteDataTest::getNoradId()
{
    QFETCH(QString, name);
    QFETCH(qint64, expected);

    const std::optional<qint64> id = SatelliteData::getNoradId(name);
    // An expected 0 means no number; on failure the message shows the number that came back.
    if (expected == 0)
        QVERIFY2(!id.has_value(), qPrintable(u"unexpected id %1"_s.arg(id.value_or(0))));
    else
        QCOMPARE(id, std::optional<qint64>(expected));
}

void SatelliteDataTest::getOrbitalParams_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<double>>("expected");

    // Unknown, empty and lower-case names all expect this same fallback pair.
    const QList<double> issOrbit{51.6, 92.68};
    QTest::newRow("IO-86") << u"IO-86"_s << QList<double>{6.0, 101.7};
    QTest::newRow("AO-7") << u"AO-7"_s << QList<double>{101.7, 115.0};
    QTest::newRow("station") << u"Tiangong (CSS)"_s << QList<double>{41.5, 91.3};
    QTest::newRow("unknown name") << u"NOT-A-SAT"_s << issOrbit;
    QTest::newRow("empty") << QString() << issOrbit;
    QTest::newRow("ISS lower case") << u"iss"_s << issOrbit;
}

void SatelliteDataTest::getOrbitalParams()
{
    QFETCH(QString, name);
    QFETCH(QList<double>, expected);

    QCOMPARE(SatelliteData::getOrbitalParams(name), expected);
}

void SatelliteDataTest::pictureModes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sstv");
    QTest::addColumn<bool>("ssdv");

    QTest::newRow("ISS") << u"ISS"_s << true << false;
    QTest::newRow("ISS lower case") << u"iss"_s << false << false;
    // A satellite can be in both sets, so the two checks are independent.
    QTest::newRow("in both sets") << u"Lobachevsky (RS83S)"_s << true << true;
    QTest::newRow("AO-123") << u"AO-123"_s << false << true;
    QTest::newRow("station") << u"Tiangong (CSS)"_s << true << false;
    QTest::newRow("neither") << u"AO-7"_s << false << false;
    QTest::newRow("last entry") << u"INNOSAT3 (RS92S0)"_s << false << true;
    QTest::newRow("empty") << QString() << false << false;
}

void SatelliteDataTest::pictureModes()
{
    QFETCH(QString, name);
    QFETCH(bool, sstv);
    QFETCH(bool, ssdv);

    // Both membership tests are case-sensitive, as the lower-case ISS row expects false for each.
    QCOMPARE(SstvSatelliteData::hasSstv(name), sstv);
    QCOMPARE(SstvSatelliteData::hasSsdv(name), ssdv);
}

// The names key preferences and caches and the numbers key N2YO requests,
// so a duplicate or a listed name without a number would silently merge or
// break satellites.
void SatelliteDataTest::masterListOrderAndIdentity()
{
    const QStringList& names = SatelliteData::satelliteNames();
    // The first three and last two names are pinned, so reordering or appending to the list fails
    // here.
    QCOMPARE(names.mid(0, 3), (QStringList{u"ISS"_s, u"AO-7"_s, u"AO-27"_s}));
    QCOMPARE(names.mid(names.size() - 2), (QStringList{u"INNOSAT16 (RS92S7)"_s, u"INNOSAT3 (RS92S0)"_s}));

    QSet<QString> seenNames;
    QSet<qint64> seenIds;
    for (const QString& name : names) {
        const std::optional<qint64> id = SatelliteData::getNoradId(name);
        // Every listed name must have a number; a failing QVERIFY2 returns, so the later *id is
        // only reached with a value.
        QVERIFY2(id.has_value(), qPrintable(name));
        QVERIFY2(!seenNames.contains(name), qPrintable(name));
        // Names and numbers must each be unique across the whole list.
        QVERIFY2(!seenIds.contains(*id), qPrintable(name));
        seenNames.insert(name);
        seenIds.insert(*id);
    }
}

QTEST_GUILESS_MAIN(SatelliteDataTest)
#include "SatelliteDataTest.moc"
