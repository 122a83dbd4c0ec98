/*
 * Writes geometric conditions as linear or quadratic equations of the solver's system, where
 * unknowns are addressed by index and a point or vector takes three in a row. The methods ask the
 * shared QNT3DEquations for a new equation and add terms whose sum is zero when the condition
 * holds. A helper unknown takes its index from counter and a start value computed from the start
 * values already stored, so those have to be set beforehand. A count of 0 or a null pointer
 * reports failure; equations created before it are not taken back here.
 */
#include "constraints/QNT3DConGenEq.h"

#include <cmath>

#include "constraints/QNT3DConGenEqSupport.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DIntVariable.h"

using namespace QNT3DConGenEqSupport;

// A residual as large as the linear tolerance is scaled to exactly QNTEPTolerance. Lengths and
// angles treated this way can be compared with one threshold, however different their own
// tolerances are.
double NormCoeffLinear(QNT3DTolerances const& tolerances) {
  return QNT3DTolerances::QNTEPTolerance / tolerances.getLinearTolerance();
}

double NormCoeffAngular(QNT3DTolerances const& tolerances) {
  return QNT3DTolerances::QNTEPTolerance / tolerances.getAngularTolerance();
}

double NormCoeffQuadraticLinear(double x, QNT3DTolerances const& tolerances) {
  return QNT3DNormCoeffQuadraticLinear(x, tolerances);
}

// Starts H at the foot of the perpendicular from P to the line L, so that it begins on the line
// and as near to P as possible. A line without a vector is refused.
bool QNT3DConGenEq::InitPoint(QNT3DConGenEqObject const& H, QNT3DConGenEqObject const& P,
                              QNT3DConGenEqObject const& L, QNT3DEquations& equations,
                              QNT3DTolerances const& tolerances) {
  if (!hasUnknowns(H) || !hasUnknowns(P) || !hasUnknowns(L) || L.vectorVarIdx() < 0)
    return false;
  Math3Point const foot = QNT3DGetPointProjectionToLine(startPoint(equations, P), startPoint(equations, L),
                                                        startVector(equations, L), tolerances.getLinearTolerance());
  return equations.setStartPoint(at(H.firstVarIdx()), foot);
}

// The condition is v * (p1 - p2) = 0. With vConstant the present start values of v become
// coefficients and the equation is linear; a later change of them no longer reaches it. A positive
// k replaces the angular factor, but counts for nothing unless normalise is set.
QNT3DEquationQuadratic* QNT3DConGenEq::OrthogonalityToPointDifference(QNT3DEquations& equations, unsigned int v,
                                                                      unsigned int p1, unsigned int p2,
                                                                      unsigned char vConstant,
                                                                      QNT3DTolerances const& tolerances,
                                                                      unsigned char normalise, double k) {
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr)
    return nullptr;
  for (unsigned int i = 0; i < 3; ++i) {
    if (vConstant) {
      double const s = equations.getStartPoint(v + i);
      equation->addLinear(s, p1 + i);
      equation->addLinear(-s, p2 + i);
    } else {
      equation->addQuadratic(1.0, v + i, p1 + i);
      equation->addQuadratic(-1.0, v + i, p2 + i);
    }
  }
  if (normalise)
    equation->multiplyByScalar(k > 0.0 ? k : NormCoeffAngular(tolerances));
  equation->setComment("OrthogonalityToPointDifference");
  return equation;
}

QNT3DEquationQuadratic* QNT3DConGenEq::PointPlaneCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                             QNT3DConGenEqObject const& N, unsigned char nConstant,
                                                             QNT3DTolerances const& tolerances,
                                                             unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(N))
    return nullptr;
  // Asks for the unscaled form, because the angular factor would not fit: with a unit normal the
  // product is the distance from the plane, so the linear factor is applied afterwards.
  QNT3DEquationQuadratic* equation =
      OrthogonalityToPointDifference(equations, at(N.vectorVarIdx()), at(P.firstVarIdx()), at(N.firstVarIdx()),
                                     nConstant, tolerances, 0, -1.0);
  if (equation != nullptr && normalise)
    equation->multiplyByScalar(NormCoeffLinear(tolerances));
  return equation;
}

