/*
 * Computes the sun's and moon's perturbations of a deep-space orbit, and its resonance with the
 * earth. The constructor runs two steps in a fixed order. computeLunarSolar fills _g with geometry
 * coefficients and the members with periodic coefficients. initResonance then reads _g to form the
 * secular rates and, for an orbit whose mean motion lies in one of two bands, the resonance
 * coefficients. At each time, applySecular advances a MeanElements and applyPeriodic then adds the
 * long-period terms to it, while a mutable cache lets const calls on one object share the
 * integrator's last grid point.
 */
#include "orbit/DeepSpaceTerms.h"

#include "orbit/Wgs72.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Solar and lunar constants of the model.
constexpr double zes = 0.01675;
constexpr double zel = 0.05490;
constexpr double c1ss = 2.9864797e-6;
constexpr double c1l = 4.7968065e-7;
constexpr double zsinis = 0.39785416;
constexpr double zcosis = 0.91744867;
constexpr double zcosgs = 0.1945905;
constexpr double zsings = -0.98088458;
constexpr double zns = 1.19459e-5;
constexpr double znl = 1.5835218e-4;

// Earth rotation, rad/min.
constexpr double rptim = 4.37526908801129966e-3;

// Tesseral resonance coefficients and phases.
constexpr double q22 = 1.7891679e-6;
constexpr double q31 = 2.1460748e-6;
constexpr double q33 = 2.2123015e-7;
constexpr double root22 = 1.7891679e-6;
constexpr double root44 = 7.3636953e-9;
constexpr double root54 = 2.1765803e-9;
constexpr double root32 = 3.7393792e-7;
constexpr double root52 = 1.1428639e-7;
constexpr double fasx2 = 0.13130908;
constexpr double fasx4 = 2.8843198;
constexpr double fasx6 = 0.37448087;
constexpr double g22 = 5.7686396;
constexpr double g32 = 0.95240898;
constexpr double g44 = 1.8014998;
constexpr double g52 = 1.0508330;
constexpr double g54 = 4.4108898;

// The resonance integrator's step (minutes) and half its square.
constexpr double step = 720.0;
constexpr double halfStepSquared = 259200.0;

// Inclinations this close to 0 or 180 degrees drop the node terms, whose
// division by sin(i) would blow up.
constexpr double nodeTermLimit = 5.2359877e-2;

} // namespace

// Copies the four epoch values applySecular needs later. initResonance must run after
// computeLunarSolar because it reads the sines, squared eccentricity and s/z sums that step leaves
// in _g.
DeepSpaceTerms::DeepSpaceTerms(const Epoch& epoch)
    : _siderealTime(epoch.siderealTime), _meanMotion(epoch.meanMotion), _argumentOfPerigee(epoch.argumentOfPerigee),
      _argumentOfPerigeeRate(epoch.argumentOfPerigeeRate)
{
    computeLunarSolar(epoch);
    initResonance(epoch);
}

