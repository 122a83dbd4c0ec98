/*
 * Makes two cylinders one by joining their axes and equating their radii. The reduced model can
 * place bodies but not change radii, so it accepts the pair just when the radii already agree;
 * CMGenEquations can also solve for a free radius. In both models the arguments may change places
 * first, which is possible because the condition is symmetric. CMGenEquations needs the indices of
 * the auxiliary unknowns, and of a free radius, to be assigned beforehand.
 */
#include "constraints/QNT3DConCylinderCylinderCoincidence.h"

#include <utility>

#include "constraints/QNT3DConCylinderSupport.h"
#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

char const* QNT3DConCylinderCylinderCoincidence::_stype = "CylinderCylinderCoincidence";
int QNT3DConCylinderCylinderCoincidence::_nCylCylCoincidences = 0;

namespace {

constexpr unsigned int AUXILIARY_UNKNOWNS = 3;
constexpr double PERPENDICULAR_TOLERANCE = 0.1;

}  // namespace

QNT3DConCylinderCylinderCoincidence::QNT3DConCylinderCylinderCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nCylCylCoincidences;
}

QNT3DConCylinderCylinderCoincidence::QNT3DConCylinderCylinderCoincidence(
    QNT3DConCylinderCylinderCoincidence const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nCylCylCoincidences;
}

QNT3DConCylinderCylinderCoincidence::~QNT3DConCylinderCylinderCoincidence() { --_nCylCylCoincidences; }

char const* QNT3DConCylinderCylinderCoincidence::stype() const { return _stype; }

int QNT3DConCylinderCylinderCoincidence::nObjects() const { return _nCylCylCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderCylinderCoincidence::type() const {
  return CON_CYLINDER_CYLINDER_COINCIDENCE;
}

double QNT3DConCylinderCylinderCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return 2.0;
  // Measured in linear tolerances, so that it can be compared with the concentricity error: radii
  // 5 and 5.002 with a tolerance of 0.001 give 2, and the larger of the two errors is returned.
  double const radii = QNTFabs(a->radius() - b->radius()) / tolerances.getLinearTolerance();
  return QNTMax(radii, QNT3DCalcDiscrepancy::Concentricity(a->point(), a->vector(), b->point(), b->vector(),
                                                           alignment(), tolerances));
}

bool QNT3DConCylinderCylinderCoincidence::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  // An object with parameters of its own may still change its radius, so a difference is final
  // just when neither argument has any.
  if (a == nullptr || b == nullptr || a->getNbOfObjectParams() != 0 || b->getNbOfObjectParams() != 0) return false;
  return QNTFabs(a->radius() - b->radius()) > tolerances.getLinearTolerance();
}

int QNT3DConCylinderCylinderCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCylinderCylinderCoincidence::axis() const { return nullptr; }

void QNT3DConCylinderCylinderCoincidence::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCylinderCylinderCoincidence::cloneInt() const {
  return new QNT3DConCylinderCylinderCoincidence(*this);
}

void QNT3DConCylinderCylinderCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCylinderCylinderCoincidence::axisInt() const { return nullptr; }

unsigned int QNT3DConCylinderCylinderCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  // Putting a point on the axis takes two equations and making the axes parallel two more.
  // DOFRRGenEquations makes the same test and leaves the second pair out when the flag is set.
  return alreadyPerpendecular() ? 2 : 4;
}

