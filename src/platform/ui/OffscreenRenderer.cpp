/*
 * Lays a widget out at a requested width and draws it into a PNG, showing it invisibly first when
 * it is hidden and hiding it again after. renderOnce wraps this in a callable that owns the widget
 * until it is first called, then renders and deletes it.
 */
#include "platform/ui/OffscreenRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QWidget>

QByteArray OffscreenRenderer::renderPng(QWidget* widget, int logicalWidth, qreal pixelRatio)
{
    // Writing the ratio test as !(pixelRatio > 0) also turns away NaN.
    if (!widget || logicalWidth <= 0 || !(pixelRatio > 0))
        return {};

    // Showing with WA_DontShowOnScreen polishes and lays the widget out as
    // for the screen, but nothing appears there.
    const bool wasHidden = widget->isHidden();
    const bool wasOffScreen = widget->testAttribute(Qt::WA_DontShowOnScreen);
    if (wasHidden) {
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->show();
    }
    // Activating the layout before measuring makes heightForWidth and sizeHint reflect the current
    // children.
    if (QLayout* layout = widget->layout())
        layout->activate();

    // When neither gives a positive height, the widget keeps its current height.
    int height = widget->hasHeightForWidth() ? widget->heightForWidth(logicalWidth) : widget->sizeHint().height();
    if (height <= 0)
        height = widget->height();
    widget->resize(logicalWidth, height);
    // The layout runs again so the children fit the new size before drawing.
    if (QLayout* layout = widget->layout())
        layout->activate();

    QByteArray png;
    const QSize size = widget->size();
    if (!size.isEmpty()) {
        // The image is scaled by the ratio, so 300×200 at 1.5 becomes 450×300; the device pixel
        // ratio lets render() keep drawing in logical coordinates.
        QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::transparent);
        widget->render(&image);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            png.clear();
    }

    // Only a widget that was hidden on entry is hidden again, and its off-screen attribute goes
    // back to what it was.
    if (wasHidden) {
        widget->hide();
        widget->setAttribute(Qt::WA_DontShowOnScreen, wasOffScreen);
    }
    return png;
}

std::function<std::optional<QByteArray>()> OffscreenRenderer::renderOnce(std::unique_ptr<QWidget> widget,
                                                                         int logicalWidth, qreal pixelRatio)
{
    // std::function must be copyable, so the one owner sits behind a shared pointer.
    auto held = std::make_shared<std::unique_ptr<QWidget>>(std::move(widget));
    return [held, logicalWidth, pixelRatio]() -> std::optional<QByteArray> {
        if (!*held)
            return std::nullopt;
        QByteArray png = renderPng(held->get(), logicalWidth, pixelRatio);
        // Resetting deletes the widget, so any later call finds it empty and answers nullopt.
        held->reset();
        return png;
    };
}
