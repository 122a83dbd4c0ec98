// The composite generators of QNT3DConGenEq that relate points, lines and planes.
#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqSupport.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DIntVariable.h"

using namespace QNT3DConGenEqSupport;

namespace {

// The same two codes serve orientations and alignments. As an alignment, 2 asks for equal and 3
// for opposite directions; LineLineAngle passes them as such for the angles 0 and pi.
constexpr QNTOrientation kPlus = 2;
constexpr QNTOrientation kMinus = 3;

// A constant distance within the linear tolerance of 0 asks for a coincidence.
bool isZeroDistance(QNT3DIntVariable const* w, double d, QNT3DTolerances const& tolerances) {
  // With a distance variable the answer is no whatever d holds, since the variable may take
  // another value later.
  return w == nullptr && QNTFabs(d) < tolerances.getLinearTolerance();
}

// The distance x[w] + o instead of x[w] in an equation that holds -(x[w])^2.
void addSquaredOffset(QNT3DEquationQuadratic& equation, unsigned int omega, double o) {
  // Expands -(x + o)^2 into -x^2 - 2ox - o^2 and adds the last two terms. With x = 2 and o = 0.5
  // the sum is -4 - 2 - 0.25 = -6.25, which is -(2.5)^2.
  equation.addLinear(-2.0 * o, omega);
  equation.addConstant(-o * o);
}

// Two set orientations of planes imply an alignment of their normals: facing each other (or
// away from each other) means opposite normals, one behind the other the same normals.
QNTAlignment impliedAlignment(QNTOrientation oX, QNTOrientation oY) {
  bool const setX = oX == kPlus || oX == kMinus, setY = oY == kPlus || oY == kMinus;
  // One orientation alone says nothing about the other normal, so 0 leaves the alignment open.
  if (!setX || !setY)
    return 0;
  // Orientations 2 and 2 give alignment 3, opposite normals; 2 and 3 give alignment 2, equal
  // normals.
  return oX == oY ? kMinus : kPlus;
}

}  // namespace

