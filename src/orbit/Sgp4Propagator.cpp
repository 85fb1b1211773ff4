/*
 * Implements the SGP4/SDP4 model: the constructor turns one element set into constants fixed at
 * the epoch (recovered mean motion, drag coefficients, secular rates), and propagate applies them
 * at a time given in minutes from the epoch. Each call drifts the mean elements with gravity and
 * drag, lets DeepSpaceTerms add its secular and periodic parts when the period is 225 minutes or
 * more, solves Kepler's equation, adds the short-period J2 terms and builds a TEME position and
 * velocity. A failure at any stage returns at once with its PropagationError and a default state,
 * except Decayed, which still carries the computed state.
 */
#include "orbit/Sgp4Propagator.h"

#include "orbit/Wgs72.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2 * pi;
// Multiplying by this turns degrees into radians; the element set's angles are all read in
// degrees.
constexpr double degrees = pi / 180;
constexpr double minutesPerDay = 1440.0;
constexpr double twoThirds = 2.0 / 3.0;
// Stand-in for 1 + cos(i) at exactly 180 degrees, where the long-period
// coefficient would divide by zero.
constexpr double retrogradeLimit = 1.5e-12;

// Greenwich sidereal time (rad) in the operational mode's formula, from days
// since 1949-12-31 00:00 UTC.
double afspcSiderealTime(double daysSince1950)
{
    const double ts70 = daysSince1950 - 7305.0;
    // ds70 is the whole days and tfrac the fraction; the 1.0e-8 nudge puts a time that lies a
    // rounding error below a whole day onto that day.
    const double ds70 = std::floor(ts70 + 1.0e-8);
    const double tfrac = ts70 - ds70;
    constexpr double c1 = 1.72027916940703639e-2;
    constexpr double thgr70 = 1.7321343856509374;
    constexpr double fk5r = 5.07551419432269442e-15;
    constexpr double c1p2p = c1 + twoPi;
    double gsto = std::fmod(thgr70 + c1 * ds70 + c1p2p * tfrac + ts70 * ts70 * fk5r, twoPi);
    // fmod keeps the sign of its dividend, so an angle that comes out negative is lifted here into
    // the range 0 to 2pi.
    if (gsto < 0)
        gsto += twoPi;
    return gsto;
}

// J3 long-period coefficient for the mean longitude; it divides by 1 + cos i, which tends to zero
// near 180 degrees, so once that sum falls to retrogradeLimit or below the limit is used and the
// term stays finite. Called with the epoch inclination and, for deep-space orbits, with the
// perturbed one at each step.
double longPeriodCoefficient(double sini, double cosi)
{
    const double denominator = std::fabs(cosi + 1) > retrogradeLimit ? 1 + cosi : retrogradeLimit;
    return -0.25 * Wgs72::j3OverJ2 * sini * (3 + 5 * cosi) / denominator;
}

} // namespace

