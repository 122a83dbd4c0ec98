// The composite generators of QNT3DConGenEq that involve circles, cylinders and spheres.
#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqSupport.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCircleCylinderDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DIntVariable.h"

using namespace QNT3DConGenEqSupport;

namespace {

// Marks the orientation that puts the point inside the surface. The cylinder and sphere distances
// treat other nonzero values as outside; 0 adds no sign condition but picks its start point with
// the same flag as outside.
constexpr QNTOrientation kMinus = 3;

// The sign condition on a projection: H on P's side of the centre or axis (near) or not (far).
void addProjectionSide(GuardedSteps& steps, QNT3DEquations& equations, unsigned int a, unsigned int b,
                       unsigned int& counter, QNTProjectionMode mode) {
  // The either mode makes no equation and takes no slack unknown, so the number of equations and
  // the final counter depend on the mode.
  if (mode == QNTProjectionNear || mode == QNTProjectionFar)
    steps.run([&] {
      // The slack's square cannot be negative, which fixes the sign of a.b. With a = (2,0,0) and b
      // = (5,0,0), a.b = 10 satisfies the near form a.b - u^2 = 0 at u = sqrt(10), while the far
      // form a.b + u^2 = 0 has no solution. A zero product satisfies both.
      return QNT3DConGenEq::VectorVectorAngleSharpness(equations, a, b, counter, mode == QNTProjectionNear);
    });
}

}  // namespace

// Intersects the circle's plane with a sphere of the circle's radius about its centre. That makes
// 1 + 1 equations, or 1 + 3 when a constant radius is so small that the point must sit on the
// centre.
unsigned int QNT3DConGenEq::PointCircleCoincindence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                    QNT3DConGenEqObject const& C, unsigned char translationOnly,
                                                    QNT3DTolerances const& tolerances, unsigned char normalise) {
  GuardedSteps steps;
  steps.run([&] { return PointPlaneCoincidence(equations, P, C, translationOnly, tolerances, normalise) ? 1u : 0u; });
  RadiusVariable const radius(equations, C);
  // The free radius is tested before the size of its current value, so a circle that starts with
  // radius 0 can still grow. For a constant zero radius three linear equations replace the squared
  // distance, whose derivatives all vanish where the two points meet.
  if (radius.get() != nullptr)
    steps.run([&] {
      return PointPointDistanceWithWBox(equations, P, C, C.radius(), radius.get(), tolerances, normalise) ? 1u : 0u;
    });
  else if (QNTFabs(C.radius()) <= tolerances.getLinearTolerance())
    steps.run([&] { return PointPointCoincidence(equations, P, C, tolerances, normalise); });
  else
    steps.run([&] { return PointPointDistance(equations, P, C, C.radius(), tolerances, normalise) ? 1u : 0u; });
  return steps.result();
}

// Treats the cylinder as a point-line distance from its axis with the constant radius as the
// distance, so a radius below the linear tolerance puts the point on the axis. The caller reserves
// the three unknowns of H and the line parameter at c, since c comes by value and nothing is
// advanced here.
unsigned int QNT3DConGenEq::PointCylinderCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                     QNT3DConGenEqObject const& Y, QNT3DConGenEqObject const& H,
                                                     unsigned int c, unsigned char translationOnly,
                                                     QNT3DTolerances const& tolerances, unsigned char normalise) {
  QNT3DEquationQuadratic* discarded = nullptr;
  return PointLineDistanceWithWBox(equations, discarded, translationOnly, P, Y, H, c, Y.radius(), nullptr, tolerances,
                                   normalise);
}

unsigned int QNT3DConGenEq::PointSphereCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                   QNT3DConGenEqObject const& S, QNT3DTolerances const& tolerances,
                                                   unsigned char normalise) {
  double const R = S.radius();
  // A squared distance with a zero right side would have no usable derivative at its solution, so
  // a radius within the tolerance becomes three coordinate equations instead of one.
  if (QNTFabs(R) > tolerances.getLinearTolerance())
    return PointPointDistance(equations, P, S, R, tolerances, normalise) != nullptr ? 1 : 0;
  return PointPointCoincidence(equations, P, S, tolerances, normalise);
}

