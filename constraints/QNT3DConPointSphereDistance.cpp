/*
 * Keeps a point, argument 0, at a distance from a sphere, argument 1, measured to its centre or to
 * its surface by the measure mode of argument 1. For the surface, the orientation of argument 0
 * gives the side: 2 is outside and 3 is inside, so the centre distance aimed at is the radius plus
 * or minus the value. calcOrientations replaces an undecided 1 by the side the point is on now.
 * CMGetVarNum reserves the unknowns that CMGenEquations uses from getEquationFirstVarIdx on, so
 * both must split the cases alike.
 */
#include "constraints/QNT3DConPointSphereDistance.h"

#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"
#include "constraints/QNT3DConPointLineCoincidence.h"

char const* QNT3DConPointSphereDistance::_stype = "PointSphereDistance";
// Number of live objects; each constructor adds one to match the destructor.
int QNT3DConPointSphereDistance::_nPtSphDistances = 0;

QNT3DConPointSphereDistance::QNT3DConPointSphereDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPtSphDistances;
}

QNT3DConPointSphereDistance::QNT3DConPointSphereDistance(QNT3DConPointSphereDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPtSphDistances;
}

QNT3DConPointSphereDistance::~QNT3DConPointSphereDistance() { --_nPtSphDistances; }

char const* QNT3DConPointSphereDistance::stype() const { return _stype; }

int QNT3DConPointSphereDistance::nObjects() const { return _nPtSphDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointSphereDistance::type() const { return CON_POINT_SPHERE_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConPointSphereDistance::cloneInt() const { return new QNT3DConPointSphereDistance(*this); }

bool QNT3DConPointSphereDistance::supportsMeasureMode() const { return true; }

// The side of the surface is held by the orientation, so the distance variable needs no sign.
bool QNT3DConPointSphereDistance::whiteBoxVariableIsPositive() const { return true; }

int QNT3DConPointSphereDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointSphereDistance::axis() const { return nullptr; }

void QNT3DConPointSphereDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPointSphereDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointSphereDistance::axisInt() const { return nullptr; }

namespace {

// Values of getMMode(1). They choose what the distance is measured to, and the side only matters
// in surface mode.
constexpr QNTMeasureMode CENTRE_MODE = 2;
constexpr QNTMeasureMode SURFACE_MODE = 1;
constexpr QNTMeasureMode HIDDEN_MODE = 4;
// The fixed radius's generator takes at most this many unknowns; the help point is its first three.
constexpr unsigned int FIXED_RADIUS_UNKNOWNS = 20;
// Room for the unknowns that the free radius equations take, among them the centre distance W of
// CMGenEquations.
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 3;
constexpr unsigned int HELP_POINT_UNKNOWNS = 3;

}  // namespace

void QNT3DConPointSphereDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  // Without a help point in use nothing is stored, so the sphere point is not computed for
  // nothing.
  if (point == nullptr || sphere == nullptr || !useHelpPoint(1)) return;
  setHelpPoint(1, QNT3DConSurfaceDistance::spherePointTowards(point->point(), sphere->point(), sphere->radius(),
                                                              tolerances.getLinearTolerance()));
}

bool QNT3DConPointSphereDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&,
                                                   QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  // Only an undecided orientation of 1 is settled; a side already chosen is kept even if the point
  // now lies on the other one.
  if (o0 != 1 || point == nullptr || sphere == nullptr) return true;
  double const delta = QNT3DCalcPointSphereDistance(point->point(), sphere->point(), sphere->radius());
  // With radius 5, a point 7 from the centre has delta 2 and gets 2, and a point 3 from the centre
  // has delta -2 and gets 3.
  o0 = delta > 0.0 ? 2 : 3;
  // Within the tolerance of the surface the sign of delta says nothing about the side, so 0
  // replaces the choice just made. This test has to stay after it.
  if (QNTFabs(delta) < tolerances.getLinearTolerance()) o0 = 0;
  return true;
}

double QNT3DConPointSphereDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (point == nullptr || sphere == nullptr) return 2.0;
  if (getMMode(1) == CENTRE_MODE)
    return QNT3DCalcDiscrepancy::PointPointDistanceWhiteBox(point->point(), sphere->point(), dimension_.variable(),
                                                            dimension_.value(), tolerances);
  // Takes the worse of the two measures, so a point at the right distance but on the wrong side
  // does not pass. Centre mode has no side and skips the second one.
  return QNTMax(QNT3DCalcDiscrepancy::PointSphereDistance(point->point(), sphere->point(), sphere->radius(),
                                                          dimension_.value(), dimension_.variable(), tolerances),
                QNT3DCalcDiscrepancy::PointSphereOrientation(point->point(), sphere->point(), sphere->radius(),
                                                             getOrient(0), tolerances));
}