// Writes P - C - t * V = 0 for each coordinate, with C the line's point, V its vector and t a new
// unknown, the position along the line. It is taken from counter, which moves on after success
// alone, so a failed call leaves the index free.
unsigned int QNT3DConGenEq::PointLineCoincidence(QNT3DEquations& equations, unsigned char vConstant,
                                                 QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& L,
                                                 unsigned int& counter, QNT3DTolerances const& tolerances,
                                                 unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(L) || L.vectorVarIdx() < 0)
    return 0;
  unsigned int const p = at(P.firstVarIdx()), c = at(L.firstVarIdx()), v = at(L.vectorVarIdx());
  unsigned int const t = counter;
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    equation->addLinear(1.0, p + i);
    equation->addLinear(-1.0, c + i);
    if (vConstant)
      equation->addLinear(-equations.getStartPoint(v + i), t);
    else
      equation->addQuadratic(-1.0, v + i, t);
    equation->setComment("PointLineCoincidence");
    if (normalise)
      equation->multiplyByScalar(NormCoeffLinear(tolerances));
  }
  // Exact for a unit vector: P - C = (3, 4, 0) and V = (1, 0, 0) give t = 3, leaving (0, 4, 0) for
  // the solver to remove.
  double const start = (startPoint(equations, P) - startPoint(equations, L)) * startVector(equations, L);
  if (!equations.setStartPoint(t, start))
    return 0;
  ++counter;
  return 3;
}

unsigned int QNT3DConGenEq::PointPointCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                  QNT3DConGenEqObject const& Q, QNT3DTolerances const& tolerances,
                                                  unsigned char normalise) {
  if (!hasUnknowns(P) || !hasUnknowns(Q))
    return 0;
  unsigned int const p = at(P.firstVarIdx()), q = at(Q.firstVarIdx());
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    equation->addLinear(1.0, p + i);
    equation->addLinear(-1.0, q + i);
    if (normalise)
      equation->multiplyByScalar(NormCoeffLinear(tolerances));
    equation->setComment("PointPointCoincidence");
  }
  return 3;
}

QNT3DEquationQuadratic* QNT3DConGenEq::PointPointDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                          QNT3DConGenEqObject const& Q, double d,
                                                          QNT3DTolerances const& tolerances,
                                                          unsigned char normalise) {
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr || !hasUnknowns(P) || !hasUnknowns(Q))
    return nullptr;
  double const C = QNT3DTolerances::QNT3DPointPointDistanceEquationCoefficient;
  unsigned int const p = at(P.firstVarIdx()), q = at(Q.firstVarIdx());
  // The squared distance is multiplied out, which avoids a square root: for one coordinate with p
  // = 5 and q = 2 the terms are 25 - 20 + 4 = 9. C multiplies the terms and the constant alike, so
  // it changes the scale and not the solution.
  for (unsigned int i = 0; i < 3; ++i) {
    equation->addQuadratic(C, p + i, p + i);
    equation->addQuadratic(-2.0 * C, p + i, q + i);
    equation->addQuadratic(C, q + i, q + i);
  }
  if (d != 0.0)
    equation->addConstant(C * (-d * d));
  if (normalise)
    equation->multiplyByScalar(NormCoeffQuadraticLinear(d, tolerances));
  equation->setComment("PointPointDistance");
  return equation;
}

QNT3DEquationQuadratic* QNT3DConGenEq::PointPointDistanceWithWBox(QNT3DEquations& equations,
                                                                  QNT3DConGenEqObject const& P,
                                                                  QNT3DConGenEqObject const& Q, double d,
                                                                  QNT3DIntVariable const* w,
                                                                  QNT3DTolerances const& tolerances,
                                                                  unsigned char normalise) {
  // A distance of 0.0 and no scaling keep the constant and the factor out of the shared part, as
  // both depend on whether w is given. With w the equation stays unscaled, whatever normalise
  // says.
  QNT3DEquationQuadratic* equation = PointPointDistance(equations, P, Q, 0.0, tolerances, 0);
  if (equation == nullptr)
    return nullptr;
  if (w != nullptr) {
    if (w->getEquationFirstVarIdx() < 0)
      return nullptr;
    unsigned int const omega = at(w->getEquationFirstVarIdx());
    equation->addQuadratic(-1.0, omega, omega);
  } else {
    equation->addConstant(-d * d);
    if (normalise)
      equation->multiplyByScalar(NormCoeffQuadraticLinear(d, tolerances));
  }
  equation->setComment("PointPointDistanceWithWBox");
  return equation;
}

