#pragma once

#include <QBrush>
#include <QWidget>

// The full-window backdrop: a diagonal gradient from top-left to bottom-right
// behind the child it holds. Export pictures paint their own backdrop role
// through paint().
class Background : public QWidget
{
    Q_OBJECT
public:
    explicit Background(QWidget* child, QWidget* parent = nullptr);

    static QPair<QColor, QColor> gradientStops();

    // Fills the whole of `widget` with a backdrop role of the palette.
    static void paint(QWidget* widget, QBrush (*backdrop)(const QRect& area));

protected:
    void paintEvent(QPaintEvent* event) override;
};