// A point inside a sphere is never farther than the radius from its surface.
bool QNT3DConPointSphereDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* sphere = getArg(1);
  // Judged only when the value and the radius are both fixed, since a variable or a free radius
  // could still adapt. With radius 5 inside the sphere, a value of 6 is impossible, while 5 puts
  // the point at the centre and is accepted.
  return sphere != nullptr && !dimension_.hasVariable() && getMMode(1) == SURFACE_MODE && getOrient(0) == 3 &&
         sphere->isRadiusFixed() && dimension_.value() > sphere->radius() + tolerances.getLinearTolerance();
}

unsigned int QNT3DConPointSphereDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPointSphereDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (point == nullptr || sphere == nullptr || useHelpPoint(1)) return false;
  double sign = getOrient(0) == 3 ? -1.0 : 1.0;
  if (getOrient(0) == 1)
    sign = QNT3DCalcPointSphereDistance(point->point(), sphere->point(), sphere->radius()) >= 0.0 ? 1.0 : -1.0;
  QNTMeasureMode const m = getMMode(1);
  if (m == HIDDEN_MODE) return false;
  double target = 0.0;
  // Turns the surface distance into a centre distance: radius 5 and value 2 aim at 7 outside and
  // at 3 inside.
  if (m == SURFACE_MODE) target = dimension_.value() * sign + sphere->radius();
  if (m == 0 || m == CENTRE_MODE) target = dimension_.value();
  return QNT3DDOFRRGenEq::PointPointDistance(data, *point, *sphere, target);
}

bool QNT3DConPointSphereDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                 QNT3DTransformation&, QNT3DTolerances const&) {
  // No direct move is offered for this constraint, and the other transformation is left untouched.
  return false;
}

unsigned int QNT3DConPointSphereDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNT3DGeomObject const* sphere = getArg(1);
  if (getMMode(1) == CENTRE_MODE) return useHelpPoint(1) ? HELP_POINT_UNKNOWNS : 0;
  // The || binds tighter than the ?:, so a missing sphere gets the larger reservation, like a
  // fixed radius.
  return sphere == nullptr || sphere->isRadiusFixed() ? FIXED_RADIUS_UNKNOWNS : FREE_RADIUS_UNKNOWNS;
}

bool QNT3DConPointSphereDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  // A first index is demanded in centre mode too, although CMGetVarNum may reserve nothing there.
  if (point == nullptr || sphere == nullptr || first < 0) return false;
  QNT3DConGenEqObject const pointView = point->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  // A variable without an unknown cannot carry the distance: a small value then stands.
  if (getMMode(1) == CENTRE_MODE && dimension_.value() < tolerances.getLinearTolerance() &&
      (!dimension_.hasVariable() || dimension_.equationIndex() < 0))
    return QNT3DConGenEq::PointPointCoincidence(equations, pointView, sphereView, tolerances, normalise) != 0;
  // Comes after the coincidence case on purpose: a small centre distance whose variable has no
  // unknown is already handled by then.
  if (!dimension_.hasUnknown()) return false;
  if (getMMode(1) == CENTRE_MODE) {
    return QNT3DConGenEq::PointPointDistanceWithWBox(equations, pointView, sphereView, dimension_.value(),
                                                     dimension_.variable(), tolerances, normalise) != nullptr;
  }
  // Running index into the reserved block; the surface generators take their extra unknowns from
  // here on.
  unsigned int counter = static_cast<unsigned int>(first);
  if (sphere->isRadiusFixed())
    return QNT3DConGenEq::PointSphereDistanceWWBox(equations, pointView, sphereView, counter, dimension_.value(),
                                                   dimension_.variable(), getOrient(0), translationOnly, tolerances,
                                                   normalise) != 0;
  // The present centre distance is the start value of W, so the solve begins from the current
  // position.
  double const w0 = QNT3DCalcPointPointDistance(point->point(), sphere->point());
  unsigned int w = 0;
  // With a free radius the target cannot be a number, so the centre distance becomes the unknown
  // W, tied to the radius and the dimension on the chosen side. Its index comes back in w.
  if (!QNT3DConSurfaceDistance::FreeRadiusEquations(equations, *sphere, dimension_, getOrient(0), w0, counter, w,
                                                    tolerances))
    return false;
  // W is a local object that only wraps the index w, so the generator may use its address during
  // the call but not keep it.
  QNT3DIntVariable const W(equations.getContextOptions(), w0, 0, w);
  // Completes the chain by setting the centre distance equal to W. Sphere and point stand in
  // reverse order, which changes nothing in a distance.
  return QNT3DConGenEq::PointPointDistanceWithWBox(equations, sphereView, pointView, dimension_.value(), &W, tolerances,
                                                   normalise) != nullptr;
}
