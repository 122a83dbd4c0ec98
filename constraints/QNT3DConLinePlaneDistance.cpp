/*
 * Lays a line parallel to a plane and holds it at a distance. The condition has two halves: the
 * line's direction is orthogonal to the plane's normal, and the line's point keeps the distance.
 * The already-perpendicular flag drops the first half from the equations. The side is coded by
 * getOrient(0): 1 is undecided, 2 is the normal's side, 3 the other, and 0 leaves it free.
 * calcOrientations turns a 1 into one of the other codes, so it belongs before the methods that
 * read the side. CMGetVarNum and CMGenEquations have to agree on the unknown for a free side.
 */
#include "constraints/QNT3DConLinePlaneDistance.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConLinePlaneDistance::_stype = "LinePlaneDistance";
int QNT3DConLinePlaneDistance::_nLnPlDistances = 0;

QNT3DConLinePlaneDistance::QNT3DConLinePlaneDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nLnPlDistances;
}

QNT3DConLinePlaneDistance::QNT3DConLinePlaneDistance(QNT3DConLinePlaneDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nLnPlDistances;
}

QNT3DConLinePlaneDistance::~QNT3DConLinePlaneDistance() { --_nLnPlDistances; }

char const* QNT3DConLinePlaneDistance::stype() const { return _stype; }

int QNT3DConLinePlaneDistance::nObjects() const { return _nLnPlDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConLinePlaneDistance::type() const { return CON_LINE_PLANE_DISTANCE; }

double QNT3DConLinePlaneDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* plane = getArg(1);
  if (line == nullptr || plane == nullptr) return 2.0;
  // The normal stands in for the plane: a line is parallel to the plane exactly when it is
  // orthogonal to the normal.
  double const parallel = QNT3DCalcDiscrepancy::Orthogonality(line->vector(), plane->vector(), tolerances);
  double const distance = QNT3DCalcDiscrepancy::PointPlaneDistance(line->point(), plane->point(), plane->vector(),
                                                                   getOrient(0), dimension_.target(), tolerances);
  // Both halves must hold, so the worse one counts: 0.4 for the direction and 3 for the distance
  // give 3.
  return QNTMax(parallel, distance);
}

// A line can always be laid parallel to a plane at any distance on either side.
bool QNT3DConLinePlaneDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConLinePlaneDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLinePlaneDistance::axis() const { return nullptr; }

void QNT3DConLinePlaneDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConLinePlaneDistance::cloneInt() const { return new QNT3DConLinePlaneDistance(*this); }

void QNT3DConLinePlaneDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLinePlaneDistance::axisInt() const { return nullptr; }

bool QNT3DConLinePlaneDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&,
                                                 QNT3DTolerances const& tolerances) {
  // Only code 1 is open. A side already chosen, or left free, is kept, and the call still reports
  // success.
  if (getOrient(0) != 1) return true;
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* plane = getArg(1);
  // Nothing to decide from: the code stays as it is.
  if (line == nullptr || plane == nullptr) return true;
  double const s =
      QNT3DCalcLinePlaneDistance(line->point(), line->vector(), plane->point(), plane->vector(), tolerances);
  // The order matters: a side is picked by sign first, then replaced by 0 when the distance is too
  // small to tell the sides apart. With a tolerance of 0.001, s = 5 gives 2, s = -5 gives 3, and s
  // = 0.0004 gives 2 and then 0.
  o0 = s > 0.0 ? 2 : 3;
  if (QNTFabs(s) < tolerances.getLinearTolerance()) o0 = 0;
  return true;
}

unsigned int QNT3DConLinePlaneDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return alreadyPerpendecular() ? 1 : 2;
}

