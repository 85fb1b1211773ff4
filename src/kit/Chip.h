#pragma once

#include "kit/FontConstants.h"

#include <QLabel>

class QPainter;

// A short text on a rounded, filled label: pass numbers, satellite names,
// quality classes, countdowns. Cards that repaint one chip every second (the
// pass cards) draw theirs with paint() instead of holding widgets.
class Chip : public QLabel
{
    Q_OBJECT
public:
    // `background` is a style-sheet background: a colour name or a gradient
    // (StyleSheet::color, StyleSheet::horizontalGradient); `padding` a CSS
    // padding such as "2px 6px".
    Chip(const QString& text, const TextStyle& style, const QString& background, int radius, const QString& padding,
         QWidget* parent = nullptr);

    // The chip drawn by hand in `area`, text centred in the painter's font.
    static void paint(QPainter& painter, const QRect& area, const QString& text, const QColor& background,
                      const QColor& foreground, qreal radius);
};
