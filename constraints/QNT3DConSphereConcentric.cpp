/*
 * Keeps the centre of a sphere at a point, or on the axis of a line, circle or cylinder. Argument
 * 0 is that point or line and argument 1 is the sphere. The working methods first settle whether
 * argument 0 acts as a point and then treat a point-point or a point-line coincidence, but they
 * settle it differently: the discrepancy and the full equations ask objectIsPoint, the reduced
 * model looks for an exactly zero vector, and the move computation goes by type. A change to one
 * of these tests has to be weighed against the others.
 */
#include "constraints/QNT3DConSphereConcentric.h"

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConSphereConcentric::_stype = "SphereConcentric";
int QNT3DConSphereConcentric::_nSphConcentrics = 0;

namespace {

constexpr QNTMeasureMode CIRCLE_CENTRE_MODE = 3;
// The reduced model's measuring directions across the axis.
constexpr double ORTHOGONAL_TOLERANCE = 0.01;

// By kind, the caller's objects as well as the solver's: a concentricity inside one body is
// judged on the external geometry as it stands.
bool isPointOrSphere(QNT3DGeomObject const& o) {
  return (o.typeAPI() & (QNT3DGeomObject::API_POINT | QNT3DGeomObject::API_SPHERE)) != 0;
}

bool isCircle(QNT3DGeomObject const& o) {
  return o.typeAPI() == QNT3DGeomObject::API_CIRCLE;
}

bool isAxial(QNT3DGeomObject const& o) {
  unsigned int const axial = QNT3DGeomObject::API_LINE | QNT3DGeomObject::API_CIRCLE | QNT3DGeomObject::API_CYLINDER;
  return (o.typeAPI() & axial) != 0;
}

}  // namespace

QNT3DConSphereConcentric::QNT3DConSphereConcentric(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nSphConcentrics;
}

// A copy is destroyed like any other object, so it has to raise the counter too, or the count of
// live objects would drift downwards.
QNT3DConSphereConcentric::QNT3DConSphereConcentric(QNT3DConSphereConcentric const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nSphConcentrics;
}

QNT3DConSphereConcentric::~QNT3DConSphereConcentric() { --_nSphConcentrics; }

char const* QNT3DConSphereConcentric::stype() const { return _stype; }

int QNT3DConSphereConcentric::nObjects() const { return _nSphConcentrics; }

QNT3DGeomConstraint::ConstraintType QNT3DConSphereConcentric::type() const { return CON_SPHERE_CONCENTRIC; }

QNT3DGeomIntConstraint* QNT3DConSphereConcentric::cloneInt() const { return new QNT3DConSphereConcentric(*this); }

int QNT3DConSphereConcentric::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConSphereConcentric::axis() const { return nullptr; }

void QNT3DConSphereConcentric::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConSphereConcentric::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConSphereConcentric::axisInt() const { return nullptr; }

bool QNT3DConSphereConcentric::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConSphereConcentric::isInconsistent(QNT3DTolerances const&) const { return false; }

bool QNT3DConSphereConcentric::objectIsPoint(QNT3DGeomObject const* object, QNTMeasureMode mode,
                                             QNT3DTolerances const& tolerances) const {
  if (object == nullptr) return false;
  if (isPointOrSphere(*object)) return true;
  if (isCircle(*object) && mode == CIRCLE_CENTRE_MODE) return true;
  // A vector that has all but vanished gives no usable direction, so the object falls back to its
  // point. With a linear tolerance of 0.01, a vector of length 0.005 counts as none.
  return object->vector().getNorm() < tolerances.getLinearTolerance();
}

double QNT3DConSphereConcentric::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (a == nullptr || sphere == nullptr) return 2.0;
  if (objectIsPoint(a, getMMode(0), tolerances))
    return QNT3DCalcDiscrepancy::PointPointCoincidence(a->point(), sphere->point(), tolerances);
  // The sphere supplies the point and argument 0 the line, the reverse of the argument order.
  return QNT3DCalcDiscrepancy::PointLineCoincidence(sphere->point(), a->point(), a->vector(), tolerances);
}

// Has to use the same test as DOFRRGenEquations, so that the number announced fits the case
// generated: three coordinates for a point on a point, two directions across the line for a point
// on a line.
unsigned int QNT3DConSphereConcentric::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  QNT3DGeomObject const* a = getArg(0);
  if (a == nullptr) return 0;
  return a->vector().isNull() ? 3 : 2;
}

bool QNT3DConSphereConcentric::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (a == nullptr || sphere == nullptr) return false;
  if (a->vector().isNull()) return QNT3DDOFRRGenEq::PointPointCoincidence(data, *a, *sphere);
  Math3Vector across(0.0, 0.0, 0.0);
  QNT3DGetOrthogonalVector(a->vector(), across, ORTHOGONAL_TOLERANCE);
  return QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *sphere, *a, across);
}

bool QNT3DConSphereConcentric::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                              QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  // i is the argument that has moved and 1 - i its partner, so anything above 1 is turned away
  // before it serves as an index.
  if (a == nullptr || sphere == nullptr || moved == nullptr || i > 1) return false;
  if (isPointOrSphere(*a)) {
    Math3Point const dragged = getArg(i)->point();
    return QNT3DCalcMUC::PointPoint(dragged, getArg(1 - i)->point(), *moved * dragged, 0.0, other);
  }
  if (!isAxial(*a)) return false;
  Math3Point const C = sphere->point();
  // When the sphere moved, its new centre is a known point and the line has to follow; in the call
  // after this one the line moved and the centre follows.
  if (i == 1) return QNT3DCalcMUC::PointLine(C, a->point(), a->vector(), *moved * C, 0.0, other, tolerances);
  return QNT3DCalcMUC::LinePoint(a->point(), a->vector(), C, 0.0, moved, other, tolerances);
}

unsigned int QNT3DConSphereConcentric::CMGetVarNum(bool, QNT3DTolerances const&) const { return 1; }

bool QNT3DConSphereConcentric::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                              QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const k = getEquationFirstVarIdx();
  // The index is required even when argument 0 acts as a point and the unknown goes unused, since
  // CMGetVarNum reserves it in both cases.
  if (a == nullptr || sphere == nullptr || k < 0) return false;
  QNT3DConGenEqObject const A = a->CMGetEquationObject();
  QNT3DConGenEqObject const B = sphere->CMGetEquationObject();
  if (A.firstVarIdx() < 0 || B.firstVarIdx() < 0) return false;
  if (objectIsPoint(a, getMMode(0), tolerances))
    return QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) != 0;
  // The line parameter takes the reserved unknown, so numbering starts at k itself.
  unsigned int counter = static_cast<unsigned int>(k);
  return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, B, A, counter, tolerances, normalise) != 0;
}