bool QNT3DConLinePlaneDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* plane = getArgInt(1);
  if (line == nullptr || plane == nullptr) return false;
  Math3Point const P = line->point();
  Math3Vector const V = line->vector();
  Math3Point const Q = plane->point();
  Math3Vector const N = plane->vector();
  // The direction gets an equation of its own ahead of the distance. The last argument is the
  // cosine wanted between the line and the normal, 0 for a parallel line.
  if (!alreadyPerpendecular() && !QNT3DConDOFRREquations::Angle(data, *line, *plane, V, N, 0.0)) return false;
  QNT3DDOFRRContext context;
  if (!QNT3DConDOFRREquations::start(context, *line, *plane, data.coefLin())) return false;
  double const d = dimension_.value();
  // Without a prescribed side the line stays on the side where it starts. For P = (0, 0, -2), Q at
  // the origin, N = (0, 0, 1) and d = 3 the product is -2, so the target is -3. A point in the
  // plane gives 0 and takes +d. Codes 2 and 3 replace this with their own sign, wherever the line
  // starts.
  double target = (P - Q) * N < 0.0 ? -d : d;
  if (getOrient(0) == 2) target = d;
  if (getOrient(0) == 3) target = -d;
  context.setLine1(P, V);
  context.setPlane2(Q, N);
  context.setDist(target);
  data.setEvalProc(QNT3DDOFRREvalProc::LinePlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConLinePlaneDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                               QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* plane = getArg(1);
  if (line == nullptr || plane == nullptr || moved == nullptr) return false;
  // Works from the stored value; neither the side code nor a bound variable is passed on.
  return QNT3DCalcMUC::LinePlaneDistance(static_cast<int>(i), line->point(), line->vector(), plane->point(),
                                         plane->vector(), dimension_.value(), *moved, other, tolerances);
}

unsigned int QNT3DConLinePlaneDistance::CMGetVarNum(bool, QNT3DTolerances const& tolerances) const {
  // A zero distance has no two sides to choose between, but a variable may leave zero, so it rules
  // this case out. For side code 0, a stored 5 gives one unknown, a stored 0 gives none, and a
  // stored 0 with a variable gives one. Codes 2 and 3 give none at any distance.
  bool const fixedZero =
      !dimension_.hasVariable() && QNTFabs(dimension_.value()) < tolerances.getLinearTolerance();
  return getOrient(0) == 0 && !fixedZero ? 1 : 0;
}

bool QNT3DConLinePlaneDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                               QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* plane = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  // The first index is required for each side code, also for 2 and 3, where CMGetVarNum reports no
  // unknown.
  if (line == nullptr || plane == nullptr || first < 0) return false;
  // A variable without an unknown of its own cannot stand in the equations.
  if (!dimension_.hasUnknown()) return false;
  QNT3DConGenEqObject const planeView = plane->CMGetEquationObject();
  QNT3DConGenEqObject const lineView = line->CMGetEquationObject();
  unsigned int counter = static_cast<unsigned int>(first);
  if (alreadyPerpendecular()) {
    // The line is parallel to the plane by construction: its point alone keeps the distance.
    QNT3DEquationQuadratic* distanceEquation = nullptr;
    // The line's view goes in where the builder expects a point. Mind the argument order: here the
    // side comes before the counter and the variable before the value, while the LinePlaneDistance
    // call below has both pairs the other way round.
    return QNT3DConGenEq::PointPlaneDistance(equations, distanceEquation, lineView, planeView, translationOnly,
                                             getOrient(0), counter, dimension_.variable(), dimension_.value(),
                                             tolerances, normalise, 0.0) != 0;
  }
  // Without the flag one builder covers both halves, direction and distance, and numbers any
  // unknown of its own from the same counter.
  return QNT3DConGenEq::LinePlaneDistance(equations, lineView, planeView, counter, getOrient(0), dimension_.value(),
                                          dimension_.variable(), translationOnly, tolerances, normalise, 0.0) != 0;
}

bool QNT3DConLinePlaneDistance::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConLinePlaneDistance::whiteBoxVariableIsPositive() const { return true; }
