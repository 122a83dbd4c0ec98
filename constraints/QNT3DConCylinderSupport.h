#ifndef QNT3DCONCYLINDERSUPPORT_H
#define QNT3DCONCYLINDERSUPPORT_H

#include "foundation/QNT3DTolerances.h"
#include "model/QNTOrientation.h"

class QNT3DConDimension;
class QNT3DEquations;
class QNT3DEquationQuadratic;
class QNT3DGeomObject;
class QNT3DGeomIntObject;

// What the constraints between a cylinder and a cylinder or a sphere share: the measure modes
// and orientations of their distances, the configuration of two surfaces by the orientations
// of the larger and the smaller one, and the equations of an axis distance that follows free
// radii.
namespace QNT3DConCylinderSupport {

enum OrientationCode : QNTOrientation { NO_ORIENTATION = 0, UNDECIDED = 1, PLUS = 2, MINUS = 3 };

constexpr QNTMeasureMode SURFACE_MODE = 1;

// Modes 0 and 2 measure at the axis or the centre; every other one at the surface.
inline bool atAxis(QNTMeasureMode m) { return m == 0 || m == 2; }
inline bool sided(QNTOrientation o) { return o == PLUS || o == MINUS; }
// Set by the caller or an earlier decision: neither none nor still to be decided.
inline bool decided(QNTOrientation o) { return o != NO_ORIENTATION && o != UNDECIDED; }

// The distance between the axes of two objects (point and direction each).
double axisDistance(QNT3DGeomObject const& a, QNT3DGeomObject const& b, QNT3DTolerances const& tolerances);

// Two surfaces at their surfaces, by the orientations of the larger (R) and the smaller (r)
// one: the axis or centre distance that the distance v implies, and the signed gap that
// equals v at a distance D.
struct Configuration {
  QNTOrientation big, small;
  double R, r;
  double distanceFor(double v) const;
  double signedGap(double D) const;
  // The largest value the configuration allows (QNTDoubleMax for two apart).
  double limit() const;
};
// The configuration of objects 0 and 1 with orientations o0 and o1; the larger is object 0
// when the radii are equal.
Configuration configuration(double r0, double r1, QNTOrientation o0, QNTOrientation o1);

// The orientations (larger, smaller) that the current distance D of two surfaces shows: apart,
// interpenetrating, the smaller across the larger's surface, or inside it; written for
// objects 0 and 1.
void orientationsFromDistance(double D, double r0, double r1, QNTOrientation& o0, QNTOrientation& o1);

// Whether a fixed distance value can never hold between two objects of fixed radii r0, r1
// measured by modes m0, m1 with orientations o0, o1: an axis or centre inside the other
// surface farther from it than its radius, or a value beyond the limit of the two surfaces'
// configuration. Modes other than 1 at a surface are not judged.
bool distanceImpossible(QNTMeasureMode m0, QNTMeasureMode m1, QNTOrientation o0, QNTOrientation o1, double r0,
                        double r1, double value, double linearTolerance);

// The violation, in multiples of the linear tolerance, of the distance d between objects of
// radii r0, r1 whose axes or centres lie D apart, by their modes and orientations; 2.0 where
// they name no configuration. Undecided orientations are the caller's to refuse.
double distanceDiscrepancy(QNTMeasureMode m0, QNTMeasureMode m1, QNTOrientation o0, QNTOrientation o1, double r0,
                           double r1, double D, double d, double linearTolerance);

// The signs of the two radii and of the distance in D = s0 r0 + s1 r1 + sv v for the
// orientations o0 and o1 of objects 0 and 1 with current radii r0 and r1; radii within the
// linear tolerance count as equal.
struct Signs {
  double s0, s1, sv;
};
Signs signsOf(double r0, double r1, QNTOrientation o0, QNTOrientation o1, double linearTolerance);

// One surface's radius times the sign in a linear equation: the constant, or its unknown when
// free; nothing for the sign 0. False when a free radius has no unknown.
bool addRadius(QNT3DEquationQuadratic& equation, double sign, QNT3DGeomIntObject const& object);

// The axis distance delta as the unknown at counter (started at D0), with the distance's
// variable kept non-negative, delta too when asked, and -delta + s0 r0 + s1 r1 + sv v = 0
// (v the variable's unknown or the value). The counter ends past every unknown taken; false
// when an index is missing or an equation or start value is refused. Not normalised.
bool axisDistanceOfRadii(QNT3DEquations& equations, QNT3DGeomIntObject const& object0,
                         QNT3DGeomIntObject const& object1, Signs const& signs, QNT3DConDimension const& dimension,
                         double D0, bool deltaNonNegative, unsigned int& counter, unsigned int& delta,
                         QNT3DTolerances const& tolerances);

// k w + c - x^2 = 0: the signed distance w + k c stays non-negative through the slack x,
// started at sqrt(k w0 + c), or 1.0 when that is not positive.
bool signedDistanceNonNegative(QNT3DEquations& equations, long w, double k, double c, unsigned int x, double w0);

}  // namespace QNT3DConCylinderSupport

#endif
