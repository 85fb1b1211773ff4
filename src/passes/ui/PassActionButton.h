#pragma once

#include "kit/GlyphButton.h"

#include <QPixmap>

// A small square button of a pass card: one Material Icons glyph in its
// colour on a rounded tile of a lighter shade.
class PassActionButton : public GlyphButton
{
    Q_OBJECT
public:
    PassActionButton(const QString& glyph, QRgb glyphColor, QRgb tileColor, const QString& name,
                     QWidget* parent = nullptr);

    void setLook(const QString& glyph, QRgb glyphColor, QRgb tileColor);
    QString glyph() const { return _glyph; }
    QColor glyphColor() const { return _glyphColor; }
    QColor tileColor() const { return _tileColor; }

    QSize sizeHint() const override;

    static constexpr int kSide = 22;
    static constexpr int kGlyphSize = 14;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _glyph;
    QColor _glyphColor;
    QColor _tileColor;
    QPixmap _picture;
};
