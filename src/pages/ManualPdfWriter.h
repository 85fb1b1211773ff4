#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Typesets the user manual from its Markdown source into an A4 PDF, in the
// light or the dark edition. Runs at build time (it needs a QGuiApplication
// for fonts, not a display).
class ManualPdfWriter
{
public:
    struct Theme {
        QColor page;
        QColor text;
        QColor heading;
        QColor muted;
    };

    static Theme lightTheme();
    static Theme darkTheme();

    // `images` maps names used in the source ("![](name)") to pictures.
    // Answers an error text, empty on success.
    static QString write(const QString& markdown, const QHash<QString, QImage>& images, const Theme& theme,
                         const QString& outputPath);
};
