#pragma once

#include <QByteArray>

class QWidget;

// Turns a laid-out widget into a PNG picture without showing it, for
// exports: the widget is laid out at a given width in logical pixels and
// drawn at a given pixel ratio, so a ratio of 2 gives a picture twice as
// wide and high as the layout.
class OffscreenRenderer
{
public:
    OffscreenRenderer() = delete;

    // `widget` must be a top-level widget (no parent) built for the export;
    // it is resized to `logicalWidth` and the height its layout asks for at
    // that width (its size limits apply). Empty bytes when nothing can be
    // drawn (no widget, a width or ratio not above 0, an empty layout).
    static QByteArray renderPng(QWidget* widget, int logicalWidth, qreal pixelRatio);
};
