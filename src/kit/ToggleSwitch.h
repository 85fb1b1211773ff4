#pragma once

#include "kit/Shades.h"

#include <QAbstractButton>

// An on/off switch: a rounded track with a round knob, its label at the
// left. Checkable; clicking anywhere on it toggles.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setTextColor(const QColor& color);

    static constexpr int kTrackWidth = 40;
    static constexpr int kTrackHeight = 22;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _textColor = QColor::fromRgb(Shade::white);
};