// Runs the same coefficient formulas twice, first with the sun's fixed geometry and then with the
// moon's geometry at the epoch. The sun's results are saved during the first pass, and the moon's
// are whatever the locals hold after the second. _se2…_sh3 come from the sun's set and _ee2…_xh3
// from the moon's.
void DeepSpaceTerms::computeLunarSolar(const Epoch& epoch)
{
    const double nm = epoch.meanMotion;
    const double em = epoch.eccentricity;
    const double snodm = std::sin(epoch.rightAscension);
    const double cnodm = std::cos(epoch.rightAscension);
    const double sinomm = std::sin(epoch.argumentOfPerigee);
    const double cosomm = std::cos(epoch.argumentOfPerigee);
    const double sinim = std::sin(epoch.inclination);
    const double cosim = std::cos(epoch.inclination);
    const double emsq = em * em;
    const double betasq = 1 - emsq;
    const double rtemsq = std::sqrt(betasq);

    // The moon's orbit at the epoch.
    const double day = epoch.daysSince1950 + 18261.5;
    // fmod keeps the sign, so this angle lies in (-2pi, 2pi); only its sine and cosine are used
    // below.
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, twoPi);
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    // As ctem runs from 1 to -1, zcosil stays between 0.87807068 and 0.9494326, so zsinil is never
    // zero and the divisions by it stay finite.
    const double zsinil = std::sqrt(1 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    const double zcoshl = std::sqrt(1 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    // atan2 of the two components keeps the correct quadrant; gam and xnodce then shift it into
    // the angle whose cosine and sine the moon's pass uses.
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx);
    const double zsingl = std::sin(zx);

    // First the sun, then the moon: the same terms with each body's geometry.
    double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis;
    double zcosh = cnodm, zsinh = snodm;
    double cc = c1ss;
    // Every s3, and through it s1, s2 and s4, scales with 1/nm.
    const double xnoi = 1 / nm;
    Geometry& g = _g;
    // Declared outside the loop so the second pass's values outlive it. ss6, ss7 and
    // sz2/sz12/sz22/sz32 hold sun values that _g has no field for.
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
    double z1 = 0, z2 = 0, z3 = 0, z11 = 0, z12 = 0, z13 = 0, z21 = 0, z22 = 0, z23 = 0, z31 = 0, z32 = 0, z33 = 0;
    double ss6 = 0, ss7 = 0, sz2 = 0, sz12 = 0, sz22 = 0, sz32 = 0;
    for (int body = 0; body < 2; ++body) {
        const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
        const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
        const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
        const double a8 = zsing * zsini;
        const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
        const double a10 = zcosg * zsini;
        const double a2 = cosim * a7 + sinim * a8;
        const double a4 = cosim * a9 + sinim * a10;
        const double a5 = -sinim * a7 + cosim * a8;
        const double a6 = -sinim * a9 + cosim * a10;

        const double x1 = a1 * cosomm + a2 * sinomm;
        const double x2 = a3 * cosomm + a4 * sinomm;
        const double x3 = -a1 * sinomm + a2 * cosomm;
        const double x4 = -a3 * sinomm + a4 * cosomm;
        const double x5 = a5 * sinomm;
        const double x6 = a6 * sinomm;
        const double x7 = a5 * cosomm;
        const double x8 = a6 * cosomm;

        // z31..z33 come first because z1..z3 use them, weighted by emsq here and by betasq after
        // the doubling below.
        z31 = 12 * x1 * x1 - 3 * x3 * x3;
        z32 = 24 * x1 * x2 - 6 * x3 * x4;
        z33 = 12 * x2 * x2 - 3 * x4 * x4;
        z1 = 3 * (a1 * a1 + a2 * a2) + z31 * emsq;
        z2 = 6 * (a1 * a3 + a2 * a4) + z32 * emsq;
        z3 = 3 * (a3 * a3 + a4 * a4) + z33 * emsq;
        z11 = -6 * a1 * a5 + emsq * (-24 * x1 * x7 - 6 * x3 * x5);
        z12 = -6 * (a1 * a6 + a3 * a5) + emsq * (-24 * (x2 * x7 + x1 * x8) - 6 * (x3 * x6 + x4 * x5));
        z13 = -6 * a3 * a6 + emsq * (-24 * x2 * x8 - 6 * x4 * x6);
        z21 = 6 * a2 * a5 + emsq * (24 * x1 * x5 - 6 * x3 * x7);
        z22 = 6 * (a4 * a5 + a2 * a6) + emsq * (24 * (x2 * x5 + x1 * x6) - 6 * (x4 * x7 + x3 * x8));
        z23 = 6 * a4 * a6 + emsq * (24 * x2 * x6 - 6 * x4 * x8);
        z1 = z1 + z1 + betasq * z31;
        z2 = z2 + z2 + betasq * z32;
        z3 = z3 + z3 + betasq * z33;
        // s1..s4 scale the body's constant cc by 1/nm and by powers of sqrt(1-e^2); s1 also
        // carries -15e.
        s3 = cc * xnoi;
        s2 = -0.5 * s3 / rtemsq;
        s4 = s3 * rtemsq;
        s1 = -15 * em * s4;
        s5 = x1 * x3 + x2 * x4;
        s6 = x2 * x3 + x1 * x4;
        s7 = x2 * x4 - x1 * x3;

        // Only after the sun's pass does this block save its results and load the moon's geometry
        // and constant. The moon's results need no copy here, because the loop ends with them in
        // the locals.
        if (body == 0) {
            g.ss1 = s1, g.ss2 = s2, g.ss3 = s3, g.ss4 = s4, g.ss5 = s5, ss6 = s6, ss7 = s7;
            g.sz1 = z1, sz2 = z2, g.sz3 = z3;
            g.sz11 = z11, sz12 = z12, g.sz13 = z13;
            g.sz21 = z21, sz22 = z22, g.sz23 = z23;
            g.sz31 = z31, sz32 = z32, g.sz33 = z33;
            zcosg = zcosgl;
            zsing = zsingl;
            zcosi = zcosil;
            zsini = zsinil;
            zcosh = zcoshl * cnodm + zsinhl * snodm;
            zsinh = snodm * zcoshl - cnodm * zsinhl;
            cc = c1l;
        }
    }
    // The moon's coefficients are stored in _g for initResonance to read.
    g.s1 = s1, g.s2 = s2, g.s3 = s3, g.s4 = s4, g.s5 = s5;
    g.z1 = z1, g.z3 = z3, g.z11 = z11, g.z13 = z13, g.z21 = z21, g.z23 = z23, g.z31 = z31, g.z33 = z33;
    g.sinim = sinim;
    g.cosim = cosim;
    g.emsq = emsq;

    // These are the phases of the moon and sun at the epoch; applyPeriodic advances them by znl·t
    // and zns·t.
    _zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, twoPi);
    _zmos = std::fmod(6.2565837 + 0.017201977 * day, twoPi);

    // Sun periodic coefficients: each scale ss1..ss4 times a geometry combination. In
    // applyPeriodic the *2 terms multiply f2, the *3 terms f3 and the *4 terms sin(zf).
    _se2 = 2 * g.ss1 * ss6;
    _se3 = 2 * g.ss1 * ss7;
    _si2 = 2 * g.ss2 * sz12;
    _si3 = 2 * g.ss2 * (g.sz13 - g.sz11);
    _sl2 = -2 * g.ss3 * sz2;
    _sl3 = -2 * g.ss3 * (g.sz3 - g.sz1);
    _sl4 = -2 * g.ss3 * (-21 - 9 * emsq) * zes;
    _sgh2 = 2 * g.ss4 * sz32;
    _sgh3 = 2 * g.ss4 * (g.sz33 - g.sz31);
    _sgh4 = -18 * g.ss4 * zes;
    _sh2 = -2 * g.ss2 * sz22;
    _sh3 = -2 * g.ss2 * (g.sz23 - g.sz21);

    // The moon's periodic coefficients are built the same way, from s and z and with zel in place
    // of zes.
    _ee2 = 2 * s1 * s6;
    _e3 = 2 * s1 * s7;
    _xi2 = 2 * s2 * z12;
    _xi3 = 2 * s2 * (z13 - z11);
    _xl2 = -2 * s3 * z2;
    _xl3 = -2 * s3 * (z3 - z1);
    _xl4 = -2 * s3 * (-21 - 9 * emsq) * zel;
    _xgh2 = 2 * s4 * z32;
    _xgh3 = 2 * s4 * (z33 - z31);
    _xgh4 = -18 * s4 * zel;
    _xh2 = -2 * s2 * z22;
    _xh3 = -2 * s2 * (z23 - z21);
}

