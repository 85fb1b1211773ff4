/*
 * Gathers the "Many Sats" passes one satellite answer at a time and returns them as one list
 * ordered by start. The constructor turns the window's edges into epoch milliseconds once. add
 * reads each record's start a single time and keeps it alongside the record, so sorted can order
 * by a plain integer.
 */
#include "passes/PassMerge.h"

#include "n2yo/PassReader.h"

#include <algorithm>

PassMerge::PassMerge(const PassRequestWindow& window, double minElevation)
    : _startMs(window.start().toMSecsSinceEpoch()),
      _endMs(window.end().toMSecsSinceEpoch()),
      _minElevation(minElevation)
{}

void PassMerge::add(QList<PassRecord> records, const QString& satellite)
{
    const QString nameKey = QStringLiteral("satellite_name");
    for (PassRecord& record : records) {
        // Read once: the sort compares the same instants many times.
        const std::optional<QDateTime> start = PassReader::getPassStartTime(record);
        if (!start)
            continue;
        const qint64 startMs = start->toMSecsSinceEpoch();
        // The window is open at both ends: a pass starting exactly at the start or end is dropped.
        if (startMs <= _startMs || startMs >= _endMs)
            continue;
        // The satellite it was asked for is stamped onto the record before filtering. A record the
        // filter rejects is discarded with its stamp.
        record.insert(nameKey, satellite);
        if (!_passesElevationFilter(record, _minElevation))
            continue;
        _kept.push_back({startMs, std::move(record)});
    }
}

QList<PassRecord> PassMerge::sorted() const
{
    // Pointers are sorted instead of records, so no record is moved during the sort. They stay
    // valid because this const method leaves _kept untouched.
    std::vector<const Kept*> order;
    order.reserve(_kept.size());
    for (const Kept& kept : _kept)
        order.push_back(&kept);
    std::stable_sort(order.begin(), order.end(), [](const Kept* a, const Kept* b) { return a->startMs < b->startMs; });
    QList<PassRecord> passes;
    passes.reserve(qsizetype(order.size()));
    for (const Kept* kept : order)
        passes.append(kept->record);
    return passes;
}

bool PassMerge::_passesElevationFilter(const PassRecord& record, double minElevation)
{
    if (minElevation <= 0.0)
        return true;
    const std::optional<double> elevation = PassReader::getMaxElevation(record);
    // A pass whose maximum elevation cannot be read is kept: only a known value below the filter
    // drops it.
    return !elevation || *elevation >= minElevation;
}
