#pragma once

#include <QString>

// Why the model gives no state at a time. The elements themselves are
// usually sound; they are taken beyond where the model holds (a decayed
// orbit, an eccentricity driven out of range by drag).
enum class PropagationError {
    None,
    MeanEccentricity,      // mean eccentricity left -0.001 ... 1
    MeanMotion,            // mean motion fell to zero or below
    PerturbedEccentricity, // eccentricity with lunar-solar terms left 0 ... 1
    SemiLatusRectum,       // negative semi-latus rectum
    Decayed,               // the orbit radius fell below the earth's radius
};

// The English text shown for an error, e.g. in a failed satellite's line.
QString propagationErrorText(PropagationError error);
