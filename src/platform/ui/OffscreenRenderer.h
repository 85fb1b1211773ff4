#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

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

    // For a picture drawn later, once the widget has had its moment to
    // settle: the function holds `widget` until it is called, then renders
    // it as renderPng does and releases it. A second call answers no bytes.
    static std::function<std::optional<QByteArray>()> renderOnce(std::unique_ptr<QWidget> widget, int logicalWidth,
                                                                 qreal pixelRatio);
};
