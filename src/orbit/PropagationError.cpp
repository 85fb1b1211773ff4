/*
 * Maps each PropagationError to the English sentence shown for it; None maps to an empty string.
 */
#include "orbit/PropagationError.h"

QString propagationErrorText(PropagationError error)
{
    switch (error) {
    case PropagationError::None:
        return {};
    case PropagationError::MeanEccentricity:
        return QStringLiteral("The orbit's eccentricity left the range the model holds for.");
    case PropagationError::MeanMotion:
        return QStringLiteral("The orbit's mean motion fell to zero.");
    case PropagationError::PerturbedEccentricity:
        return QStringLiteral("The orbit's eccentricity left the range the model holds for under lunar and solar pull.");
    case PropagationError::SemiLatusRectum:
        return QStringLiteral("The orbit has no valid shape at this time.");
    case PropagationError::Decayed:
        return QStringLiteral("The satellite has decayed: its orbit lies below the earth's surface.");
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer;
    // it too yields an empty string.
    return {};
}
