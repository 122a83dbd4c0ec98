/*
 * Holds the distance between a line (argument 0) and a sphere (argument 1), measured to the
 * surface or to the centre according to the measure mode of argument 1. Orientation 2 means the
 * line passes outside the sphere and 3 means it cuts through, and calcOrientations settles which.
 * Residual and equations both reduce to the distance from the centre to the line, with the radius
 * added or subtracted in surface mode. CMGetVarNum gives the number of unknowns that
 * CMGenEquations lays out from getEquationFirstVarIdx, so both must choose among the three layouts
 * by the same tests.
 */
#include "constraints/QNT3DConLineSphereDistance.h"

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

char const* QNT3DConLineSphereDistance::_stype = "LineSphereDistance";
int QNT3DConLineSphereDistance::_nLnSphDistances = 0;

QNT3DConLineSphereDistance::QNT3DConLineSphereDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nLnSphDistances;
}

// A copy has to count itself, because the destructor decrements for each instance, cloneInt's
// copies included.
QNT3DConLineSphereDistance::QNT3DConLineSphereDistance(QNT3DConLineSphereDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nLnSphDistances;
}

QNT3DConLineSphereDistance::~QNT3DConLineSphereDistance() { --_nLnSphDistances; }

char const* QNT3DConLineSphereDistance::stype() const { return _stype; }

int QNT3DConLineSphereDistance::nObjects() const { return _nLnSphDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineSphereDistance::type() const { return CON_LINE_SPHERE_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConLineSphereDistance::cloneInt() const { return new QNT3DConLineSphereDistance(*this); }

bool QNT3DConLineSphereDistance::supportsMeasureMode() const { return true; }

// Inside and outside are told apart by the orientation, not by the sign of the value.
bool QNT3DConLineSphereDistance::whiteBoxVariableIsPositive() const { return true; }

// There is no axis argument: the index is -1, the getters return null and the setters ignore what
// they are given.
int QNT3DConLineSphereDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineSphereDistance::axis() const { return nullptr; }

void QNT3DConLineSphereDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConLineSphereDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineSphereDistance::axisInt() const { return nullptr; }

namespace {

constexpr QNTMeasureMode SURFACE_MODE = 1;
constexpr QNTMeasureMode CENTRE_MODE = 2;
constexpr QNTMeasureMode HIDDEN_MODE = 4;
// The help point, the common foot on the line, then each distance's line parameter (the
// centre's at +10; +7 to +9 stay unused).
constexpr unsigned int HELP_UNKNOWNS = 11;
constexpr unsigned int FOOT_OFFSET = 3;
constexpr unsigned int HELP_DISTANCE_OFFSET = 6;
constexpr unsigned int CENTRE_DISTANCE_OFFSET = 10;
// The foot and its line parameter.
constexpr unsigned int FIXED_RADIUS_UNKNOWNS = 4;
// w, a and s or t, then the foot and its line parameter.
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 7;

// Mode 0 counts as centre mode, so the methods below need no separate case for it.
bool measuresCentre(QNTMeasureMode m) { return m == 0 || m == CENTRE_MODE; }

}  // namespace

// Takes the near point found for the line and the sphere as help point, or a point on the sphere
// towards the line when none is found. Nothing changes when an argument is null or argument 1 uses
// no help point.
void QNT3DConLineSphereDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (line == nullptr || sphere == nullptr || !useHelpPoint(1)) return;
  Math3Point nearPoint, farPoint;
  if (QNT3DGetNFPointsForLineSphere(line->point(), line->vector(), sphere->point(), sphere->radius(), nearPoint,
                                    farPoint, tolerances)) {
    setHelpPoint(1, nearPoint);
    return;
  }
  // The line's own direction stands in when its base point lies at the centre, where the
  // difference has no direction. With centre (0, 0, 0), R = 5 and base point (0, 8, 0), the unit
  // vector (0, 1, 0) gives the help point (0, 5, 0).
  Math3Vector const v = QNT3DConSurfaceDistance::directionOr(line->point() - sphere->point(), line->vector(),
                                                             tolerances.getLinearTolerance());
  setHelpPoint(1, sphere->point() + sphere->radius() * v);
}

// Replaces only the orientations 0 and 1; a 2 or 3 chosen earlier stays, even if the geometry has
// since moved to the other side.
bool QNT3DConLineSphereDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&, QNT3DTolerances const&) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if ((o0 != 0 && o0 != 1) || line == nullptr || sphere == nullptr) return true;
  double const e = QNT3DCalcPointLineDistance(sphere->point(), line->point(), line->vector());
  o0 = e - sphere->radius() >= 0.0 ? 2 : 3;
  return true;
}

