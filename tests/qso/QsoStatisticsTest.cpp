/*
 * Checks the yearly figures that QsoStatistics::forYear computes from a newest-first list of
 * records: totals, unique stations and grids, the furthest grid and its distance, counts per
 * month, and the years that have contacts. The records are sorted with the storage manager's order
 * before use, matching the list the card receives. Further tests cover which year is shown when
 * the requested one has no contacts, the empty log, and the choice among equal distances.
 */
#include "qso/QsoStatistics.h"
#include "qso/QsoStorageManager.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QsoRecord contact(const QString& callsign, const QString& qsoDate, const QString& grid, const QString& myGrid)
{
    QsoRecord record;
    record.callsign = callsign;
    record.qsoDate = qsoDate;
    record.timeOn = u"10:00:00"_s;
    record.grid = grid;
    record.myGrid = myGrid;
    // The shared timestamp decides the month of any record whose date cannot be read; here that
    // month is August 2025.
    record.timestamp = *QsoDateTime::fromIsoText(u"2025-08-15T09:00:00.000"_s);
    return record;
}

QList<QsoRecord> newestFirst(QList<QsoRecord> records)
{
    QsoStorageManager::sortNewestFirst(records);
    return records;
}

// Two years of contacts, as the New QSO page's card would read them.
QList<QsoRecord> twoYears()
{
    return newestFirst({
        contact(u"DL1AB"_s, u"20250315"_s, u"jn58td "_s, u"JN88"_s),
        contact(u"dl1ab"_s, u"20250320"_s, u"JN58"_s, u"jn88"_s),
        // Each contact's own locator counts: from JN88 this would be 6699 km.
        contact(u"W1AW"_s, u"20250101"_s, u"FN31pr"_s, u"FN42"_s),
        contact(u"VK3XX"_s, u"20250710"_s, u"QF56"_s, QString()),
        contact(u"JA1ZZ"_s, u"20250711"_s, u"PM9A"_s, u"JN88"_s),
        contact(u"G0ABC"_s, u"20251105"_s, u"IO9"_s, u"JN88"_s),
        contact(QString(), u"20251106"_s, u"JN58"_s, u"JN88"_s),
        // Unreadable date: counted in August by its timestamp.
        contact(u"K1ABC"_s, u"2025-06-01"_s, u"FN31"_s, u"JN88"_s),
        contact(u"PY2XX"_s, u"20241224"_s, u"GG66"_s, u"JN88"_s),
    });
}

}  // namespace

class QsoStatisticsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figuresOfAYear();
    void yearShown_data();
    void yearShown();
    void emptyLogHidesTheCard();
    void furthestOfZeroDistancesIsNewest();
};

void QsoStatisticsTest::figuresOfAYear()
{
    const QsoYearStatistics stats = QsoStatistics::forYear(twoYears(), 2025);
    QVERIFY(stats.loaded);
    QCOMPARE(stats.year, 2025);
    QCOMPARE(stats.availableYears, (QList<int>{2024, 2025}));
    // Eight of the nine records fall in 2025, with K1ABC counted by its timestamp; PY2XX is the
    // one 2024 contact.
    QCOMPARE(stats.total, 8);
    // DL1AB in two cases, W1AW, VK3XX, JA1ZZ, G0ABC, K1ABC; no empty callsign.
    QCOMPARE(stats.uniqueStations, 6);
    // JN58 twice, FN31 twice, QF56, PM9A; IO9 is too short.
    QCOMPARE(stats.uniqueGrids, 4);
    QCOMPARE(stats.furthestGrid, u"FN31"_s);
    QCOMPARE(qRound(stats.furthestDistanceKm), 6699);
    // January has W1AW; March both DL1AB contacts; July VK3XX and JA1ZZ; August K1ABC; November
    // G0ABC and the contact without a callsign.
    QCOMPARE(stats.monthlyCounts, (std::array<int, 12>{1, 0, 2, 0, 0, 0, 2, 1, 0, 0, 2, 0}));

    const QsoYearStatistics earlier = QsoStatistics::forYear(twoYears(), 2024);
    QCOMPARE(earlier.total, 1);
    QCOMPARE(earlier.furthestGrid, u"GG66"_s);
    // Neighbouring years are looked up in the available list; since there is no year after 2025,
    // the next-year lookup gives nullopt.
    QCOMPARE(QsoStatistics::_getPreviousAvailableYear(stats.availableYears, 2025), std::optional<int>(2024));
    QCOMPARE(QsoStatistics::_getNextAvailableYear(stats.availableYears, 2025), std::nullopt);
    QCOMPARE(QsoStatistics::_getNextAvailableYear(stats.availableYears, 2024), std::optional<int>(2025));
}

void QsoStatisticsTest::yearShown_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("shown");

    const QStringList apart{u"20220601"_s, u"20260601"_s};
    QTest::newRow("requested has contacts") << apart << 2026 << 2026;
    // Contacts exist only in 2022 and 2026, so each requested year without contacts must pick one
    // of them by its distance in years.
    QTest::newRow("all earlier: nearest earlier") << apart << 2030 << 2026;
    QTest::newRow("all later: nearest later") << apart << 2020 << 2022;
    // 2024 is two years from both; the tie goes to 2022.
    QTest::newRow("equally near: the earlier") << apart << 2024 << 2022;
    QTest::newRow("nearer later wins") << apart << 2025 << 2026;
}

void QsoStatisticsTest::yearShown()
{
    QFETCH(QStringList, dates);
    QFETCH(int, requested);
    QFETCH(int, shown);

    QList<QsoRecord> records;
    for (const QString& date : dates)
        records.append(contact(u"DL1AB"_s, date, u"JN58"_s, u"JN88"_s));
    QCOMPARE(QsoStatistics::forYear(newestFirst(records), requested).year, shown);
}

void QsoStatisticsTest::emptyLogHidesTheCard()
{
    const QsoYearStatistics stats = QsoStatistics::forYear({}, 2026);
    QVERIFY(!stats.loaded);
    QCOMPARE(stats.year, 2026);
    // An empty log still reports the requested year, and N/A rather than an empty furthest grid.
    QCOMPARE(stats.furthestGrid, u"N/A"_s);
    QVERIFY(stats.availableYears.isEmpty());
}

void QsoStatisticsTest::furthestOfZeroDistancesIsNewest()
{
    // Every distance here is 0: JN58 from JN58, and FN31 from fn31aa, the same square in another
    // case. C is the newest, but IO9 is too short to use, so the newest usable record, B, gives
    // the furthest grid.
    const QsoYearStatistics stats =
        QsoStatistics::forYear(newestFirst({contact(u"A"_s, u"20250101"_s, u"JN58"_s, u"JN58"_s),
                                            contact(u"B"_s, u"20250102"_s, u"FN31"_s, u"fn31aa"_s),
                                            contact(u"C"_s, u"20250103"_s, u"IO9"_s, u"JN58"_s)}),
                               2025);
    QCOMPARE(stats.furthestGrid, u"FN31"_s);
    QCOMPARE(stats.furthestDistanceKm, 0.0);
}

QTEST_GUILESS_MAIN(QsoStatisticsTest)
#include "QsoStatisticsTest.moc"
