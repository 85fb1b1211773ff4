#pragma once

#include "kit/MapColors.h"

#include <QAbstractButton>

// One round button of the map's control column: a white Material Icons glyph
// on a translucent fill, optionally with a small green dot at its top right
// that says an update is under way. Its object name is its identifier.
class MapControlButton : public QAbstractButton
{
    Q_OBJECT
public:
    MapControlButton(const QString& identifier, QWidget* parent = nullptr);

    QString glyph() const { return _glyph; }
    ThemeColors::MapControl fill() const { return _fill; }
    bool showsBusyDot() const { return _busyDot; }

    void setLook(const QString& glyph, ThemeColors::MapControl fill);
    void setBusyDot(bool shown);
    QSize sizeHint() const override;

    static constexpr int kGlyphSize = 20;
    static constexpr int kSize = kGlyphSize + 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _glyph;
    ThemeColors::MapControl _fill = ThemeColors::MapControl::Off;
    bool _busyDot = false;
};
