#pragma once

#include "qso/QsoMonthlyChart.h"

#include <QList>
#include <QWidget>

class QPainter;

// The statistics card's bar chart of contacts per month: one equal column per
// month shown, bottom-aligned in a row 80 high, the count above the bar and
// the month's name below it.
class QsoMonthlyChartView : public QWidget
{
    Q_OBJECT
public:
    explicit QsoMonthlyChartView(QWidget* parent = nullptr);

    void setBars(QList<QsoMonthlyBar> bars);
    const QList<QsoMonthlyBar>& bars() const { return _bars; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int kRowHeight = 80;

    // Draws `bars` into `row` on any paint device.
    static void paint(QPainter& painter, const QRectF& row, const QList<QsoMonthlyBar>& bars);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QsoMonthlyBar> _bars;
};