// Writes the signed distance of P from the plane, normal * (P - N), into E. A set orientation ties
// that value directly to the distance in one equation; orientation 0 ties it to the slack s, whose
// square must match in a second one. The result is the number of equations, 0 meaning failure, and
// out is the equation that carries the signed distance. An orientation other than 0, 2 or 3 yields
// 0 unless the distance is zero, so callers resolve it first.
unsigned int QNT3DConGenEq::PointPlaneDistance(QNT3DEquations& equations, QNT3DEquationQuadratic*& out,
                                               QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& N,
                                               unsigned char translationOnly, QNTOrientation orientation,
                                               unsigned int s, QNT3DIntVariable const* w, double d,
                                               QNT3DTolerances const& tolerances, unsigned char normalise,
                                               double o) {
  out = nullptr;
  // A zero distance has no side, so orientation, slack and offset play no part on this route.
  if (isZeroDistance(w, d, tolerances)) {
    out = PointPlaneCoincidence(equations, P, N, translationOnly, tolerances, normalise);
    return out != nullptr ? 1 : 0;
  }
  if (!hasUnknowns(P) || !hasUnknowns(N) || (w != nullptr && w->getEquationFirstVarIdx() < 0))
    return 0;
  unsigned int const p = at(P.firstVarIdx()), q = at(N.firstVarIdx()), n = at(N.vectorVarIdx());
  QNT3DEquationQuadratic* E = equations.getNewQuadraticEquation();
  if (E == nullptr)
    return 0;
  out = E;
  for (unsigned int i = 0; i < 3; ++i) {
    // Under pure translation the normal keeps its start value, so the products of normal and point
    // become linear terms with constant coefficients.
    if (translationOnly) {
      E->addLinear(equations.getStartPoint(n + i), p + i);
      E->addLinear(-equations.getStartPoint(n + i), q + i);
    } else {
      E->addQuadratic(1.0, p + i, n + i);
      E->addQuadratic(-1.0, q + i, n + i);
    }
  }
  double const linear = tolerances.getLinearTolerance();
  unsigned int const omega = w != nullptr ? at(w->getEquationFirstVarIdx()) : 0;
  unsigned int count = 0;
  if (orientation == kPlus || orientation == kMinus) {
    // The sign puts P on the chosen side. For the plane z = 0 with normal (0, 0, 1) and d = 5,
    // orientation 2 gives z - 5 = 0 and orientation 3 gives z + 5 = 0.
    double const side = orientation == kPlus ? -1.0 : 1.0;
    if (w == nullptr) {
      E->addConstant(side * d);
    } else {
      E->addLinear(side, omega);
      if (QNTFabs(o) > linear)
        E->addConstant(side * o);
    }
    count = 1;
  } else if (orientation == 0) {
    // Either side: the slack is the signed distance, its square the distance's.
    E->addLinear(-1.0, s);
    // The second equation is s^2 - d^2 = 0, or s^2 - (x[w] + o)^2 = 0 with a variable. For d = 5
    // both s = 5 and s = -5 solve it, which leaves the side open.
    QNT3DEquationQuadratic* F = equations.getNewQuadraticEquation();
    if (F == nullptr)
      return 0;
    F->addQuadratic(1.0, s, s);
    if (w == nullptr) {
      F->addConstant(-d * d);
      if (normalise)
        F->multiplyByScalar(NormCoeffQuadraticLinear(d, tolerances));
    } else {
      F->addQuadratic(-1.0, omega, omega);
      if (QNTFabs(o) > linear)
        addSquaredOffset(*F, omega, o);
    }
    // The slack starts at the signed distance of the start positions, so the present side is the
    // one the start values favour.
    double start = startVector(equations, N) * (startPoint(equations, P) - startPoint(equations, N));
    // A slack at 0 would leave its square without a derivative.
    if (QNTFabs(start) < linear)
      start = QNTMax(d, 1.0);
    // The replacement above is at least 1: a point starting in the plane with d = 0.2 gets a slack
    // start of 1, with d = 5 one of 5.
    if (!equations.setStartPoint(s, start))
      return 0;
    F->setComment("PointPlaneDistance");
    count = 2;
  }
  // Scaling comes after the last term, so that the slack or distance term gets the same factor as
  // the products.
  if (normalise)
    E->multiplyByScalar(NormCoeffLinear(tolerances));
  E->setComment("PointPlaneDistance");
  return count;
}

// Uses H as the foot of P on L: H lies on L, P - H is orthogonal to the line's direction, and P
// and H are the distance apart. The parameter of H on the line has index c. On success out is the
// distance equation, except on the coincidence route, where it stays null although the result is
// not 0.
unsigned int QNT3DConGenEq::PointLineDistanceWithWBox(QNT3DEquations& equations, QNT3DEquationQuadratic*& out,
                                                      unsigned char translationOnly, QNT3DConGenEqObject const& P,
                                                      QNT3DConGenEqObject const& L, QNT3DConGenEqObject const& H,
                                                      unsigned int c, double d, QNT3DIntVariable const* w,
                                                      QNT3DTolerances const& tolerances, unsigned char normalise) {
  out = nullptr;
  if (!InitPoint(H, P, L, equations, tolerances))
    return 0;
  unsigned int parameter = c;
  // Here P itself goes onto the line, so its parameter takes index c and H gets no equations. The
  // test includes d equal to the tolerance, and callers that look at a null out must use the same
  // comparison.
  if (w == nullptr && QNTFabs(d) <= tolerances.getLinearTolerance())
    return PointLineCoincidence(equations, translationOnly, P, L, parameter, tolerances, normalise);
  if (PointLineCoincidence(equations, translationOnly, H, L, parameter, tolerances, normalise) == 0)
    return 0;
  // If the foot slips by t along the line, the distance d grows by about t^2 / (2d), which reaches
  // the linear tolerance at t = sqrt(2 * d * tolerance). That root is the divisor; with d = 50 and
  // a tolerance of 0.01 it is 1. It cannot be 0 for a positive tolerance, since small constant
  // distances have returned above.
  double const k = w != nullptr ? 1.0
                                : QNT3DTolerances::QNTEPTolerance /
                                      std::sqrt(2.0 * QNTFabs(d) * tolerances.getLinearTolerance());
  if (OrthogonalityToPointDifference(equations, at(L.vectorVarIdx()), at(P.firstVarIdx()), at(H.firstVarIdx()),
                                     translationOnly, tolerances, normalise, k) == nullptr)
    return 0;
  out = PointPointDistanceWithWBox(equations, P, H, d, w, tolerances, normalise);
  // The 5 is a fixed total for the three steps, not a sum of their results.
  return out != nullptr ? 5 : 0;
}

