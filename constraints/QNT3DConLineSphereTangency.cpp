/*
 * Makes a line (argument 0) touch a sphere (argument 1) by requiring the centre to lie exactly one
 * radius from the line. The residual, the reduced equation and the full equations all express that
 * condition. With a help point, calcHelpParam first places it, and the equations then make it the
 * point of contact; without one, an internal foot point on the line takes that part. CMGetVarNum
 * and CMGenEquations must agree on the layout: three coordinates of the point, its line parameter
 * and, with a help point, one more parameter.
 */
#include "constraints/QNT3DConLineSphereTangency.h"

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

char const* QNT3DConLineSphereTangency::_stype = "LineSphereTangency";
int QNT3DConLineSphereTangency::_nLnSphTangency = 0;

QNT3DConLineSphereTangency::QNT3DConLineSphereTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nLnSphTangency;
}

// Counts the copy as well, to balance the decrement in its destructor.
QNT3DConLineSphereTangency::QNT3DConLineSphereTangency(QNT3DConLineSphereTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nLnSphTangency;
}

QNT3DConLineSphereTangency::~QNT3DConLineSphereTangency() { --_nLnSphTangency; }

char const* QNT3DConLineSphereTangency::stype() const { return _stype; }

int QNT3DConLineSphereTangency::nObjects() const { return _nLnSphTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineSphereTangency::type() const { return CON_LINE_SPHERE_TANGENCY; }

QNT3DGeomIntConstraint* QNT3DConLineSphereTangency::cloneInt() const { return new QNT3DConLineSphereTangency(*this); }

// No argument serves as an axis, so the accessors give -1 or null and both setters do nothing.
int QNT3DConLineSphereTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineSphereTangency::axis() const { return nullptr; }

void QNT3DConLineSphereTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConLineSphereTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineSphereTangency::axisInt() const { return nullptr; }

namespace {

// The help point takes offsets 0 to 2, its line parameter 3, and the line parameter of the
// centre's distance 4.
constexpr unsigned int HELP_UNKNOWNS = 5;
// The foot of the centre on the line and its line parameter.
constexpr unsigned int FOOT_UNKNOWNS = 4;

}  // namespace

// Chooses the starting contact point, and does nothing unless argument 1 uses a help point.
void QNT3DConLineSphereTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (line == nullptr || sphere == nullptr || !useHelpPoint(1)) return;
  Math3Point nearPoint, farPoint;
  if (!QNT3DGetNFPointsForLineSphere(line->point(), line->vector(), sphere->point(), sphere->radius(), nearPoint,
                                     farPoint, tolerances))
    nearPoint = sphere->point() + sphere->radius() * Math3Vector(1, 0, 0);
  setHelpPoint(1, nearPoint);
}

// Returns the largest error in units of the linear tolerance, and 2.0, a failing value, when an
// argument is null.
double QNT3DConLineSphereTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (line == nullptr || sphere == nullptr) return 2.0;
  double const R = sphere->radius();
  double const gap = QNTFabs(QNT3DCalcPointLineDistance(sphere->point(), line->point(), line->vector()) - R);
  if (!useHelpPoint(1)) return gap / tolerances.getLinearTolerance();
  Math3Point const H = getHelpPoint(1);
  double const offLine = QNT3DCalcPointLineDistance(H, line->point(), line->vector());
  double const offSphere = QNTFabs(QNT3DCalcPointPointDistance(H, sphere->point()) - R);
  return QNTMax(offLine, gap, offSphere) / tolerances.getLinearTolerance();
}

// Tangency carries no value of its own that could contradict the sphere's radius.
bool QNT3DConLineSphereTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

unsigned int QNT3DConLineSphereTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

// Tangency is the point-line distance from the centre with R squared as target, 25 for R = 5. With
// a help point there is more to satisfy than this one equation, so the method declines.
bool QNT3DConLineSphereTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (line == nullptr || sphere == nullptr || useHelpPoint(1)) return false;
  double const R = sphere->radius();
  return QNT3DConSurfaceDistance::PointLineDistance(data, *sphere, *line, sphere->point(), sphere->vector(),
                                                    line->point(), line->vector(), R * R);
}

// No direct move is offered: the result is false and the transformation stays untouched.
bool QNT3DConLineSphereTangency::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                                                QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConLineSphereTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return useHelpPoint(1) ? HELP_UNKNOWNS : FOOT_UNKNOWNS;
}

// Builds the full equations in one of two forms, both with the contact point in the first three
// unknowns. Each generator call can fail, and the method then stops with false, possibly after
// adding some equations.
bool QNT3DConLineSphereTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (line == nullptr || sphere == nullptr || first < 0) return false;
  // Offset 3 is the line parameter of the point in both forms, so its start is set once, before
  // the branch.
  if (!equations.setStartPoint(static_cast<unsigned int>(first + 3), 0.0)) return false;
  QNT3DConGenEqObject const lineView = line->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  QNT3DConGenEqObject const point = QNT3DConGenEqObject::helpPoint(first);
  double const R = sphere->radius();
  unsigned int counter = static_cast<unsigned int>(first + 3);
  if (useHelpPoint(1)) {
    Math3Point H0 = getHelpPoint(1);
    // Works on the copy H0, which serves below both to place the help point and to restore its
    // start.
    QNT3DRefineHelpPointForLineSphere(line->point(), line->vector(), sphere->point(), R, H0, tolerances);
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *sphere, first, translationOnly, H0, tolerances, normalise))
      return false;
    if (QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, point, lineView, counter, tolerances,
                                            normalise) == 0)
      return false;
    QNT3DEquationQuadratic* out = nullptr;
    // The help point is passed as the foot of the centre on the line. It is thus on the sphere, on
    // the line and at the foot of the perpendicular, which rules out a mere crossing.
    if (QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, sphereView, lineView, point,
                                                 static_cast<unsigned int>(first + 4), R, nullptr, tolerances,
                                                 normalise) == 0)
      return false;
    // The generator started the help point at the centre's foot; it belongs on the sphere.
    return equations.setStartPoint(static_cast<unsigned int>(first), H0);
  }
  // The foot starts at the centre's foot on the line.
  if (!QNT3DConGenEq::InitPoint(point, sphereView, lineView, equations, tolerances)) return false;
  // The remaining equations put the foot on the line, at distance R from the centre, with the line
  // at right angles to the radius there.
  if (QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, point, lineView, counter, tolerances,
                                          normalise) == 0)
    return false;
  if (QNT3DConGenEq::PointPointDistance(equations, point, sphereView, R, tolerances, normalise) == nullptr)
    return false;
  // Without this condition a crossing line would pass: 3 from the centre with R = 5, it has a
  // point 4 along from the true foot, at distance 5 from the centre.
  return QNT3DConGenEq::OrthogonalityToPointDifference(equations, static_cast<unsigned int>(lineView.vectorVarIdx()),
                                                       static_cast<unsigned int>(first),
                                                       static_cast<unsigned int>(sphereView.firstVarIdx()),
                                                       translationOnly, tolerances, normalise, -1.0) != nullptr;
}
