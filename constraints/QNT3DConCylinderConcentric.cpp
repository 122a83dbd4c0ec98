/*
 * Keeps a point, or the axis of a line, circle or cylinder, on the axis of a cylinder. The same
 * pair of arguments serves to measure the error, to write equations for the reduced model, to move
 * one argument after the other in closed form, and to write equations with auxiliary unknowns.
 * These paths split on whether argument 0 is a point, because a point has no direction to align.
 * CMGenEquations needs the index of the first auxiliary unknown to be set beforehand.
 */
#include "constraints/QNT3DConCylinderConcentric.h"

#include <utility>

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"

char const* QNT3DConCylinderConcentric::_stype = "CylinderConcentric";
int QNT3DConCylinderConcentric::_nCylConcentrics = 0;

namespace {

constexpr double PERPENDICULAR_TOLERANCE = 0.1;

bool isPoint(QNT3DGeomObject const& o) {
  return o.typeAPI() == QNT3DGeomObject::API_POINT;
}

// A line, or an object with an axis of its own.
bool hasAxis(QNT3DGeomObject const& o) {
  // The kinds are tested as bits, so one mask covers the three of them.
  unsigned int const axial = QNT3DGeomObject::API_LINE | QNT3DGeomObject::API_CIRCLE | QNT3DGeomObject::API_CYLINDER;
  return (o.typeAPI() & axial) != 0;
}

}  // namespace

QNT3DConCylinderConcentric::QNT3DConCylinderConcentric(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nCylConcentrics;
}

QNT3DConCylinderConcentric::QNT3DConCylinderConcentric(QNT3DConCylinderConcentric const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nCylConcentrics;
}

QNT3DConCylinderConcentric::~QNT3DConCylinderConcentric() { --_nCylConcentrics; }

char const* QNT3DConCylinderConcentric::stype() const { return _stype; }

int QNT3DConCylinderConcentric::nObjects() const { return _nCylConcentrics; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderConcentric::type() const { return CON_CYLINDER_CONCENTRIC; }

// A missing argument 0 counts as not being a point, so DOFRREqsNumber then answers 4.
bool QNT3DConCylinderConcentric::pointArgument() const { return getArg(0) != nullptr && isPoint(*getArg(0)); }

double QNT3DConCylinderConcentric::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (a == nullptr || cylinder == nullptr) return 2.0;
  if (hasAxis(*a))
    return QNT3DCalcDiscrepancy::Concentricity(a->point(), a->vector(), cylinder->point(), cylinder->vector(),
                                               alignment(), tolerances);
  if (!isPoint(*a)) return 2.0;
  // The error is given in units of the linear tolerance: 0.0005 off the axis with a tolerance of
  // 0.001 gives 0.5. A value above 1 is out of tolerance, and so is the 2.0 returned above.
  return QNT3DCalcPointLineDistance(a->point(), cylinder->point(), cylinder->vector()) /
         tolerances.getLinearTolerance();
}

// The radii take no part in this constraint and it has no value of its own, so there are no fixed
// numbers that could contradict each other.
bool QNT3DConCylinderConcentric::isInconsistent(QNT3DTolerances const&) const { return false; }

// There is no separate axis argument: the index is -1, the getters return null and the setters
// ignore what they are given.
int QNT3DConCylinderConcentric::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCylinderConcentric::axis() const { return nullptr; }

void QNT3DConCylinderConcentric::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCylinderConcentric::cloneInt() const { return new QNT3DConCylinderConcentric(*this); }

void QNT3DConCylinderConcentric::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCylinderConcentric::axisInt() const { return nullptr; }

unsigned int QNT3DConCylinderConcentric::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  // A point on a line takes two equations, and making two directions parallel takes two more. The
  // count has to agree with what DOFRRGenEquations writes.
  return pointArgument() ? 2 : 4;
}

