#pragma once

#include "kit/GlyphButton.h"
#include "kit/GlyphIcon.h"
#include "kit/MapColors.h"

// One round button of the map's control column: a white Material Icons glyph
// on a translucent fill, optionally with a small green dot at its top right
// that says an update is under way. Its object name is its identifier.
class MapControlButton : public GlyphButton
{
    Q_OBJECT
public:
    MapControlButton(const QString& identifier, const QString& name, QWidget* parent = nullptr);

    QString glyph() const { return _glyph; }
    GlyphIcon::Style glyphStyle() const { return _style; }
    ThemeColors::MapControl fill() const { return _fill; }
    bool showsBusyDot() const { return _busyDot; }

    void setLook(const QString& glyph, ThemeColors::MapControl fill, GlyphIcon::Style style = GlyphIcon::Style::Filled);
    void setBusyDot(bool shown);
    QSize sizeHint() const override;

    static constexpr int kGlyphSize = 20;
    static constexpr int kSize = kGlyphSize + 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _glyph;
    GlyphIcon::Style _style = GlyphIcon::Style::Filled;
    ThemeColors::MapControl _fill = ThemeColors::MapControl::Off;
    bool _busyDot = false;
};
