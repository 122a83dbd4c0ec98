/*
 * Keeps a point at a given distance from a line, either a stored value or a bound variable. The
 * reduced model normally gets one equation on the squared distance, but a fixed distance below the
 * linear tolerance is handed to the point-line coincidence as two equations. The cartesian model
 * works through the foot of the point on the line, whose four unknowns must be reserved in a row
 * before generation. The discrepancy is measured against the target, while the moves and equations
 * start from the stored value.
 */
#include "constraints/QNT3DConPointLineDistance.h"

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConPointLineDistance::_stype = "PointLineDistance";
int QNT3DConPointLineDistance::_nPtLnDistances = 0;

namespace {

// The unknowns reserved from the first equation variable: the foot point's three coordinates,
// then its line parameter.
constexpr unsigned int FOOT_POINT_UNKNOWNS = 3;
// This is the count returned by CMGetVarNum, and CMGenEquations relies on the same layout. With a
// first index of 10, the foot takes 10, 11 and 12 and the line parameter takes 13.
constexpr unsigned int AUXILIARY_UNKNOWNS = FOOT_POINT_UNKNOWNS + 1;

// The direction across the line from which a fixed zero distance measures the point's offset.
constexpr double ORTHOGONAL_VECTOR_TOLERANCE = 0.01;

}  // namespace

QNT3DConPointLineDistance::QNT3DConPointLineDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPtLnDistances;
}

// Counts the copy, so that the decrement in its destructor is balanced for clones too.
QNT3DConPointLineDistance::QNT3DConPointLineDistance(QNT3DConPointLineDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPtLnDistances;
}

QNT3DConPointLineDistance::~QNT3DConPointLineDistance() { --_nPtLnDistances; }

char const* QNT3DConPointLineDistance::stype() const { return _stype; }

int QNT3DConPointLineDistance::nObjects() const { return _nPtLnDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointLineDistance::type() const { return CON_POINT_LINE_DISTANCE; }

double QNT3DConPointLineDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* line = getArg(1);
  if (point == nullptr || line == nullptr) return 2.0;
  double const D = QNT3DCalcPointLineDistance(point->point(), line->point(), line->vector());
  // The difference is taken before the absolute value, so a point too near and a point too far
  // score alike. At 5.003 from the line with a target of 5 and a tolerance of 0.001, the result is
  // about 3.
  return QNTFabs(D - dimension_.target()) / tolerances.getLinearTolerance();
}

// A point can be put at any distance from a line.
bool QNT3DConPointLineDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConPointLineDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointLineDistance::axis() const { return nullptr; }

void QNT3DConPointLineDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPointLineDistance::cloneInt() const { return new QNT3DConPointLineDistance(*this); }

void QNT3DConPointLineDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointLineDistance::axisInt() const { return nullptr; }

unsigned int QNT3DConPointLineDistance::DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char) const {
  // This condition must stay the same as the one in DOFRRGenEquations, or the announced number of
  // equations would differ from the number generated. A value equal to the tolerance still counts
  // as a real distance and gives 1.
  return dimension_.value() < tolerances.getLinearTolerance() && !dimension_.hasVariable() ? 2 : 1;
}

bool QNT3DConPointLineDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* line = getArgInt(1);
  if (point == nullptr || line == nullptr) return false;
  double const d = dimension_.value();
  // At zero distance the squared distance has a zero gradient, so one such equation cannot hold
  // the point on the line; two linear offsets can. A bound variable keeps the single equation even
  // when its stored value is tiny, because the distance may change during solving.
  if (d < data.tolerances().getLinearTolerance() && !dimension_.hasVariable()) {
    Math3Vector e1;
    // Any direction across the line will do here, since the shared helper completes it with a
    // second one perpendicular to both. Only the line's direction is used, not the point's
    // position.
    QNT3DGetOrthogonalVector(line->vector(), e1, ORTHOGONAL_VECTOR_TOLERANCE);
    return QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *point, *line, e1);
  }
  // The single-equation path needs its own test, as the one in the shared helper is not reached. A
  // negative index would turn into a huge rigid-set number in the casts below.
  if (point->idxRigidSet() < 0 || line->idxRigidSet() < 0) return false;
  // The model makes a bound variable an unknown of the equation itself.
  QNT3DDOFRRContext context;
  context.setMultiplier(data.coefLin());
  context.setRS(static_cast<unsigned int>(point->idxRigidSet()), static_cast<unsigned int>(line->idxRigidSet()), 0);
  context.setPoint1(point->point(), point->vector());
  context.setLine2(line->point(), line->vector());
  // The distance goes in squared, so a value of 3 is stored as 9.
  context.setDist2(d * d);
  data.setEvalProc(QNT3DDOFRREvalProc::PointLineDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConPointLineDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                               QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  // Passing the stored value as the radius is what separates this move from the coincidence, which
  // passes 0.
  return QNT3DConPointLineCoincidence::calcPointLineMove(*this, i, dimension_.value(), moved, other, tolerances);
}

unsigned int QNT3DConPointLineDistance::CMGetVarNum(bool, QNT3DTolerances const&) const { return AUXILIARY_UNKNOWNS; }

bool QNT3DConPointLineDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                               QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(k);
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* line = getArgInt(1);
  if (point == nullptr || line == nullptr || !dimension_.hasUnknown()) return false;
  QNT3DEquationQuadratic* distanceEquation = nullptr;
  // The foot and its line parameter are separate unknowns, so the parameter's index is the first
  // index plus three. Changing the order or number of the reserved unknowns means changing both
  // arguments and CMGetVarNum together.
  return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distanceEquation, translationOnly,
                                                  point->CMGetEquationObject(), line->CMGetEquationObject(), foot,
                                                  static_cast<unsigned int>(k + FOOT_POINT_UNKNOWNS),
                                                  dimension_.value(), dimension_.variable(), tolerances,
                                                  normalise) != 0;
}

bool QNT3DConPointLineDistance::useAuxPoint(unsigned int) const { return false; }

// A distance from a line has no sign, so keeping the variable positive excludes no position of the
// point.
bool QNT3DConPointLineDistance::whiteBoxVariableIsPositive() const { return true; }