// Everything here depends only on the elements, so propagate does no setup of its own; the order
// matters, since later coefficients read _no, _con41, _cc1 and _eta set earlier.
Sgp4Propagator::Sgp4Propagator(const TwoLineElements& elements) : _elements(elements)
{
    using namespace Wgs72;
    _ecco = elements.eccentricity;
    _inclo = elements.inclinationDegrees * degrees;
    _nodeo = elements.rightAscensionDegrees * degrees;
    _argpo = elements.argumentOfPerigeeDegrees * degrees;
    _mo = elements.meanAnomalyDegrees * degrees;
    _bstar = elements.bstar;
    // Divided by minutes per radian, as the reference does: the last bit
    // matters at high eccentricity.
    const double noKozai = elements.meanMotionRevolutionsPerDay / (minutesPerDay / twoPi);

    // Recover the original mean motion and semi-major axis from the
    // published (Kozai) mean motion.
    const double eccsq = _ecco * _ecco;
    const double omeosq = 1 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(_inclo);
    const double cosio2 = cosio * cosio;
    // ak is the semi-major axis in earth radii implied by the published mean motion; del is worked
    // out first with ak and again with the corrected axis adel, and _no and ao then describe the
    // orbit on which the secular rates are built.
    const double ak = std::pow(xke / noKozai, twoThirds);
    const double d1 = 0.75 * j2 * (3 * cosio2 - 1) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1 - del * del - del * (1.0 / 3.0 + 134 * del * del / 81));
    del = d1 / (adel * adel);
    _no = noKozai / (1 + del);
    const double ao = std::pow(xke / _no, twoThirds);
    const double sinio = std::sin(_inclo);
    const double po = ao * omeosq;
    const double con42 = 1 - 5 * cosio2;
    // This works out to 3cos²i - 1, the same form propagate recomputes for deep-space orbits from
    // the perturbed inclination.
    _con41 = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    // rp is the perigee radius in earth radii from the centre, so 1 is the surface and 220.0 /
    // radiusKm + 1 is 220 km up.
    const double rp = ao * (1 - _ecco);

    // Perigees below 220 km get the truncated drag terms; below 156 km the
    // atmosphere's reference height moves down with the perigee.
    _simpleDrag = rp < 220.0 / radiusKm + 1;
    double sfour = 78.0 / radiusKm + 1;
    double qzms24 = std::pow((120.0 - 78.0) / radiusKm, 4);
    const double perigeeKm = (rp - 1) * radiusKm;
    // Example: a 120 km perigee gives sfour = 42 km and qzms24 from 120 - 42 = 78 km; any perigee
    // under 98 km uses sfour = 20 km. sfour is finally turned into earth radii from the centre.
    if (perigeeKm < 156) {
        sfour = perigeeKm < 98 ? 20 : perigeeKm - 78;
        qzms24 = std::pow((120 - sfour) / radiusKm, 4);
        sfour = sfour / radiusKm + 1;
    }
    const double pinvsq = 1 / posq;
    const double tsi = 1 / (ao - sfour);
    _eta = ao * _ecco * tsi;
    const double etasq = _eta * _eta;
    const double eeta = _ecco * _eta;
    // fabs keeps psisq non-negative, so the power of 3.5 below gives a real number.
    const double psisq = std::fabs(1 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * _no *
                       (ao * (1 + 1.5 * etasq + eeta * (4 + etasq)) +
                        0.375 * j2 * tsi / psisq * _con41 * (8 + 3 * etasq * (8 + etasq)));
    _cc1 = _bstar * cc2;
    double cc3 = 0;
    // cc3 divides by the eccentricity, so a nearly circular orbit at or under 1.0e-4 leaves it at
    // zero, and _xmcof below is zero for the same reason.
    if (_ecco > 1.0e-4)
        cc3 = -2 * coef * tsi * j3OverJ2 * _no * sinio / _ecco;
    _x1mth2 = 1 - cosio2;
    _cc4 = 2 * _no * coef1 * ao * omeosq *
           (_eta * (2 + 0.5 * etasq) + _ecco * (0.5 + 2 * etasq) -
            j2 * tsi / (ao * psisq) *
                (-3 * _con41 * (1 - 2 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * _x1mth2 * (2 * etasq - eeta * (1 + etasq)) * std::cos(2 * _argpo)));
    _cc5 = 2 * coef1 * ao * omeosq * (1 + 2.75 * (etasq + eeta) + eeta * etasq);

    // Secular rates from J2 and J4.
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * j2 * pinvsq * _no;
    const double temp2 = 0.5 * temp1 * j2 * pinvsq;
    const double temp3 = -0.46875 * j4 * pinvsq * pinvsq * _no;
    _mdot = _no + 0.5 * temp1 * rteosq * _con41 + 0.0625 * temp2 * rteosq * (13 - 78 * cosio2 + 137 * cosio4);
    _argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7 - 114 * cosio2 + 395 * cosio4) +
               temp3 * (3 - 36 * cosio2 + 49 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    _nodedot = xhdot1 + (0.5 * temp2 * (4 - 19 * cosio2) + 2 * temp3 * (3 - 7 * cosio2)) * cosio;
    _omgcof = _bstar * cc3 * std::cos(_argpo);
    _xmcof = _ecco > 1.0e-4 ? -twoThirds * coef * _bstar / eeta : 0;
    _nodecf = 3.5 * omeosq * xhdot1 * _cc1;
    _t2cof = 1.5 * _cc1;
    _xlcof = longPeriodCoefficient(sinio, cosio);
    _aycof = -0.5 * j3OverJ2 * sinio;
    // _delmo holds (1 + eta cos M0)^3 at the epoch, so the drag change delm in propagate is
    // exactly zero at t = 0.
    _delmo = std::pow(1 + _eta * std::cos(_mo), 3);
    _sinmao = std::sin(_mo);
    _x7thm1 = 7 * cosio2 - 1;

    // _no is in radians per minute, so this is the period in minutes: 15.5 revolutions a day gives
    // about 93 minutes and stays near-earth, one a day gives 1440 and takes the deep-space path,
    // which also uses the truncated drag terms.
    if (twoPi / _no >= 225) {
        _simpleDrag = true;
        const double daysSince1950 = elements.epochDaysSince1950();
        _deepSpace.emplace(DeepSpaceTerms::Epoch{daysSince1950, _ecco, _inclo, _nodeo, _argpo, _mo, _no,
                                                 afspcSiderealTime(daysSince1950), _mdot, _nodedot, _argpdot});
    }

    // Zero under simple drag, where propagate never reads them; otherwise the full drag
    // polynomial's higher powers are filled in below.
    _d2 = _d3 = _d4 = _t3cof = _t4cof = _t5cof = 0;
    if (!_simpleDrag) {
        const double cc1sq = _cc1 * _cc1;
        _d2 = 4 * ao * tsi * cc1sq;
        const double temp = _d2 * tsi * _cc1 / 3;
        _d3 = (17 * ao + sfour) * temp;
        _d4 = 0.5 * temp * ao * tsi * (221 * ao + 31 * sfour) * _cc1;
        _t3cof = _d2 + 2 * cc1sq;
        _t4cof = 0.25 * (3 * _d3 + _cc1 * (12 * _d2 + 10 * cc1sq));
        _t5cof = 0.2 * (3 * _d4 + 12 * _cc1 * _d3 + 6 * _d2 * _d2 + 15 * cc1sq * (2 * _d2 + cc1sq));
    }
}

Sgp4Propagator::Result Sgp4Propagator::propagateToUnixMilliseconds(double unixMilliseconds) const
{
    // 60000 ms to the minute: a time 90 s after the epoch gives t = 1.5, one before it a negative
    // t.
    return propagate((unixMilliseconds - _elements.epochUnixMilliseconds) / 60000.0);
}

// Each stage reads and updates the mean elements in m left by the one before, so the stages must
// run in this order.
Sgp4Propagator::Result Sgp4Propagator::propagate(double t) const
{
    using namespace Wgs72;
    Result result;

    // Secular gravity and atmospheric drag.
    const double xmdf = _mo + _mdot * t;
    const double argpdf = _argpo + _argpdot * t;
    const double nodedf = _nodeo + _nodedot * t;
    const double t2 = t * t;
    DeepSpaceTerms::MeanElements m{_ecco, _inclo, nodedf + _nodecf * t2, argpdf, xmdf, _no};
    // tempa shrinks the semi-major axis (squared below), tempe is taken off the eccentricity and
    // templ is added to the mean anomaly after scaling by _no.
    double tempa = 1 - _cc1 * t;
    double tempe = _bstar * _cc4 * t;
    double templ = _t2cof * t2;
    if (!_simpleDrag) {
        const double delomg = _omgcof * t;
        const double delmtemp = 1 + _eta * std::cos(xmdf);
        // Same form as _delmo, so this term starts at zero and grows with the mean anomaly's
        // drift.
        const double delm = _xmcof * (delmtemp * delmtemp * delmtemp - _delmo);
        const double temp = delomg + delm;
        m.meanAnomaly = xmdf + temp;
        m.argumentOfPerigee = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - _d2 * t2 - _d3 * t3 - _d4 * t4;
        tempe = tempe + _bstar * _cc5 * (std::sin(m.meanAnomaly) - _sinmao);
        templ = templ + _t3cof * t3 + t4 * (_t4cof + t * _t5cof);
    }

    // The deep-space secular terms change m in place, the mean motion included, which is why it is
    // checked only afterwards.
    if (_deepSpace)
        _deepSpace->applySecular(t, m);

    // A mean motion at or below zero would give no finite semi-major axis in the power below.
    if (m.meanMotion <= 0) {
        result.error = PropagationError::MeanMotion;
        return result;
    }
    // am is the drag-shrunk semi-major axis in earth radii and nm the mean motion that goes with
    // it by Kepler's third law.
    const double am = std::pow(xke / m.meanMotion, twoThirds) * tempa * tempa;
    const double nm = xke / std::pow(am, 1.5);
    m.eccentricity -= tempe;
    if (m.eccentricity >= 1 || m.eccentricity < -0.001) {
        result.error = PropagationError::MeanEccentricity;
        return result;
    }
    // Values from -0.001 up to 1.0e-6 pass the range check and are raised to 1.0e-6.
    if (m.eccentricity < 1.0e-6)
        m.eccentricity = 1.0e-6;
    m.meanAnomaly += _no * templ;
    // The sum of the three angles is reduced first and the mean anomaly is derived back from it,
    // so the three stay consistent after each is wrapped on its own.
    const double xlm = std::fmod(m.meanAnomaly + m.argumentOfPerigee + m.rightAscension, twoPi);
    m.rightAscension = std::fmod(m.rightAscension, twoPi);
    m.argumentOfPerigee = std::fmod(m.argumentOfPerigee, twoPi);
    m.meanAnomaly = std::fmod(xlm - m.argumentOfPerigee - m.rightAscension, twoPi);

    // Lunar-solar periodics.
    double aycof = _aycof;
    double xlcof = _xlcof;
    double con41 = _con41;
    double x1mth2 = _x1mth2;
    double x7thm1 = _x7thm1;
    if (_deepSpace) {
        _deepSpace->applyPeriodic(t, m);
        // A negative inclination is flipped with the node turned by pi and the perigee by -pi,
        // which gives the same orbit with a positive inclination.
        if (m.inclination < 0) {
            m.inclination = -m.inclination;
            m.rightAscension += pi;
            m.argumentOfPerigee -= pi;
        }
        if (m.eccentricity < 0 || m.eccentricity > 1) {
            result.error = PropagationError::PerturbedEccentricity;
            return result;
        }
    }
    const double sinip = std::sin(m.inclination);
    const double cosip = std::cos(m.inclination);
    if (_deepSpace) {
        aycof = -0.5 * j3OverJ2 * sinip;
        xlcof = longPeriodCoefficient(sinip, cosip);
        const double cosisq = cosip * cosip;
        con41 = 3 * cosisq - 1;
        x1mth2 = 1 - cosisq;
        x7thm1 = 7 * cosisq - 1;
    }

    // Long-period periodics.
    const double ep = m.eccentricity;
    // axnl and aynl are the components of the eccentricity vector; aynl also takes the J3
    // long-period term.
    const double axnl = ep * std::cos(m.argumentOfPerigee);
    double temp = 1 / (am * (1 - ep * ep));
    const double aynl = ep * std::sin(m.argumentOfPerigee) + temp * aycof;
    const double xl = m.meanAnomaly + m.argumentOfPerigee + m.rightAscension + temp * xlcof * axnl;

    // Kepler's equation in the equinoctial form, with Newton steps capped
    // so a poor first guess at high eccentricity cannot overshoot.
    const double u = std::fmod(xl - m.rightAscension, twoPi);
    double eo1 = u;
    double sineo1 = 0, coseo1 = 0;
    double tem5 = 9999.9;
    for (int k = 0; std::fabs(tem5) >= 1.0e-12 && k < 10; ++k) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = 1 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= 0.95)
            tem5 = tem5 > 0 ? 0.95 : -0.95;
        eo1 += tem5;
    }

    // Short-period periodics.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1 - el2);
    if (pl < 0) {
        result.error = PropagationError::SemiLatusRectum;
        return result;
    }
    // rl is the radius, rdotl the radial rate and rvdotl the transverse rate, all before
    // short-period terms.
    const double rl = am * (1 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1 - el2);
    temp = esine / (1 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    double su = std::atan2(sinu, cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1 - 2 * sinu * sinu;
    temp = 1 / pl;
    const double temp1 = 0.5 * j2 * temp;
    const double temp2 = temp1 * temp;

    // Short-period J2 corrections to the radius, argument of latitude, node, inclination and both
    // velocity components.
    const double mrt = rl * (1 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    su = su - 0.25 * temp2 * x7thm1 * sin2u;
    const double xnode = m.rightAscension + 1.5 * temp2 * cosip * sin2u;
    const double xinc = m.inclination + 1.5 * temp2 * cosip * sinip * cos2u;
    const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / xke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / xke;

    // Orientation: unit vectors along the radius and across it in the plane.
    const double sinsu = std::sin(su);
    const double cossu = std::cos(su);
    const double snod = std::sin(xnode);
    const double cnod = std::cos(xnode);
    const double sini = std::sin(xinc);
    const double cosi = std::cos(xinc);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    const Vector3 uv{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};
    const Vector3 vv{xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu, sini * cossu};

    // mrt is in earth radii, so radiusKm turns it into km; kmPerSecondPerUnit does the same for
    // the velocity.
    result.state.position = (mrt * radiusKm) * uv;
    result.state.velocity = kmPerSecondPerUnit * (mvt * uv + rvdot * vv);
    // A radius under one earth radius lies below the surface; the state is filled first, so the
    // caller still gets it with the error.
    if (mrt < 1)
        result.error = PropagationError::Decayed;
    return result;
}