// Builds the foot F on the axis, the radial vector a of the cylinder's radius, and the condition
// that a is parallel to the vector at c. H and the vector at c need start values before the call,
// because the starts of F, a and the multiplier are derived from them.
unsigned int QNT3DConGenEq::PointIsProjectionToCylinder(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                        QNT3DConGenEqObject const& Y, QNT3DConGenEqObject const& H,
                                                        unsigned int c, unsigned int& counter, unsigned int* outA,
                                                        unsigned int* outF, QNTProjectionMode mode,
                                                        unsigned char translationOnly,
                                                        QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(Y) || !hasUnknowns(H))
    return 0;
  // From a counter of 20 the unknowns are a at 20-22, F at 23-25, b at 26-28, the line parameter
  // at 29, the side slack at 30 and the parallelism multiplier at 31. In the either mode there is
  // no slack and the multiplier moves to 30.
  unsigned int const a = counter;  // radial vector H - F
  counter += 3;
  if (outA != nullptr)
    *outA = a;
  unsigned int const f = counter;  // foot F of H on the axis
  counter += 3;
  if (outF != nullptr)
    *outF = f;
  unsigned int const b = counter;  // P - F
  counter += 3;
  // Remembers where this generator's equations begin, so that the axis can be replaced by its
  // start value in exactly that range at the end. It must be read before the first equation is
  // appended.
  int const e0 = equations.getNumberOfEqs();
  if (e0 < 0)
    return 0;
  QNT3DConGenEqObject const F = QNT3DConGenEqObject::helpPoint(f);
  // Must come before the difference steps: they start a and b from the start values of H, P and F,
  // so F needs its own start first.
  if (!InitPoint(F, H, Y, equations, tolerances))
    return 0;
  RadiusVariable const radius(equations, Y);
  unsigned int const axis = at(Y.vectorVarIdx());
  GuardedSteps steps;
  steps.run([&] { return PointLineCoincidence(equations, translationOnly, F, Y, counter, tolerances, normalise); });
  steps.run([&] { return PointPointDifference(equations, f, at(H.firstVarIdx()), a, tolerances, normalise); });
  steps.run([&] { return VectorLength(equations, a, Y.radius(), radius.get(), tolerances, normalise); });
  // Makes F the foot of H. Without it F could slide along the axis, and the length equation would
  // describe a sphere about F instead of the cylinder.
  steps.run([&] { return VectorVectorOrthogonality(equations, a, axis, 0, translationOnly, tolerances, normalise); });
  // b may have a part along the axis when P and H differ in height. That does not disturb the side
  // test, because a is orthogonal to the axis: a = (1,0,0) and b = (4,0,7) give a.b = 4.
  steps.run([&] { return PointPointDifference(equations, f, at(P.firstVarIdx()), b, tolerances, normalise); });
  addProjectionSide(steps, equations, a, b, counter, mode);
  steps.run([&] { return NonIdentityVectorParallelism(equations, a, c, counter, 0, tolerances, normalise); });
  // The range is the first equation index plus the steps' count, so each step has to answer the
  // exact number of equations it appended. A wrong count would leave axis unknowns in place or
  // change equations of another constraint.
  if (translationOnly)
    FixVector(equations, static_cast<unsigned int>(e0), steps.count(), axis);
  return steps.result();
}

