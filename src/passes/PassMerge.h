#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassRequestWindow.h"

#include <QList>
#include <QString>

#include <vector>

// The "Many Sats" list being gathered: each satellite's passes that start
// inside the window and meet the elevation filter, named after the satellite
// they were asked for, merged into one list by start time.
class PassMerge
{
public:
    PassMerge(const PassRequestWindow& window, double minElevation);

    // Keeps the records of one satellite's answer that belong in the list.
    void add(QList<PassRecord> records, const QString& satellite);
    bool isEmpty() const { return _kept.empty(); }

    // Earliest start first; passes of equal start keep the order they were added in.
    QList<PassRecord> sorted() const;

    // With a filter above 0.0 a pass must reach it, unless its maximum
    // elevation is unknown; the service's own filter applies in addition.
    static bool _passesElevationFilter(const PassRecord& record, double minElevation);

private:
    struct Kept {
        qint64 startMs;
        PassRecord record;
    };

    // The window's edges as instants: comparing local date-times costs a
    // time-zone lookup each time.
    qint64 _startMs;
    qint64 _endMs;
    double _minElevation;
    std::vector<Kept> _kept;
};