// Chooses the resonance case, sums the secular rates of both bodies and, for a resonant orbit,
// fills either the half-day d coefficients or the one-day del coefficients, together with _xlamo
// and _xfact.
void DeepSpaceTerms::initResonance(const Epoch& epoch)
{
    const Geometry& g = _g;
    const double nm = epoch.meanMotion;
    const double em = epoch.eccentricity;
    const double inclm = epoch.inclination;
    const double sinim = g.sinim;
    const double cosim = g.cosim;
    const double emsq = g.emsq;

    // The two bands do not overlap, so at most one assignment takes effect; outside both the orbit
    // keeps Resonance::None.
    if (nm < 0.0052359877 && nm > 0.0034906585)
        _resonance = Resonance::OneDay;
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5)
        _resonance = Resonance::HalfDay;

    // Secular rates from the sun...
    const double ses = g.ss1 * zns * g.ss5;
    const double sis = g.ss2 * zns * (g.sz11 + g.sz13);
    const double sls = -zns * g.ss3 * (g.sz1 + g.sz3 - 14 - 6 * emsq);
    const double sghs = g.ss4 * zns * (g.sz31 + g.sz33 - 6);
    double shs = -zns * g.ss2 * (g.sz21 + g.sz23);
    // Computed once and applied to the node rates of both the sun and the moon.
    const bool nearEquatorial = inclm < nodeTermLimit || inclm > std::numbers::pi - nodeTermLimit;
    if (nearEquatorial)
        shs = 0;
    // At inclination exactly 0 the node term has already been zeroed, so skipping the division
    // loses nothing.
    if (sinim != 0)
        shs = shs / sinim;
    // The sun's perigee rate loses cosim times its node rate; the moon's term receives the same
    // correction below.
    const double sgs = sghs - cosim * shs;

    // ...and from the moon.
    _dedt = ses + g.s1 * znl * g.s5;
    _didt = sis + g.s2 * znl * (g.z11 + g.z13);
    _dmdt = sls - znl * g.s3 * (g.z1 + g.z3 - 14 - 6 * emsq);
    const double sghl = g.s4 * znl * (g.z31 + g.z33 - 6);
    double shll = -znl * g.s2 * (g.z21 + g.z23);
    if (nearEquatorial)
        shll = 0;
    _domdt = sgs + sghl;
    _dnodt = shs;
    if (sinim != 0) {
        _domdt = _domdt - cosim / sinim * shll;
        _dnodt = _dnodt + shll / sinim;
    }

    // Non-resonant orbits stop here, and the resonance coefficients keep their zero initialisers.
    if (_resonance == Resonance::None)
        return;

    const double theta = std::fmod(epoch.siderealTime, twoPi);
    // Powers of aonv scale the coefficients below: squared for the first pair, then one more
    // factor per higher degree.
    const double aonv = std::pow(nm / Wgs72::xke, 2.0 / 3.0);

    // The g factors are piecewise polynomials in eccentricity, with branches at 0.65, 0.715 and
    // 0.7; g201 is a single linear form.
    if (_resonance == Resonance::HalfDay) {
        const double cosisq = cosim * cosim;
        const double eoc = em * emsq;
        const double g201 = -0.306 - (em - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520, g521, g532, g533;
        if (em <= 0.65) {
            g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
            g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
            g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
            g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
            g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
            g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
        } else {
            g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
            g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
            g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
            g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
            g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
            if (em > 0.715)
                g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
            else
                g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
        }
        if (em < 0.7) {
            g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
            g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
            g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
        } else {
            g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
            g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
            g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
        }
        const double sini2 = sinim * sinim;
        const double f220 = 0.75 * (1 + 2 * cosim + cosisq);
        const double f221 = 1.5 * sini2;
        const double f321 = 1.875 * sinim * (1 - 2 * cosim - 3 * cosisq);
        const double f322 = -1.875 * sinim * (1 + 2 * cosim - 3 * cosisq);
        const double f441 = 35 * sini2 * f220;
        const double f442 = 39.3750 * sini2 * sini2;
        const double f522 =
            9.84375 * sinim * (sini2 * (1 - 2 * cosim - 5 * cosisq) + 0.33333333 * (-2 + 4 * cosim + 6 * cosisq));
        const double f523 =
            sinim * (4.92187512 * sini2 * (-2 - 4 * cosim + 10 * cosisq) + 6.56250012 * (1 + 2 * cosim - 3 * cosisq));
        const double f542 = 29.53125 * sinim * (2 - 8 * cosim + cosisq * (-12 + 8 * cosim + 10 * cosisq));
        const double f543 = 29.53125 * sinim * (-2 - 8 * cosim + cosisq * (12 + 8 * cosim - 10 * cosisq));

        // temp1 starts at 3·nm²·aonv² and gains one aonv per group; the 44 and 54 groups carry an
        // extra factor 2.
        const double xno2 = nm * nm;
        const double ainv2 = aonv * aonv;
        double temp1 = 3 * xno2 * ainv2;
        double temp = temp1 * root22;
        _d2201 = temp * f220 * g201;
        _d2211 = temp * f221 * g211;
        temp1 = temp1 * aonv;
        temp = temp1 * root32;
        _d3210 = temp * f321 * g310;
        _d3222 = temp * f322 * g322;
        temp1 = temp1 * aonv;
        temp = 2 * temp1 * root44;
        _d4410 = temp * f441 * g410;
        _d4422 = temp * f442 * g422;
        temp1 = temp1 * aonv;
        temp = temp1 * root52;
        _d5220 = temp * f522 * g520;
        _d5232 = temp * f523 * g532;
        temp = 2 * temp1 * root54;
        _d5421 = temp * f542 * g521;
        _d5433 = temp * f543 * g533;
        // In applySecular xldot = xni + _xfact, so nm is subtracted here and the integrated xni
        // takes its place.
        _xlamo = std::fmod(epoch.meanAnomaly + epoch.rightAscension + epoch.rightAscension - theta - theta, twoPi);
        _xfact = epoch.meanAnomalyRate + _dmdt + 2 * (epoch.rightAscensionRate + _dnodt - rptim) - nm;
    } else {
        const double g200 = 1 + emsq * (-2.5 + 0.8125 * emsq);
        const double g310 = 1 + 2 * emsq;
        const double g300 = 1 + emsq * (-6 + 6.60937 * emsq);
        const double f220 = 0.75 * (1 + cosim) * (1 + cosim);
        const double f311 = 0.9375 * sinim * sinim * (1 + 3 * cosim) - 0.75 * (1 + cosim);
        double f330 = 1 + cosim;
        f330 = 1.875 * f330 * f330 * f330;
        const double del1 = 3 * nm * nm * aonv * aonv;
        _del2 = 2 * del1 * f220 * g200 * q22;
        _del3 = 3 * del1 * f330 * g300 * q33 * aonv;
        _del1 = del1 * f311 * g310 * q31 * aonv;
        // The one-day longitude uses the node, perigee, mean anomaly and sidereal time once each,
        // and _xfact subtracts nm and the earth's rotation rate once.
        _xlamo = std::fmod(epoch.meanAnomaly + epoch.rightAscension + epoch.argumentOfPerigee - theta, twoPi);
        const double xpidot = epoch.argumentOfPerigeeRate + epoch.rightAscensionRate;
        _xfact = epoch.meanAnomalyRate + xpidot - rptim + _dmdt + _domdt + _dnodt - nm;
    }
}