// Ties the unknowns at d to q - p: p = (1, 0, 0) and q = (4, 0, 0) give (3, 0, 0), which is also
// their start value. The caller supplies these three unknowns; no counter moves here.
unsigned int QNT3DConGenEq::PointPointDifference(QNT3DEquations& equations, unsigned int p, unsigned int q,
                                                 unsigned int d, QNT3DTolerances const& tolerances,
                                                 unsigned char normalise) {
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    equation->addLinear(1.0, d + i);
    equation->addLinear(-1.0, q + i);
    equation->addLinear(1.0, p + i);
    if (normalise)
      equation->multiplyByScalar(NormCoeffLinear(tolerances));
    equation->setComment("PointPointDifference");
  }
  Math3Vector const start = equations.getStartPointAsPoint(q) - equations.getStartPointAsPoint(p);
  return equations.setStartPoint(d, start) ? 3 : 0;
}

// Writes v * v = l * l, or v * v = w * w when a variable is given, in which case l and normalise
// are ignored. A variable that has no index yet is refused before an equation is created.
unsigned int QNT3DConGenEq::VectorLength(QNT3DEquations& equations, unsigned int v, double l,
                                         QNT3DIntVariable const* w, QNT3DTolerances const& tolerances,
                                         unsigned char normalise) {
  if (w != nullptr && w->getEquationFirstVarIdx() < 0)
    return 0;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr)
    return 0;
  for (unsigned int i = 0; i < 3; ++i)
    equation->addQuadratic(1.0, v + i, v + i);
  if (w != nullptr) {
    unsigned int const omega = at(w->getEquationFirstVarIdx());
    equation->addQuadratic(-1.0, omega, omega);
  } else {
    equation->addConstant(-l * l);
    if (normalise)
      equation->multiplyByScalar(NormCoeffQuadraticLinear(l, tolerances));
  }
  equation->setComment("VectorLength");
  return 1;
}

// The condition is a * b = c. An index w of 0 or more puts that unknown in place of c, which is
// then ignored, and overwrites its start with the product of the two start vectors. One constant
// vector contributes its start values as coefficients and makes the equation linear.
QNT3DEquationQuadratic* QNT3DConGenEq::VectorVectorScalarProduct(QNT3DEquations& equations, unsigned int a,
                                                                 unsigned int b, int w, double c,
                                                                 unsigned char aConstant, unsigned char bConstant,
                                                                 QNT3DTolerances const& tolerances,
                                                                 unsigned char normalise) {
  // Two constant vectors leave nothing to solve for: the caller checks such a condition.
  if (aConstant && bConstant)
    return nullptr;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr)
    return nullptr;
  for (unsigned int i = 0; i < 3; ++i) {
    if (aConstant)
      equation->addLinear(equations.getStartPoint(a + i), b + i);
    else if (bConstant)
      equation->addLinear(equations.getStartPoint(b + i), a + i);
    else
      equation->addQuadratic(1.0, a + i, b + i);
  }
  if (w < 0) {
    equation->addConstant(-c);
  } else {
    unsigned int const value = static_cast<unsigned int>(w);
    equation->addLinear(-1.0, value);
    if (!equations.setStartPoint(value, equations.getStartPointAsVector(a) * equations.getStartPointAsVector(b)))
      return nullptr;
  }
  equation->setComment("VectorVectorScalarProduct");
  if (normalise)
    equation->multiplyByScalar(NormCoeffAngular(tolerances));
  return equation;
}

unsigned int QNT3DConGenEq::VectorVectorOrthogonality(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                      unsigned char aConstant, unsigned char bConstant,
                                                      QNT3DTolerances const& tolerances, unsigned char normalise) {
  QNT3DEquationQuadratic* equation =
      VectorVectorScalarProduct(equations, a, b, -1, 0.0, aConstant, bConstant, tolerances, normalise);
  if (equation == nullptr)
    return 0;
  equation->setComment("VectorVectorOrthogonality");
  return 1;
}

// (2, 0, 1) gives 1.0, as 0 = (2 + 1) % 3; (0, 2, 1) gives -1.0. A repeated index or one above 2
// gives 0.0.
double QNT3DConGenEq::LeviCivitaSimbol(unsigned int i, unsigned int j, unsigned int k) {
  if (i > 2 || j > 2 || k > 2 || i == j || j == k || i == k)
    return 0.0;
  // An even permutation of (0, 1, 2) is a cyclic shift of it: j follows i.
  return j == (i + 1) % 3 ? 1.0 : -1.0;
}

