/*
 * Builds the equations for distances measured from surfaces, for the cartesian model and for the
 * reduced one. FreeRadiusEquations links a free radius, the distance and an offset radius w,
 * expressing inequalities through squared slack unknowns. PlaceHelpPoint ties a help point to its
 * surface's rigid set. The four reduced-model builders each fill a context, select the matching
 * evaluation procedure and hand both to addEquation. The remaining functions compute points on
 * cylinders and spheres that face a given point.
 */
#include "constraints/QNT3DConSurfaceDistance.h"

#include <cmath>

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConDimension.h"
#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

namespace {

// One equation from its terms; false when the system gives none.
struct Terms {
  QNT3DEquationQuadratic* equation;
  explicit Terms(QNT3DEquations& equations) : equation(equations.getNewQuadraticEquation()) {}
  bool ok() const { return equation != nullptr; }
};

// The distance as a linear term: the variable's unknown, else the constant.
void addDistance(QNT3DEquationQuadratic& e, double sign, QNT3DConDimension const& dimension) {
  if (dimension.hasVariable())
    e.addLinear(sign, static_cast<unsigned int>(dimension.equationIndex()));
  else
    e.addConstant(sign * dimension.value());
}

// x - t^2/lt = 0 for the unknown t, started at sqrt(|x0|/lt): a negative start (a point
// slightly across the surface) still gives a finite start.
bool nonNegative(QNT3DEquations& equations, unsigned int x, double sign, unsigned int t, double x0, double lt) {
  Terms square(equations);
  if (!square.ok()) return false;
  // Since sign * x equals a square divided by the positive tolerance, no real t lets it become
  // negative.
  square.equation->addLinear(sign, x);
  square.equation->addQuadratic(-1.0 / lt, t, t);
  return equations.setStartPoint(t, std::sqrt(QNTFabs(x0) / lt));
}

}  // namespace

// Takes its unknowns from counter in a fixed order: w, then a slack if the distance is a variable,
// then one more for orientation 3 or 0. That makes one to four minus one unknowns, and counter is
// left at the next free index. A caller reserving unknowns has to allow for the same cases.
bool QNT3DConSurfaceDistance::FreeRadiusEquations(QNT3DEquations& equations, QNT3DGeomIntObject const& surface,
                                                  QNT3DConDimension const& dimension, QNTOrientation orientation,
                                                  double w0, unsigned int& counter, unsigned int& w,
                                                  QNT3DTolerances const& tolerances) {
  long const r = surface.getEquationFirstParIdx();
  // Checked before counter moves, so these refusals consume no unknowns.
  if (r < 0 || !dimension.hasUnknown()) return false;
  if (orientation != 0 && orientation != 2 && orientation != 3) return false;
  double const lt = tolerances.getLinearTolerance();
  unsigned int const radius = static_cast<unsigned int>(r);
  w = counter++;
  if (!equations.setStartPoint(w, w0)) return false;
  if (dimension.hasVariable()) {
    // -v + a^2/lt = 0: the variable's value stays non-negative.
    unsigned int const a = counter++;
    unsigned int const v = static_cast<unsigned int>(dimension.equationIndex());
    if (!nonNegative(equations, v, 1.0, a, QNTMax(dimension.target(), 0.0), lt)) return false;
  }
  Terms radial(equations);
  if (!radial.ok()) return false;
  // Every orientation starts from r - w and adds its own distance term to make the sum zero.
  radial.equation->addLinear(1.0, radius);
  radial.equation->addLinear(-1.0, w);
  if (orientation == 2) {
    // This gives w = r + d: radius 5 and distance 2 make w 7.
    addDistance(*radial.equation, 1.0, dimension);
    return true;
  }
  if (orientation == 3) {
    // This gives w = r - d, so radius 5 and distance 2 make w 3. A distance larger than the radius
    // would push w below zero, which the extra slack equation rules out.
    addDistance(*radial.equation, -1.0, dimension);
    return nonNegative(equations, w, 1.0, counter++, w0, lt);
  }
  // Either side: the slack s stands for +d or -d.
  unsigned int const s = counter++;
  // The squared equation below accepts s = d and s = -d alike, so radius 5 and distance 2 allow w
  // = 7 or w = 3.
  radial.equation->addLinear(1.0, s);
  Terms square(equations);
  if (!square.ok()) return false;
  if (dimension.hasVariable()) {
    unsigned int const v = static_cast<unsigned int>(dimension.equationIndex());
    square.equation->addQuadratic(1.0, v, v);
  } else {
    square.equation->addConstant(dimension.value() * dimension.value());
  }
  square.equation->addQuadratic(-1.0, s, s);
  return equations.setStartPoint(s, 0.0);
}

bool QNT3DConSurfaceDistance::NonNegative(QNT3DEquations& equations, unsigned int x, unsigned int t, double x0,
                                          QNT3DTolerances const& tolerances) {
  return nonNegative(equations, x, 1.0, t, x0, tolerances.getLinearTolerance());
}