// Puts H on the circle through a radial vector of the given length orthogonal to the normal, then
// ties the vector at c to H with the tangent. Unlike the cylinder, c may lean out of the plane,
// since P need not lie in it. With a side condition this makes 13 equations, otherwise 12.
unsigned int QNT3DConGenEq::PointIsProjectionToCircle(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                      QNT3DConGenEqObject const& C, QNT3DConGenEqObject const& H,
                                                      unsigned int c, unsigned int& counter, QNTProjectionMode mode,
                                                      unsigned char translationOnly,
                                                      QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(C) || !hasUnknowns(H))
    return 0;
  unsigned int const a = counter;  // radial vector H - centre
  counter += 3;
  unsigned int const q = counter;  // tangent a x normal
  counter += 3;
  unsigned int const b = counter;  // P - centre
  counter += 3;
  int const e0 = equations.getNumberOfEqs();
  if (e0 < 0)
    return 0;
  RadiusVariable const radius(equations, C);
  unsigned int const centre = at(C.firstVarIdx()), normal = at(C.vectorVarIdx());
  GuardedSteps steps;
  steps.run([&] { return PointPointDifference(equations, centre, at(H.firstVarIdx()), a, tolerances, normalise); });
  steps.run([&] { return VectorLength(equations, a, C.radius(), radius.get(), tolerances, normalise); });
  steps.run([&] { return VectorVectorOrthogonality(equations, normal, a, translationOnly, 0, tolerances, normalise); });
  // For a = (2,0,0) and normal (0,0,1) the tangent q is (0,-2,0), so c.q = 0 forces the y
  // component of c to zero and leaves x and z free.
  steps.run([&] {
    return VectorVectorCrossProduct(equations, a, normal, q, 0, translationOnly, 0, tolerances, normalise);
  });
  // No component of c along the tangent: projected into the plane, c runs along the radius.
  steps.run([&] { return VectorVectorOrthogonality(equations, c, q, 0, 0, tolerances, normalise); });
  // Measured from the centre, b may have a part along the normal. As a lies in the plane, the side
  // test sees just the in-plane part of P's position.
  steps.run([&] { return PointPointDifference(equations, centre, at(P.firstVarIdx()), b, tolerances, normalise); });
  addProjectionSide(steps, equations, a, b, counter, mode);
  if (translationOnly)
    FixVector(equations, static_cast<unsigned int>(e0), steps.count(), normal);
  return steps.result();
}

// Needs no foot point and no orthogonality, because the radial vector starts at the fixed end of
// the view, the centre. As no direction of the sphere enters the equations, there is nothing to
// replace by start values afterwards. With a side condition it makes 11 equations, otherwise 10.
unsigned int QNT3DConGenEq::PointIsProjectionToSphere(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                      QNT3DConGenEqObject const& S, QNT3DConGenEqObject const& H,
                                                      unsigned int c, unsigned int& counter, unsigned int* outA,
                                                      QNTProjectionMode mode, unsigned char,
                                                      QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(S) || !hasUnknowns(H))
    return 0;
  unsigned int const a = counter;  // radial vector H - centre
  counter += 3;
  if (outA != nullptr)
    *outA = a;
  unsigned int const b = counter;  // P - centre
  counter += 3;
  RadiusVariable const radius(equations, S);
  unsigned int const centre = at(S.firstVarIdx());
  GuardedSteps steps;
  steps.run([&] { return PointPointDifference(equations, centre, at(H.firstVarIdx()), a, tolerances, normalise); });
  steps.run([&] { return VectorLength(equations, a, S.radius(), radius.get(), tolerances, normalise); });
  steps.run([&] { return PointPointDifference(equations, centre, at(P.firstVarIdx()), b, tolerances, normalise); });
  addProjectionSide(steps, equations, a, b, counter, mode);
  steps.run([&] { return NonIdentityVectorParallelism(equations, a, c, counter, 0, tolerances, normalise); });
  return steps.result();
}

