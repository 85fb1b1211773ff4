// Build-time tool: typesets the user manual's Markdown source into the light
// and the dark PDF edition that the application embeds.
//   orbiqa_manual_pdf <source.md> <light.pdf> <dark.pdf>

#include "kit/FontConstants.h"
#include "pages/ManualPdfWriter.h"
#include "kit/AppIcon.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // A QGuiApplication rather than a core one, because loading the fonts and laying out text in
    // the writer need the GUI font system.
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Exactly three arguments must follow the program name; anything else exits with 2, while read
    // and write failures exit with 1.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: orbiqa_manual_pdf <source.md> <light.pdf> <dark.pdf>\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());
    // Fonts are loaded before either edition is typeset, so the writer's default font can be
    // resolved.
    FontConstants::loadApplicationFonts();
    // The icon is registered under the name the Markdown uses; the writer redraws it at its own
    // icon size.
    const QHash<QString, QImage> images{{QStringLiteral("orbiqa-icon"), AppIcon::image(384)}};
    const QList<QPair<QString, ManualPdfWriter::Theme>> editions{{args[2], ManualPdfWriter::lightTheme()},
                                                                 {args[3], ManualPdfWriter::darkTheme()}};
    // The light edition is written first; if it fails, the dark one is not attempted.
    for (const auto& [path, theme] : editions) {
        const QString error = ManualPdfWriter::write(markdown, images, theme, path);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