// Makes the normals parallel and then fixes the distance of one plane's point from the other
// plane. X is the reference and Y the plane measured against it. A set orientation hands the
// second part to PointPlaneDistance; without one, a slack leaves both sides possible. The result
// counts the equations, and 0 means failure or contradictory input.
unsigned int QNT3DConGenEq::PlanePlaneDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                               QNT3DConGenEqObject const& B, unsigned char translationOnly,
                                               QNTOrientation orientationA, QNTOrientation orientationB,
                                               QNTAlignment alignment, unsigned int c, QNT3DIntVariable const* w,
                                               double d, QNT3DTolerances const& tolerances,
                                               unsigned char normalise) {
  if (!hasUnknowns(A) || !hasUnknowns(B) || (w != nullptr && w->getEquationFirstVarIdx() < 0))
    return 0;
  // A fixed plane is the better reference: its normal and point are constants.
  bool const swap = B.isFixed();
  QNT3DConGenEqObject const& X = swap ? B : A;
  QNT3DConGenEqObject const& Y = swap ? A : B;
  QNTOrientation const oX = swap ? orientationB : orientationA;
  QNTOrientation const oY = swap ? orientationA : orientationB;
  QNTAlignment const implied = impliedAlignment(oX, oY);
  // A requested alignment must agree with the orientations. Two equal orientations imply opposite
  // normals, so asking for equal normals (2) as well ends here with 0.
  if (alignment != 0 && implied != 0 && alignment != implied)
    return 0;
  QNTAlignment const used = alignment != 0 ? alignment : implied;
  // Since c comes by value, the caller's own counter does not move. The slack later takes the
  // index that this copy holds after the parallelism step.
  unsigned int counter = c;
  unsigned int const parallel = VectorVectorParallelism(equations, at(Y.vectorVarIdx()), at(X.vectorVarIdx()), used,
                                                        counter, translationOnly, tolerances, normalise);
  if (parallel == 0)
    return 0;
  // Under pure translation the parallelism result serves only as pass or fail and does not enter
  // the equation count.
  unsigned int const count = translationOnly ? 0 : parallel;
  if (isZeroDistance(w, d, tolerances))
    return PointPlaneCoincidence(equations, Y, X, translationOnly, tolerances, normalise) != nullptr ? count + 1 : 0;
  // The orientation of Y is used first, with Y's point measured against X. When only X has one,
  // the roles turn round, because an orientation refers to the normal of the other plane.
  if (oY != 0 || oX != 0) {
    QNT3DEquationQuadratic* discarded = nullptr;
    unsigned int const made =
        oY != 0 ? PointPlaneDistance(equations, discarded, Y, X, translationOnly, oY, counter, w, d, tolerances,
                                     normalise, 0.0)
                : PointPlaneDistance(equations, discarded, X, Y, translationOnly, oX, counter, w, d, tolerances,
                                     normalise, 0.0);
    return made == 0 ? 0 : count + made;
  }
  // Asked for without normalising, because the slack term is still to come and must be scaled
  // together with the rest.
  QNT3DEquationQuadratic* E =
      OrthogonalityToPointDifference(equations, at(X.vectorVarIdx()), at(X.firstVarIdx()), at(Y.firstVarIdx()),
                                     translationOnly, tolerances, 0, -1.0);
  if (E == nullptr)
    return 0;
  unsigned int const slack = counter;
  E->addLinear(-1.0, slack);
  E->setComment("OrthogonalityToPointDifference from PlPlDistance");
  if (normalise)
    E->multiplyByScalar(NormCoeffLinear(tolerances));
  QNT3DEquationQuadratic* F = equations.getNewQuadraticEquation();
  if (F == nullptr)
    return 0;
  // Squaring the slack accepts both sides: for d = 4 the values 4 and -4 both fit.
  F->addQuadratic(1.0, slack, slack);
  if (w == nullptr) {
    F->addConstant(-d * d);
    if (normalise)
      F->multiplyByScalar(NormCoeffQuadraticLinear(d, tolerances));
  } else {
    unsigned int const omega = at(w->getEquationFirstVarIdx());
    F->addQuadratic(-1.0, omega, omega);
  }
  F->setComment("PlanePlaneDistance");
  // The sign of this start value decides which of the two solutions lies nearer at the beginning.
  double const start = startVector(equations, X) * (startPoint(equations, X) - startPoint(equations, Y));
  if (!equations.setStartPoint(slack, start))
    return 0;
  return count + 2;
}