// The point's unknowns are numbered from first. H0 is used twice, for the rigid-set equations and
// then as the start value; a surface without a rigid set or a negative index fails before anything
// is written.
bool QNT3DConSurfaceDistance::PlaceHelpPoint(QNT3DEquations& equations, QNT3DGeomIntObject const& surface, long first,
                                             bool translationOnly, Math3Point const& H0,
                                             QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeoRigidSet const* set = surface.getRigidSet();
  if (set == nullptr || first < 0) return false;
  if (QNT3DConGenEq::HelpPointInRigidSet(equations, set->isFixed(), static_cast<int>(set->getEquationFirstVarIdx()),
                                         static_cast<int>(first), translationOnly, H0, tolerances, normalise) == 0)
    return false;
  return equations.setStartPoint(static_cast<unsigned int>(first), H0);
}

// The suffixes 1 and 2 follow the order of the objects, so the point must belong to a and the line
// to b. The evaluation procedure has to match the elements placed in the context, and it is
// selected before the equation is added.
bool QNT3DConSurfaceDistance::PointLineDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a,
                                                QNT3DGeomIntObject const& b, Math3Point const& p, Math3Vector const& v,
                                                Math3Point const& linePoint, Math3Vector const& direction,
                                                double dist2) {
  QNT3DDOFRRContext context;
  if (!QNT3DConDOFRREquations::start(context, a, b, data.coefLin())) return false;
  context.setPoint1(p, v);
  context.setLine2(linePoint, direction);
  context.setDist2(dist2);
  data.setEvalProc(QNT3DDOFRREvalProc::PointLineDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConSurfaceDistance::LineLineDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a,
                                               QNT3DGeomIntObject const& b, Math3Point const& p1, Math3Vector const& d1,
                                               Math3Point const& p2, Math3Vector const& d2, double dist2) {
  QNT3DDOFRRContext context;
  if (!QNT3DConDOFRREquations::start(context, a, b, data.coefLin())) return false;
  context.setLine1(p1, d1);
  context.setLine2(p2, d2);
  // Both builders without a plane fill dist2, while the plane ones fill dist, so the caller has to
  // pass the value that the slot expects.
  context.setDist2(dist2);
  data.setEvalProc(QNT3DDOFRREvalProc::LineLineDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

// Here the line belongs to a and the plane to b; a caller holding them the other way round must
// swap the objects along with their geometry.
bool QNT3DConSurfaceDistance::LinePlaneDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a,
                                                QNT3DGeomIntObject const& b, Math3Point const& linePoint,
                                                Math3Vector const& direction, Math3Point const& planePoint,
                                                Math3Vector const& normal, double dist) {
  QNT3DDOFRRContext context;
  if (!QNT3DConDOFRREquations::start(context, a, b, data.coefLin())) return false;
  context.setLine1(linePoint, direction);
  context.setPlane2(planePoint, normal);
  context.setDist(dist);
  data.setEvalProc(QNT3DDOFRREvalProc::LinePlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

// The point, with its vector v, goes in on a's side and the plane on b's.
bool QNT3DConSurfaceDistance::PointPlaneDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a,
                                                 QNT3DGeomIntObject const& b, Math3Point const& p, Math3Vector const& v,
                                                 Math3Point const& planePoint, Math3Vector const& normal, double dist) {
  QNT3DDOFRRContext context;
  if (!QNT3DConDOFRREquations::start(context, a, b, data.coefLin())) return false;
  context.setPoint1(p, v);
  context.setPlane2(planePoint, normal);
  context.setDist(dist);
  data.setEvalProc(QNT3DDOFRREvalProc::PointPlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

// Works on its own copy of v. A vector shorter than the tolerance has no usable direction and is
// replaced before normalising; (3, 4, 0) simply becomes (0.6, 0.8, 0).
Math3Vector QNT3DConSurfaceDistance::directionOr(Math3Vector v, Math3Vector const& fallback, double tolerance) {
  if (v.getNorm() < tolerance) v = fallback;
  v.normalize(tolerance);
  return v;
}

Math3Point QNT3DConSurfaceDistance::cylinderPointTowards(Math3Point const& p, Math3Point const& axisPoint,
                                                         Math3Vector const& axisDirection, double radius,
                                                         double tolerance) {
  // F is the foot of p on the axis, so p - F is purely radial. For the z axis, radius 2 and p =
  // (3, 4, 7), F is (0, 0, 7) and the result is (1.2, 1.6, 7).
  Math3Point const F = QNT3DGetPointProjectionToLine(p, axisPoint, axisDirection, tolerance);
  return F + radius * directionOr(p - F, Math3Vector(1, 0, 0), tolerance);
}

Math3Point QNT3DConSurfaceDistance::spherePointTowards(Math3Point const& p, Math3Point const& centre, double radius,
                                                       double tolerance) {
  // A point at the centre has no direction of its own, so the x axis is used and the result still
  // lies on the sphere: radius 2 about the origin gives (2, 0, 0).
  return centre + radius * directionOr(p - centre, Math3Vector(1, 0, 0), tolerance);
}
