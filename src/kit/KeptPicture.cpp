/*
 * Repaints the kept image only when the look, size or pixel ratio differs from the last call;
 * otherwise it returns the image untouched.
 */
#include "kit/KeptPicture.h"

#include <QPainter>

const QImage& KeptPicture::at(QSize size, qreal ratio, const QString& look, const std::function<void(QPainter&)>& paint)
{
    if (look != _look || _image.deviceIndependentSize() != QSizeF(size) || _image.devicePixelRatio() != ratio) {
        // Physical pixels: 100×40 at ratio 1.5 gives 150×60.
        _image = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        _image.setDevicePixelRatio(ratio);
        _image.fill(Qt::transparent);
        QPainter painter(&_image);
        paint(painter);
        _look = look;
    }
    return _image;
}
