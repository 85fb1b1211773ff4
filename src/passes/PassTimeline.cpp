/*
 * Lays out the pass timeline. The passes are grouped per satellite with the "Many Sats" name
 * reader, and each group gets a palette index in order of first appearance before the rows are
 * reordered by pass count. Each pass with a known start and end then becomes a bar, and the bars
 * are sorted by left edge. Those sorted edges, together with each row's widest bar, let
 * barsBetween find visible bars by binary search. The export helpers cap the pixel ratio by side
 * length and total pixels.
 */
#include "passes/PassTimeline.h"

#include "n2yo/PassReader.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassPageContext.h"
#include "passes/PassQuality.h"
#include "passes/SatellitePassGroups.h"

#include <algorithm>
#include <cmath>

PassTimeline::PassTimeline(const QList<PassRecord>& passes, const QDateTime& startTime, const QDateTime& endTime)
    : _startTime(startTime),
      _endTime(endTime),
      _hours(int(std::max<qint64>(0, startTime.secsTo(endTime) / 3600))),
      _passCount(int(passes.size()))
{
    const SatellitePassGroups grouped(passes, PassPageContext(PassPageKind::ManySats));
    int colorIndex = 0;
    for (const SatellitePassGroups::Group& group : grouped.groups()) {
        Row row;
        row.name = group.name;
        // The index is fixed before the rows are reordered, so a satellite keeps its colour. It
        // wraps after 15: the 16th satellite shares index 0.
        row.colorIndex = colorIndex++ % paletteSize;
        row.passes = group.passes;
        _rows.append(std::move(row));
    }
    // The sort is stable, so rows with equal pass counts keep the order they were grouped in.
    std::stable_sort(_rows.begin(), _rows.end(),
                     [](const Row& a, const Row& b) { return a.passes.size() > b.passes.size(); });

    for (int r = 0; r < _rows.size(); ++r) {
        Row& row = _rows[r];
        for (const PassRecord& record : row.passes) {
            const std::optional<QDateTime> start = PassReader::getPassStartTime(record);
            const std::optional<QDateTime> end = PassReader::getPassEndTime(record);
            // A pass without a readable start or end gets no bar, but it stays in row.passes and
            // in passCount.
            if (!start || !end)
                continue;
            const double left = xOf(*start);
            // Both edges are truncated to whole minutes, so a pass shorter than a minute can have
            // width 0 and is widened to 2 px.
            const double width = std::max(minimumBarWidth, xOf(*end) - left);
            const std::optional<double> elevation = PassReader::getMaxElevation(record);
            Bar bar{QRectF(left, rowTop(r) + barInset, width, barHeight), PassQuality::classOf(elevation), {}};
            // A bar needs more than 25 px for a label. For example, 5 truncated minutes give
            // exactly 25 px and no label, while 6 give 30 px and a label.
            if (elevation && width > labelledBarWidth)
                bar.label = QStringLiteral("Max:") + PassFetchMessages::oneDecimal(*elevation) + u'°';
            // The widest bar bounds how far left of a view a bar can start and still reach into
            // it.
            row.widestBar = std::max(row.widestBar, width);
            row.bars.append(std::move(bar));
        }
        std::stable_sort(row.bars.begin(), row.bars.end(),
                         [](const Bar& a, const Bar& b) { return a.rect.left() < b.rect.left(); });
    }
}

double PassTimeline::xOf(const QDateTime& time) const
{
    // Truncation is toward zero on both sides of the start: +90 s gives x 155, and −90 s gives x
    // 145.
    const qint64 minutes = _startTime.msecsTo(time) / 60000;  // truncated toward zero
    return axisLeft + double(minutes) * pixelsPerMinute;
}

std::pair<qsizetype, qsizetype> PassTimeline::barsBetween(int row, double left, double right) const
{
    const QList<Bar>& bars = _rows.at(row).bars;
    // The search begins one widest bar earlier, so bars that start left of the view but reach into
    // it are included. For example, left 500 with a widest bar of 100 searches from 400. Some bars
    // in the range may end before left.
    const double from = left - _rows.at(row).widestBar;
    const auto first = std::lower_bound(bars.cbegin(), bars.cend(), from,
                                        [](const Bar& bar, double x) { return bar.rect.left() < x; });
    const auto last =
        std::upper_bound(first, bars.cend(), right, [](double x, const Bar& bar) { return x < bar.rect.left(); });
    return {first - bars.cbegin(), last - bars.cbegin()};
}

double PassTimeline::exportRatioFor(const QSizeF& canvas)
{
    // An empty canvas would divide by zero, so it keeps the full ratio.
    if (canvas.isEmpty())
        return exportPixelRatio;
    // For example, a 24-hour, 10-row chart is 7700 × 500: by side 16384 / 7700 ≈ 2.13, by area
    // √(120e6 / 3.85e6) ≈ 5.58, so the ratio is 2.13.
    const double bySide = exportMaxSide / std::max(canvas.width(), canvas.height());
    const double byArea = std::sqrt(exportMaxPixels / (canvas.width() * canvas.height()));
    return std::min({exportPixelRatio, bySide, byArea});
}

QSize PassTimeline::exportPixelSize() const
{
    const double ratio = exportRatio();
    const QSizeF canvas = canvasSize();
    // Down, so that rounding never takes the picture past a limit; the
    // allowance keeps 16383.9999… at the limit it was computed to reach.
    const auto pixels = [ratio](double logical) { return int(std::floor(logical * ratio + 1e-6)); };
    // Both sides use the same ratio, so the picture keeps the canvas's proportions.
    return {pixels(canvas.width()), pixels(canvas.height())};
}