// For each coordinate i two of the nine pairs (j, k) survive: i = 0 leaves a1 * b2 - a2 * b1 - c0
// = 0. Vectors marked constant enter through their start values, so the products turn linear as
// soon as a or b is constant.
unsigned int QNT3DConGenEq::VectorVectorCrossProduct(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                     unsigned int c, unsigned char aConstant,
                                                     unsigned char bConstant, unsigned char cConstant,
                                                     QNT3DTolerances const& tolerances, unsigned char normalise) {
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    for (unsigned int j = 0; j < 3; ++j) {
      for (unsigned int k = 0; k < 3; ++k) {
        double const epsilon = LeviCivitaSimbol(i, j, k);
        if (epsilon == 0.0)
          continue;
        if (aConstant && bConstant)
          equation->addConstant(equations.getStartPoint(a + j) * epsilon * equations.getStartPoint(b + k));
        else if (aConstant)
          equation->addLinear(equations.getStartPoint(a + j) * epsilon, b + k);
        else if (bConstant)
          equation->addLinear(equations.getStartPoint(b + k) * epsilon, a + j);
        else
          equation->addQuadratic(epsilon, a + j, b + k);
      }
    }
    if (cConstant)
      equation->addConstant(-equations.getStartPoint(c + i));
    else
      equation->addLinear(-1.0, c + i);
    equation->setComment("VectorVectorCrossProduct");
    if (normalise)
      equation->multiplyByScalar(NormCoeffAngular(tolerances));
  }
  Math3Vector const start = equations.getStartPointAsVector(a) ^ equations.getStartPointAsVector(b);
  return equations.setStartPoint(c, start) ? 3 : 0;
}

// Alignment 0 accepts both directions and writes a = l * b with a new unknown l; 2 asks for a = b
// and other values for a = -b, without a new unknown. The result is the number of equations,
// except with translationOnly, where 1 means that the start vectors already satisfy the condition.
unsigned int QNT3DConGenEq::VectorVectorParallelism(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                    QNTAlignment alignment, unsigned int& counter,
                                                    unsigned char translationOnly,
                                                    QNT3DTolerances const& tolerances, unsigned char normalise) {
  Math3Vector const startA = equations.getStartPointAsVector(a), startB = equations.getStartPointAsVector(b);
  // Directions do not turn under a translation, so there is nothing to solve: no equation is added
  // and counter stays put.
  if (translationOnly)
    return QNT3DCalcDiscrepancy::Parallelism(startA, startB, alignment, tolerances) <= 1.0 ? 1 : 0;
  if (alignment == 0) {
    unsigned int const l = counter;
    for (unsigned int i = 0; i < 3; ++i) {
      QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
      if (equation == nullptr)
        return 0;
      equation->addLinear(1.0, a + i);
      equation->addQuadratic(-1.0, l, b + i);
      if (normalise)
        equation->multiplyByScalar(NormCoeffAngular(tolerances));
      equation->setComment("VectorVectorParallelism");
    }
    if (!equations.setStartPoint(l, CalcStartPointForVecProportionality(startA, startB, tolerances)))
      return 0;
    ++counter;
    return 3;
  }
  // Equal or opposite, not merely parallel: the solver keeps the vectors' lengths tied.
  double const sigma = alignment == 2 ? -1.0 : 1.0;
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    equation->addLinear(1.0, a + i);
    equation->addLinear(sigma, b + i);
    if (normalise)
      equation->multiplyByScalar(NormCoeffAngular(tolerances));
    equation->setComment("VectorVectorParallelism");
  }
  return 3;
}

// The factor l that brings l * b closest to a: a = (0, 0, -4) and b = (0, 0, 2) give -8 / 4 = -2.
// For a b shorter than the linear tolerance the quotient would be meaningless, so 1.0 is taken.
double QNT3DConGenEq::CalcStartPointForVecProportionality(Math3Vector const& a, Math3Vector const& b,
                                                          QNT3DTolerances const& tolerances) {
  double const n = b * b;
  double const linear = tolerances.getLinearTolerance();
  return n < linear * linear ? 1.0 : (a * b) / n;
}

// Leaves the lengths free and, if an alignment is asked for, adds one equation for the sign of a *
// b: success gives 3 equations with one new unknown or 4 with two. Unlike VectorVectorParallelism
// it moves counter at once, even if it fails later.
unsigned int QNT3DConGenEq::NonIdentityVectorParallelism(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                         unsigned int& counter, QNTAlignment alignment,
                                                         QNT3DTolerances const& tolerances,
                                                         unsigned char normalise) {
  unsigned int const l = counter++;
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    equation->addLinear(1.0, a + i);
    equation->addQuadratic(-1.0, b + i, l);
    // Vectors of any length: the residual is a length.
    if (normalise)
      equation->multiplyByScalar(NormCoeffLinear(tolerances));
    equation->setComment("NonIdentityVectorParallelism");
  }
  double const start = CalcStartPointForVecProportionality(equations.getStartPointAsVector(a),
                                                           equations.getStartPointAsVector(b), tolerances);
  if (!equations.setStartPoint(l, start))
    return 0;
  if (alignment == 0)
    return 3;
  unsigned int const sign = VectorVectorAngleSharpness(equations, a, b, counter, alignment == 2);
  return sign == 0 ? 0 : 3 + sign;
}

