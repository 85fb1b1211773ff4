#pragma once

#include <QColor>
#include <QWidget>

// A rounded panel (export pictures, banners, cards): a flat colour or a diagonal
// gradient, with an optional border, behind whatever layout it holds.
class RoundedPanel : public QWidget
{
    Q_OBJECT
public:
    RoundedPanel(qreal radius, QWidget* parent = nullptr);

    void setFill(const QColor& color);
    // From the top-left to the bottom-right corner.
    void setGradient(const QColor& from, const QColor& to);
    void setBorder(const QColor& color, qreal width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal _radius;
    QColor _from;
    QColor _to;
    QColor _border;
    qreal _borderWidth = 0;
};
