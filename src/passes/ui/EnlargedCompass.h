#pragma once

#include "passes/ui/EnlargedCompassPainter.h"

#include <QWidget>

// The enlarged sky chart on its round backdrop (blue-grey in the dark
// scheme, white in the light one), with a margin inside the circle.
class EnlargedCompass : public QWidget
{
    Q_OBJECT
public:
    EnlargedCompass(EnlargedCompassPainter painter, int diameter, int innerMargin, QWidget* parent = nullptr);

    // The side of the square the painter draws in.
    int chartSide() const { return _diameter - 2 * _innerMargin; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EnlargedCompassPainter _painter;
    int _diameter;
    int _innerMargin;
};