// A line inside a sphere is never farther than the radius from its surface.
bool QNT3DConLineSphereDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* sphere = getArg(1);
  // Judged only when radius and value are both constants, as a free radius could still grow and a
  // bound variable could still change. With R = 5 on the inside, a value of 6 cannot be met even
  // by a line through the centre.
  return sphere != nullptr && sphere->isRadiusFixed() && getMMode(1) == SURFACE_MODE && getOrient(0) == 3 &&
         !dimension_.hasVariable() && dimension_.value() > sphere->radius() + tolerances.getLinearTolerance();
}

// The result is a length divided by the linear tolerance, so a value above 1 means the constraint
// is off by more than the tolerance. The constant 2.0 therefore reports failure for a null
// argument or an unsupported mode or orientation.
double QNT3DConLineSphereDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  QNTMeasureMode const m = getMMode(1);
  QNTOrientation const o = getOrient(0);
  if (line == nullptr || sphere == nullptr || (o == 1 && !measuresCentre(m))) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  double const R = sphere->radius();
  double d = dimension_.target();
  if (QNTFabs(d) < lt) d = 0.0;
  if (useHelpPoint(1)) {
    // Both must match the target: the line to the sphere, and the help point to the line. The
    // larger error counts, so a correct gap with a misplaced help point still fails.
    double const g = QNT3DCalcLineSphereDistance(line->point(), line->vector(), sphere->point(), R);
    double const h = QNT3DCalcPointLineDistance(getHelpPoint(1), line->point(), line->vector());
    return QNTMax(QNTFabs(g - d) / lt, QNTFabs(h - d) / lt);
  }
  double const e = QNT3DCalcPointLineDistance(sphere->point(), line->point(), line->vector());
  if (measuresCentre(m)) return QNTFabs(e - d) / lt;
  if (m != SURFACE_MODE) return 2.0;
  double const outside = QNTFabs(e - R - d) / lt;
  double const inside = QNTFabs(e - R + d) / lt;
  if (o == 2) return outside;
  if (o == 3) return inside;
  if (o == 0) return QNTMin(outside, inside);
  return 2.0;
}

unsigned int QNT3DConLineSphereDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

// Writes the constraint as one squared point-line distance from the centre. Help points and the
// hidden mode have no such form and give false.
bool QNT3DConLineSphereDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (line == nullptr || sphere == nullptr || useHelpPoint(1)) return false;
  QNTMeasureMode const m = getMMode(1);
  if (m == HIDDEN_MODE) return false;
  double const R = sphere->radius();
  double s = getOrient(0) == 3 ? -1.0 : 1.0;
  if (getOrient(0) == 1) s = QNT3DCalcPointSphereDistance(line->point(), sphere->point(), R) >= 0.0 ? 1.0 : -1.0;
  double const value = dimension_.value();
  double dist2 = 0.0;
  // With R = 5 and value 2, the centre must lie 7 from the line outside (49) or 3 from it inside
  // (9).
  if (m == SURFACE_MODE) dist2 = (value * s + R) * (value * s + R);
  if (measuresCentre(m)) dist2 = value * value;
  return QNT3DConSurfaceDistance::PointLineDistance(data, *sphere, *line, sphere->point(), sphere->vector(),
                                                    line->point(), line->vector(), dist2);
}

// Returns false and leaves the transformation untouched, so no direct move is offered for this
// pair.
bool QNT3DConLineSphereDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                                                QNT3DTolerances const&) {
  return false;
}