// Holds the line's point at the distance from the plane and its direction orthogonal to the
// normal, so that the whole line keeps that distance. The result is a plain yes or no, not an
// equation count. The counter moves by one on every path, including failures, so the caller's
// later indices do not depend on the outcome.
unsigned int QNT3DConGenEq::LinePlaneDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& L,
                                              QNT3DConGenEqObject const& N, unsigned int& counter,
                                              QNTOrientation orientation, double d, QNT3DIntVariable const* w,
                                              unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                              unsigned char normalise, double o) {
  bool ok = hasUnknowns(L) && hasUnknowns(N);
  if (ok) {
    // Orientation 1 leaves the side to the start positions. It has to be settled here, since
    // PointPlaneDistance has no case for 1 when the distance is not zero.
    if (orientation == 1)
      orientation = QNT3DCalcOrientationForPointPlaneDistance(startPoint(equations, L), startPoint(equations, N),
                                                              startVector(equations, N),
                                                              tolerances.getLinearTolerance());
    QNT3DEquationQuadratic* discarded = nullptr;
    ok = PointPlaneDistance(equations, discarded, L, N, translationOnly, orientation, counter, w, d, tolerances,
                            normalise, o) != 0;
  }
  // Translation cannot turn the line, so its direction is only checked: a discrepancy above 1.0
  // means that the constraint cannot be met, and no equation is added.
  if (ok && translationOnly)
    ok = QNT3DCalcDiscrepancy::Orthogonality(startVector(equations, L), startVector(equations, N), tolerances) <= 1.0;
  else if (ok)
    ok = VectorVectorOrthogonality(equations, at(N.vectorVarIdx()), at(L.vectorVarIdx()), N.isFixed(), L.isFixed(),
                                   tolerances, normalise) != 0;
  // The slack of the point-plane distance is reserved whatever happened.
  ++counter;
  return ok ? 1 : 0;
}

// Two lines coincide when their directions are parallel and a point of one lies on the other. Both
// steps draw on the caller's counter, so the parallelism must run first and the point's line
// parameter follows it.
unsigned int QNT3DConGenEq::LineLineCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                                QNT3DConGenEqObject const& B, unsigned int& counter,
                                                QNTAlignment alignment, unsigned char translationOnly,
                                                QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (!hasUnknowns(A) || !hasUnknowns(B))
    return 0;
  unsigned int const u = at(A.vectorVarIdx()), v = at(B.vectorVarIdx());
  // The call is ordered so that the direction of a fixed A comes second, the place
  // PlanePlaneDistance also gives its reference.
  unsigned int const parallel =
      A.isFixed() ? VectorVectorParallelism(equations, v, u, alignment, counter, translationOnly, tolerances, normalise)
                  : VectorVectorParallelism(equations, u, v, alignment, counter, translationOnly, tolerances, normalise);
  if (parallel == 0)
    return 0;
  // As with planes, a parallelism that was merely checked adds nothing to the count.
  unsigned int const count = translationOnly ? 0 : parallel;
  // The free line's point goes onto the other line.
  unsigned int const onLine =
      B.isFixed() ? PointLineCoincidence(equations, translationOnly, A, B, counter, tolerances, normalise)
                  : PointLineCoincidence(equations, translationOnly, B, A, counter, tolerances, normalise);
  // A failed second step gives 0 even though equations of the first may already be in the system.
  return onLine == 0 ? 0 : count + onLine;
}

