/*
 * Registers the bundled fonts from the resource system once and builds the global 14-pixel bold
 * white style lazily on first use. Each TextStyle modifier returns an altered copy, so the shared
 * style is never changed.
 */
#include "kit/FontConstants.h"

#include "kit/Shades.h"

#include <QFontDatabase>

namespace {

TextStyle makeGlobalStyle()
{
    // Loading first lets the family name below resolve to the bundled font.
    FontConstants::loadApplicationFonts();
    QFont font(FontConstants::fontFamily());
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    return TextStyle{font, QColor::fromRgba(Shade::white)};
}

}  // namespace

namespace FontConstants {

const TextStyle& globalFontStyle()
{
    static const TextStyle style = makeGlobalStyle();
    return style;
}

void loadApplicationFonts()
{
    // A static initialised by a lambda runs the lambda only once, even when called from several
    // threads, so later calls register nothing again; the flag exists only to hold that one run.
    static const bool loaded = [] {
        for (const char* file : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSansArabic-Regular.ttf",
                                 "NotoSansArabic-Bold.ttf", "MaterialIcons-Regular.ttf"}) {
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1StringView(file));
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

QString fontFamily()
{
    return QStringLiteral("Noto Sans");
}

QString iconFontFamily()
{
    return QStringLiteral("Material Icons");
}

}  // namespace FontConstants

TextStyle TextStyle::withSize(int pixelSize) const
{
    TextStyle s = *this;
    s.font.setPixelSize(pixelSize);
    return s;
}

TextStyle TextStyle::withWeight(QFont::Weight weight) const
{
    TextStyle s = *this;
    s.font.setWeight(weight);
    return s;
}

TextStyle TextStyle::withColor(const QColor& c) const
{
    TextStyle s = *this;
    s.color = c;
    return s;
}

QString TextStyle::styleSheet() const
{
    // The weight is written as QFont's integer weight, and the colour as rgba with all four
    // channels in 0..255.
    return QStringLiteral("font-family: '%1'; font-size: %2px; font-weight: %3; color: rgba(%4, %5, %6, %7);")
        .arg(font.family())
        .arg(font.pixelSize())
        .arg(int(font.weight()))
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}
