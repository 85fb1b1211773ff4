#pragma once

#include <QColor>
#include <QWidget>

// The small gauge of the day's N2YO requests in a title bar's 70-pixel leading
// area: "API Hits" over a bar filled by the used share of the daily budget.
// It loads the stored count when first shown and then follows the counter.
class ApiHitCounterBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barWidth = 50;
    static constexpr int barHeight = 12;

    explicit ApiHitCounterBar(QWidget* parent = nullptr);

    // Green below 80 %, orange from 80 %, red at the limit.
    static QColor fillColor(double share);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void loadStoredShare();
    QFont labelFont() const;

    bool _loaded = false;
};
