#pragma once

#include "kit/ThemeColors.h"

#include <QAbstractButton>

// A small action of a pass summary ("Screenshot", "Export CSV", "Timeline"):
// a Material Icons glyph and a word on a rounded chip of one colour family,
// dark shade behind light text in dark mode and the reverse in light mode.
class SummaryChipButton : public QAbstractButton
{
    Q_OBJECT
public:
    SummaryChipButton(const QString& glyph, const QString& text, ThemeColors::Swatch swatch, QWidget* parent = nullptr);

    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont _glyphFont() const;
    QFont _textFont() const;

    QString _glyph;
    ThemeColors::Swatch _swatch;
};