bool QNT3DConCylinderCylinderCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* X = getArgInt(0);
  QNT3DGeomIntObject const* Y = getArgInt(1);
  if (X == nullptr || Y == nullptr) return false;
  // Y supplies the axis on which X is placed, so a fixed X changes places with it.
  if (X->isFixed()) std::swap(X, Y);
  double const lt = data.tolerances().getLinearTolerance();
  // The reduced model places the bodies only; it keeps radii that are already equal.
  if (QNTFabs(X->radius() - Y->radius()) >= lt) return false;
  Math3Vector const uX = X->vector(), uY = Y->vector();
  if (!alreadyPerpendecular()) {
    Math3Vector p1(0.0, 0.0, 0.0), p2(0.0, 0.0, 0.0);
    QNT3DGetStartPerpendicularsForParallelism(uY, uX, p1, p2, PERPENDICULAR_TOLERANCE);
    // An open alignment keeps the sense the axes have now: a negative dot product gives -1 and
    // otherwise, zero included, it is 1. PLUS and MINUS fix the sense whatever the present
    // position is.
    double s = uX * uY < 0.0 ? -1.0 : 1.0;
    if (alignment() == QNT3DConCylinderSupport::PLUS) s = 1.0;
    if (alignment() == QNT3DConCylinderSupport::MINUS) s = -1.0;
    // The evaluation procedure has to suit the purpose the data was set up for, so it is chosen by
    // the same flag.
    QNT3DDOFRREqData::EvalProc const procedure =
        data.isForDiffMUC() ? QNT3DDOFRREvalProc::ParallelismForDiffMUC : QNT3DDOFRREvalProc::Parallelism;
    if (!QNT3DConDOFRREquations::Parallelism(data, procedure, *Y, *X, s * uY, uX, p1, p2)) return false;
  }
  // One point is enough here: once the axes are parallel, X's point on Y's axis makes the two
  // lines the same.
  Math3Vector const p = QNT3DGetOrthogonalVectorForPtLnCoinc(X->point(), Y->point(), uY, lt);
  return QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *X, *Y, p);
}

bool QNT3DConCylinderCylinderCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                         QNT3DTransformation& other,
                                                         QNT3DTolerances const& tolerances) {
  // The test for i above 1 must come before 1 - i is used, as i is unsigned and i = 2 would wrap
  // round to a huge index.
  if (i > 1 || getArg(0) == nullptr || getArg(1) == nullptr || moved == nullptr) return false;
  QNT3DGeomObject const* dragged = getArg(i);
  QNT3DGeomObject const* follower = getArg(1 - i);
  return QNT3DCalcMUC::LineLineCoinc(dragged->point(), dragged->vector(), follower->point(), follower->vector(), moved,
                                     other, tolerances);
}

unsigned int QNT3DConCylinderCylinderCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // The same number is reserved for each alignment, so the answer does not depend on the state of
  // the constraint.
  return AUXILIARY_UNKNOWNS;
}

bool QNT3DConCylinderCylinderCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                         QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* X = getArgInt(0);
  QNT3DGeomIntObject const* Y = getArgInt(1);
  if (X == nullptr || Y == nullptr) return false;
  // A free radius takes the other's, fixed or free.
  if (X->isRadiusFixed() && !Y->isRadiusFixed()) std::swap(X, Y);
  double const lt = tolerances.getLinearTolerance();
  // After the exchange X has a fixed radius just when both are fixed. A free X gets the equation
  // rX - rY = 0. Two fixed radii are merely compared: 5 and 5.0005 with a tolerance of 0.001 give
  // 0.5 and pass, while 5 and 5.002 give 2 and the generation fails.
  if (!X->isRadiusFixed()) {
    long const rX = X->getEquationFirstParIdx();
    // A free radius without an assigned index cannot appear in an equation.
    if (rX < 0) return false;
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr) return false;
    equation->addLinear(1.0, static_cast<unsigned int>(rX));
    if (!QNT3DConCylinderSupport::addRadius(*equation, -1.0, *Y)) return false;
    // Scales the equation so that a radius error of one linear tolerance becomes a residual of
    // QNTEPTolerance. This comes after both terms are in, so that they take the same factor.
    if (normalise) equation->multiplyByScalar(QNT3DTolerances::QNTEPTolerance / lt);
  } else if (QNTFabs(X->radius() - Y->radius()) / lt > 1.0) {
    return false;
  }
  long const first = getEquationFirstVarIdx();
  if (first < 0) return false;
  unsigned int counter = static_cast<unsigned int>(first);
  // The arguments may have been exchanged above, but whether two axes run in the same or in
  // opposite senses does not depend on their order, so the alignment is passed unchanged.
  return QNT3DConGenEq::LineLineCoincidence(equations, X->CMGetEquationObject(), Y->CMGetEquationObject(), counter,
                                            alignment(), translationOnly, tolerances, normalise) != 0;
}

bool QNT3DConCylinderCylinderCoincidence::useAuxPoint(unsigned int) const { return false; }
