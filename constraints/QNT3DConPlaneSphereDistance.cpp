/*
 * Holds a sphere at a signed distance from a plane by working on the centre's signed distance e
 * from that plane. In the surface mode the rule is e = s1 * (d + s0 * R): orientation 0 gives s0,
 * the near or far point, and orientation 1 gives s1, the side. calcOrientations settles undecided
 * orientations (value 1) first, because calcDiscrepancy answers 2.0 for them where they matter.
 * CMGetVarNum reserves the unknowns that CMGenEquations then numbers from getEquationFirstVarIdx,
 * so the two must change together. A help point, when used, takes a path of its own in both the
 * check and the equations.
 */
#include "constraints/QNT3DConPlaneSphereDistance.h"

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

char const* QNT3DConPlaneSphereDistance::_stype = "PlaneSphereDistance";
int QNT3DConPlaneSphereDistance::_nPlSphDistances = 0;

QNT3DConPlaneSphereDistance::QNT3DConPlaneSphereDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPlSphDistances;
}

// Copies, including those from cloneInt, raise the count too, because the destructor lowers it for
// each object.
QNT3DConPlaneSphereDistance::QNT3DConPlaneSphereDistance(QNT3DConPlaneSphereDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPlSphDistances;
}

QNT3DConPlaneSphereDistance::~QNT3DConPlaneSphereDistance() { --_nPlSphDistances; }

char const* QNT3DConPlaneSphereDistance::stype() const { return _stype; }

int QNT3DConPlaneSphereDistance::nObjects() const { return _nPlSphDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlaneSphereDistance::type() const { return CON_PLANE_SPHERE_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConPlaneSphereDistance::cloneInt() const { return new QNT3DConPlaneSphereDistance(*this); }

bool QNT3DConPlaneSphereDistance::supportsMeasureMode() const { return true; }

// The side is carried by orientation 1, so the distance needs no sign of its own.
bool QNT3DConPlaneSphereDistance::whiteBoxVariableIsPositive() const { return true; }

// There is no axis argument: the index is -1, the getters return null and the setters ignore what
// they are given.
int QNT3DConPlaneSphereDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlaneSphereDistance::axis() const { return nullptr; }

void QNT3DConPlaneSphereDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPlaneSphereDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlaneSphereDistance::axisInt() const { return nullptr; }

namespace {

constexpr QNTMeasureMode SURFACE_MODE = 1;
constexpr QNTMeasureMode CENTRE_MODE = 2;
constexpr unsigned int HELP_POINT_UNKNOWNS = 3;
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 3;

// Mode 0 counts as the centre mode, so a constraint without a chosen mode ignores the radius.
bool measuresCentre(QNTMeasureMode m) { return m == 0 || m == CENTRE_MODE; }
// Only '-' (3) gives -1; the values 0 and 1 fall in with '+' (2).
double sideSign(QNTOrientation o) { return o == 3 ? -1.0 : 1.0; }
// Swaps '+' and '-' and passes 0 and 1 through, so a free side stays free.
QNTOrientation reversed(QNTOrientation o) { return o == 2 ? 3 : o == 3 ? 2 : o; }

}  // namespace

// Stores the sphere's near point as help point 1. When the helper finds none, the point is built
// from the centre, R along the plane's normal.
void QNT3DConPlaneSphereDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (plane == nullptr || sphere == nullptr) return;
  Math3Point nearPoint, farPoint;
  if (!QNT3DGetNFPointsForPlaneSphere(plane->point(), plane->vector(), sphere->point(), sphere->radius(), nearPoint,
                                      farPoint, tolerances)) {
    // The normal is copied and normalised so that the offset has length R whatever the length of
    // the plane's vector.
    Math3Vector n = plane->vector();
    n.normalize(tolerances.getLinearTolerance());
    nearPoint = sphere->point() + sphere->radius() * n;
  }
  setHelpPoint(1, nearPoint);
}

// Replaces orientations that are still open and leaves settled ones alone. In the centre mode only
// orientation 1 matters and orientation 0 is not touched; in the surface mode a 0 in orientation 0
// is decided as well.
bool QNT3DConPlaneSphereDistance::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                   QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (plane == nullptr || sphere == nullptr) return true;
  double const lt = tolerances.getLinearTolerance();
  double const e = QNT3DCalcPointPlaneDistance(sphere->point(), plane->point(), plane->vector(), tolerances);
  double const R = sphere->radius();
  if (measuresCentre(getMMode(1))) {
    if (o1 == 1) {
      o1 = e > 0.0 ? 2 : 3;
      // With the centre in the plane neither side is preferred, so the side becomes free (0).
      if (QNTFabs(e) < lt) o1 = 0;
    }
    return true;
  }
  // A plane that cuts the sphere measures to its far point.
  if (o0 == 0 || o0 == 1) o0 = R > QNTFabs(e) ? 3 : 2;
  if (o1 == 1) {
    // Inverts e = s1 * (d + s0 * R) for a positive d. With R = 5, e = 8 gives the near point and
    // '+', since 8 = 3 + 5; e = -2 gives the far point and also '+', since -2 = 3 - 5. For e = 2
    // and e = -8 the same d = 3 comes out on the '-' side.
    o1 = e > R || (-R < e && e < 0.0) ? 2 : 3;
    // At e = 0 and at |e| = R the chosen side would flip with a tiny move of the sphere, so it is
    // left free there.
    if (QNTFabs(e) < lt || QNTFabs(QNTFabs(e) - R) < lt) o1 = 0;
  }
  return true;
}

