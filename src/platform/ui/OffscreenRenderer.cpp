#include "platform/ui/OffscreenRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QWidget>

QByteArray OffscreenRenderer::renderPng(QWidget* widget, int logicalWidth, qreal pixelRatio)
{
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
    if (QLayout* layout = widget->layout())
        layout->activate();

    int height = widget->hasHeightForWidth() ? widget->heightForWidth(logicalWidth) : widget->sizeHint().height();
    if (height <= 0)
        height = widget->height();
    widget->resize(logicalWidth, height);
    if (QLayout* layout = widget->layout())
        layout->activate();

    QByteArray png;
    const QSize size = widget->size();
    if (!size.isEmpty()) {
        QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::transparent);
        widget->render(&image);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            png.clear();
    }

    if (wasHidden) {
        widget->hide();
        widget->setAttribute(Qt::WA_DontShowOnScreen, wasOffScreen);
    }
    return png;
}
