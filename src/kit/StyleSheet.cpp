/*
 * Builds Qt style-sheet fragments as strings. Text rules come from FontConstants::globalFontStyle,
 * with size, weight and colour applied in turn. filledButton joins a text rule, a fill, a radius,
 * an optional padding and one state rule into a complete QPushButton sheet.
 */
#include "kit/StyleSheet.h"

namespace StyleSheet {

QString color(const QColor& color)
{
    // HexArgb gives "#AARRGGBB", so a translucent colour keeps its alpha.
    return color.name(QColor::HexArgb);
}

QString horizontalGradient(const QColor& from, const QColor& to)
{
    // name() gives "#RRGGBB", so the gradient stops carry no alpha. x1:0 to x2:1 spans the
    // widget's width.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)").arg(from.name(), to.name());
}

QString text(int pixelSize, QFont::Weight weight, const QColor& color)
{
    return FontConstants::globalFontStyle().withSize(pixelSize).withWeight(weight).withColor(color).styleSheet();
}

QString italicText(int pixelSize, QFont::Weight weight, const QColor& color)
{
    // The italic rule is appended after the generated declarations.
    return text(pixelSize, weight, color) + QStringLiteral(" font-style: italic;");
}

QString filledButton(const TextStyle& text, const QColor& fill, int radius, const QString& padding, Shift shift)
{
    // An empty padding adds no padding rule at all.
    const QString paddingRule = padding.isEmpty() ? QString() : QStringLiteral(" padding: %1;").arg(padding);
    // Only one state rule is produced: a fill made lighter(115) on hover, or a fill made
    // darker(130) when disabled.
    const QString shifted =
        shift == Shift::LighterOnHover
            ? QStringLiteral("QPushButton:hover { background: %1; }").arg(fill.lighter(115).name())
            : QStringLiteral("QPushButton:disabled { background: %1; }").arg(fill.darker(130).name());
    return QStringLiteral("QPushButton { %1 background: %2; border: none; border-radius: %3px;%4 } %5")
        .arg(text.styleSheet(), fill.name(), QString::number(radius), paddingRule, shifted);
}

}  // namespace StyleSheet
