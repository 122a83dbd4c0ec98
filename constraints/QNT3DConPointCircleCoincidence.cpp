/*
 * Holds a point on a circle by two conditions: the point lies in the circle's plane, and its
 * distance from the centre equals the radius. Both equation builders, DOFRRGenEquations and
 * CMGenEquations, write this pair in their own form, while calcDiscrepancy measures how far the
 * current geometry is from it. Help point slot 1 can also fix where on the circle the point sits.
 * calcHelpParam fills that slot, CMGenEquations then ties the point to it through three extra
 * unknowns, and DOFRRGenEquations declines to work while it is in use.
 */
#include "constraints/QNT3DConPointCircleCoincidence.h"

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConPointCircleCoincidence::_stype = "PointCircleCoincidence";
// Live instances of this class, clones included; the constructors and the destructor keep it and
// nObjects() reports it.
int QNT3DConPointCircleCoincidence::_nPtCircCoincidences = 0;

namespace {

// The help point's coordinates, which carry no equation while it is not in use.
constexpr unsigned int AUXILIARY_UNKNOWNS = 3;

// |P - C|² - r² = 0 over the radius unknown q.
bool addFreeRadiusEquation(QNT3DEquations& equations, unsigned int p, unsigned int c, unsigned int q, double radius,
                           QNT3DTolerances const& tolerances, bool normalise) {
  // A null return means that no equation could be had, and the failure goes up through
  // CMGenEquations.
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  double const K = QNT3DTolerances::QNT3DPointPointDistanceEquationCoefficient;
  // Expands K|P - C|² one coordinate at a time, as K(p² - 2pc + c²). With P = (3, 4, 0), C at the
  // origin and q = 5 the sum is 25K, which the -K q² term below brings to zero.
  for (unsigned int i = 0; i < 3; ++i) {
    equation->addQuadratic(K, p + i, p + i);
    equation->addQuadratic(-2.0 * K, p + i, c + i);
    equation->addQuadratic(K, c + i, c + i);
  }
  // The radius enters as a square, so q and -q satisfy the equation equally; the sign comes from
  // where the solve starts.
  equation->addQuadratic(-K, q, q);
  // Scaling comes last because it must cover the terms added above. The factor is taken from the
  // current radius, not from the unknown q.
  if (normalise) equation->multiplyByScalar(NormCoeffQuadraticLinear(radius, tolerances));
  return true;
}

}  // namespace

QNT3DConPointCircleCoincidence::QNT3DConPointCircleCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nPtCircCoincidences;
}

QNT3DConPointCircleCoincidence::QNT3DConPointCircleCoincidence(QNT3DConPointCircleCoincidence const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  // The copy has to be counted by hand: cloneInt() goes through here, and the destructor takes one
  // off for a clone as for any other instance.
  ++_nPtCircCoincidences;
}

QNT3DConPointCircleCoincidence::~QNT3DConPointCircleCoincidence() { --_nPtCircCoincidences; }

char const* QNT3DConPointCircleCoincidence::stype() const { return _stype; }

int QNT3DConPointCircleCoincidence::nObjects() const { return _nPtCircCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointCircleCoincidence::type() const {
  return CON_POINT_CIRCLE_COINCIDENCE;
}

double QNT3DConPointCircleCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  // The other results are lengths divided by the linear tolerance, so 2.0 reads as an error of two
  // tolerances.
  if (point == nullptr || circle == nullptr) return 2.0;
  Math3Point const P = point->point(), C = circle->point();
  Math3Vector const n = circle->vector();
  double const r = circle->radius();
  // Without a help point this is the point-circle distance with a target of 0 and no variable.
  if (!useHelpPoint(1)) return QNT3DCalcDiscrepancy::PointCircleDistance(P, C, n, r, 0.0, nullptr, tolerances);
  // A null normal gives no plane in which to look for the closest point, so this check comes
  // before that search.
  if (tolerances.vectorIsZero(n)) return QNTDoubleMax;
  double const linTol = tolerances.getLinearTolerance();
  Math3Point const X = QNT3DGetClosestPointOnCircle(C, n, P, r, linTol);
  // The worse of the two errors counts, since P must be on the circle and also at the help point.
  // With linTol 0.001, P 0.002 off the circle and 0.005 from the help point gives max(2, 5) = 5.
  return QNTMax((X - P).getNorm() / linTol, (getHelpPoint(1) - P).getNorm() / linTol);
}

// A point can always be put on a circle.
bool QNT3DConPointCircleCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConPointCircleCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointCircleCoincidence::axis() const { return nullptr; }

