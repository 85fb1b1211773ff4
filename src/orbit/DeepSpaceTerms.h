#pragma once

// The deep-space part of the model, for orbits of 225 minutes or more: the
// sun's and moon's secular and long-period pull, and the resonance of
// half-day and one-day orbits with the earth's tesseral harmonics (Hoots and
// Roehrich's SDP4 with the corrections of Vallado et al. 2006).
class DeepSpaceTerms
{
public:
    struct Epoch {
        double daysSince1950;
        double eccentricity;
        double inclination;
        double rightAscension;
        double argumentOfPerigee;
        double meanAnomaly;
        double meanMotion; // rad/min, un-Kozai'd
        double siderealTime;
        double meanAnomalyRate;
        double rightAscensionRate;
        double argumentOfPerigeeRate;
    };

    // Mean elements at a time, updated in place.
    struct MeanElements {
        double eccentricity;
        double inclination;
        double rightAscension;
        double argumentOfPerigee;
        double meanAnomaly;
        double meanMotion;
    };

    explicit DeepSpaceTerms(const Epoch& epoch);

    // Secular lunar-solar rates and the resonance integration up to `minutes`.
    void applySecular(double minutes, MeanElements& m) const;
    // Long-period lunar-solar terms; `m` enters with the mean elements after
    // drag and leaves osculating in eccentricity, inclination and the angles.
    void applyPeriodic(double minutes, MeanElements& m) const;

private:
    enum class Resonance { None, OneDay, HalfDay };

    void computeLunarSolar(const Epoch& epoch);
    void initResonance(const Epoch& epoch);

    // Lunar-solar periodic coefficients.
    double _se2, _se3, _si2, _si3, _sl2, _sl3, _sl4, _sgh2, _sgh3, _sgh4, _sh2, _sh3;
    double _ee2, _e3, _xi2, _xi3, _xl2, _xl3, _xl4, _xgh2, _xgh3, _xgh4, _xh2, _xh3;
    double _zmol, _zmos;
    // Secular rates.
    double _dedt, _didt, _dmdt, _dnodt, _domdt;
    // Resonance.
    Resonance _resonance = Resonance::None;
    double _d2201 = 0, _d2211 = 0, _d3210 = 0, _d3222 = 0, _d4410 = 0, _d4422 = 0;
    double _d5220 = 0, _d5232 = 0, _d5421 = 0, _d5433 = 0;
    double _del1 = 0, _del2 = 0, _del3 = 0;
    double _xfact = 0, _xlamo = 0;
    double _siderealTime;
    double _meanMotion;
    double _argumentOfPerigee;
    double _argumentOfPerigeeRate;
    // The resonance integrator's last grid point: a cache that saves
    // re-integrating from the epoch on every call.
    struct Integrator {
        double atime = 0;
        double xli = 0;
        double xni = 0;
    };
    mutable Integrator _integrator;

    // Values of the lunar-solar geometry kept between the two init steps.
    struct Geometry {
        double sinim, cosim, emsq;
        double s1, s2, s3, s4, s5, ss1, ss2, ss3, ss4, ss5;
        double z1, z3, z11, z13, z21, z23, z31, z33;
        double sz1, sz3, sz11, sz13, sz21, sz23, sz31, sz33;
    } _g;
};
