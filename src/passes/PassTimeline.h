#pragma once

#include "n2yo/PassRecord.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// The pass timeline chart as geometry, in logical pixels of its canvas: one
// row per satellite (most passes first, equal counts in order of first
// appearance), time running right at 300 pixels per hour from `startTime`,
// each pass a bar from AOS to LOS. Colours are named here by role (the
// satellite's palette index, the pass's quality class); the painter turns
// them into the theme's colours.
class PassTimeline
{
public:
    static constexpr double hourWidth = 300.0;
    static constexpr double pixelsPerMinute = hourWidth / 60.0;
    static constexpr double rowHeight = 40.0;
    static constexpr double axisLeft = 150.0;  // x of startTime; row labels sit left of it
    static constexpr double rowsTop = 50.0;    // the time axis sits above
    static constexpr double barInset = 8.0;    // from the row's top
    static constexpr double barHeight = 24.0;
    static constexpr double barRadius = 6.0;
    static constexpr double minimumBarWidth = 2.0;
    static constexpr double labelledBarWidth = 25.0;  // a bar must be wider to carry its label
    static constexpr int paletteSize = 15;
    static constexpr int minuteMarksPerHour = 5;  // every ten minutes

    // The export's pixel ratio and the largest picture it may make.
    static constexpr double exportPixelRatio = 5.0;
    static constexpr int exportMaxSide = 16384;
    static constexpr double exportMaxPixels = 120e6;

    struct Bar {
        QRectF rect;
        QString quality;               // "Excellent", "Good", "Fair", "Poor" or "Unknown" (no maximum elevation)
        std::optional<QString> label;  // "Max:45.3°"
    };

    struct Row {
        QString name;
        int colorIndex = 0;  // into the satellite palette, by order of first appearance
        QList<PassRecord> passes;
        // The passes with a known start and end, by left edge.
        QList<Bar> bars;
        double widestBar = 0.0;
    };

    PassTimeline(const QList<PassRecord>& passes, const QDateTime& startTime, const QDateTime& endTime);

    const QList<Row>& rows() const { return _rows; }
    // Every given record, with a satellite name or not.
    int passCount() const { return _passCount; }
    const QDateTime& startTime() const { return _startTime; }
    const QDateTime& endTime() const { return _endTime; }

    // Whole hours from start to end; the chart has one column more.
    int hours() const { return _hours; }
    int columns() const { return _hours + 1; }
    double timelineWidth() const { return columns() * hourWidth; }
    double timelineHeight() const { return _rows.size() * rowHeight; }
    QSizeF canvasSize() const { return {timelineWidth() + 200.0, timelineHeight() + 100.0}; }

    // x of an instant: whole minutes from the start (truncated), 5 px each.
    double xOf(const QDateTime& time) const;
    // Hour marks i = 0 … hours() + 1, the last at the timeline's right end.
    double hourX(int i) const { return axisLeft + hourWidth * i; }
    QDateTime hourTime(int i) const { return _startTime.addSecs(3600LL * i); }
    double rowTop(int row) const { return rowsTop + rowHeight * row; }
    // Centre of the footer's mark.
    QPointF footerCentre() const { return {timelineWidth() / 2 + 110.0, timelineHeight() + 80.0}; }

    // The bars of a row that may reach into [left, right]: a range of indexes.
    std::pair<qsizetype, qsizetype> barsBetween(int row, double left, double right) const;

    // Ratio 5 while the picture stays within the side and pixel limits, else
    // the largest ratio that keeps it within them.
    static double exportRatioFor(const QSizeF& canvas);
    double exportRatio() const { return exportRatioFor(canvasSize()); }
    // The picture's size in pixels at exportRatio().
    QSize exportPixelSize() const;

private:
    QDateTime _startTime;
    QDateTime _endTime;
    int _hours = 0;
    int _passCount = 0;
    QList<Row> _rows;
};