// Adds the secular rates times t in place. For a resonant orbit it then replaces the mean anomaly
// and mean motion with values from the integrated resonant longitude and mean motion.
void DeepSpaceTerms::applySecular(double t, MeanElements& m) const
{
    m.eccentricity += _dedt * t;
    m.inclination += _didt * t;
    m.argumentOfPerigee += _domdt * t;
    m.rightAscension += _dnodt * t;
    m.meanAnomaly += _dmdt * t;
    if (_resonance == Resonance::None)
        return;

    // Euler-Maclaurin integration of the resonant longitude and mean motion
    // in fixed steps from the epoch, then a Taylor step to `t`. The steps
    // always fall on the same grid, so resuming from the last grid point
    // reached (on the same side of the epoch, not beyond t) gives exactly
    // what integrating from the epoch would.
    const double theta = std::fmod(_siderealTime + t * rptim, twoPi);
    // The steps go toward t, forward or backward. For example, t = 2000 with no cache steps
    // through 0, 720 and 1440; at 1440, |2000-1440| = 560 < 720, so ft = 560.
    const double delt = t > 0 ? step : -step;
    double atime = 0;
    double xli = _xlamo;
    double xni = _meanMotion;
    // An atime of 0 means the cache is empty. For example, after t = 2000 the cache holds 1440, so
    // t = 3000 resumes there, steps to 2160 and 2880, and ends with ft = 120; t = 1000 or t = -500
    // start again from 0.
    if (_integrator.atime != 0 && _integrator.atime * t > 0 && std::fabs(_integrator.atime) <= std::fabs(t)) {
        atime = _integrator.atime;
        xli = _integrator.xli;
        xni = _integrator.xni;
    }
    double xndt = 0, xnddt = 0, xldot = 0, ft = 0;
    for (;;) {
        // xndt is the rate of the mean motion and xldot the rate of the longitude; xnddt is
        // d(xndt)/dxli times xldot.
        if (_resonance == Resonance::OneDay) {
            xndt = _del1 * std::sin(xli - fasx2) + _del2 * std::sin(2 * (xli - fasx4)) +
                   _del3 * std::sin(3 * (xli - fasx6));
            xldot = xni + _xfact;
            xnddt = _del1 * std::cos(xli - fasx2) + 2 * _del2 * std::cos(2 * (xli - fasx4)) +
                    3 * _del3 * std::cos(3 * (xli - fasx6));
            xnddt = xnddt * xldot;
        } else {
            // The half-day terms also depend on the perigee, advanced linearly to the grid time
            // atime.
            const double xomi = _argumentOfPerigee + _argumentOfPerigeeRate * atime;
            const double x2omi = xomi + xomi;
            const double x2li = xli + xli;
            xndt = _d2201 * std::sin(x2omi + xli - g22) + _d2211 * std::sin(xli - g22) +
                   _d3210 * std::sin(xomi + xli - g32) + _d3222 * std::sin(-xomi + xli - g32) +
                   _d4410 * std::sin(x2omi + x2li - g44) + _d4422 * std::sin(x2li - g44) +
                   _d5220 * std::sin(xomi + xli - g52) + _d5232 * std::sin(-xomi + xli - g52) +
                   _d5421 * std::sin(xomi + x2li - g54) + _d5433 * std::sin(-xomi + x2li - g54);
            xldot = xni + _xfact;
            xnddt = _d2201 * std::cos(x2omi + xli - g22) + _d2211 * std::cos(xli - g22) +
                    _d3210 * std::cos(xomi + xli - g32) + _d3222 * std::cos(-xomi + xli - g32) +
                    _d5220 * std::cos(xomi + xli - g52) + _d5232 * std::cos(-xomi + xli - g52) +
                    2 * (_d4410 * std::cos(x2omi + x2li - g44) + _d4422 * std::cos(x2li - g44) +
                         _d5421 * std::cos(xomi + x2li - g54) + _d5433 * std::cos(-xomi + x2li - g54));
            xnddt = xnddt * xldot;
        }
        // The exit test comes after the derivatives so that the final Taylor step uses the
        // derivatives at the last grid point; no grid point is ever taken past t.
        if (std::fabs(t - atime) < step) {
            ft = t - atime;
            break;
        }
        // halfStepSquared is positive in both directions, since (±720)²/2 = 259200. xli is updated
        // before xni, but through xldot, which was computed from the old xni.
        xli = xli + xldot * delt + xndt * halfStepSquared;
        xni = xni + xndt * delt + xnddt * halfStepSquared;
        atime += delt;
    }

    // Caches the grid point rather than t, so that later calls resume on the same grid.
    _integrator = {atime, xli, xni};

    const double nm = xni + xndt * ft + xnddt * ft * ft * 0.5;
    const double xl = xli + xldot * ft + xndt * ft * ft * 0.5;
    // Converts the longitude back to a mean anomaly, using the secularly advanced elements and the
    // sidereal time at t.
    if (_resonance == Resonance::OneDay)
        m.meanAnomaly = xl - m.rightAscension - m.argumentOfPerigee + theta;
    else
        m.meanAnomaly = xl - 2 * m.rightAscension + 2 * theta;
    m.meanMotion = nm;
}

