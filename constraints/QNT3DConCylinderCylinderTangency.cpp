/*
 * Holds two cylinders in contact along a line by reducing the contact to one number, the distance
 * between their axes, and handing that number to shared line-line distance generators.
 * calcOrientations settles which contact is meant and returns it in o0; with that stored as
 * orientation 0, calcDiscrepancy measures the present error and CMGenEquations writes the
 * equation. CMGenEquations refuses while orientation 0 is undecided, so the decision has to come
 * first. DOFRRGenEquations and calcMUCTransfo take their distance from the current geometry
 * instead.
 */
#include "constraints/QNT3DConCylinderCylinderTangency.h"

#include "constraints/QNT3DConCylinderSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"

using namespace QNT3DConCylinderSupport;

char const* QNT3DConCylinderCylinderTangency::_stype = "CylinderCylinderTangency";
// Counts the live instances: both constructors raise it, so copies made by cloneInt are included,
// and the destructor lowers it.
int QNT3DConCylinderCylinderTangency::_nCylCylTangency = 0;

namespace {

// The line-line distance generator's share at most.
constexpr unsigned int DISTANCE_UNKNOWNS = 8;

}  // namespace

QNT3DConCylinderCylinderTangency::QNT3DConCylinderCylinderTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nCylCylTangency;
}

QNT3DConCylinderCylinderTangency::QNT3DConCylinderCylinderTangency(QNT3DConCylinderCylinderTangency const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nCylCylTangency;
}

QNT3DConCylinderCylinderTangency::~QNT3DConCylinderCylinderTangency() { --_nCylCylTangency; }

char const* QNT3DConCylinderCylinderTangency::stype() const { return _stype; }

int QNT3DConCylinderCylinderTangency::nObjects() const { return _nCylCylTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderCylinderTangency::type() const {
  return CON_CYLINDER_CYLINDER_TANGENCY;
}

bool QNT3DConCylinderCylinderTangency::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                        QNT3DTolerances const& tolerances) {
  // Two set orientations collapse into the one kind of contact, and the geometry is not consulted.
  // o1 is only read, so the result depends on o0 alone from here on.
  if (sided(o0) && sided(o1)) {
    o0 = o0 == o1 ? MINUS : PLUS;
    return true;
  }
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return false;
  // For radii 5 and 2 the contacts put the axes 3 or 7 apart, and the larger radius 5 separates
  // them: a distance of 6 gives '-', a distance of 4 gives '+'. Equality counts as '+'.
  o0 = axisDistance(*a, *b, tolerances) > QNTMax(a->radius(), b->radius()) ? MINUS : PLUS;
  return true;
}

double QNT3DConCylinderCylinderTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  QNTOrientation const o = getOrient(0);
  if (a == nullptr || b == nullptr || o == UNDECIDED) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  double const D = axisDistance(*a, *b, tolerances);
  // Both errors are in units of the linear tolerance, so 1.0 means exactly one tolerance off.
  // Radii 5 and 2 with the axes 3.1 apart give 0.1 / lt for the inner contact and 3.9 / lt for the
  // outer one.
  double const internal = QNTFabs(D - QNTFabs(a->radius() - b->radius())) / lt;
  double const external = QNTFabs(D - a->radius() - b->radius()) / lt;
  if (o == PLUS) return internal;
  if (o == MINUS) return external;
  if (o == NO_ORIENTATION) return QNTMin(internal, external);
  return 2.0;
}

bool QNT3DConCylinderCylinderTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

// The constraint has no axis object: the index is -1, both getters return null and both setters
// ignore their argument.
int QNT3DConCylinderCylinderTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCylinderCylinderTangency::axis() const { return nullptr; }

void QNT3DConCylinderCylinderTangency::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCylinderCylinderTangency::cloneInt() const {
  return new QNT3DConCylinderCylinderTangency(*this);
}

void QNT3DConCylinderCylinderTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCylinderCylinderTangency::axisInt() const { return nullptr; }

unsigned int QNT3DConCylinderCylinderTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return 1;
}

bool QNT3DConCylinderCylinderTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  if ((getOrient(0) != NO_ORIENTATION && m1 == SURFACE_MODE) || (getOrient(1) != NO_ORIENTATION && m0 == SURFACE_MODE))
    return false;
  if (m0 == 4 || m1 == 4) return false;
  double const r0 = a->radius(), r1 = b->radius();
  double const D = axisDistance(*a, *b, QNT3DTolerances());
  // The inner target r0 - r1 may be negative, which does no harm because only its square is passed
  // on: radii 2 and 5 give -3 and then 9, the same as 5 and 2.
  double const target = D >= QNTMax(r0, r1) ? r0 + r1 : r0 - r1;
  return QNT3DConSurfaceDistance::LineLineDistance(data, *a, *b, a->point(), a->vector(), b->point(), b->vector(),
                                                   target * target);
}

bool QNT3DConCylinderCylinderTangency::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                      QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr || moved == nullptr || i > 1) return false;
  // The distance passed is the present one, not one computed from the radii, so a pair that is 0.2
  // away from contact is still 0.2 away after the move.
  return QNT3DCalcMUC::LineLineDistance(static_cast<int>(i), a->point(), a->vector(), b->point(), b->vector(),
                                        axisDistance(*a, *b, tolerances), *moved, other, tolerances);
}

unsigned int QNT3DConCylinderCylinderTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return DISTANCE_UNKNOWNS;
}

bool QNT3DConCylinderCylinderTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (a == nullptr || b == nullptr || getOrient(0) == UNDECIDED || first < 0) return false;
  // The absolute value makes the order of the cylinders irrelevant when one lies inside the other:
  // radii 2 and 5 ask for 3 just as 5 and 2 do.
  double const D = getOrient(0) == PLUS ? QNTFabs(a->radius() - b->radius()) : a->radius() + b->radius();
  unsigned int counter = static_cast<unsigned int>(first);
  return QNT3DConGenEq::LineLineDistance(equations, a->CMGetEquationObject(), b->CMGetEquationObject(), counter,
                                         nullptr, D, translationOnly, tolerances, normalise, 0.0) != 0;
}

bool QNT3DConCylinderCylinderTangency::useAuxPoint(unsigned int) const { return false; }
