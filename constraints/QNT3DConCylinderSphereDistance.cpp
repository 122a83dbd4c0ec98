/*
 * Keeps a cylinder (argument 0) and a sphere (argument 1) at a given distance by turning each
 * measure into the distance of the sphere's centre, or of a help point, from the cylinder's axis
 * or a point. Orientations have to be decided before CMGenEquations, which then picks one of four
 * routes: help points first, then both measures at the axes, one surface, or two surfaces.
 * CMGetVarNum sizes the block of unknowns those routes index from the first variable, so the two
 * must be changed together. calcDiscrepancy follows the same precedence of help points over modes.
 */
#include "constraints/QNT3DConCylinderSphereDistance.h"

#include "constraints/QNT3DConCylinderSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DDOFRREqData.h"

using namespace QNT3DConCylinderSupport;

char const* QNT3DConCylinderSphereDistance::_stype = "CylinderSphereDistance";
int QNT3DConCylinderSphereDistance::_nCylSphDistances = 0;

namespace {

// Both help points' and the distance's unknowns with room; the foot and its line parameter;
// a slack more for a variable between two surfaces; the axis distance and its slacks besides.
constexpr unsigned int HELP_UNKNOWNS = 40;
// The foot takes indices a to a + 2 and its line parameter a + 3, where a is the constraint's
// first unknown.
constexpr unsigned int FIXED_UNKNOWNS = 4;
// The slack sits at a + 4, directly behind the line parameter; twoSurfacesEquations uses that
// index.
constexpr unsigned int FIXED_VARIABLE_UNKNOWNS = 5;
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 7;

// Ignores both radii and is 0 when the centre lies on the axis. Orientations, discrepancy and the
// start value of a free axis distance share it, so they agree on the geometry.
double centreToAxis(QNT3DGeomObject const& cylinder, QNT3DGeomObject const& sphere) {
  return QNT3DCalcPointLineDistance(sphere.point(), cylinder.point(), cylinder.vector());
}

}  // namespace

QNT3DConCylinderSphereDistance::QNT3DConCylinderSphereDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nCylSphDistances;
}

QNT3DConCylinderSphereDistance::QNT3DConCylinderSphereDistance(QNT3DConCylinderSphereDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nCylSphDistances;
}

QNT3DConCylinderSphereDistance::~QNT3DConCylinderSphereDistance() { --_nCylSphDistances; }

char const* QNT3DConCylinderSphereDistance::stype() const { return _stype; }

int QNT3DConCylinderSphereDistance::nObjects() const { return _nCylSphDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderSphereDistance::type() const {
  return CON_CYLINDER_SPHERE_DISTANCE;
}

QNT3DGeomIntConstraint* QNT3DConCylinderSphereDistance::cloneInt() const {
  return new QNT3DConCylinderSphereDistance(*this);
}

bool QNT3DConCylinderSphereDistance::supportsMeasureMode() const { return true; }

bool QNT3DConCylinderSphereDistance::whiteBoxVariableIsPositive() const { return true; }

// No axis object belongs to this distance: the index is -1, the getters return null and the
// setters do nothing.
int QNT3DConCylinderSphereDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCylinderSphereDistance::axis() const { return nullptr; }

void QNT3DConCylinderSphereDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCylinderSphereDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCylinderSphereDistance::axisInt() const { return nullptr; }

// Derives a matching pair of help points from the current geometry: point 1 comes from the
// line-sphere calculation, point 0 lies on the cylinder's surface in the same direction from the
// axis. If an argument is missing or that calculation fails, both help points keep their earlier
// values.
void QNT3DConCylinderSphereDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (cylinder == nullptr || sphere == nullptr) return;
  double const lt = tolerances.getLinearTolerance();
  Math3Point nearPoint, farPoint;
  if (!QNT3DGetNFPointsForLineSphere(cylinder->point(), cylinder->vector(), sphere->point(), sphere->radius(),
                                     nearPoint, farPoint, tolerances))
    return;
  setHelpPoint(1, nearPoint);
  // P is the foot of point 1 on the axis, so u is perpendicular to the axis. With point 1 at 7
  // from the axis and a cylinder radius of 2, help point 0 lands 2 from the axis on the same ray,
  // 5 away from point 1.
  Math3Point const P = QNT3DGetPointProjectionToLine(nearPoint, cylinder->point(), cylinder->vector(), lt);
  Math3Vector u = nearPoint - P;
  // When point 1 lies on the axis there is no direction left to normalise, so the direction
  // towards the sphere's centre is used in its place.
  if (u.getNorm() < lt) u = sphere->point() - P;
  u.normalize(lt);
  setHelpPoint(0, P + cylinder->radius() * u);
}

