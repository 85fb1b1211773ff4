#pragma once

#include "passes/PassTimeline.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

class QPainter;

// Draws a PassTimeline on any paint device, in the canvas's logical pixels
// and the current theme: background, time axis, grid, row labels with their
// watermarks, pass bars and footer, in that order. Only what reaches into the
// exposed rectangle is drawn, so a view painting the part it shows, or an
// export painting strip after strip, pays for that part alone.
class TimelinePainter
{
public:
    // The timeline must outlive the painter. Needs a running QGuiApplication.
    explicit TimelinePainter(const PassTimeline& timeline);

    void paint(QPainter& painter, const QRectF& exposed) const;
    // The whole canvas.
    void paint(QPainter& painter) const;
    // The row names with their pass counts on a strip of the backdrop, as at
    // the canvas's left edge, for the rows reaching into [top, bottom]: a
    // view paints them over the chart it has moved left, so the names stay
    // beside their rows.
    void paintRowNames(QPainter& painter, double top, double bottom) const;

private:
    enum class Font { Hour, Date, Minute, Name, Count, Watermark, BarLabel, Footer, Count_ };

    void _drawBackground(QPainter& painter, const QRectF& exposed) const;
    void _drawTimeAxis(QPainter& painter, const QRectF& exposed) const;
    void _drawGridLines(QPainter& painter, const QRectF& exposed) const;
    void _drawSatelliteRows(QPainter& painter, const QRectF& exposed) const;
    void _drawRowName(QPainter& painter, int row) const;
    void _drawPasses(QPainter& painter, const QRectF& exposed) const;
    void _drawFooter(QPainter& painter, const QRectF& exposed) const;

    // Draws `text` with its box centred on `centre`, or with its left edge at
    // centre.x() when `fromLeft`; answers the box.
    QRectF _drawText(QPainter& painter, Font font, const QString& text, const QPointF& centre,
                     bool fromLeft = false) const;
    QSizeF _textSize(Font font, const QString& text) const;
    // The hour marks whose labels may reach into [left, right].
    std::pair<int, int> _hoursBetween(double left, double right) const;
    // The rows whose labels or bars may reach into [top, bottom].
    std::pair<int, int> _rowsBetween(double top, double bottom) const;

    const PassTimeline& _timeline;
    QFont _fonts[int(Font::Count_)];
    double _ascent[int(Font::Count_)];
    // Measured once per text and font: the same names and hour labels come
    // back in every frame.
    mutable QHash<QString, QSizeF> _sizes[int(Font::Count_)];
};