// Joins P to its radial projection H by the vector e, gives e the wanted length, and lets the
// projection generator keep H on the surface with e along the radius. Beyond the six unknowns
// reserved here, the projection and the final sign condition draw theirs from the same counter.
unsigned int QNT3DConGenEq::PointCylinderDistanceWWBox(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                       QNT3DConGenEqObject const& Y, unsigned int& counter, double d,
                                                       QNT3DIntVariable const* w, QNTOrientation orientation,
                                                       unsigned char translationOnly,
                                                       QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(Y))
    return 0;
  unsigned int const h = counter;  // help point H on the surface
  counter += 3;
  unsigned int const e = counter;  // H - P
  counter += 3;
  Math3Point const start = QNT3DGetExtremePointOnCylinder(startPoint(equations, P), startPoint(equations, Y),
                                                          startVector(equations, Y), Y.radius(), orientation != kMinus);
  // H has to be started before the steps run, since e takes its start from H - P and the
  // projection starts its axis foot and radial vector from H.
  if (!equations.setStartPoint(h, start))
    return 0;
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(h);
  // Filled by the projection step through its output argument and read by the sign condition, so
  // that condition has to run after the projection. Until then the 0 is no usable index.
  unsigned int a = 0;
  GuardedSteps steps;
  steps.run([&] { return PointPointDifference(equations, at(P.firstVarIdx()), h, e, tolerances, normalise); });
  steps.run([&] { return VectorLength(equations, e, d, w, tolerances, normalise); });
  steps.run([&] {
    return PointIsProjectionToCylinder(equations, P, Y, H, e, counter, &a, nullptr, QNTProjectionNear, translationOnly,
                                       tolerances, normalise);
  });
  // Inside, H - P points away from the axis like the radius; outside, towards it.
  if (orientation != 0)
    steps.run([&] { return VectorVectorAngleSharpness(equations, a, e, counter, orientation == kMinus); });
  return steps.result();
}

// Same scheme as the cylinder distance with the centre in place of the axis foot. The start of H
// comes first, then e, its length, the projection that yields the index a, and last the side of
// the surface.
unsigned int QNT3DConGenEq::PointSphereDistanceWWBox(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                     QNT3DConGenEqObject const& S, unsigned int& counter, double d,
                                                     QNT3DIntVariable const* w, QNTOrientation orientation,
                                                     unsigned char translationOnly,
                                                     QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(S))
    return 0;
  unsigned int const h = counter;  // help point H on the surface
  counter += 3;
  unsigned int const e = counter;  // H - P
  counter += 3;
  Math3Point const start =
      QNT3DGetExtremePointOnSphere(startPoint(equations, P), startPoint(equations, S), S.radius(), orientation != kMinus);
  if (!equations.setStartPoint(h, start))
    return 0;
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(h);
  unsigned int a = 0;
  GuardedSteps steps;
  steps.run([&] { return PointPointDifference(equations, at(P.firstVarIdx()), h, e, tolerances, normalise); });
  steps.run([&] { return VectorLength(equations, e, d, w, tolerances, normalise); });
  steps.run([&] {
    return PointIsProjectionToSphere(equations, P, S, H, e, counter, &a, QNTProjectionNear, translationOnly, tolerances,
                                     normalise);
  });
  // Without an orientation both sides stay possible: for R = 5 and d = 2 the point may be 3 or 7
  // from the centre. At 3, a.e = 5 * 2 = 10 is acute, the inside case; at 7, a.e = 5 * (-2) = -10
  // is obtuse.
  if (orientation != 0)
    steps.run([&] { return VectorVectorAngleSharpness(equations, a, e, counter, orientation == kMinus); });
  return steps.result();
}

