#ifndef QNT3DTOLERANCES_H
#define QNT3DTOLERANCES_H

#include "foundation/Math3Vector.h"

constexpr double QNT3D_DEFAULT_LINEAR_TOLERANCE = 1e-6;
constexpr double QNT3D_DEFAULT_ANGULAR_TOLERANCE = 1e-6;

// The linear and angular tolerances with which the geometric solver decides what counts as
// zero, equal, parallel or satisfied, and the fixed constants of its numerics.
class QNT3DTolerances {
public:
  QNT3DTolerances() = default;
  QNT3DTolerances(double linear, double angular) : linear_(linear), angular_(angular) {}

  double getLinearTolerance() const { return linear_; }
  double getAngularTolerance() const { return angular_; }
  double getAdditionalCoef() const { return additionalCoef_; }
  void setLinearTolerance(double value) { linear_ = value; }
  void setAngularTolerance(double value) { angular_ = value; }
  void setAdditionalCoef(double value) { additionalCoef_ = value; }

  bool vectorIsZero(Math3Vector const& v) const { return v.getNorm() < linear_; }

  // The moves under constraints work to fixed tolerances of their own.
  double getMUCLinearTolerance() const { return 1e-12; }
  double getMUCAngularTolerance() const { return 1e-9; }

  static constexpr double QNTEPTolerance = 1e-8;
  static constexpr double FictiveQNTEPTolerance = 1e-12;
  static constexpr double QNTEpsg = 1e-12;
  static constexpr double QNTEpsilon = 1e-15;
  static constexpr double QNT3DSmallAngularLimit = 0.01;
  static constexpr double QNT3DPointPointDistanceEquationCoefficient = 1.0;
  static constexpr double QNTMaxDoubleValue = 1e10;
  static constexpr double QNTMinDoubleValueNegative = -1e10;

private:
  double linear_ = QNT3D_DEFAULT_LINEAR_TOLERANCE;
  double angular_ = QNT3D_DEFAULT_ANGULAR_TOLERANCE;
  double additionalCoef_ = 1.0;
};

#endif