bool QNT3DConCylinderSphereDistance::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                      QNT3DTolerances const&) {
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (cylinder == nullptr || sphere == nullptr) return false;
  double const D = centreToAxis(*cylinder, *sphere);
  double const rA = cylinder->radius(), rB = sphere->radius();
  // With an axis or centre involved, each orientation is a separate test and touching counts as
  // '+'. For a cylinder radius of 5, a sphere radius of 2 and D = 4, o0 becomes '+' because 2 <= 4
  // and o1 becomes '-' because 5 > 4: the centre is inside the cylinder.
  if (getMMode(0) != SURFACE_MODE || getMMode(1) != SURFACE_MODE) {
    // Whether the axis lies outside the sphere, and the centre outside the cylinder.
    if (!decided(o0)) o0 = rB <= D ? PLUS : MINUS;
    if (!decided(o1)) o1 = rA <= D ? PLUS : MINUS;
    return true;
  }
  // For two surfaces the orientations are found as a pair, but each is taken over only where the
  // caller left its own open; an orientation already decided is kept even if the geometry suggests
  // another.
  QNTOrientation x = NO_ORIENTATION, y = NO_ORIENTATION;
  orientationsFromDistance(D, rA, rB, x, y);
  if (!decided(o0)) o0 = x;
  if (!decided(o1)) o1 = y;
  return true;
}

bool QNT3DConCylinderSphereDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (cylinder == nullptr || sphere == nullptr) return true;
  // A variable value or a free radius can still adapt, so impossibility is only claimed when all
  // three numbers are fixed.
  if (dimension_.hasVariable() || !cylinder->isRadiusFixed() || !sphere->isRadiusFixed()) return false;
  return distanceImpossible(getMMode(0), getMMode(1), getOrient(0), getOrient(1), cylinder->radius(),
                            sphere->radius(), dimension_.value(), tolerances.getLinearTolerance());
}

double QNT3DConCylinderSphereDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  if (cylinder == nullptr || sphere == nullptr || o0 == UNDECIDED || o1 == UNDECIDED) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  double const v = dimension_.target();
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // A help point pins one end of the measured segment, so it replaces the measure mode of its own
  // argument; only the other argument's mode still counts.
  if (useHelpPoint(0)) {
    Math3Point const H0 = getHelpPoint(0);
    if (useHelpPoint(1)) return QNTFabs((H0 - getHelpPoint(1)).getNorm() - v) / lt;
    double const toCentre = (H0 - sphere->point()).getNorm();
    // In a mode that is neither centre nor surface e stays 0, and the error is then the whole
    // target in tolerances.
    double e = 0.0;
    if (atAxis(m1)) e = toCentre;
    if (m1 == SURFACE_MODE) e = QNTFabs(toCentre - sphere->radius());
    return QNTFabs(e - v) / lt;
  }
  if (useHelpPoint(1)) {
    double const toAxis = QNT3DCalcPointLineDistance(getHelpPoint(1), cylinder->point(), cylinder->vector());
    double e = 0.0;
    if (atAxis(m0)) e = toAxis;
    // Negative for a help point inside the cylinder; the absolute value in the return makes it a
    // plain distance. A point 3 from the axis of a cylinder of radius 5 gives -2, which meets a
    // target of 2 exactly.
    if (m0 == SURFACE_MODE) e = toAxis - cylinder->radius();
    return QNTFabs(QNTFabs(e) - v) / lt;
  }
  // Without help points the centre's distance from the axis and the two radii describe the whole
  // situation, so modes and orientations only select the formula.
  return distanceDiscrepancy(m0, m1, o0, o1, cylinder->radius(), sphere->radius(), centreToAxis(*cylinder, *sphere),
                             v, lt);
}

unsigned int QNT3DConCylinderSphereDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return 1;
}

bool QNT3DConCylinderSphereDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* cylinder = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (cylinder == nullptr || sphere == nullptr || useHelpPoint(0) || useHelpPoint(1)) return false;
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // An orientation set against a measured surface can place the centre at something other than
  // value plus radii, the one form built here, so such cases are refused.
  if ((getOrient(0) != NO_ORIENTATION && m1 == SURFACE_MODE) || (getOrient(1) != NO_ORIENTATION && m0 == SURFACE_MODE))
    return false;
  bool const addA = m0 == SURFACE_MODE && m1 <= 2, addB = m1 == SURFACE_MODE && m0 <= 2;
  // The procedure measures a bound variable's value in place of the whole target, radii
  // included: it would hold the centre the bare value from the axis.
  if (dimension_.hasVariable() && (addA || addB)) return false;
  // The result is the centre's distance from the axis. With value 3, cylinder radius 2, sphere
  // radius 4 and both surfaces measured, D is 3 + 2 + 4 = 9, and 81 is passed because the
  // procedure takes the square.
  double D = dimension_.value();
  // Each measured surface adds its radius, unless the other is measured at neither.
  if (addA) D += cylinder->radius();
  if (addB) D += sphere->radius();
  return QNT3DConSurfaceDistance::PointLineDistance(data, *sphere, *cylinder, sphere->point(), sphere->vector(),
                                                    cylinder->point(), cylinder->vector(), D * D);
}