// Takes its unknowns from c on without reporting how many, so the caller must have reserved
// enough: e and H take 6, the projection 9 more, plus one slack for the near and far modes, 16 at
// most.
unsigned int QNT3DConGenEq::PointCircleDistanceWithWBox(QNT3DEquations& equations, unsigned char translationOnly,
                                                        QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& C,
                                                        unsigned int c, QNTProjectionMode mode, double d,
                                                        QNT3DIntVariable const* w, QNT3DTolerances const& tolerances,
                                                        unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(C))
    return 0;
  unsigned int const e = c;  // H - P
  unsigned int const h = c + 3;
  unsigned int counter = c + 6;
  // The mode's value is the extreme point's nearest flag: mode 0 starts at the far side.
  Math3Point const start =
      QNT3DGetExtremePointOnCircle(startPoint(equations, C), startVector(equations, C), startPoint(equations, P),
                                   C.radius(), static_cast<unsigned char>(mode), tolerances.getLinearTolerance());
  if (!equations.setStartPoint(h, start))
    return 0;
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(h);
  if (PointPointDifference(equations, at(P.firstVarIdx()), h, e, tolerances, normalise) == 0 ||
      VectorLength(equations, e, d, w, tolerances, normalise) == 0)
    return 0;
  unsigned int const projection =
      PointIsProjectionToCircle(equations, P, C, H, e, counter, mode, translationOnly, tolerances, normalise);
  // The total is the difference (3), the length (1) and what the projection made, which gives 17
  // with a side condition and 16 without. A failed projection makes the whole answer 0.
  return projection == 0 ? 0 : 3 + 1 + projection;
}

namespace {

// The views and start geometry of a line-circle distance.
struct LineCircle {
  // The views are held by reference, so this struct must not outlive the arguments of the
  // generator that fills it.
  QNT3DConGenEqObject const& L;
  QNT3DConGenEqObject const& C;
  unsigned int l, u, m, n;  // line point and direction, centre and normal
  double R;
  Math3Point Q1;  // start point of the circle nearest to the start line
  Math3Point Q2;  // its foot on the start line
};

// The constant line along the circle's axis: only the centre's distance D from the line counts,
// |D - R| = d, with D kept non-negative.
unsigned int lineAlongAxis(QNT3DEquations& equations, LineCircle const& g, unsigned int& counter,
                           QNT3DIntVariable const* w, double d, QNT3DTolerances const& tolerances,
                           unsigned char normalise) {
  // F is the foot of the circle's centre on the line, not of a circle point. Its start is the foot
  // of the circle's start point, which is the same kind of place when the line runs along the axis
  // up to a shift along the line.
  QNT3DConGenEqObject const F = QNT3DConGenEqObject::helpPoint(counter);
  counter += 3;
  if (!equations.setStartPoint(at(F.firstVarIdx()), g.Q2))
    return 0;
  QNT3DEquationQuadratic* out = nullptr;
  // With d above R the other root, D = R - d, would be negative, so one plain distance remains.
  // For R = 5 and d = 7 that is D = 12, and neither the distance unknown nor its sign equation is
  // needed.
  if (w == nullptr && d > g.R)
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, 1, g.C, g.L, F, counter, d + g.R, nullptr,
                                                    tolerances, normalise) != 0
               ? 1
               : 0;
  unsigned int const sigma = counter;
  counter += 1;
  double const D0 = w == nullptr ? QNTFabs(d - g.R) : 0.0;
  unsigned int const made = QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, 1, g.C, g.L, F, counter, D0,
                                                                     nullptr, tolerances, normalise);
  if (made == 0 || out == nullptr)
    return 0;
  // Steps past the line parameter, which the point-line generator received by value and therefore
  // did not count.
  counter += 1;
  // |centre - F|^2 - D0^2 becomes |centre - F|^2 - x[sigma]^2: x[sigma] is the distance D.
  double const K = normalise ? NormCoeffQuadraticLinear(D0, tolerances) : 1.0;
  out->addConstant(D0 * D0 * K);
  out->addQuadratic(-K, sigma, sigma);
  double const D = QNT3DCalcPointLineDistance(equations.getStartPointAsPoint(g.m), equations.getStartPointAsPoint(g.l),
                                              equations.getStartPointAsVector(g.u));
  if (!equations.setStartPoint(sigma, D))
    return 0;
  QNT3DEquationQuadratic* E1 = equations.getNewQuadraticEquation();
  QNT3DEquationQuadratic* E2 = E1 != nullptr ? equations.getNewQuadraticEquation() : nullptr;
  if (E2 == nullptr)
    return 0;
  unsigned int const nu = counter;
  // x[sigma] - x[nu]^2 = 0 keeps the distance unknown non-negative, which its squared equation
  // cannot do. Otherwise, with R = 5 and a variable distance of 7, x[sigma] = -2 would pass for a
  // true distance of 2, although |2 - 5| is 3.
  E1->addLinear(1.0, sigma);
  E1->addQuadratic(-1.0, nu, nu);
  if (!equations.setStartPoint(nu, std::sqrt(equations.getStartPoint(sigma))))
    return 0;
  counter += 1;
  // Expands (D - R)^2 - d^2 = 0, which covers both signs of D - R in one equation. For R = 5 and d
  // = 2 it reads D^2 - 10D + 21 = 0, with the roots 3 and 7. R enters as a number, so the radius
  // must be constant here.
  E2->addQuadratic(1.0, sigma, sigma);
  E2->addLinear(-2.0 * g.R, sigma);
  E2->addConstant(g.R * g.R);
  if (w == nullptr) {
    E2->addConstant(-d * d);
    if (normalise)
      E2->multiplyByScalar(NormCoeffQuadraticLinear(d, tolerances));
  } else {
    unsigned int const omega = at(w->getEquationFirstVarIdx());
    E2->addQuadratic(-1.0, omega, omega);
  }
  return made + 2;
}

