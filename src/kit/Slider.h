#pragma once

#include <QSlider>

// A slider inside a scrolling page: the mouse wheel moves it only once it has
// the focus (a click or Tab). Otherwise the wheel goes on to the page, so
// scrolling past a slider never changes its value by the way.
class Slider : public QSlider
{
    Q_OBJECT
public:
    explicit Slider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
