/*
 * Keeps the last five accepted elevations. It cuts large jumps and blends each output a tenth
 * toward the mean of that history.
 */
#include "tracking/ElevationFilter.h"

#include <cmath>
#include <numeric>

double ElevationFilter::apply(double rawElevation)
{
    // Not stored, so the history and the last output stay unchanged.
    if (!std::isfinite(rawElevation))
        return _lastElevation;
    double x = rawElevation;
    _elevationHistory << x;
    // The size n is taken after trimming, so it is at most historySize.
    if (_elevationHistory.size() > historySize)
        _elevationHistory.removeFirst();
    const qsizetype n = _elevationHistory.size();
    if (n >= 2) {
        const double previous = _elevationHistory[n - 2];
        // For example, previous 10 and raw 70 differ by 60, which gives 10 + 0.2 × 60 = 22. The
        // value 22, not 70, is stored, so the next step compares against it.
        if (std::abs(x - previous) > jumpLimit) {
            x = previous + 0.2 * (x - previous);
            _elevationHistory.last() = x;
        }
    }
    double result = x;
    if (n >= 3) {
        const double mean = std::accumulate(_elevationHistory.cbegin(), _elevationHistory.cend(), 0.0) / double(n);
        // The mean includes x itself. For example, with history [10, 12, 14] and x = 14, the mean
        // is 12 and the output is 12.6 + 1.2 = 13.8.
        result = 0.9 * x + 0.1 * mean;
    }
    _lastElevation = result;
    return result;
}

void ElevationFilter::reset()
{
    _elevationHistory.clear();
    _lastElevation = 0.0;
}
