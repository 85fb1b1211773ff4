#pragma once

#include "kit/FontConstants.h"

#include <QColor>
#include <QString>

// Qt style sheets of the kit's flat look, built from palette colours and text
// styles, so pages never spell out colour names or font declarations.
namespace StyleSheet {
// A colour as style sheets take it, alpha included.
QString color(const QColor& color);
// A left-to-right gradient as a style-sheet background.
QString horizontalGradient(const QColor& from, const QColor& to);

// "font-family…; color…;" of the application font at this size and weight.
QString text(int pixelSize, QFont::Weight weight, const QColor& color);
// The same with an italic style, for credits.
QString italicText(int pixelSize, QFont::Weight weight, const QColor& color);

// A borderless push button on a flat fill with rounded corners. `padding` is
// a CSS padding ("6px 16px") or empty. On hover the fill lightens; a button
// that only ever disables darkens instead.
enum class Shift { LighterOnHover, DarkerWhenDisabled };
QString filledButton(const TextStyle& text, const QColor& fill, int radius, const QString& padding = {},
                     Shift shift = Shift::LighterOnHover);
}  // namespace StyleSheet
