/*
 * Puts a point on a curve or surface described by a black box, whose three coordinate equations
 * give a local point from one or two parameters. A small separate system, solved in the shape's
 * local frame, finds the foot point; calcHelpParam and calcMUCTransfo run it first with the point
 * held and then with the point free. CMGenEquations instead adds equations to the shared system,
 * using only the held solve to choose start parameters. There the start values pass from the
 * parameters to the local point and on to the placed point, so the steps must keep their order.
 */
#include "constraints/QNT3DConPointFreeFormCoincidence.h"

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DEquationBlackBox.h"
#include "model/QNT3DEquationLinearForm.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"

namespace {

// Foot points are solved to a tenth of the processor's tolerance.
double const kFootCoefficient = QNT3DTolerances::QNTEPTolerance / 1e-9;

// The unknowns of the foot-point system: a curve keeps its local point first and its
// parameter after it, a surface its two parameters first.
struct FootUnknowns {
  unsigned int count;
  unsigned int firstParameter;
  unsigned int firstPoint;
};

// A curve gives unknowns 0 to 2 to the point and 3 to its parameter; a surface gives 0 and 1 to
// the parameters and 2 to 4 to the point. The solve goes through these offsets, so both layouts
// share one loop.
FootUnknowns footUnknowns(unsigned int parameters) {
  return parameters == 1 ? FootUnknowns{4, 3, 0} : FootUnknowns{5, 0, 2};
}

// A quadratic equation over n unknowns with the single term 1 * x_i.
std::unique_ptr<QNT3DEquationQuadratic> singleUnknown(unsigned int n, unsigned int i) {
  std::unique_ptr<QNT3DEquationQuadratic> q(QNT3DCreateEquationQuadratic(n));
  // A failed term yields null just like a failed creation, so callers need only one test. The
  // caller owns the returned equation.
  if (q && !q->addLinear(1.0, i)) q.reset();
  return q;
}

}  // namespace

// Any kind other than SURFACE is treated as a curve with one parameter. This count steers the
// unknown layout, the loops over help parameters and whether bounds are added, and it is not
// changed afterwards in this code.
QNT3DConPointFreeFormCoincidence::QNT3DConPointFreeFormCoincidence(QNT3DContextOptions const& options,
                                                                   Row const& row, unsigned int reserved)
    : QNT3DConFreeFormTangency(options, row), parameterCount_(row.kinds[1] == SURFACE ? 2u : 1u), reserved_(reserved) {}

QNT3DBlackBox const* QNT3DConPointFreeFormCoincidence::shape() const {
  QNT3DGeomObject const* object = getArg(1);
  return object != nullptr ? object->blackBox() : nullptr;
}

bool QNT3DConPointFreeFormCoincidence::setUseHelpPoint(unsigned int i, unsigned char flag) {
  // Only switching the point's help point on is refused; switching it off passes through to the
  // base class.
  if (i == 0 && flag != 0) return false;
  return QNT3DConFreeFormTangency::setUseHelpPoint(i, flag);
}

void QNT3DConPointFreeFormCoincidence::deleteBBEquations(QNT3DEquation** E) const {
  if (E == nullptr) return;
  for (unsigned int i = 0; i < 3; ++i) delete E[i];
  delete[] E;
}

QNT3DEquation** QNT3DConPointFreeFormCoincidence::copyCoordinates(QNT3DBlackBox const& box, unsigned int n,
                                                                  unsigned int first, bool exactlyTwo) const {
  // The entries start as null so that a failure at the second or third coordinate can hand the
  // partly filled array to deleteBBEquations. On success the caller owns the array and must
  // release it the same way.
  QNT3DEquation** E = new QNT3DEquation* [3] { nullptr, nullptr, nullptr };
  // A curve's second variable is a fixed slot of its equation: it is mapped nowhere new.
  unsigned int const map[2] = {first, isSurface() ? first + 1 : first};
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationBlackBox const* e = box.getEquations()[i];
    unsigned int const variables = e != nullptr ? e->getNumberOfVariables() : 0;
    bool const fits = exactlyTwo ? variables == 2 : variables >= 1 && variables <= 2;
    E[i] = fits ? e->clone(n, map, nullptr, nullptr) : nullptr;
    if (E[i] == nullptr) {
      deleteBBEquations(E);
      return nullptr;
    }
  }
  return E;
}

