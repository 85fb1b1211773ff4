#pragma once

#include "orbit/DeepSpaceTerms.h"
#include "orbit/PropagationError.h"
#include "orbit/TemeState.h"
#include "orbit/TwoLineElements.h"

#include <optional>

// The orbit model the element sets are made for: SGP4 for periods under 225
// minutes, SDP4 (with DeepSpaceTerms) above, after Hoots and Roehrich's
// Spacetrack Report No. 3 with the corrections of Vallado et al. (2006),
// WGS-72 constants and the sidereal time of the operational ("afspc") mode;
// low inclinations' node is handled as in the published verification output.
// Propagation does not change the result of any later call, but a resonant
// orbit's instance keeps its integrator's last step as a cache: give each
// thread its own instance.
class Sgp4Propagator
{
public:
    struct Result {
        PropagationError error = PropagationError::None;
        TemeState state;

        bool ok() const { return error == PropagationError::None; }
    };

    explicit Sgp4Propagator(const TwoLineElements& elements);

    Result propagate(double minutesSinceEpoch) const;
    Result propagateToUnixMilliseconds(double unixMilliseconds) const;

    const TwoLineElements& elements() const { return _elements; }
    bool isDeepSpace() const { return _deepSpace.has_value(); }

private:
    TwoLineElements _elements;

    // Elements at the epoch, in radians and radians per minute.
    double _ecco, _inclo, _nodeo, _argpo, _mo, _no, _bstar;
    // Secular and drag coefficients.
    double _mdot, _argpdot, _nodedot, _nodecf, _omgcof, _xmcof;
    double _cc1, _cc4, _cc5, _d2, _d3, _d4, _t2cof, _t3cof, _t4cof, _t5cof;
    double _eta, _delmo, _sinmao;
    double _aycof, _xlcof, _con41, _x1mth2, _x7thm1;
    // Low perigees use a truncated drag model.
    bool _simpleDrag;
    std::optional<DeepSpaceTerms> _deepSpace;
};