bool QNT3DConCylinderConcentric::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* X = getArgInt(0);
  QNT3DGeomIntObject const* Y = getArgInt(1);
  if (X == nullptr || Y == nullptr) return false;
  // A point has no direction to lend, so it stays X and the cylinder stays Y even when the point
  // is fixed.
  bool const point = X->type() == QNT3DGeomObject::OBJ_INT_POINT;
  // A fixed axis carries the test directions.
  if (!point && X->isFixed()) std::swap(X, Y);
  Math3Vector const p = QNT3DGetOrthogonalVectorForPtLnCoinc(X->point(), Y->point(), Y->vector(),
                                                             data.tolerances().getLinearTolerance());
  if (!QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *X, *Y, p)) return false;
  if (point) return true;
  Math3Vector const uX = X->vector(), uY = Y->vector();
  Math3Vector p1(0.0, 0.0, 0.0), p2(0.0, 0.0, 0.0);
  QNT3DGetStartPerpendicularsForParallelism(uY, uX, p1, p2, PERPENDICULAR_TOLERANCE);
  // With an open alignment the present sense is kept: a dot product of -0.9 gives s = -1, and -uY
  // is then matched with uX, so neither body has to turn round. Alignments 2 and 3 override this
  // with the same and the opposite sense.
  double s = uX * uY < 0.0 ? -1.0 : 1.0;
  if (alignment() == 2) s = 1.0;
  if (alignment() == 3) s = -1.0;
  // The directions take the context's plain multiplier.
  return QNT3DConCircleSupport::parallelism(data, 1.0, *Y, *X, s * uY, uX, p1, p2);
}

bool QNT3DConCylinderConcentric::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  // The index i names the argument that has moved, and the result for the other one goes into
  // other.
  if (a == nullptr || cylinder == nullptr || moved == nullptr || i > 1) return false;
  Math3Point const A1 = cylinder->point();
  Math3Vector const u1 = cylinder->vector();
  if (a->type() == QNT3DGeomObject::OBJ_INT_POINT) {
    Math3Point const P = a->point();
    if (i == 0) return QNT3DCalcMUC::PointLine(P, A1, u1, *moved * P, 0.0, other, tolerances);
    return QNT3DCalcMUC::LinePoint(A1, u1, P, 0.0, moved, other, tolerances);
  }
  // The moved line goes first and the one that follows second, hence the exchanged arguments for i
  // = 1.
  if (i == 0) return QNT3DCalcMUC::LineLineCoinc(a->point(), a->vector(), A1, u1, moved, other, tolerances);
  return QNT3DCalcMUC::LineLineCoinc(A1, u1, a->point(), a->vector(), moved, other, tolerances);
}

unsigned int QNT3DConCylinderConcentric::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // Auxiliary unknowns to reserve for CMGenEquations: one for a point or a fixed alignment, two
  // while the sense of the axes is open.
  if (pointArgument() || alignment() == 2 || alignment() == 3) return 1;
  return 2;
}

bool QNT3DConCylinderConcentric::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  // A negative index means that no unknowns have been assigned. It must be caught before the cast
  // below, which would turn -1 into a huge index.
  if (k < 0 || a == nullptr || cylinder == nullptr) return false;
  QNT3DConGenEqObject const A = a->CMGetEquationObject();
  QNT3DConGenEqObject const Y = cylinder->CMGetEquationObject();
  unsigned int counter = static_cast<unsigned int>(k);
  switch (a->type()) {
    case QNT3DGeomObject::OBJ_INT_LINE:
    case QNT3DGeomObject::OBJ_INT_CIRCLE:
    case QNT3DGeomObject::OBJ_INT_CYLINDER:
      return QNT3DConGenEq::LineLineCoincidence(equations, A, Y, counter, alignment(), translationOnly, tolerances,
                                                normalise) != 0;
    case QNT3DGeomObject::OBJ_INT_POINT:
      return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, A, Y, counter, tolerances, normalise) !=
             0;
    default:
      return false;
  }
}

bool QNT3DConCylinderConcentric::useAuxPoint(unsigned int) const { return false; }
