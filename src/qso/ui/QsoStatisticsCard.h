#pragma once

#include "qso/QsoMonthlyChart.h"
#include "qso/QsoStatistics.h"

#include <QDate>
#include <QList>
#include <QWidget>

class IconButton;
class PageFooter;
class QLabel;
class QsoMonthlyChartView;

// The statistics of one year of the log: three figures over the monthly bar
// chart. The page shows it with year arrows, a share button and the footer;
// the exported picture is a second card of the Export kind, 600 wide, framed
// and shadowed, with the chart in a box and the credit line at the bottom.
class QsoStatisticsCard : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { OnScreen, Export };

    explicit QsoStatisticsCard(Kind kind, QWidget* parent = nullptr);

    // `today` (local) decides how many months the chart shows.
    void setStatistics(const QsoYearStatistics& statistics, QDate today);
    const QsoYearStatistics& statistics() const { return _statistics; }
    void setExporting(bool exporting);
    // Re-reads the theme.
    void rebuild();

    // The parts an operator sees, for tests.
    QString title() const;
    QStringList figureTexts() const;  // caption and value of each figure
    QString totalText() const;
    IconButton* previousButton() const { return _previous; }
    IconButton* nextButton() const { return _next; }
    IconButton* shareButton() const { return _share; }
    QsoMonthlyChartView* chart() const { return _chart; }

    static QString furthestGridText(const QsoYearStatistics& statistics);

    static constexpr int kExportWidth = 600;
    static constexpr int kExportPadding = 24;
    static constexpr int kShadowMargin = 8;

Q_SIGNALS:
    void previousYearRequested();
    void nextYearRequested();
    void exportRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _buildFigure(const QString& caption, QLabel* value);
    void _applyArrows();

    Kind _kind;
    QsoYearStatistics _statistics;
    bool _exporting = false;

    QLabel* _title;
    IconButton* _previous = nullptr;
    IconButton* _next = nullptr;
    IconButton* _share = nullptr;
    QLabel* _stations;
    QLabel* _grids;
    QLabel* _furthest;
    QList<QLabel*> _captions;
    QWidget* _chartBox;
    QsoMonthlyChartView* _chart;
    QLabel* _total;
    QList<QWidget*> _dividers;
    PageFooter* _footer = nullptr;
    QLabel* _creditIcon = nullptr;
    QLabel* _credit = nullptr;
};
