#include "map/TileImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

QImage TileImageDecoder::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return {};
    // Tiles are 256 or 512 pixels; anything far larger is not a tile and is
    // not worth the memory.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 1024 || size.height() > 1024)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // The formats the raster painter blends fastest.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}
