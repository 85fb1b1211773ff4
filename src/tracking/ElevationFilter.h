#pragma once

#include <QList>

// Smooths the selected satellite's elevation: a jump of more than 45 degrees
// between updates (a bad sample, a change of satellite) is cut to a fifth,
// and from three values on the output leans a tenth toward the recent mean.
class ElevationFilter
{
public:
    static constexpr int historySize = 5;
    static constexpr double jumpLimit = 45.0;

    // A value that is not finite returns the last output and is not kept.
    double apply(double rawElevation);
    void reset();
    double lastElevation() const { return _lastElevation; }
    const QList<double>& history() const { return _elevationHistory; }

private:
    QList<double> _elevationHistory;
    double _lastElevation = 0.0;
};