namespace {

// The lines meet at a help point H at the counter's value (H's two line parameters follow it).
unsigned int meetingLines(QNT3DEquations& equations, QNT3DConGenEqObject const& A, QNT3DConGenEqObject const& B,
                          unsigned int& counter, Math3Point const& F1, Math3Point const& F2,
                          QNT3DTolerances const& tolerances, unsigned char normalise) {
  unsigned int const h = counter;
  // H starts halfway between the two help points: (0, 0, 0) and (0, 0, 2) give (0, 0, 1). The
  // counter has not moved yet if this fails.
  if (!equations.setStartPoint(h, F1 + (F2 - F1) / 2.0))
    return 0;
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(h);
  // With the counter at 40, H takes 40 to 42 and the line parameters 43 and 44; the next free
  // index is 45. The parameters are local copies, so the counter moves by exactly 5 below, also
  // when a coincidence fails.
  unsigned int onA = h + 3, onB = h + 4;
  bool const ok = QNT3DConGenEq::PointLineCoincidence(equations, 0, H, A, onA, tolerances, normalise) != 0 &&
                  QNT3DConGenEq::PointLineCoincidence(equations, 0, H, B, onB, tolerances, normalise) != 0;
  counter += 5;
  return ok ? 6 : 0;
}

// Help points H1 on A and H2 on B at the ends of the common perpendicular, the given distance
// apart.
unsigned int commonPerpendicular(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                 QNT3DConGenEqObject const& B, unsigned int& counter, QNT3DIntVariable const* w,
                                 double d, Math3Point const& F1, Math3Point const& F2,
                                 QNT3DTolerances const& tolerances, unsigned char normalise, double o) {
  // From a counter of 40, the line parameters are 40 and 41, H1 takes 42 to 44, H2 takes 45 to 47,
  // and the counter becomes 48. It moves before the first step that can fail, so these eight
  // indices are used up in any case.
  unsigned int t1 = counter, t2 = counter + 1;
  QNT3DConGenEqObject const H1 = QNT3DConGenEqObject::helpPoint(counter + 2);
  QNT3DConGenEqObject const H2 = QNT3DConGenEqObject::helpPoint(counter + 5);
  counter += 8;
  // Starting the feet at F1 and F2 gives each help point a position of its own before the
  // equations refer to it.
  if (!equations.setStartPoint(at(H1.firstVarIdx()), F1) || !equations.setStartPoint(at(H2.firstVarIdx()), F2))
    return 0;
  bool ok = QNT3DConGenEq::PointLineCoincidence(equations, 0, H1, A, t1, tolerances, normalise) != 0 &&
            QNT3DConGenEq::PointLineCoincidence(equations, 0, H2, B, t2, tolerances, normalise) != 0;
  // Twice the point-line factor: the distance is shared by two feet.
  double const k = w != nullptr ? 1.0
                                : 2.0 * QNT3DTolerances::QNTEPTolerance /
                                      std::sqrt(2.0 * QNTFabs(d) * tolerances.getLinearTolerance());
  unsigned int const h1 = at(H1.firstVarIdx()), h2 = at(H2.firstVarIdx());
  // H1 - H2 must be orthogonal to both directions; one condition alone would let the other foot
  // slide along its line. The divisor in k is not 0, because LineLineDistance sends zero distances
  // to meetingLines.
  ok = ok &&
       QNT3DConGenEq::OrthogonalityToPointDifference(equations, at(A.vectorVarIdx()), h1, h2, 0, tolerances,
                                                     normalise, k) != nullptr &&
       QNT3DConGenEq::OrthogonalityToPointDifference(equations, at(B.vectorVarIdx()), h1, h2, 0, tolerances,
                                                     normalise, k) != nullptr;
  QNT3DEquationQuadratic* e = QNT3DConGenEq::PointPointDistanceWithWBox(equations, H1, H2, d, w, tolerances, normalise);
  // The equation was built for x[w] alone, so the offset is added afterwards; one below the linear
  // tolerance is ignored.
  if (e != nullptr && w != nullptr && QNTFabs(o) >= tolerances.getLinearTolerance())
    addSquaredOffset(*e, at(w->getEquationFirstVarIdx()), o);
  // The fixed total of 9 covers both coincidences, the two orthogonalities and the distance.
  return ok && e != nullptr ? 9 : 0;
}

// Constant directions that are parallel: the distance of one line's point from the other line.
unsigned int parallelConstantLines(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                   QNT3DConGenEqObject const& B, unsigned int& counter, QNT3DIntVariable const* w,
                                   double d, QNT3DTolerances const& tolerances, unsigned char normalise, double o) {
  // H takes three indices from the counter and its line parameter the fourth. All four are used up
  // whatever the outcome, even when the lines coincide and H gets no equations.
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(counter);
  QNT3DEquationQuadratic* out = nullptr;
  // The point comes from A when B is fixed and otherwise from B, so a single fixed line serves as
  // the reference.
  unsigned int const made =
      B.isFixed()
          ? QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, 1, A, B, H, counter + 3, d, w, tolerances,
                                                     normalise)
          : QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, 1, B, A, H, counter + 3, d, w, tolerances,
                                                     normalise);
  counter += 4;
  // A null out is normal only for a coincidence. This repeats the comparison of
  // PointLineDistanceWithWBox, including equality; with a strict one, a d exactly at the tolerance
  // would be reported as a failure.
  bool const coincidence = w == nullptr && QNTFabs(d) <= tolerances.getLinearTolerance();
  if (made == 0 || (out == nullptr && !coincidence))
    return 0;
  if (w != nullptr && out != nullptr && QNTFabs(o) >= tolerances.getLinearTolerance())
    addSquaredOffset(*out, at(w->getEquationFirstVarIdx()), o);
  return made;
}