bool QNT3DConCylinderSphereDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                    QNT3DTransformation&, QNT3DTolerances const&) {
  // No transformation is offered for this pair: the outputs stay untouched and the caller must go
  // by the false result.
  return false;
}

unsigned int QNT3DConCylinderSphereDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // Tested first because CMGenEquations also lets help points override the modes. Their layout
  // reaches at least to a + 6: one point at a, a second point or the foot at a + 3, and the line
  // parameter at a + 6.
  if (useHelpPoint(0) || useHelpPoint(1)) return HELP_UNKNOWNS;
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  // Asked before the modes, so a free radius reserves the larger block even where both measures
  // are at the axes and only the foot and its parameter are used.
  if (cylinder != nullptr && sphere != nullptr && (!cylinder->isRadiusFixed() || !sphere->isRadiusFixed()))
    return FREE_RADIUS_UNKNOWNS;
  if (getMMode(0) == SURFACE_MODE && getMMode(1) == SURFACE_MODE && dimension_.hasVariable())
    return FIXED_VARIABLE_UNKNOWNS;
  return FIXED_UNKNOWNS;
}

bool QNT3DConCylinderSphereDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                    QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* cylinder = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const a = getEquationFirstVarIdx();
  // These tests are the preconditions of the three private generators below, which dereference
  // both arguments and cast the first index to unsigned without checking again.
  if (cylinder == nullptr || sphere == nullptr || a < 0 || !dimension_.hasUnknown()) return false;
  if (cylinder->getEquationFirstVarIdx() < 0 || sphere->getEquationFirstVarIdx() < 0) return false;
  if (getOrient(0) == UNDECIDED || getOrient(1) == UNDECIDED) return false;
  if (useHelpPoint(0) || useHelpPoint(1)) return helpPointEquations(translationOnly, equations, tolerances);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // Between axis and centre no radius enters, so the value or its variable is used directly as the
  // distance; the foot starts at a and its parameter is a + 3.
  if (atAxis(m0) && atAxis(m1)) {
    QNT3DEquationQuadratic* out = nullptr;
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, sphere->CMGetEquationObject(),
                                                    cylinder->CMGetEquationObject(), QNT3DConGenEqObject::helpPoint(a),
                                                    static_cast<unsigned int>(a + 3), dimension_.value(),
                                                    dimension_.variable(), tolerances, normalise) != 0;
  }
  if (atAxis(m0) || atAxis(m1)) return oneSurfaceEquations(translationOnly, equations, tolerances, normalise);
  return twoSurfacesEquations(translationOnly, equations, tolerances, normalise);
}