// Each residual is weighted by k, so an unweighted error of 1e-9 comes out as exactly
// QNTEPTolerance. A residual that meets that tolerance is therefore within 1e-9 in the local
// frame.
int QNT3DConPointFreeFormCoincidence::solveFootPoint(Math3Point& P, double* parameters, unsigned char fixPoint,
                                                     QNT3DTolerances const&) const {
  QNT3DBlackBox const* box = shape();
  if (box == nullptr || parameters == nullptr) return 1;
  FootUnknowns const at = footUnknowns(parameterCount_);
  std::unique_ptr<QNT3DEquations> system(QNT3DCreateEquationSystem(at.count, getContextOptions()));
  QNT3DTransformation toLocal;
  if (!system || !box->getTransformation().inverse(toLocal)) return 1;
  // The coordinate equations produce local points, so P must be taken into the shape's frame
  // before it can be compared with them. A transformation without an inverse ends the solve with
  // code 1.
  Math3Point const L = toLocal * P;
  QNT3DEquation** E = copyCoordinates(*box, at.count, at.firstParameter, isSurface());
  if (E == nullptr) return 1;
  // The surface takes the curve's weight too: weighed by 1e-12 / lt, the processor's tolerance
  // would accept a foot point 1e4 linear tolerances away.
  double const k = kFootCoefficient;
  bool built = true;
  for (unsigned int i = 0; i < 3 && built; ++i) {
    // k (f_i(parameters) - x_i), x_i held at the local point when it is fixed.
    std::unique_ptr<QNT3DEquationQuadratic> coordinate = singleUnknown(at.count, at.firstPoint + i);
    QNT3DEquationLinearForm* equation = system->getNewLinearFormEquation();
    built = coordinate && equation &&
            (fixPoint == 0 || coordinate->fixVariable(at.firstPoint + i, L.getCoord(static_cast<int>(i)))) &&
            equation->addEquationTerm(-k, coordinate.get()) && equation->addEquationTerm(k, E[i]);
  }
  // The start vector follows the same offsets as the equations, and the start points are then
  // appended in index order. For a curve x is (Lx, Ly, Lz, t), for a surface (u, v, Lx, Ly, Lz).
  std::vector<double> x(at.count, 0.0);
  for (unsigned int i = 0; i < 3; ++i) x[at.firstPoint + i] = L.getCoord(static_cast<int>(i));
  for (unsigned int j = 0; j < parameterCount_; ++j) x[at.firstParameter + j] = parameters[j];
  for (unsigned int v = 0; v < at.count && built; ++v) built = system->addStartPoint(x[v]);
  int result = 1;
  if (built) {
    double discrepancy = 0.0;
    result = system->solveSystemOfEquations(nullptr, x.data(), &discrepancy, nullptr, nullptr);
    // A held solve passes on its last parameters even if it did not converge, since they can still
    // be a better start for the free solve. A free solve must succeed before it may change them.
    if (fixPoint != 0 || result == 0)
      for (unsigned int j = 0; j < parameterCount_; ++j) parameters[j] = x[at.firstParameter + j];
    if (fixPoint == 0 && result == 0)
      P = box->getTransformation() * Math3Point(x[at.firstPoint], x[at.firstPoint + 1], x[at.firstPoint + 2]);
  }
  // The copied equations are kept until the solve is over, and this point is reached whether or
  // not the system could be built.
  deleteBBEquations(E);
  return result;
}

void QNT3DConPointFreeFormCoincidence::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject* point = getArg(0);
  if (point == nullptr) return;
  Math3Point P = point->point();
  double parameters[2] = {getHelpParameter(0), getHelpParameter(1)};
  // The held solve's result is ignored on purpose of its contract: it only improves the parameters
  // from which the free solve starts. Both calls share the same array, so their order matters.
  solveFootPoint(P, parameters, 1, tolerances);
  int const result = solveFootPoint(P, parameters, 0, tolerances);
  for (unsigned int j = 0; j < parameterCount_; ++j) setHelpParameter(j, parameters[j]);
  // The parameters are stored even when the free solve fails, in which case they are those of the
  // held solve, while the point stays where it was.
  if (result == 0) point->setPoint(P);
}

bool QNT3DConPointFreeFormCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                      QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  if (point == nullptr || moved == nullptr) return false;
  Math3Point const P = point->point();
  double parameters[2] = {getHelpParameter(0), getHelpParameter(1)};
  Math3Vector shift;
  if (i == 0) {
    // The point moves: the shape follows by the step from its foot point to the moved point.
    Math3Point const moving = *moved * P;
    // Q is a copy that the free solve overwrites with the foot point, so moving keeps the target.
    // If the target is (1, 0, 2) and the foot found is (1, 0, 0), the shape is shifted by (0, 0,
    // 2).
    Math3Point Q = moving;
    solveFootPoint(Q, parameters, 1, tolerances);
    solveFootPoint(Q, parameters, 0, tolerances);
    shift = moving - Q;
  } else {
    // The shape moves: the point follows onto its foot point on the moved shape, found in the
    // shape's frame before the move.
    QNT3DTransformation back;
    // The black box still describes the shape before its move, so the point is taken back by the
    // inverse instead, and the foot found is carried forward with the move. The shift then runs
    // from the point's old position to that foot.
    if (!moved->inverse(back)) return false;
    Math3Point Q = back * P;
    solveFootPoint(Q, parameters, 1, tolerances);
    solveFootPoint(Q, parameters, 0, tolerances);
    shift = *moved * Q - P;
  }
  for (unsigned int j = 0; j < parameterCount_; ++j) setHelpParameter(j, parameters[j]);
  other.setVector(shift);
  return true;
}

