#pragma once

#include <QWidget>

// The full-window backdrop: a diagonal gradient from top-left to bottom-right
// behind the child it holds.
class Background : public QWidget
{
    Q_OBJECT
public:
    explicit Background(QWidget* child, QWidget* parent = nullptr);

    static QPair<QColor, QColor> gradientStops();

protected:
    void paintEvent(QPaintEvent* event) override;
};