// Constant skew directions: the distance along their constant common normal n.
unsigned int skewConstantLines(QNT3DEquations& equations, QNT3DConGenEqObject const& A, QNT3DConGenEqObject const& B,
                               unsigned int& counter, QNT3DIntVariable const* w, double d, Math3Vector n,
                               QNT3DTolerances const& tolerances, unsigned char normalise, double o) {
  // The caller has ruled out a near-zero cross product, so n has a usable direction. With unit
  // length, n * (b - a) is the distance itself and not a multiple of it.
  n.normalize(0.0);
  unsigned int const a = at(A.firstVarIdx()), b = at(B.firstVarIdx());
  QNT3DEquationQuadratic* E = equations.getNewQuadraticEquation();
  if (E == nullptr)
    return 0;
  for (unsigned int i = 0; i < 3; ++i) {
    // Takes the difference of the two points along n. For the x axis and a line along y through
    // (0, 0, 5), n is (0, 0, 1) and the expression gives 5.
    E->addLinear(n.getCoord(static_cast<int>(i)), b + i);
    E->addLinear(-n.getCoord(static_cast<int>(i)), a + i);
  }
  // For a zero distance the projection alone must vanish. No slack is needed, so the counter stays
  // where it is.
  if (isZeroDistance(w, d, tolerances)) {
    if (normalise)
      E->multiplyByScalar(NormCoeffLinear(tolerances));
    return 1;
  }
  QNT3DEquationQuadratic* F = equations.getNewQuadraticEquation();
  if (F == nullptr)
    return 0;
  // The slack index is claimed only on success, by the increment at the end; a failure leaves the
  // counter unchanged.
  unsigned int const slack = counter;
  E->addLinear(-1.0, slack);
  F->addQuadratic(1.0, slack, slack);
  if (w == nullptr) {
    F->addConstant(-d * d);
  } else {
    unsigned int const omega = at(w->getEquationFirstVarIdx());
    F->addQuadratic(-1.0, omega, omega);
    if (QNTFabs(o) >= tolerances.getLinearTolerance())
      addSquaredOffset(*F, omega, o);
  }
  if (normalise) {
    E->multiplyByScalar(NormCoeffLinear(tolerances));
    if (w == nullptr)
      F->multiplyByScalar(NormCoeffQuadraticLinear(d, tolerances));
  }
  double start = (startPoint(equations, B) - startPoint(equations, A)) * n;
  // A slack starting at 0 would give its square no slope. A constant d is not near 0 here, since
  // zero distances have returned above.
  if (QNTFabs(start) < tolerances.getLinearTolerance())
    start = d;
  if (!equations.setStartPoint(slack, start))
    return 0;
  ++counter;
  return 2;
}

}  // namespace

