#pragma once

#include "kit/Shades.h"

#include <QAbstractButton>

// A check box drawn in the application's colours: a rounded square with the
// given outline, blue with a white tick when checked, and its one-line label
// cut with an ellipsis when it does not fit. An optional marker dot follows
// the label.
class CheckBox : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    void setSideColor(const QColor& color);
    // An invalid colour removes the dot.
    void setMarkerDot(const QColor& color, int diameter = 6);
    QColor textColor() const { return _textColor; }
    QColor markerDot() const { return _dotColor; }
    // The label as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kBoxSize = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    QColor _textColor = QColor::fromRgb(Shade::white);
    QColor _sideColor = QColor::fromRgb(Shade::idleGrey);
    QColor _dotColor;
    int _dotDiameter = 6;
};
