/*
 * Keeps two points, arguments 0 and 1, at a given distance, and answers every solver stage from
 * that one dimension. The check and the equations can follow a bound variable, while the rigid
 * move uses the stored value. Both equation generators first split off a near-zero distance and
 * write a coincidence for it, because the squared distance equation loses its gradient where the
 * points meet. The count given by DOFRREqsNumber has to agree with the form DOFRRGenEquations
 * picks.
 */
#include "constraints/QNT3DConPointPointDistance.h"

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConPointPointCoincidence.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConPointPointDistance::_stype = "PointPointDistance";
// Number of live objects: both constructors add one and the destructor takes one off, so a further
// constructor must add one too.
int QNT3DConPointPointDistance::_nPtPtDistances = 0;

QNT3DConPointPointDistance::QNT3DConPointPointDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPtPtDistances;
}

QNT3DConPointPointDistance::QNT3DConPointPointDistance(QNT3DConPointPointDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPtPtDistances;
}

QNT3DConPointPointDistance::~QNT3DConPointPointDistance() { --_nPtPtDistances; }

char const* QNT3DConPointPointDistance::stype() const { return _stype; }

int QNT3DConPointPointDistance::nObjects() const { return _nPtPtDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointPointDistance::type() const { return CON_POINT_POINT_DISTANCE; }

double QNT3DConPointPointDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* p0 = getArg(0);
  QNT3DGeomObject const* p1 = getArg(1);
  // The result is a multiple of the linear tolerance, so 2.0 reads as a gap of twice the
  // tolerance, not as a satisfied constraint.
  if (p0 == nullptr || p1 == nullptr) return 2.0;
  return QNT3DCalcDiscrepancy::PointPointDistanceWhiteBox(p0->point(), p1->point(), dimension_.variable(),
                                                          dimension_.value(), tolerances);
}

// Two points can be put at any distance.
bool QNT3DConPointPointDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

// A distance has no direction, so the axis getters answer "none" and the axis setters ignore their
// argument.
int QNT3DConPointPointDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointPointDistance::axis() const { return nullptr; }

void QNT3DConPointPointDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPointPointDistance::cloneInt() const { return new QNT3DConPointPointDistance(*this); }

void QNT3DConPointPointDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointPointDistance::axisInt() const { return nullptr; }

unsigned int QNT3DConPointPointDistance::DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char) const {
  // Uses the same test as DOFRRGenEquations; change both together. With a tolerance of 0.001, a
  // fixed 0 gives 3 and a fixed 5 gives 1, but a variable whose value is 0 still gives 1.
  return dimension_.value() < tolerances.getLinearTolerance() && !dimension_.hasVariable() ? 3 : 1;
}

bool QNT3DConPointPointDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* p0 = getArgInt(0);
  QNT3DGeomIntObject const* p1 = getArgInt(1);
  if (p0 == nullptr || p1 == nullptr) return false;
  // The model makes a bound variable an unknown of the equation itself.
  if (dimension_.value() < data.tolerances().getLinearTolerance() && !dimension_.hasVariable())
    return QNT3DDOFRRGenEq::PointPointCoincidence(data, *p0, *p1);
  return QNT3DDOFRRGenEq::PointPointDistance(data, *p0, *p1, dimension_.value());
}

bool QNT3DConPointPointDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                QNT3DTransformation& other, QNT3DTolerances const&) {
  // If the moved point lands at the origin, the other lies at (10, 0, 0) and the value is 4, the
  // other set shifts by (-6, 0, 0).
  return QNT3DConPointPointCoincidence::calcPointPointMove(*this, i, dimension_.value(), moved, other);
}

// The equations use the unknowns of the points and of the variable, so no extra ones are reserved.
unsigned int QNT3DConPointPointDistance::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConPointPointDistance::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                                                bool normalise) {
  long const k = dimension_.equationIndex();
  QNT3DGeomIntObject const* p0 = getArgInt(0);
  QNT3DGeomIntObject const* p1 = getArgInt(1);
  if (p0 == nullptr || p1 == nullptr) return false;
  double const d = dimension_.value();
  // Tests the equation index, not the presence of a variable: a small value whose variable has no
  // index also becomes a coincidence. This must come before the hasUnknown test, which could
  // otherwise refuse that case.
  if (QNTFabs(d) <= tolerances.getLinearTolerance() && k == -1)
    return QNT3DConGenEq::PointPointCoincidence(equations, p0->CMGetEquationObject(), p1->CMGetEquationObject(),
                                                tolerances, normalise) != 0;
  if (!dimension_.hasUnknown()) return false;
  return QNT3DConGenEq::PointPointDistanceWithWBox(equations, p0->CMGetEquationObject(), p1->CMGetEquationObject(), d,
                                                   dimension_.variable(), tolerances, normalise) != nullptr;
}

bool QNT3DConPointPointDistance::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConPointPointDistance::whiteBoxVariableIsPositive() const { return true; }