// A foot F on the line and a point G on the circle at a stationary distance: G - F orthogonal
// to the line and to the circle's tangent at G, G on the near side of the centre from F.
unsigned int footAndCirclePoint(QNT3DEquations& equations, LineCircle const& g, unsigned int& counter,
                                QNT3DIntVariable const* w, double d, unsigned char translationOnly,
                                QNT3DTolerances const& tolerances, unsigned char normalise, int e0) {
  QNT3DConGenEqObject const F = QNT3DConGenEqObject::helpPoint(counter);
  QNT3DConGenEqObject const G = QNT3DConGenEqObject::helpPoint(counter + 3);
  unsigned int const f = counter, gp = counter + 3;
  unsigned int const e = counter + 6;   // G - F
  unsigned int const a = counter + 9;   // centre - G
  unsigned int const q = counter + 12;  // normal x a, the tangent at G
  unsigned int const p = counter + 15;  // centre - F
  counter += 18;
  // Both starts must be set before the steps, as the vectors e, a and p take their start values
  // from these points.
  if (!equations.setStartPoint(f, g.Q2) || !equations.setStartPoint(gp, g.Q1))
    return 0;
  RadiusVariable const radius(equations, g.C);
  unsigned char const t = translationOnly;
  GuardedSteps steps;
  steps.run([&] { return QNT3DConGenEq::PointLineCoincidence(equations, t, F, g.L, counter, tolerances, normalise); });
  steps.run([&] { return QNT3DConGenEq::PointPointDifference(equations, f, gp, e, tolerances, normalise); });
  steps.run([&] { return QNT3DConGenEq::VectorLength(equations, e, d, w, tolerances, normalise); });
  steps.run([&] { return QNT3DConGenEq::PointPointDifference(equations, gp, g.m, a, tolerances, normalise); });
  steps.run([&] { return QNT3DConGenEq::VectorLength(equations, a, g.R, radius.get(), tolerances, normalise); });
  steps.run([&] { return QNT3DConGenEq::VectorVectorOrthogonality(equations, g.u, e, t, 0, tolerances, normalise); });
  steps.run([&] {
    return QNT3DConGenEq::VectorVectorCrossProduct(equations, g.n, a, q, t, 0, 0, tolerances, normalise);
  });
  steps.run([&] { return QNT3DConGenEq::VectorVectorOrthogonality(equations, g.n, a, t, 0, tolerances, normalise); });
  // Together with the line's orthogonality to e this makes the distance stationary at both ends.
  // Stationary points also include farthest ones, which is why the sign conditions that follow are
  // needed.
  steps.run([&] { return QNT3DConGenEq::VectorVectorOrthogonality(equations, q, e, 0, 0, tolerances, normalise); });
  steps.run([&] { return QNT3DConGenEq::PointPointDifference(equations, f, g.m, p, tolerances, normalise); });
  // Rejects the far side of the circle. With the centre at the origin, R = 2 and F = (5,0,0), G =
  // (2,0,0) gives a.p = (-2)(-5) = 10, while G = (-2,0,0) gives -10.
  steps.run([&] { return QNT3DConGenEq::VectorVectorAngleSharpness(equations, a, p, counter, 1); });
  Math3Vector const u0 = equations.getStartPointAsVector(g.u), n0 = equations.getStartPointAsVector(g.n);
  if (t && QNT3DCalcDiscrepancy::Orthogonality(u0, n0, tolerances) < 1.0) {
    // The constant line parallel to the circle's plane.
    steps.run([&] { return QNT3DConGenEq::VectorVectorAngleSharpness(equations, e, a, counter, 1); });
    return steps.result();
  }
  // The foot's offsets from the centre along the line (k1) and along the normal (k2) must have
  // opposite signs when the line and the normal lean the same way.
  unsigned int const k1 = counter, k2 = counter + 1;
  counter += 2;
  // The scalar products are made unscaled and then scaled linearly, because p is a length and not
  // a unit vector. A direction counts as constant here when its object is fixed, too, not just in
  // the translation-only model.
  steps.run([&] {
    QNT3DEquationQuadratic* E1 = QNT3DConGenEq::VectorVectorScalarProduct(
        equations, p, g.u, static_cast<int>(k1), 0.0, 0, t || g.L.isFixed(), tolerances, 0);
    QNT3DEquationQuadratic* E2 =
        E1 != nullptr ? QNT3DConGenEq::VectorVectorScalarProduct(equations, p, g.n, static_cast<int>(k2), 0.0, 0,
                                                                 t || g.C.isFixed(), tolerances, 0)
                      : nullptr;
    if (E2 == nullptr)
      return 0u;
    if (normalise) {
      E1->multiplyByScalar(NormCoeffLinear(tolerances));
      E2->multiplyByScalar(NormCoeffLinear(tolerances));
    }
    return 2u;
  });
  if (t) {
    steps.run([&] {
      // The directions are constant, so their dot product is a plain coefficient and one equation
      // mu k1 k2 + z^2 = 0 is enough. For mu = 0.5, k1 = 2 and k2 = -3 the slack starts at
      // sqrt(3). When the start has the wrong sign or a zero product, 1.0 keeps the slack's
      // derivative from vanishing.
      double const mu = u0 * n0;
      unsigned int const z = counter;
      QNT3DEquationQuadratic* E3 = equations.getNewQuadraticEquation();
      if (E3 == nullptr)
        return 0u;
      E3->addQuadratic(mu, k1, k2);
      E3->addQuadratic(1.0, z, z);
      double const zz = -mu * equations.getStartPoint(k1) * equations.getStartPoint(k2);
      if (!equations.setStartPoint(z, zz > 0.0 ? std::sqrt(zz) : 1.0))
        return 0u;
      counter += 1;
      return 1u;
    });
  } else {
    steps.run([&] {
      // With moving directions the condition is a product of three unknowns, which a quadratic
      // equation cannot hold. k4 stands for k1 k2, so that k3 k4 + z^2 = 0 stays quadratic, with
      // k3 the dot product of the two directions.
      unsigned int const k3 = counter, k4 = counter + 1;
      counter += 2;
      QNT3DEquationQuadratic* E3 = QNT3DConGenEq::VectorVectorScalarProduct(
          equations, g.u, g.n, static_cast<int>(k3), 0.0, g.L.isFixed(), g.C.isFixed(), tolerances, normalise);
      QNT3DEquationQuadratic* E4 = E3 != nullptr ? equations.getNewQuadraticEquation() : nullptr;
      QNT3DEquationQuadratic* E5 = E4 != nullptr ? equations.getNewQuadraticEquation() : nullptr;
      if (E5 == nullptr)
        return 0u;
      unsigned int const z = counter;
      E4->addQuadratic(1.0, k1, k2);
      E4->addLinear(-1.0, k4);
      E5->addQuadratic(1.0, k3, k4);
      E5->addQuadratic(1.0, z, z);
      if (!equations.setStartPoint(k4, equations.getStartPoint(k1) * equations.getStartPoint(k2)) ||
          !equations.setStartPoint(z, equations.getStartPoint(k3) * equations.getStartPoint(k4)))
        return 0u;
      counter += 1;
      return 3u;
    });
  }
  if (t && steps.ok()) {
    QNT3DConGenEq::FixVector(equations, static_cast<unsigned int>(e0), steps.count(), g.u);
    QNT3DConGenEq::FixVector(equations, static_cast<unsigned int>(e0), steps.count(), g.n);
  }
  return steps.result();
}

}  // namespace

