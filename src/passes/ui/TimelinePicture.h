#pragma once

#include <QByteArray>

class PassTimeline;

// The timeline's export picture: the whole canvas, whatever part a view
// shows, at the timeline's export ratio (5, or less for a canvas that would
// pass 16 384 pixels a side or 120 megapixels), in the current theme.
class TimelinePicture
{
public:
    TimelinePicture() = delete;

    // Rows of pixels drawn and encoded at a time: memory stays at one strip's
    // pixels (16 MB at the widest picture) plus the encoded bytes.
    static constexpr int stripHeight = 256;

    // PNG bytes; empty when the picture could not be made.
    static QByteArray renderPng(const PassTimeline& timeline);
};
