#pragma once

#include <QByteArray>
#include <QImage>

// Tile bytes to a picture ready to draw. Runs on the decoding threads, never
// on the UI thread.
class TileImageDecoder
{
public:
    TileImageDecoder() = delete;

    // A null image for anything that is not a readable PNG or JPEG picture of
    // a sensible tile size (an error page, a truncated body, garbage).
    static QImage decode(const QByteArray& bytes);
};
