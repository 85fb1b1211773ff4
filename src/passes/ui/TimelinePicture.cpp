/*
 * Renders the whole timeline canvas to PNG bytes strip by strip. Each strip is painted by the
 * shared TimelinePainter at the export ratio, then handed to a PngStripWriter, which encodes its
 * rows in order and returns the file from finish().
 */
#include "passes/ui/TimelinePicture.h"

#include "passes/PassTimeline.h"
#include "passes/ui/TimelinePainter.h"
#include "platform/PngStripWriter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

QByteArray TimelinePicture::renderPng(const PassTimeline& timeline)
{
    const QSize size = timeline.exportPixelSize();
    const double ratio = timeline.exportRatio();
    const TimelinePainter painter(timeline);
    PngStripWriter writer(size);
    QImage strip(size.width(), std::min(stripHeight, size.height()), QImage::Format_RGBX8888);
    if (strip.isNull())
        return {};
    // Example: 600 rows give strips at 0, 256 and 512, and the last one is cut to 88 rows.
    for (int top = 0; top < size.height(); top += strip.height()) {
        if (size.height() - top < strip.height())
            strip = strip.copy(0, 0, size.width(), size.height() - top);
        {
            QPainter canvas(&strip);
            canvas.translate(0, -top);
            canvas.scale(ratio, ratio);
            // A pixel of slack: what straddles the strip's edge is drawn in both.
            const QRectF exposed(0, top / ratio - 1, size.width() / ratio, strip.height() / ratio + 2);
            painter.paint(canvas, exposed);
        }
        if (!writer.write(strip))
            return {};
    }
    return writer.finish();
}