void QNT3DConPointCircleCoincidence::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPointCircleCoincidence::cloneInt() const {
  return new QNT3DConPointCircleCoincidence(*this);
}

void QNT3DConPointCircleCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointCircleCoincidence::axisInt() const { return nullptr; }

void QNT3DConPointCircleCoincidence::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  // With an argument missing, the stored help point stays as it was.
  if (point == nullptr || circle == nullptr) return;
  double const linTol = tolerances.getLinearTolerance();
  setHelpPoint(1, QNT3DConCircleSupport::pointTowards(circle->point(), circle->vector(), circle->radius(),
                                                       point->point(), linTol, linTol));
}

// Matches the two equations DOFRRGenEquations adds, the centre distance and the plane; change both
// together.
unsigned int QNT3DConPointCircleCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 2; }

bool QNT3DConPointCircleCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  if (point == nullptr || circle == nullptr || useHelpPoint(1)) return false;
  // First equation: P at the radius from the centre, which by itself allows a whole sphere. The
  // plane equation below cuts that sphere down to the circle.
  if (!QNT3DDOFRRGenEq::PointPointDistance(data, *point, *circle, circle->radius())) return false;
  QNT3DDOFRRContext context;
  if (!QNT3DConCircleSupport::startLinear(context, data, *point, *circle)) return false;
  // A distance of 0 to the circle's plane puts P in it.
  context.setDist(0.0);
  context.setPoint1(point->point(), point->vector());
  context.setPlane2(circle->point(), circle->vector());
  // The evaluation procedure is held by data, not by the context, so it has to be set before
  // addEquation is called.
  data.setEvalProc(QNT3DDOFRREvalProc::PointPlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConPointCircleCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                    QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (point == nullptr || circle == nullptr || moved == nullptr) return false;
  // i tells which argument has moved: 0 for the point, otherwise the circle. The transformation
  // for the one that has not moved goes into other, and the 0.0 is the distance to keep.
  if (i == 0)
    return QNT3DCalcMUC::PointCircle(point->point(), 0.0, circle->point(), circle->vector(), circle->radius(), *moved,
                                     other, tolerances);
  return QNT3DCalcMUC::CirclePoint(circle->point(), circle->vector(), circle->radius(), point->point(), 0.0, *moved,
                                   other, tolerances);
}

unsigned int QNT3DConPointCircleCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // The three are reserved whether or not the help point is in use, so the count does not depend
  // on that state.
  return AUXILIARY_UNKNOWNS;
}

bool QNT3DConPointCircleCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                    QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  if (point == nullptr || circle == nullptr) return false;
  QNT3DConGenEqObject const P = point->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  if (useHelpPoint(1)) {
    // A local copy is refined against the current point and circle; the stored help point is not
    // changed here.
    Math3Point H = getHelpPoint(1);
    QNT3DRefineHelpPointForPointCircle(point->point(), circle->point(), circle->vector(), circle->radius(), H,
                                       tolerances.getLinearTolerance());
    long const k = getEquationFirstVarIdx();
    // The start values of the help point go in before the equation that refers to its unknowns.
    if (!QNT3DConCircleSupport::startHelpPoint(equations, k, H)) return false;
    if (QNT3DConGenEq::PointPointCoincidence(equations, P, QNT3DConGenEqObject::helpPoint(k), tolerances,
                                             normalise) == 0)
      return false;
  }
  // A fixed radius is a constant in the equations, so the ready-made pair serves. Only a free
  // radius needs the equation over q built by hand.
  if (C.isRadiusFixed())
    return QNT3DConGenEq::PointCircleCoincindence(equations, P, C, translationOnly, tolerances, normalise) != 0;
  // The indices are cast to unsigned below, where a negative one would turn into a huge index.
  if (P.firstVarIdx() < 0 || C.firstVarIdx() < 0 || C.radiusVarIdx() < 0) return false;
  // The plane condition is still needed with a free radius, because the equation over q describes
  // a sphere about the centre.
  if (QNT3DConGenEq::PointPlaneCoincidence(equations, P, C, translationOnly, tolerances, normalise) == nullptr)
    return false;
  return addFreeRadiusEquation(equations, static_cast<unsigned int>(P.firstVarIdx()),
                               static_cast<unsigned int>(C.firstVarIdx()), static_cast<unsigned int>(C.radiusVarIdx()),
                               circle->radius(), tolerances, normalise);
}

bool QNT3DConPointCircleCoincidence::useAuxPoint(unsigned int) const { return false; }
