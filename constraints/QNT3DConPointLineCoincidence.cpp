/*
 * Ties a point to a line for two solvers and measures how far the pair is from meeting the tie.
 * The reduced model gets two scalar equations across the line, while the cartesian model gets a
 * vector equation whose extra unknown must be reserved before the equations are generated. Both
 * generators, the discrepancy and the move read the point from argument 0 and the line from
 * argument 1. Two static helpers hold the reduced equations and the follow-up move, so that the
 * point-line distance can reuse them. A static counter follows construction, copying and
 * destruction.
 */
#include "constraints/QNT3DConPointLineCoincidence.h"

#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConPointLineCoincidence::_stype = "PointLineCoincidence";
int QNT3DConPointLineCoincidence::_nPtLnCoincidences = 0;

QNT3DConPointLineCoincidence::QNT3DConPointLineCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nPtLnCoincidences;
}

// Written out because a generated copy constructor would not count the copy, while the destructor
// would still count it down. Objects made by cloneInt pass through here.
QNT3DConPointLineCoincidence::QNT3DConPointLineCoincidence(QNT3DConPointLineCoincidence const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nPtLnCoincidences;
}

QNT3DConPointLineCoincidence::~QNT3DConPointLineCoincidence() { --_nPtLnCoincidences; }

char const* QNT3DConPointLineCoincidence::stype() const { return _stype; }

int QNT3DConPointLineCoincidence::nObjects() const { return _nPtLnCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointLineCoincidence::type() const { return CON_POINT_LINE_COINCIDENCE; }

double QNT3DConPointLineCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* line = getArg(1);
  if (point == nullptr || line == nullptr) return 2.0;
  // The result is a multiple of the linear tolerance: a distance of 0.002 with a tolerance of
  // 0.001 gives 2. Values above 1 therefore mean that the point is farther from the line than the
  // tolerance.
  return QNTFabs(QNT3DCalcPointLineDistance(point->point(), line->point(), line->vector()) /
                 tolerances.getLinearTolerance());
}

// A point can always be put on a line.
bool QNT3DConPointLineCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConPointLineCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointLineCoincidence::axis() const { return nullptr; }

void QNT3DConPointLineCoincidence::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPointLineCoincidence::cloneInt() const {
  return new QNT3DConPointLineCoincidence(*this);
}

void QNT3DConPointLineCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointLineCoincidence::axisInt() const { return nullptr; }

int QNT3DConPointLineCoincidence::DOFRRWeight() const { return 2; }

int QNT3DConPointLineCoincidence::DOFRRPriority() const { return 5; }

// Must agree with the two passes of the loop in DOFRRGenPointOnLine. Sliding along the line and
// turning about it stay free, so no third equation is needed.
unsigned int QNT3DConPointLineCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 2; }

bool QNT3DConPointLineCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* line = getArgInt(1);
  if (point == nullptr || line == nullptr) return false;
  // The positions go in together with the line's direction, so the current offset of the point can
  // influence which direction across the line is taken.
  Math3Vector const e1 = QNT3DGetOrthogonalVectorForPtLnCoinc(point->point(), line->point(), line->vector(),
                                                              data.tolerances().getLinearTolerance());
  return DOFRRGenPointOnLine(data, *point, *line, e1);
}

bool QNT3DConPointLineCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                  QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  return calcPointLineMove(*this, i, 0.0, moved, other, tolerances);
}

// The vector equation has three components and brings in one unknown, the line parameter, so it
// removes two degrees of freedom, as the reduced model does.
unsigned int QNT3DConPointLineCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const { return 1; }

bool QNT3DConPointLineCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* line = getArgInt(1);
  // The sign is tested before the cast below, since a negative index turned into an unsigned one
  // would become a huge variable number.
  if (k < 0 || point == nullptr || line == nullptr) return false;
  unsigned int counter = static_cast<unsigned int>(k);
  return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, point->CMGetEquationObject(),
                                             line->CMGetEquationObject(), counter, tolerances, normalise) != 0;
}

bool QNT3DConPointLineCoincidence::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& point,
                                                       QNT3DGeomIntObject const& line, Math3Vector const& e1) {
  // An object outside every rigid set has no placement to follow.
  if (point.idxRigidSet() < 0 || line.idxRigidSet() < 0) return false;
  // With e1 perpendicular to the line, the two directions span the plane across it, so both
  // components vanish exactly when the point is on the line. For V = (0,0,1) and e1 = (1,0,0) the
  // second direction is (0,1,0); an offset of (3,4,7) gives 3 and 4, and the 7 along the line is
  // left free.
  Math3Vector const across[2] = {e1, line.vector() ^ e1};
  for (unsigned int k = 0; k < 2; ++k) {
    QNT3DDOFRRContext context;
    context.setMultiplier(data.coefLin());
    context.setRS(static_cast<unsigned int>(point.idxRigidSet()), static_cast<unsigned int>(line.idxRigidSet()), 0);
    context.setPoint1(point.point());
    context.setLine2(line.point(), line.vector());
    context.setNorm3(across[k]);
    context.setCoord(k);
    // The evaluation procedure is held by data, not by the context, so it has to be in place
    // before addEquation is called.
    data.setEvalProc(QNT3DDOFRREvalProc::PointLineCoincidence);
    if (!QNT3DDOFRRGenEq::addEquation(data, context)) return false;
  }
  return true;
}

bool QNT3DConPointLineCoincidence::calcPointLineMove(QNT3DGeomIntConstraint const& constraint, unsigned int i,
                                                     double r, QNT3DTransformation const* moved,
                                                     QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = constraint.getArg(0);
  QNT3DGeomObject const* line = constraint.getArg(1);
  if (i > 1 || moved == nullptr || point == nullptr || line == nullptr) return false;
  Math3Point const P = point->point();
  // A moving point is described by its old and new positions, with r the distance to keep. A
  // moving line needs the whole transformation instead, because its direction can turn as well as
  // its base point shift.
  if (i == 0)
    return QNT3DCalcMUC::PointLine(P, line->point(), line->vector(), *moved * P, r, other, tolerances);
  return QNT3DCalcMUC::LinePoint(line->point(), line->vector(), P, r, moved, other, tolerances);
}