// Chooses among four sets of equations. If only translations are allowed, the directions are
// constant, and parallel or skew can be decided now. If the lines may turn, that relation can
// change, so help points are used: one shared point for a zero distance, otherwise two feet on a
// common perpendicular. How far the counter moves depends on the route taken.
unsigned int QNT3DConGenEq::LineLineDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                             QNT3DConGenEqObject const& B, unsigned int& counter,
                                             QNT3DIntVariable const* w, double d, unsigned char translationOnly,
                                             QNT3DTolerances const& tolerances, unsigned char normalise, double o) {
  if (!hasUnknowns(A) || !hasUnknowns(B) || (w != nullptr && w->getEquationFirstVarIdx() < 0))
    return 0;
  Math3Vector const u = startVector(equations, A), v = startVector(equations, B);
  if (translationOnly) {
    Math3Vector const m = u ^ v;
    // For unit directions the norm of the cross product is the sine of their angle. The smaller of
    // the two limits applies, so a loose angular tolerance does not turn slightly skew lines into
    // parallel ones.
    if (m.getNorm() < QNTMin(tolerances.getAngularTolerance(), QNT3DTolerances::QNT3DSmallAngularLimit))
      return parallelConstantLines(equations, A, B, counter, w, d, tolerances, normalise, o);
    return skewConstantLines(equations, A, B, counter, w, d, m, tolerances, normalise, o);
  }
  Math3Point F1, F2;
  // F1 and F2 come from the start positions and serve only as start values for the help points.
  QNT3DCalcLineLineHelpPoints(startPoint(equations, A), u, startPoint(equations, B), v, F1, F2, tolerances);
  if (isZeroDistance(w, d, tolerances))
    return meetingLines(equations, A, B, counter, F1, F2, tolerances, normalise);
  return commonPerpendicular(equations, A, B, counter, w, d, F1, F2, tolerances, normalise, o);
}

// Sets a * b = cos(alpha), which gives the angle only if both vectors have unit length; nothing
// here enforces that. Under pure translation no equation is made, and 1 means that the start
// directions already fit.
unsigned int QNT3DConGenEq::VectorVectorCosAngle(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                 double alpha, unsigned char translationOnly,
                                                 QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (translationOnly)
    return QNT3DCalcDiscrepancy::LineLinePlanarAngle(equations.getStartPointAsVector(a),
                                                     equations.getStartPointAsVector(b), Math3Vector(), alpha,
                                                     tolerances) <= 1.0
               ? 1
               : 0;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr)
    return 0;
  for (unsigned int i = 0; i < 3; ++i)
    equation->addQuadratic(1.0, a + i, b + i);
  // For 60 degrees the equation reads a * b - 0.5 = 0. An angle of 300 degrees gives the same one,
  // so the cosine alone cannot tell the sense of rotation.
  equation->addConstant(-std::cos(alpha));
  if (normalise)
    equation->multiplyByScalar(NormCoeffAngular(tolerances));
  return 1;
}

// Sets the cross product a x b equal to sin(alpha) times an axis, one equation for each component.
// The axis is either the given vector at n or three new unknowns taken from the counter. Under
// pure translation it only checks the start directions and leaves the counter alone.
unsigned int QNT3DConGenEq::VectorVectorSinAngle(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                 unsigned int n, unsigned char axisGiven, unsigned int& counter,
                                                 double alpha, unsigned char translationOnly,
                                                 QNT3DTolerances const& tolerances, unsigned char normalise) {
  if (translationOnly) {
    Math3Vector const axis = axisGiven ? equations.getStartPointAsVector(n) : Math3Vector();
    return QNT3DCalcDiscrepancy::LineLinePlanarAngle(equations.getStartPointAsVector(a),
                                                     equations.getStartPointAsVector(b), axis, alpha,
                                                     tolerances) <= 1.0
               ? 1
               : 0;
  }
  // Remembers where a new axis begins, because the counter moves on with each component.
  unsigned int const f = counter;
  double const sine = std::sin(alpha);
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    for (unsigned int j = 0; j < 3; ++j) {
      for (unsigned int k = 0; k < 3; ++k) {
        double const epsilon = LeviCivitaSimbol(i, j, k);
        // Only two of the nine index pairs remain for each i. For i = 0 they give a1 * b2 - a2 *
        // b1, the first component of the cross product.
        if (QNTFabs(epsilon) > 0.5)
          equation->addQuadratic(epsilon, a + j, b + k);
      }
    }
    if (axisGiven) {
      equation->addLinear(-sine, n + i);
    } else {
      equation->addLinear(-sine, counter);
      ++counter;
    }
    equation->setComment("VectorVectorSinAngle");
    if (normalise)
      equation->multiplyByScalar(NormCoeffAngular(tolerances));
  }
  if (axisGiven)
    return 3;
  // A new axis needs unit length, otherwise it could absorb any value of the sine; this is the
  // fourth equation.
  return VectorLength(equations, f, 1.0, nullptr, tolerances, normalise) == 0 ? 0 : 4;
}