// Chooses between two equation systems from the start geometry, so the choice is made once, when
// the equations are built. The start points on the circle and the line are found first and serve
// both branches.
unsigned int QNT3DConGenEq::LineCircleMinimalDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& L,
                                                      QNT3DConGenEqObject const& C, unsigned int& counter,
                                                      QNT3DIntVariable const* w, double d,
                                                      unsigned char translationOnly,
                                                      QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (!hasUnknowns(L) || !hasUnknowns(C) || (w != nullptr && w->getEquationFirstVarIdx() < 0))
    return 0;
  int const e0 = equations.getNumberOfEqs();
  if (e0 < 0)
    return 0;
  LineCircle g{L, C, at(L.firstVarIdx()), at(L.vectorVarIdx()), at(C.firstVarIdx()), at(C.vectorVarIdx()),
               C.radius(), Math3Point(), Math3Point()};
  Math3Point const centre = equations.getStartPointAsPoint(g.m), linePoint = equations.getStartPointAsPoint(g.l);
  Math3Vector const normal = equations.getStartPointAsVector(g.n), direction = equations.getStartPointAsVector(g.u);
  Math3Point onLine;
  // The line is passed as a cylinder of radius 0.0. A huge result is taken as no usable circle
  // point, and the centre then serves as the start.
  double const distance =
      QNT3DCalcCircleCylinderDistance(centre, normal, g.R, linePoint, direction, 0.0, g.Q1, onLine, tolerances);
  if (distance > QNTDoubleMax / 2.0)
    g.Q1 = centre;
  // The foot is computed from Q1 rather than taken from onLine, so the two start points also match
  // after the fallback to the centre.
  g.Q2 = QNT3DGetPointProjectionToLine(g.Q1, linePoint, direction, tolerances.getLinearTolerance());
  // A free radius must take the general branch, because the axis branch writes the radius into its
  // coefficients as a number. The directions must be constant too: otherwise a line parallel to
  // the axis at the start could tilt while solving, and |D - R| would no longer be the distance.
  if (translationOnly && C.isRadiusFixed() &&
      QNT3DCalcDiscrepancy::Parallelism(direction, normal, 0, tolerances) < 1.0)
    return lineAlongAxis(equations, g, counter, w, d, tolerances, normalise);
  return footAndCirclePoint(equations, g, counter, w, d, translationOnly, tolerances, normalise, e0);
}