// ---- the twelve-variable model
//
// From the first reserved unknown c on: the local point L (c to c + 2), the parameters (c + 3
// on), the point Y of the shape in its rigid set's frame (three unknowns after the parameters)
// and, for a surface, the slack of a bounded u or v (c + 8, c + 9).

void QNT3DConPointFreeFormCoincidence::startParameters(QNT3DBlackBox const& box, double* parameters,
                                                       QNT3DTolerances const& tolerances) const {
  double lower[2] = {0.0, 0.0}, upper[2] = {0.0, 0.0};
  unsigned char bounded[2] = {0, 0};
  if (isSurface()) box.getBounds(lower, upper, bounded);
  else if (box.getEquations()[0] != nullptr) box.getEquations()[0]->getBounds(lower[0], upper[0], 0);
  // The middle of the interval is a neutral start: bounds 2 and 6 give 4. For a curve the bounds
  // come from its first coordinate equation alone.
  for (unsigned int j = 0; j < parameterCount_; ++j) parameters[j] = (lower[j] + upper[j]) / 2.0;
  // P is a copy and the solve holds it, so choosing start parameters never moves the point. The
  // argument is used without a null test, which relies on the check made in CMGenEquations.
  Math3Point P = getArg(0)->point();
  solveFootPoint(P, parameters, 1, tolerances);
  for (unsigned int j = 0; isSurface() && j < parameterCount_; ++j)
    parameters[j] = QNTMin(QNTMax(parameters[j], lower[j]), upper[j]);
}

bool QNT3DConPointFreeFormCoincidence::addPlacementOfPoint(QNT3DEquations& equations, bool translationOnly,
                                                           unsigned int p, unsigned int s, unsigned int y) const {
  QNT3DGeoRigidSet const& rigidSet = *getArgInt(1)->getRigidSet();
  for (unsigned int i = 0; i < 3; ++i) {
    // The point is the shape's point moved by the shape's rigid set.
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr || !equation->addLinear(-1.0, p + i)) return false;
    bool added = true;
    // A fixed rigid set adds no motion, so the point equals y directly and s is not used.
    if (rigidSet.isFixed()) {
      added = equation->addLinear(1.0, y + i);
    } else if (rigidSet.is3VarsRS(translationOnly)) {
      // With three variables the set only translates, and s to s + 2 are the translation itself.
      added = equation->addLinear(1.0, s + i) && equation->addLinear(1.0, y + i);
    } else {
      // In the general case s to s + 8 hold the matrix row by row and s + 9 to s + 11 the
      // translation. For i = 1 the sum is s3*y0 + s4*y1 + s5*y2 + s10, counted from s. The
      // products of two unknowns make the equation quadratic.
      added = equation->addLinear(1.0, s + 9 + i);
      for (unsigned int j = 0; j < 3 && added; ++j) added = equation->addQuadratic(1.0, s + 3 * i + j, y + j);
    }
    if (!added) return false;
  }
  return true;
}

bool QNT3DConPointFreeFormCoincidence::addCoordinates(QNT3DEquations& equations, QNT3DBlackBox const& box,
                                                      unsigned int c, double const* parameters) const {
  // The copies must span all unknowns of the shared system, not just this constraint's, because
  // they are combined with terms indexed over that system.
  unsigned int const n = equations.getNumberOfVars();
  QNT3DEquation** E = copyCoordinates(box, n, c + 3, true);
  if (E == nullptr) return false;
  bool added = true;
  double const at[2] = {parameters[0], isSurface() ? parameters[1] : 0.0};
  for (unsigned int i = 0; i < 3 && added; ++i) {
    // f_i(parameters) - L_i = 0.
    std::unique_ptr<QNT3DEquationQuadratic> local = singleUnknown(n, c + i);
    QNT3DEquationLinearForm* equation = equations.getNewLinearFormEquation();
    // The local point starts at the shape's value for the start parameters, so these equations
    // hold from the outset. addPlacementOfShape reads these start values back, so it has to run
    // afterwards.
    added = local && equation && equation->addEquationTerm(-1.0, local.get()) &&
            equation->addEquationTerm(1.0, E[i]) && equations.setStartPoint(c + i, box.getEquations()[i]->eval(at));
  }
  deleteBBEquations(E);
  for (unsigned int j = 0; j < parameterCount_ && added; ++j) added = equations.setStartPoint(c + 3 + j, parameters[j]);
  return added;
}

