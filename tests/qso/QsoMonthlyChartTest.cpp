/*
 * Checks the bars QsoMonthlyChart builds from a year's monthly counts: how many columns appear for
 * a given today, which month is the placeholder, which bars show their count, and how counts turn
 * into heights. Both the year shown and today are passed in, so the results do not depend on the
 * real date.
 */
#include "qso/QsoMonthlyChart.h"

#include <QTest>

class QsoMonthlyChartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columns_data();
    void columns();
    void heights_data();
    void heights();
};

void QsoMonthlyChartTest::columns_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("placeholder");  // 0 for none

    // With today in May of the shown year, months 1 to 5 appear plus June as an empty placeholder,
    // six columns in all. In December all twelve months appear and none is a placeholder.
    QTest::newRow("May of the year shown") << QDate(2025, 5, 20) << 6 << 6;
    QTest::newRow("December of the year shown") << QDate(2025, 12, 1) << 12 << 0;
    QTest::newRow("January of the year shown") << QDate(2025, 1, 31) << 2 << 2;
    QTest::newRow("a later year") << QDate(2026, 5, 20) << 12 << 0;
}

void QsoMonthlyChartTest::columns()
{
    QFETCH(QDate, today);
    QFETCH(int, columns);
    QFETCH(int, placeholder);

    QsoYearStatistics stats;
    stats.year = 2025;
    stats.monthlyCounts[0] = 3;
    const QList<QsoMonthlyBar> bars = QsoMonthlyChart::bars(stats, today);
    QCOMPARE(bars.size(), columns);
    for (const QsoMonthlyBar& bar : bars) {
        // Months are numbered from 1, so a placeholder value of 0 matches no bar.
        QCOMPARE(bar.placeholder, bar.month == placeholder);
        // A month without contacts shows no number, but the placeholder shows its 0.
        QCOMPARE(bar.showsCount, bar.count > 0 || bar.month == placeholder);
    }
}

void QsoMonthlyChartTest::heights_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<double>>("heights");

    // A later year shows twelve months; the first three carry the counts.
    QTest::newRow("scaled to the largest") << QList<int>{4, 2, 1} << QList<double>{50, 25, 12.5, 2};
    QTest::newRow("no contacts: all 2 high") << QList<int>{0, 0, 0} << QList<double>{2, 2, 2, 2};
    // Heights are proportional, with 50 for the largest count: 4, 2 and 1 give 50, 25 and 12.5. A
    // count of 1 beside 100 would be 0.5 and is raised to the minimum of 2.
    QTest::newRow("small share clamps to 2") << QList<int>{100, 1, 0} << QList<double>{50, 2, 2, 2};
}

void QsoMonthlyChartTest::heights()
{
    QFETCH(QList<int>, counts);
    QFETCH(QList<double>, heights);

    QsoYearStatistics stats;
    stats.year = 2024;
    for (qsizetype i = 0; i < counts.size(); ++i)
        stats.monthlyCounts[i] = counts[i];
    // Today in 2026 lies after the shown 2024, so all twelve bars exist and bars[i] is month i +
    // 1.
    const QList<QsoMonthlyBar> bars = QsoMonthlyChart::bars(stats, QDate(2026, 5, 1));
    for (qsizetype i = 0; i < heights.size(); ++i)
        QCOMPARE(bars[i].height, heights[i]);
}

QTEST_GUILESS_MAIN(QsoMonthlyChartTest)
#include "QsoMonthlyChartTest.moc"
