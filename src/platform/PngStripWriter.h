#pragma once

#include <QByteArray>
#include <QSize>

#include <memory>

class QImage;

// Encodes a PNG picture (8-bit RGB, no alpha) from horizontal strips given
// top to bottom, so a picture far larger than memory should hold at once can
// be drawn a strip at a time. The bytes grow in memory as they are encoded.
class PngStripWriter
{
public:
    explicit PngStripWriter(const QSize& size);
    ~PngStripWriter();
    PngStripWriter(const PngStripWriter&) = delete;
    PngStripWriter& operator=(const PngStripWriter&) = delete;

    // A strip as wide as the picture, in QImage::Format_RGBX8888; its rows
    // follow the ones written before. False once anything has failed.
    bool write(const QImage& strip);
    // Ends the picture: its bytes, or empty when it failed or is incomplete.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};