bool QNT3DConPointFreeFormCoincidence::addPlacementOfShape(QNT3DEquations& equations, QNT3DBlackBox const& box,
                                                           unsigned int c, unsigned int y) const {
  double M[3][3];
  box.getTransformation().getMatrix().getCoef(M);
  Math3Vector const b = box.getTransformation().getVector();
  for (unsigned int i = 0; i < 3; ++i) {
    // Y_i = (M L + b)_i.
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr || !equation->addLinear(-1.0, y + i)) return false;
    double start = b.getCoord(static_cast<int>(i));
    for (unsigned int j = 0; j < 3; ++j) {
      if (!equation->addLinear(M[i][j], c + j)) return false;
      // The start of Y is built from the same coefficients as the equation, so its residual is
      // zero at the start apart from rounding. With an identity matrix, b = (0, 0, 5) and L = (1,
      // 2, 0), Y starts at (1, 2, 5).
      start += M[i][j] * equations.getStartPoint(c + j);
    }
    if (!equation->addConstant(b.getCoord(static_cast<int>(i))) || !equations.setStartPoint(y + i, start)) return false;
  }
  return true;
}

bool QNT3DConPointFreeFormCoincidence::addBounds(QNT3DEquations& equations, QNT3DBlackBox const& box,
                                                 unsigned int c, double const* parameters) const {
  for (unsigned int k = 0; k < parameterCount_; ++k) {
    // An unbounded parameter gets no equation, and its slack unknown is left without one here.
    if (box.getBounded(k) == 0) continue;
    // (w - lo)(w - hi) + q^2 = 0 holds w within [lo, hi].
    double const lo = box.getMinBound()[k], hi = box.getMaxBound()[k], w = parameters[k];
    // The slacks come after three local coordinates, two parameters and three coordinates of Y,
    // hence c + 8. This offset is right for surfaces only, and CMGenEquations calls the method for
    // nothing else.
    unsigned int const param = c + 3 + k, slack = c + 8 + k;
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    // The product is expanded to w^2 - (lo + hi)w + lo*hi + q^2. For bounds 0 and 4 and w = 1 the
    // slack starts at sqrt(3), and 1 - 4 + 0 + 3 = 0. The maximum with zero keeps the root real if
    // w lies outside the bounds, and at a bound the slack is zero.
    if (equation == nullptr || !equation->addQuadratic(1.0, param, param) || !equation->addLinear(-(lo + hi), param) ||
        !equation->addConstant(lo * hi) || !equation->addQuadratic(1.0, slack, slack) ||
        !equations.setStartPoint(slack, std::sqrt(QNTMax(0.0, (w - lo) * (hi - w)))))
      return false;
  }
  return true;
}

bool QNT3DConPointFreeFormCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DTolerances const& tolerances, bool) {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* shapeObject = getArgInt(1);
  QNT3DBlackBox const* box = shapeObject != nullptr ? shapeObject->blackBox() : nullptr;
  if (point == nullptr || box == nullptr || shapeObject->getRigidSet() == nullptr) return false;
  long const p = point->getEquationFirstVarIdx(), c = getEquationFirstVarIdx();
  long const s = shapeObject->getRigidSet()->getEquationFirstVarIdx();
  // The point, this constraint and the shape's rigid set must all have been given their unknowns
  // already. A negative index for one of them stops the generation before any equation is added.
  if (p < 0 || c < 0 || s < 0) return false;
  unsigned int const first = static_cast<unsigned int>(c);
  // Y follows the local point and the parameters, so it starts at c + 4 for a curve and at c + 5
  // for a surface.
  unsigned int const y = first + 3 + parameterCount_;
  double parameters[2] = {0.0, 0.0};
  if (!addPlacementOfPoint(equations, translationOnly, static_cast<unsigned int>(p), static_cast<unsigned int>(s), y))
    return false;
  startParameters(*box, parameters, tolerances);
  // The chain stops at the first failure, and its order carries the start values forward:
  // parameters give L, then L gives Y. Equations added before a failure are not taken back here.
  return addCoordinates(equations, *box, first, parameters) && addPlacementOfShape(equations, *box, first, y) &&
         (!isSurface() || addBounds(equations, *box, first, parameters));
}