// The measured segment's ends at the help points, each carried by its body. A help point
// with the other argument measured at neither its axis, centre nor surface has no segment.
bool QNT3DConCylinderSphereDistance::helpPointEquations(bool translationOnly, QNT3DEquations& equations,
                                                        QNT3DTolerances const& tolerances) const {
  QNT3DGeomIntObject const& cylinder = *getArgInt(0);
  QNT3DGeomIntObject const& sphere = *getArgInt(1);
  long const a = getEquationFirstVarIdx();
  double const rA = cylinder.radius(), rB = sphere.radius();
  double const v = dimension_.value();
  QNT3DIntVariable const* variable = dimension_.variable();
  long const w = dimension_.equationIndex();
  // Refinement works on this local pair, so the stored help points are not altered by generating
  // equations.
  Math3Point help[2] = {getHelpPoint(0), getHelpPoint(1)};
  QNT3DRefineHelpPointsForCylinderSphere(cylinder.point(), cylinder.vector(), sphere.point(), rA, rB, help, tolerances);
  QNT3DConGenEqObject const G0 = QNT3DConGenEqObject::helpPoint(a), G1 = QNT3DConGenEqObject::helpPoint(a + 3);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // Help point 0 rides on the cylinder. If point 1 is set too, it rides on the sphere and the
  // value is simply the distance between the two points; neither radius is added.
  if (useHelpPoint(0)) {
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, cylinder, a, translationOnly, help[0], tolerances, false))
      return false;
    if (useHelpPoint(1))
      return QNT3DConSurfaceDistance::PlaceHelpPoint(equations, sphere, a + 3, translationOnly, help[1], tolerances,
                                                     false) &&
             QNT3DConGenEq::PointPointDistanceWithWBox(equations, G0, G1, v, variable, tolerances, false) != nullptr;
    QNT3DConGenEqObject const VB = sphere.CMGetEquationObject();
    if (atAxis(m1))
      return QNT3DConGenEq::PointPointDistanceWithWBox(equations, VB, G0, v, variable, tolerances, false) != nullptr;
    if (m1 != SURFACE_MODE) return false;
    // A fixed value can absorb the radius beforehand: value 3 and sphere radius 4 hold the centre
    // 7 from the help point.
    if (variable == nullptr)
      return QNT3DConGenEq::PointPointDistanceWithWBox(equations, VB, G0, v + rB, nullptr, tolerances, false) !=
             nullptr;
    QNT3DEquationQuadratic* E = QNT3DConGenEq::PointPointDistanceWithWBox(equations, VB, G0, v, variable, tolerances,
                                                                          false);
    if (E == nullptr) return false;
    // The variable holds only the measured distance, so the equation is first written for the bare
    // variable and the radius is added inside it afterwards.
    QNT3DConSurfaceDistance::ShiftVariableDistance(*E, w, rB);
    return true;
  }
  // Help point 1 alone: carried by the sphere, at the distance from the axis or surface.
  if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, sphere, a, translationOnly, help[1], tolerances, false))
    return false;
  if (!atAxis(m0) && m0 != SURFACE_MODE) return false;
  // The foot starts at the cylinder's own point with line parameter 0. The two belong together,
  // since parameter 0 on the axis is that very point.
  if (!equations.setStartPoint(static_cast<unsigned int>(a + 3), cylinder.point()) ||
      !equations.setStartPoint(static_cast<unsigned int>(a + 6), 0.0))
    return false;
  QNT3DConGenEqObject const VA = cylinder.CMGetEquationObject();
  QNT3DEquationQuadratic* out = nullptr;
  unsigned int const parameter = static_cast<unsigned int>(a + 6);
  if (atAxis(m0))
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, G0, VA, G1, parameter, v, variable,
                                                    tolerances, false) != 0;
  // Measured from the surface, the help point must be one cylinder radius farther from the axis:
  // value 3 and radius 2 give 5. With a variable, the shift below brings the radius in.
  if (QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, G0, VA, G1, parameter, v + rA,
                                               variable, tolerances, false) == 0 ||
      out == nullptr)
    return false;
  if (variable != nullptr) QNT3DConSurfaceDistance::ShiftVariableDistance(*out, w, rA);
  return true;
}

// One surface S against the other's axis or centre C: the centre k v + rS from the axis, k =
// -1 for C inside S.
bool QNT3DConCylinderSphereDistance::oneSurfaceEquations(bool translationOnly, QNT3DEquations& equations,
                                                         QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const& cylinder = *getArgInt(0);
  QNT3DGeomIntObject const& sphere = *getArgInt(1);
  bool const cylinderAtAxis = atAxis(getMMode(0));
  // From here on S is the body measured at its surface and C the one measured at its axis or
  // centre, which lets one formula serve both arrangements.
  QNT3DGeomIntObject const& S = cylinderAtAxis ? sphere : cylinder;
  QNT3DGeomIntObject const& C = cylinderAtAxis ? cylinder : sphere;
  // The side is read from the orientation of C, the axis-measured body, because it tells where C
  // lies relative to the surface of S.
  double const k = getOrient(cylinderAtAxis ? 0 : 1) == MINUS ? -1.0 : 1.0;
  double const rS = S.radius();
  long const a = getEquationFirstVarIdx();
  QNT3DConGenEqObject const VA = cylinder.CMGetEquationObject(), VB = sphere.CMGetEquationObject();
  QNT3DIntVariable const* variable = dimension_.variable();
  QNT3DEquationQuadratic* out = nullptr;
  if (S.isRadiusFixed()) {
    QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(a);
    unsigned int const parameter = static_cast<unsigned int>(a + 3);
    if (variable == nullptr)
      return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA, foot, parameter,
                                                      k * dimension_.value() + rS, nullptr, tolerances,
                                                      normalise) != 0;
    if (QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA, foot, parameter,
                                                 dimension_.value(), variable, tolerances, false) == 0 ||
        out == nullptr)
      return false;
    // The sign moves from the value to the radius, which a squared distance permits: for the
    // inside case (v - 5) and (5 - v) have the same square. The shift has to follow the generator,
    // as it alters the equation returned in out.
    QNT3DConSurfaceDistance::ShiftVariableDistance(*out, dimension_.equationIndex(), k * rS);
    return true;
  }
  double const D = centreToAxis(cylinder, sphere);
  unsigned int counter = static_cast<unsigned int>(a);
  unsigned int delta = 0;
  // With a free radius the axis distance becomes an unknown of its own, tied to S's radius with
  // factor 1, C's radius with factor 0 and the value with factor k. S has to be passed before C so
  // that the factors meet the right radii.
  if (!axisDistanceOfRadii(equations, S, C, Signs{1.0, 0.0, k}, dimension_, D, k < 0.0, counter, delta, tolerances))
    return false;
  // Delta wraps the new unknown, started at the current distance D, so that the point-line
  // generator can treat it like a variable value. The foot and its parameter follow at the indices
  // from counter on.
  QNT3DIntVariable const Delta(equations.getContextOptions(), D, 0, delta);
  return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA,
                                                  QNT3DConGenEqObject::helpPoint(counter), counter + 3,
                                                  dimension_.value(), &Delta, tolerances, normalise) != 0;
}