// The branches must stay in step with those of CMGenEquations, which indexes its unknowns from the
// first one: too small a count would let it run into unknowns that are not its own.
unsigned int QNT3DConLineSphereDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNT3DGeomObject const* sphere = getArg(1);
  if (useHelpPoint(1)) return HELP_UNKNOWNS;
  return sphere == nullptr || sphere->isRadiusFixed() ? FIXED_RADIUS_UNKNOWNS : FREE_RADIUS_UNKNOWNS;
}

// Writes one of three systems: with a help point, with a fixed radius, or with the radius as an
// unknown. False can come after some equations were already added.
bool QNT3DConLineSphereDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  QNTMeasureMode const m = getMMode(1);
  QNTOrientation const o = getOrient(0);
  if (line == nullptr || sphere == nullptr || first < 0 || !dimension_.hasUnknown()) return false;
  if (o == 1 && !measuresCentre(m)) return false;
  QNT3DConGenEqObject const lineView = line->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  double const R = sphere->radius();
  double const value = dimension_.value();
  QNT3DIntVariable const* variable = dimension_.variable();
  QNT3DEquationQuadratic* out = nullptr;
  if (useHelpPoint(1)) {
    // H0 is a local copy, so refining it leaves the stored help point as it was.
    Math3Point H0 = getHelpPoint(1);
    QNT3DRefineHelpPointForLineSphere(line->point(), line->vector(), sphere->point(), R, H0, tolerances);
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *sphere, first, translationOnly, H0, tolerances, normalise))
      return false;
    // Both distances below share this foot, which puts help point and centre on the same
    // perpendicular to the line. With R = 5 and value 2, the help point is 2 from the foot and the
    // centre 7.
    QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(first + FOOT_OFFSET);
    if (QNT3DConGenEq::PointLineDistanceWithWBox(
            equations, out, translationOnly, QNT3DConGenEqObject::helpPoint(first), lineView, foot,
            static_cast<unsigned int>(first + HELP_DISTANCE_OFFSET), value, variable, tolerances, normalise) == 0)
      return false;
    // Cleared so that the null test after the next call cannot pass on the equation left by the
    // previous one.
    out = nullptr;
    if (QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, sphereView, lineView, foot,
                                                 static_cast<unsigned int>(first + CENTRE_DISTANCE_OFFSET), value + R,
                                                 variable, tolerances, normalise) == 0 ||
        out == nullptr)
      return false;
    // The bound variable holds the distance to the surface, while this equation measures from the
    // centre, hence the shift by R.
    if (variable != nullptr) QNT3DConSurfaceDistance::ShiftVariableDistance(*out, dimension_.equationIndex(), R);
    return true;
  }
  if (sphere->isRadiusFixed()) {
    double s = 0.0;
    // s stays 0 when measuring to the centre, which removes the radius from the distance. With R =
    // 5 and value 2 the distance passed is 2 for the centre, 7 outside and |-5 + 2| = 3 inside.
    if (m == SURFACE_MODE) s = o == 3 ? -1.0 : 1.0;
    QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(first);
    if (QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, sphereView, lineView, foot,
                                                 static_cast<unsigned int>(first + 3), QNTFabs(s * R + value), variable,
                                                 tolerances, normalise && variable == nullptr) == 0)
      return false;
    if (variable != nullptr && m == SURFACE_MODE) {
      if (out == nullptr) return false;
      QNT3DConSurfaceDistance::ShiftVariableDistance(*out, dimension_.equationIndex(), s * R);
    }
    return true;
  }
  // With a free radius the distance from centre to line is an unknown too, started at its present
  // value e.
  double const e = QNT3DCalcPointLineDistance(sphere->point(), line->point(), line->vector());
  unsigned int counter = static_cast<unsigned int>(first);
  unsigned int w = 0;
  if (!QNT3DConSurfaceDistance::FreeRadiusEquations(equations, *sphere, dimension_, o, e, counter, w, tolerances))
    return false;
  // W presents the unknown at index w as the distance variable of the point-line equation. The
  // foot follows at counter, which by then has moved past the unknowns of the radius equations,
  // and its line parameter comes three places later.
  QNT3DIntVariable const W(equations.getContextOptions(), e, 0, w);
  return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, sphereView, lineView,
                                                  QNT3DConGenEqObject::helpPoint(counter), counter + 3, R, &W,
                                                  tolerances, normalise) != 0;
}