// Fixes the angle by parallelism at 0, pi and 2 pi and by the cosine elsewhere, then adds
// equations with the axis if one is given. Under pure translation it only compares the start
// directions with alpha.
unsigned int QNT3DConGenEq::LineLineAngle(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                          QNT3DConGenEqObject const& B, int n, QNT3DIntVariable const* w,
                                          unsigned char axisGiven, int const& counter, double alpha,
                                          unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                          unsigned char normalise) {
  // A variable angle needs other equations; the caller falls back to them.
  if (w != nullptr || !hasUnknowns(A) || !hasUnknowns(B) || (axisGiven && n < 0) || counter < 0)
    return 0;
  unsigned int const u = at(A.vectorVarIdx()), v = at(B.vectorVarIdx());
  // The 0 is a mere filler; without an axis the value is not read.
  unsigned int const axis = axisGiven ? static_cast<unsigned int>(n) : 0;
  if (translationOnly) {
    Math3Vector const axisStart = axisGiven ? equations.getStartPointAsVector(axis) : Math3Vector();
    return QNT3DCalcDiscrepancy::LineLinePlanarAngle(equations.getStartPointAsVector(u),
                                                     equations.getStartPointAsVector(v), axisStart, alpha,
                                                     tolerances) <= 1.0
               ? 1
               : 0;
  }
  // The caller's counter is const, so indices drawn by the steps below are not reported back
  // through it.
  unsigned int copy = static_cast<unsigned int>(counter);
  double const angular = tolerances.getAngularTolerance();
  // At 0 and pi the cosine has no slope, so a * b = 1 or -1 would hold the directions only weakly.
  // Kind 1 stands for equal, -1 for opposite directions, and 0 for every other angle.
  int kind = 0;
  if (QNTFabs(alpha) < angular || QNTFabs(alpha - QNT2PI) < angular)
    kind = 1;
  if (QNTFabs(alpha - QNTPI) < angular)
    kind = -1;
  unsigned int count = kind == 1    ? VectorVectorParallelism(equations, u, v, 2, copy, 0, tolerances, normalise)
                       : kind == -1 ? VectorVectorParallelism(equations, u, v, 3, copy, 0, tolerances, normalise)
                                    : VectorVectorCosAngle(equations, u, v, alpha, 0, tolerances, normalise);
  if (count == 0 || !axisGiven)
    return count;
  double const small = QNT3DTolerances::QNT3DSmallAngularLimit;
  // Near 0 or pi the sine says little about the plane of the angle: both directions are held
  // orthogonal to the axis instead.
  bool const near = QNTFabs(alpha) < small || QNTFabs(alpha - QNT2PI) < small || QNTFabs(alpha - QNTPI) < small;
  GuardedSteps steps;
  steps.add(count);
  if (near)
    steps.run([&] { return VectorVectorOrthogonality(equations, u, axis, 0, 0, tolerances, normalise); });
  // For a parallel pair the condition on u is enough, as v already follows its direction.
  if (near && kind == 0)
    steps.run([&] { return VectorVectorOrthogonality(equations, v, axis, 0, 0, tolerances, normalise); });
  // The signed sine settles the sense of rotation: 60 and 300 degrees share the cosine 0.5 but
  // have sines of about 0.866 and -0.866. A parallel pair is left out, its cross product being
  // zero.
  if (kind == 0)
    steps.run([&] {
      return VectorVectorSinAngle(equations, u, v, axis, 1, copy, alpha, 0, tolerances, normalise);
    });
  return steps.result();
}