// Evaluates each body's terms from its advanced phase. Eccentricity and inclination changes are
// applied first; the node, perigee and mean-anomaly changes are applied directly, or below 0.2 rad
// through the inclination vector.
void DeepSpaceTerms::applyPeriodic(double t, MeanElements& m) const
{
    // The sun's terms...
    double zm = _zmos + zns * t;
    // zf adds 2e·sin(zm) to the phase; f2 and f3 are the factors that the *2 and *3 coefficients
    // multiply.
    double zf = zm + 2 * zes * std::sin(zm);
    double sinzf = std::sin(zf);
    double f2 = 0.5 * sinzf * sinzf - 0.25;
    double f3 = -0.5 * sinzf * std::cos(zf);
    const double ses = _se2 * f2 + _se3 * f3;
    const double sis = _si2 * f2 + _si3 * f3;
    const double sls = _sl2 * f2 + _sl3 * f3 + _sl4 * sinzf;
    const double sghs = _sgh2 * f2 + _sgh3 * f3 + _sgh4 * sinzf;
    const double shs = _sh2 * f2 + _sh3 * f3;
    // ...and the moon's.
    zm = _zmol + znl * t;
    zf = zm + 2 * zel * std::sin(zm);
    sinzf = std::sin(zf);
    f2 = 0.5 * sinzf * sinzf - 0.25;
    f3 = -0.5 * sinzf * std::cos(zf);
    const double sel = _ee2 * f2 + _e3 * f3;
    const double sil = _xi2 * f2 + _xi3 * f3;
    const double sll = _xl2 * f2 + _xl3 * f3 + _xl4 * sinzf;
    const double sghl = _xgh2 * f2 + _xgh3 * f3 + _xgh4 * sinzf;
    const double shll = _xh2 * f2 + _xh3 * f3;

    const double pe = ses + sel;
    const double pinc = sis + sil;
    const double pl = sls + sll;
    double pgh = sghs + sghl;
    double ph = shs + shll;

    m.inclination += pinc;
    m.eccentricity += pe;
    // Both the threshold and these sines use the inclination after its periodic change.
    const double sinip = std::sin(m.inclination);
    const double cosip = std::cos(m.inclination);
    if (m.inclination >= 0.2) {
        ph = ph / sinip;
        pgh = pgh - cosip * ph;
        m.argumentOfPerigee += pgh;
        m.rightAscension += ph;
        m.meanAnomaly += pl;
        return;
    }

    // Low inclination: apply the node and perigee terms through the
    // components of the inclination vector (Lyddane), which stay finite as
    // sin(i) goes to zero.
    const double sinop = std::sin(m.rightAscension);
    const double cosop = std::cos(m.rightAscension);
    // alfdp and betdp are sin(i)·sin(node) and sin(i)·cos(node); adding dalf and dbet moves them
    // without any division by sin(i).
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    const double dalf = ph * cosop + pinc * cosip * sinop;
    const double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp += dalf;
    betdp += dbet;
    // The node stays in (-2pi, 2pi) and atan2's result is taken as it
    // comes (the published verification output is made so); only a jump of
    // more than half a turn is undone.
    double nodep = std::fmod(m.rightAscension, twoPi);
    // xls is kept so that the perigee can be recovered once the node has been recomputed.
    double xls = m.meanAnomaly + m.argumentOfPerigee + cosip * nodep;
    const double dls = pl + pgh - pinc * nodep * sinip;
    xls += dls;
    const double xnoh = nodep;
    nodep = std::atan2(alfdp, betdp);
    // For example, an old node of 6.2 and an atan2 result of 0.1 differ by 6.1 > pi, so 2pi is
    // added, giving 6.383.
    if (std::fabs(xnoh - nodep) > std::numbers::pi)
        nodep += nodep < xnoh ? twoPi : -twoPi;
    m.meanAnomaly += pl;
    // The perigee is solved from xls using the new node, so the sum is preserved.
    m.argumentOfPerigee = xls - m.meanAnomaly - cosip * nodep;
    m.rightAscension = nodep;
}