// In the far-point form e = s1 * (d - R), so the centre lies opposite side s1 only while d is at
// most R. With R = 5, d = 3 on '+' gives e = -2, but d = 6 would give e = 1. The test needs a
// constant distance and a fixed radius, because otherwise either could still adapt.
bool QNT3DConPlaneSphereDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  return plane != nullptr && sphere != nullptr && !dimension_.hasVariable() && sphere->isRadiusFixed() &&
         getOrient(0) == 3 && getMMode(1) == SURFACE_MODE &&
         dimension_.value() > sphere->radius() + tolerances.getLinearTolerance();
}

// Errors are divided by the linear tolerance, so a result up to 1 means the distance holds within
// tolerance.
double QNT3DConPlaneSphereDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  QNTMeasureMode const m = getMMode(1);
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  if (plane == nullptr || sphere == nullptr || (o0 == 1 && !measuresCentre(m)) || o1 == 1) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  double const R = sphere->radius();
  double d = dimension_.target();
  if (useHelpPoint(1)) {
    // g measures the sphere itself and h the stored help point; both must match d, and the larger
    // error counts.
    double g = QNT3DCalcPlaneSphereDistance(plane->point(), plane->vector(), sphere->point(), R, lt);
    double h = QNT3DCalcPointPlaneDistance(getHelpPoint(1), plane->point(), plane->vector(), lt);
    // With a free side only the magnitudes are compared.
    if (o1 == 0) {
      d = QNTFabs(d);
      g = QNTFabs(g);
      h = QNTFabs(h);
    }
    // On the '-' side both signed distances are -d, as the equations make them.
    if (o1 == 3) d = -d;
    return QNTMax(QNTFabs(g - d) / lt, QNTFabs(h - d) / lt);
  }
  double const e = QNT3DCalcPointPlaneDistance(sphere->point(), plane->point(), plane->vector(), lt);
  if (measuresCentre(m)) {
    // d = 3 asks for e = 3 on the '+' side and e = -3 on the '-' side; a free side takes the
    // better match.
    double const plus = QNTFabs(e - d) / lt, minus = QNTFabs(e + d) / lt;
    return o1 == 2 ? plus : o1 == 3 ? minus : QNTMin(plus, minus);
  }
  if (m != SURFACE_MODE) return QNTDoubleMax;
  // Tries each sign pair that the orientations allow and keeps the best. For R = 5 and d = 3 the
  // candidates for e are 8, -8, -2 and 2; with both orientations '+' only 8 remains.
  double best = QNTDoubleMax;
  for (double s0 : {1.0, -1.0}) {
    if ((s0 > 0.0 && o0 == 3) || (s0 < 0.0 && o0 == 2)) continue;
    for (double s1 : {1.0, -1.0}) {
      if ((s1 > 0.0 && o1 == 3) || (s1 < 0.0 && o1 == 2)) continue;
      best = QNTMin(best, QNTFabs(e - s1 * (d + s0 * R)) / lt);
    }
  }
  return best;
}

unsigned int QNT3DConPlaneSphereDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

// Reduces the sphere to its centre and writes one signed point-plane distance for it. With a help
// point it declines.
bool QNT3DConPlaneSphereDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (plane == nullptr || sphere == nullptr || useHelpPoint(1)) return false;
  QNTMeasureMode const m = getMMode(1);
  double dist = 0.0;
  if (m == SURFACE_MODE) dist = dimension_.value() + sphere->radius();
  if (measuresCentre(m)) dist = dimension_.value();
  QNTOrientation const o1 = getOrient(1);
  // A side that is not settled follows the centre's present side, so the sphere is not thrown
  // across the plane.
  if (o1 == 3 || (o1 != 2 && (sphere->point() - plane->point()) * plane->vector() < 0.0)) dist = -dist;
  return QNT3DConSurfaceDistance::PointPlaneDistance(data, *sphere, *plane, sphere->point(), sphere->vector(),
                                                     plane->point(), plane->vector(), dist);
}

