/*
 * Makes two spheres one by bringing their centres together and making their radii equal. The
 * centre part is a point-point coincidence in the reduced model, in the move computation and in
 * the full equations. The radius part depends on whether a radius can change: fixed radii are only
 * compared, while a free one gets a linear equation in the full model. The reduced model and the
 * move computation do not alter a radius, so equal radii are a condition there or are left to the
 * other methods.
 */
#include "constraints/QNT3DConSphereSphereCoincidence.h"

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSphereSupport.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConSphereSphereCoincidence::_stype = "SphereSphereCoincidence";
int QNT3DConSphereSphereCoincidence::_nSphSphCoincidences = 0;

namespace {

// The weight with which the class takes part in the reduced model's rigid patterns.
constexpr int PATTERN_WEIGHT = 3;

}  // namespace

QNT3DConSphereSphereCoincidence::QNT3DConSphereSphereCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nSphSphCoincidences;
}

// The copy needs its own increment to balance the decrement in the destructor.
QNT3DConSphereSphereCoincidence::QNT3DConSphereSphereCoincidence(QNT3DConSphereSphereCoincidence const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nSphSphCoincidences;
}

QNT3DConSphereSphereCoincidence::~QNT3DConSphereSphereCoincidence() { --_nSphSphCoincidences; }

char const* QNT3DConSphereSphereCoincidence::stype() const { return _stype; }

int QNT3DConSphereSphereCoincidence::nObjects() const { return _nSphSphCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConSphereSphereCoincidence::type() const {
  return CON_SPHERE_SPHERE_COINCIDENCE;
}

QNT3DGeomIntConstraint* QNT3DConSphereSphereCoincidence::cloneInt() const {
  return new QNT3DConSphereSphereCoincidence(*this);
}

int QNT3DConSphereSphereCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConSphereSphereCoincidence::axis() const { return nullptr; }

void QNT3DConSphereSphereCoincidence::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConSphereSphereCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConSphereSphereCoincidence::axisInt() const { return nullptr; }

bool QNT3DConSphereSphereCoincidence::useAuxPoint(unsigned int) const { return false; }

int QNT3DConSphereSphereCoincidence::DOFRRWeight() const { return PATTERN_WEIGHT; }

double QNT3DConSphereSphereCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  // Taking the larger of the two errors means that both have to be within tolerance for a result
  // of at most 1. With a tolerance of 0.01, centres 0.02 apart and radii 0.05 apart give max(2, 5)
  // = 5.
  return QNTMax((b->point() - a->point()).getNorm() / lt, QNTFabs(a->radius() - b->radius()) / lt);
}

bool QNT3DConSphereSphereCoincidence::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // A radius that is still a parameter can be solved for, so a difference is a contradiction only
  // when neither sphere has parameters.
  return a->getNbOfObjectParams() == 0 && b->getNbOfObjectParams() == 0 &&
         QNTFabs(a->radius() - b->radius()) > tolerances.getLinearTolerance();
}

unsigned int QNT3DConSphereSphereCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  // One equation for each coordinate of the centre; the radii add none here.
  return 3;
}

bool QNT3DConSphereSphereCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // Tests the current radii, free or fixed, because nothing generated below could bring them
  // together.
  if (QNTFabs(a->radius() - b->radius()) > data.tolerances().getLinearTolerance()) return false;
  return QNT3DDOFRRGenEq::PointPointCoincidence(data, *a, *b);
}

// Moves the partner so that its centre meets the new place of the dragged centre. The radii are
// not looked at, so a result here does not show that the spheres coincide.
bool QNT3DConSphereSphereCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                     QNT3DTransformation& other, QNT3DTolerances const&) {
  if (getArg(0) == nullptr || getArg(1) == nullptr || moved == nullptr || i > 1) return false;
  Math3Point const dragged = getArg(i)->point();
  return QNT3DCalcMUC::PointPoint(dragged, getArg(1 - i)->point(), *moved * dragged, 0.0, other);
}

unsigned int QNT3DConSphereSphereCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConSphereSphereCoincidence::CMGenEquations(bool, QNT3DEquations& equations,
                                                     QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // Puts a sphere with a free radius first, if there is one. The code below relies on this: a
  // fixed radius on P is taken to mean that both are fixed.
  QNT3DConSphereSupport::FreeFirst const pair(*a, *b);
  if (pair.P.isRadiusFixed()) {
    // Two fixed radii only compare.
    if (QNTFabs(pair.P.radius() - pair.Q.radius()) / tolerances.getLinearTolerance() > 1.0) return false;
  } else {
    // The radius equation reads rP - rQ = 0, with the unknown of P at p. Q enters through
    // addRadius, since its radius may be either free or fixed.
    long const p = pair.P.getEquationFirstParIdx();
    if (p < 0) return false;
    QNT3DEquationQuadratic* radius = equations.getNewQuadraticEquation();
    if (radius == nullptr || !radius->addLinear(1.0, static_cast<unsigned int>(p)) ||
        !QNT3DConSphereSupport::addRadius(*radius, pair.Q, -1.0))
      return false;
    // The scaling comes last, so that it covers both terms alike.
    if (normalise) radius->multiplyByScalar(NormCoeffLinear(tolerances));
  }
  QNT3DConGenEqObject const P = pair.P.CMGetEquationObject(), Q = pair.Q.CMGetEquationObject();
  if (P.firstVarIdx() < 0 || Q.firstVarIdx() < 0) return false;
  return QNT3DConGenEq::PointPointCoincidence(equations, P, Q, tolerances, normalise) != 0;
}
