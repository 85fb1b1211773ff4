#pragma once

#include "kit/GlyphButton.h"

// A round button of the compass dialog: a disc of its colour at 20 %
// opacity (on a pale disc in the light scheme) with a 16-pixel glyph in that
// colour, grey while it is idle.
class CircleGlyphButton : public GlyphButton
{
    Q_OBJECT
public:
    CircleGlyphButton(const QString& glyph, QRgb color, const QString& name, QWidget* parent = nullptr);

    // Idle: the glyph turns grey (the button still reports clicks).
    void setIdle(bool idle);
    bool isIdle() const { return _idle; }
    QColor glyphColor() const;

    QSize sizeHint() const override;

    static constexpr int kSide = 28;
    static constexpr int kGlyphSize = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _glyph;
    QColor _color;
    bool _idle = false;
};
