/*
 * Declares the icon button: its glyph, its colour (white until set), and the hover flag that the
 * enter and leave handlers keep for painting.
 */
#pragma once

#include "kit/GlyphButton.h"
#include "kit/Shades.h"

// A round, borderless button showing one Material Icons glyph, named by what
// it does.
class IconButton : public GlyphButton
{
    Q_OBJECT
public:
    IconButton(const QString& glyph, const QString& name, QWidget* parent = nullptr);

    QString glyph() const { return _glyph; }
    void setGlyph(const QString& glyph);
    void setColor(const QColor& color);
    QSize sizeHint() const override;

    static constexpr int kGlyphSize = 20;
    // 32 pixels: a 20-pixel glyph with 6 pixels of halo on each side.
    static constexpr int kSize = kGlyphSize + 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString _glyph;
    QColor _color = QColor::fromRgb(Shade::white);
    bool _hovered = false;
};
