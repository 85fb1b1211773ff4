/*
 * Declares the spinner: its size is fixed to the diameter given, its colour defaults to the
 * theme's busy colour, and a timer held by value drives the angle from the widget's show and hide
 * events.
 */
#pragma once

#include "kit/ThemeColors.h"

#include <QTimer>
#include <QWidget>

// A spinning arc that says "working"; it turns only while shown.
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(int diameter = 36, QColor color = ThemeColors::busyIndicatorColor(),
                           QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int _diameter;
    QColor _color;
    int _angle = 0;
    QTimer _timer;
};