bool QNT3DConPlaneSphereDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                 QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

// Reserves room for what CMGenEquations may number: three for the help point, one for a free
// side's sign, three for a free radius. A free side with a free radius and no help point gives 4.
unsigned int QNT3DConPlaneSphereDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNT3DGeomObject const* sphere = getArg(1);
  unsigned int n = useHelpPoint(1) ? HELP_POINT_UNKNOWNS : 0;
  if (getOrient(1) == 0) n += 1;
  if (sphere != nullptr && !sphere->isRadiusFixed()) n += FREE_RADIUS_UNKNOWNS;
  return n;
}

bool QNT3DConPlaneSphereDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  // Nothing is added before this test, so a refusal here leaves the equations as they were.
  if (plane == nullptr || sphere == nullptr || first < 0 || !dimension_.hasUnknown()) return false;
  QNT3DConGenEqObject const planeView = plane->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  QNTOrientation o1 = getOrient(1);
  double const R = sphere->radius();
  double const value = dimension_.value();
  QNT3DIntVariable const* variable = dimension_.variable();
  QNT3DEquationQuadratic* out = nullptr;
  if (useHelpPoint(1)) {
    // A local copy is refined for the start position; the stored help point stays as it is.
    Math3Point H0 = getHelpPoint(1);
    QNT3DRefineHelpPointForPlaneSphere(plane->point(), plane->vector(), sphere->point(), R, H0, tolerances);
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *sphere, first, translationOnly, H0, tolerances, normalise))
      return false;
    // The help point and the centre lie on one side: either side would need a sign of its own
    // for each, and the two could then disagree. The side is that of the centre now.
    if (o1 == 0) o1 = (sphere->point() - plane->point()) * plane->vector() < 0.0 ? 3 : 2;
    // The index after the help point's three unknowns. Both equations below get the same k and the
    // same side.
    unsigned int const k = static_cast<unsigned int>(first + HELP_POINT_UNKNOWNS);
    if (QNT3DConGenEq::PointPlaneDistance(equations, out, QNT3DConGenEqObject::helpPoint(first), planeView,
                                          translationOnly, o1, k, variable, value, tolerances, normalise, 0.0) == 0)
      return false;
    // Cleared so that the second call does not start with the pointer left by the first equation.
    out = nullptr;
    return QNT3DConGenEq::PointPlaneDistance(equations, out, sphereView, planeView, translationOnly, o1, k, variable,
                                             value + R, tolerances, normalise, R) != 0;
  }
  QNTOrientation const o0 = getOrient(0);
  if (sphere->isRadiusFixed()) {
    // The centre's offset from the measured point: with value 3 and R = 5 the centre goes to 8 for
    // the near point and to -2 for the far point. It is passed inside the sum and also alone,
    // since the variable does not contain it.
    double const s0R = getMMode(1) == SURFACE_MODE ? sideSign(o0) * R : 0.0;
    return QNT3DConGenEq::PointPlaneDistance(equations, out, sphereView, planeView, translationOnly, o1,
                                             static_cast<unsigned int>(first), variable, value + s0R, tolerances,
                                             normalise, s0R) != 0;
  }
  double const e = QNT3DCalcPointPlaneDistance(sphere->point(), plane->point(), plane->vector(), tolerances);
  // The centre lies beyond the far point: its side is the other one.
  if (o0 == 3) o1 = reversed(o1);
  // Without a help point the numbering starts directly at first.
  unsigned int counter = static_cast<unsigned int>(first);
  unsigned int w = 0;
  if (!QNT3DConSurfaceDistance::FreeRadiusEquations(equations, *sphere, dimension_, o0, e, counter, w, tolerances))
    return false;
  // W represents the centre's distance through unknown w. The radius is dealt with in
  // FreeRadiusEquations, so the last offset below is 0.0.
  QNT3DIntVariable const W(equations.getContextOptions(), e, 0, w);
  return QNT3DConGenEq::PointPlaneDistance(equations, out, sphereView, planeView, translationOnly, o1, counter, &W,
                                           value, tolerances, normalise, 0.0) != 0;
}
