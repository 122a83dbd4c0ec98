#ifndef QNT3DBLACKBOX_H
#define QNT3DBLACKBOX_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTransformation.h"

class QNT3DEquationBlackBox;

// A free-form curve (one parameter) or surface (two parameters u, v): three owned coordinate
// equations, the rigid placement that has moved the shape since it was defined, and per
// parameter its bounds, whether it is bounded and whether it is clamped (non-periodic).
// Parameter arrays passed in and out hold one value for a curve and two for a surface.
class QNT3DBlackBox {
public:
  // Each given equation is copied (a null one stays null). Bounds [0, 0], non-periodic,
  // unbounded (searched over the whole line until bounded flags are given), identity placement.
  QNT3DBlackBox(QNT3DEquationBlackBox const* x, QNT3DEquationBlackBox const* y, QNT3DEquationBlackBox const* z,
                unsigned char surface);
  QNT3DBlackBox(QNT3DBlackBox const&) = delete;
  QNT3DBlackBox& operator=(QNT3DBlackBox const&) = delete;
  ~QNT3DBlackBox();

  // A new box with copies of the equations and this box's placement, flags and bounds.
  QNT3DBlackBox* clone() const;

  // The three equations x, y, z (entries may be null); the box keeps them.
  QNT3DEquationBlackBox* const* getEquations() const { return equations_; }
  unsigned char isSurface() const { return surface_; }
  unsigned int getNumberOfParameters() const { return surface_ ? 2u : 1u; }

  QNT3DTransformation const& getTransformation() const { return placement_; }
  void setTransformation(QNT3DTransformation const& placement) { placement_ = placement; }
  // T applied after the current placement: placement := T * placement.
  void applyTransformation(QNT3DTransformation const& t);

  // Copies one flag per parameter; nothing for null.
  void setNonPeriodic(unsigned char const* flags);
  // 1 (clamped) for a parameter the box does not have.
  unsigned char getNonPeriodic(unsigned int i) const;
  // Copies the bounds when both bound arrays are given, and then the bounded flags when given.
  void setBounds(double const* lower, double const* upper, unsigned char const* bounded);
  // Writes bounds and bounded flags when both bound arrays are given (bounded must then be
  // valid too).
  void getBounds(double* lower, double* upper, unsigned char* bounded) const;
  double const* getMinBound() const { return lower_; }
  double const* getMaxBound() const { return upper_; }
  unsigned char getBounded(unsigned int i) const;

  // The placed point at the parameters; nothing for null parameters. A missing coordinate
  // equation gives the coordinate 0.0.
  void evalPoint(double const* parameters, Math3Point& point) const;
  // The derivative by parameter d (0 or 1), rotated by the placement; V unchanged otherwise.
  void evalVector(double const* parameters, Math3Vector& vector, unsigned int d) const;
  // d/du x d/dv, not normalised, rotated by the placement.
  void evalNormal(double const* parameters, Math3Vector& normal) const;
  // The same at the parameters (uv.x, uv.y); a curve uses uv.x only.
  Math3Point evalPointOnSurface(Math3Point const& uv) const;
  // The zero vector for d > 1.
  Math3Vector evalVectorOnSurface(Math3Point const& uv, unsigned int d) const;
  // The tangent of a curve at u.x.
  Math3Vector evalVectorOnCurve(Math3Point const& u) const { return evalVectorOnSurface(u, 0); }
  Math3Vector evalNormalOnSurface(Math3Point const& uv) const;

private:
  // The unplaced derivative of the three coordinates by parameter d.
  Math3Vector derivative(double const* parameters, unsigned int d) const;

  QNT3DTransformation placement_;
  QNT3DEquationBlackBox* equations_[3];
  unsigned char nonPeriodic_[2];
  double lower_[2];
  double upper_[2];
  unsigned char surface_;
  unsigned char bounded_[2];
};

#endif
