#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The base text style pages copy and adjust: white, 14 px, bold, in the
// application's own font family.
struct TextStyle {
    QFont font;
    QColor color;

    TextStyle withSize(int pixelSize) const;
    TextStyle withWeight(QFont::Weight weight) const;
    TextStyle withColor(const QColor& c) const;
    // "font: ...; color: ..." for widgets styled by style sheet.
    QString styleSheet() const;
};

namespace FontConstants {
// Needs a running QGuiApplication (it loads the embedded fonts on first use).
const TextStyle& globalFontStyle();

// Registers the embedded fonts once; the family names then resolve.
void loadApplicationFonts();
QString fontFamily();
QString iconFontFamily();
}  // namespace FontConstants
