#ifndef QNT3DVALUECHECKS_H
#define QNT3DVALUECHECKS_H

#include <cmath>

#include "context/QNT3DTypeBits.h"
#include "foundation/QNTMath.h"

// What a caller's number must be before the context stores it: NaN or an infinity would spread
// through every later solve of the record.
inline bool allFinite(unsigned int n, double const* values) {
  for (unsigned int i = 0; i < n; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// Tolerances above these would let contradictory constraints pass as solved: a linear
// tolerance of more than one length unit, an angular one of more than 0.1 rad (5.7 degrees).
constexpr double QNT3D_MAX_LINEAR_TOLERANCE = 1.0;
constexpr double QNT3D_MAX_ANGULAR_TOLERANCE = 0.1;

inline bool isUsableTolerance(double value, double largest) {
  return std::isfinite(value) && value > 0.0 && value <= largest;
}
inline bool isUsableLinearTolerance(double value) { return isUsableTolerance(value, QNT3D_MAX_LINEAR_TOLERANCE); }
inline bool isUsableAngularTolerance(double value) { return isUsableTolerance(value, QNT3D_MAX_ANGULAR_TOLERANCE); }

// The radius of a circle, cylinder or sphere is a positive length.
inline bool isUsableRadius(double value) { return std::isfinite(value) && value > 0.0; }

// Where a kind of object keeps its radius among its parameters; -1 for a kind without one.
inline int radiusIndex(unsigned int type) {
  if (type == QNT3D_CIRCLE || type == QNT3D_CYLINDER) return 6;
  return type == QNT3D_SPHERE ? 3 : -1;
}

// Whether a direction (three values) is as long as the solver needs to normalise it, and no
// longer than its normalising, through the squared length, can take.
inline bool isSoundDirection(double const* d) {
  double const squared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  return squared >= QNTMinInitialNormalLength * QNTMinInitialNormalLength && std::isfinite(squared);
}

// Whether the parameters of a new object (its kind's count of them, finite) describe an object
// the solver can place: a sound line direction, plane or circle normal or cylinder axis, and a
// positive radius.
inline bool isSoundObject(unsigned int type, double const* params) {
  if (matches(type, QNT3D_MASK_AXIS) && !isSoundDirection(params + 3)) return false;
  int const r = radiusIndex(type);
  return r < 0 || isUsableRadius(params[r]);
}

// A perpendicularity's or parallelism's one parameter is its own fixed angle, no value of the
// caller's: another angle, or a variable bound to it, would leave a constraint of that name
// holding something else.
inline bool holdsFixedAngle(unsigned int type) { return type == QNT3D_PERPENDICULARITY || type == QNT3D_PARALLELISM; }

#endif