// Two surfaces: the centre at the axis distance of the configuration that the orientations
// select.
bool QNT3DConCylinderSphereDistance::twoSurfacesEquations(bool translationOnly, QNT3DEquations& equations,
                                                          QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const& cylinder = *getArgInt(0);
  QNT3DGeomIntObject const& sphere = *getArgInt(1);
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  // CMGenEquations sends every pair without an axis measure here, so other modes are turned away
  // at this point, as are orientations that name no side.
  if (getMMode(0) != SURFACE_MODE || getMMode(1) != SURFACE_MODE || !sided(o0) || !sided(o1)) return false;
  long const a = getEquationFirstVarIdx();
  QNT3DConGenEqObject const VA = cylinder.CMGetEquationObject(), VB = sphere.CMGetEquationObject();
  Configuration const c = configuration(cylinder.radius(), sphere.radius(), o0, o1);
  QNT3DIntVariable const* variable = dimension_.variable();
  QNT3DEquationQuadratic* out = nullptr;
  if (cylinder.isRadiusFixed() && sphere.isRadiusFixed()) {
    QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(a);
    unsigned int const parameter = static_cast<unsigned int>(a + 3);
    if (variable == nullptr)
      return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA, foot, parameter,
                                                      c.distanceFor(dimension_.value()), nullptr, tolerances,
                                                      normalise) != 0;
    double const k = c.big == MINUS ? -1.0 : 1.0;
    // With R = 5 and r = 2, equal orientations give 7 and opposite ones 3; the centre is then k
    // times the value plus this sum away from the axis.
    double const sum = o0 == o1 ? c.R + c.r : c.R - c.r;
    if (QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA, foot, parameter,
                                                 dimension_.value(), variable, tolerances, false) == 0 ||
        out == nullptr)
      return false;
    QNT3DConSurfaceDistance::ShiftVariableDistance(*out, dimension_.equationIndex(), k * sum);
    // The squared equation cannot tell a distance from its negative: with k = -1 and sum 3, a
    // value of 7 gives -4 and would pass as 4. This extra condition, with its slack at a + 4,
    // excludes that, and its result decides the method's.
    return signedDistanceNonNegative(equations, dimension_.equationIndex(), k, sum,
                                     static_cast<unsigned int>(a + 4), variable->value());
  }
  double const D = centreToAxis(cylinder, sphere);
  unsigned int counter = static_cast<unsigned int>(a);
  unsigned int delta = 0;
  // The factors are listed for cylinder and sphere in this order, so the call below must pass the
  // bodies in the same order. One free radius is enough to come this way.
  Signs const signs = signsOf(cylinder.radius(), sphere.radius(), o0, o1, tolerances.getLinearTolerance());
  if (!axisDistanceOfRadii(equations, cylinder, sphere, signs, dimension_, D, o0 == MINUS && o1 == MINUS, counter,
                           delta, tolerances))
    return false;
  QNT3DIntVariable const Delta(equations.getContextOptions(), D, 0, delta);
  // As with one surface, the distance is now the unknown Delta, and the foot starts at counter,
  // behind what the radius relation used.
  return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA,
                                                  QNT3DConGenEqObject::helpPoint(counter), counter + 3,
                                                  dimension_.value(), &Delta, tolerances, normalise) != 0;
}