// Turns an inequality into an equation with a square: a * b - u * u = 0 can hold only for a * b >=
// 0, and with the plus sign only for a * b <= 0. A right angle, with u = 0, passes both. The
// equation is not scaled.
unsigned int QNT3DConGenEq::VectorVectorAngleSharpness(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                       unsigned int& counter, unsigned char acute) {
  double const sigma = acute ? -1.0 : 1.0;
  unsigned int const u = counter;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr)
    return 0;
  for (unsigned int i = 0; i < 3; ++i)
    equation->addQuadratic(1.0, a + i, b + i);
  equation->addQuadratic(sigma, u, u);
  equation->setComment("VectorVectorAngleSharpness");
  if (!equations.setStartPoint(u, CalcStartPointForVectorVectorAngleSharpness(a, b, equations, sigma)))
    return 0;
  ++counter;
  return 1;
}

double QNT3DConGenEq::CalcStartPointForVectorVectorAngleSharpness(unsigned int a, unsigned int b,
                                                                  QNT3DEquations const& equations, double sigma) {
  double const t = -(equations.getStartPointAsVector(a) * equations.getStartPointAsVector(b)) / sigma;
  // Where the start has the wrong sign or none, 1.0 keeps the square's derivative alive.
  return t > 0.0 ? std::sqrt(t) : 1.0;
}

// Ties the point unknowns at p to a point given in a rigid set's coordinates. With fixed, r is
// ignored and the point equals local; otherwise a negative r is refused. The equations are not
// scaled, and the point's start value is not set here.
unsigned int QNT3DConGenEq::HelpPointInRigidSet(QNT3DEquations& equations, unsigned char fixed, int r, int p,
                                                unsigned char translationOnly, Math3Point const& local,
                                                QNT3DTolerances const&, unsigned char) {
  if (p < 0 || (!fixed && r < 0))
    return 0;
  unsigned int const point = static_cast<unsigned int>(p);
  unsigned int const set = fixed ? 0 : static_cast<unsigned int>(r);
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr)
      return 0;
    equation->addLinear(-1.0, point + i);
    if (fixed) {
      equation->addConstant(local.getCoord(static_cast<int>(i)));
    } else if (translationOnly) {
      equation->addLinear(1.0, set + i);
      equation->addConstant(local.getCoord(static_cast<int>(i)));
    } else {
      // A set that also turns has twelve unknowns: the matrix row by row in places 0 to 8, then
      // the translation in 9 to 11. For i = 1 the matrix row is at set + 3 to set + 5 and the
      // translation at set + 10.
      equation->addLinear(1.0, set + 9 + i);
      for (unsigned int j = 0; j < 3; ++j)
        equation->addLinear(local.getCoord(static_cast<int>(j)), set + 3 * i + j);
    }
  }
  return 3;
}

// Fixes the three unknowns of the vector at v within equations e to e + n - 1. Here e counts
// equations, not unknowns, so the caller has to know where its block begins.
void QNT3DConGenEq::FixVector(QNT3DEquations& equations, unsigned int e, unsigned int n, unsigned int v) {
  for (unsigned int q = e; q < e + n; ++q)
    for (unsigned int j = v; j < v + 3; ++j)
      equations.fixEquationVariable(q, j);
}

// Writes w - u * u = 0, which keeps w from being negative; 0 is allowed. The start of w has to be
// set before: 9 starts u at 3, and 0 or less starts it at 0. The index is used up even when
// storing the start fails.
QNT3DEquationQuadratic* QNT3DConGenEq::VariablePositivism(QNT3DEquations& equations, unsigned int w,
                                                          unsigned int& counter, QNT3DTolerances const&) {
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr)
    return nullptr;
  unsigned int const u = counter++;
  equation->addLinear(1.0, w);
  equation->addQuadratic(-1.0, u, u);
  equation->setComment("VariablePositivism");
  double const start = equations.getStartPoint(w);
  if (!equations.setStartPoint(u, start > 0.0 ? std::sqrt(start) : 0.0))
    return nullptr;
  return equation;
}
