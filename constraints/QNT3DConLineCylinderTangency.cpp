/*
 * Ties a line to a cylinder by holding the line at the cylinder's radius from its axis, so
 * tangency becomes a line-to-line distance condition. The same condition is written for each
 * consumer: a measure in tolerances, one equation for the degree-of-freedom analysis, a
 * transformation that moves the other argument, and the equations of the numeric model. Help point
 * 1 optionally records the contact: it must then lie on the cylinder as well as on the line, which
 * adds unknowns and equations. Argument 0 is read as the line and argument 1 as the cylinder
 * throughout, so their order matters.
 */
#include "constraints/QNT3DConLineCylinderTangency.h"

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
#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEqSupport.h"

char const* QNT3DConLineCylinderTangency::_stype = "LineCylinderTangency";
int QNT3DConLineCylinderTangency::_nLnCylTangency = 0;

QNT3DConLineCylinderTangency::QNT3DConLineCylinderTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nLnCylTangency;
}

QNT3DConLineCylinderTangency::QNT3DConLineCylinderTangency(QNT3DConLineCylinderTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  // A copy is counted too, so that the decrement in the destructor balances clones made by
  // cloneInt.
  ++_nLnCylTangency;
}

QNT3DConLineCylinderTangency::~QNT3DConLineCylinderTangency() { --_nLnCylTangency; }

char const* QNT3DConLineCylinderTangency::stype() const { return _stype; }

int QNT3DConLineCylinderTangency::nObjects() const { return _nLnCylTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineCylinderTangency::type() const { return CON_LINE_CYLINDER_TANGENCY; }

QNT3DGeomIntConstraint* QNT3DConLineCylinderTangency::cloneInt() const {
  return new QNT3DConLineCylinderTangency(*this);
}

int QNT3DConLineCylinderTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineCylinderTangency::axis() const { return nullptr; }

// The constraint stores no axis, so a caller that treats all constraints alike can call this
// without effect.
void QNT3DConLineCylinderTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConLineCylinderTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineCylinderTangency::axisInt() const { return nullptr; }

namespace {

// The help-point form reserves 13 unknowns against 9 for the plain distance; CMGenEquations gives
// the first three of the 13 to the help point.
constexpr unsigned int HELP_UNKNOWNS = 13;
constexpr unsigned int DISTANCE_UNKNOWNS = 9;
constexpr unsigned int HELP_POINT_UNKNOWNS = 3;

}  // namespace

// Computes a start for help point 1 on the cylinder's surface. With a missing argument or a
// direction shorter than the linear tolerance it returns early and the stored help point stays as
// it was.
void QNT3DConLineCylinderTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (line == nullptr || cylinder == nullptr) return;
  double const lt = tolerances.getLinearTolerance();
  Math3Vector const w = line->vector(), u = cylinder->vector();
  if (w.getNorm() < lt || u.getNorm() < lt) return;
  // F is the foot of the line's point on the cylinder axis. With the axis along z and a line point
  // (7, 0, 3), F is (0, 0, 3).
  Math3Point const F = QNT3DGetPointProjectionToLine(line->point(), cylinder->point(), u, lt);
  // Both candidate directions are perpendicular to the cylinder axis, which is what makes radius
  // times v a radial step. The cross product is there for a line point that lies on the axis
  // itself, where the difference from F has no direction.
  Math3Vector const v = QNT3DConSurfaceDistance::directionOr(line->point() - F, u ^ w, lt);
  setHelpPoint(1, F + cylinder->radius() * v);
}

// The result is in multiples of the linear tolerance. Degenerate directions give the same 2.0 as a
// missing argument, because no distance can be measured from them.
double QNT3DConLineCylinderTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (line == nullptr || cylinder == nullptr) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  Math3Vector const w = line->vector(), u = cylinder->vector();
  if (w.getNorm() < lt || u.getNorm() < lt) return 2.0;
  double const R = cylinder->radius();
  // The inner absolute value drops the sign of the line distance, so either side of the axis
  // counts as touching. For radius 5, a distance of 5.002 or -5.002 gives a gap of 0.002, which is
  // 2 at a tolerance of 0.001.
  double const gap =
      QNTFabs(QNTFabs(QNT3DCalcLineLineDistance(line->point(), w, cylinder->point(), u, tolerances)) - R);
  if (!useHelpPoint(1)) return gap / lt;
  Math3Point const H = getHelpPoint(1);
  // A help point in use has to meet both surfaces: its distance from the axis is compared with R,
  // its distance from the line with zero. The worst of the three errors decides.
  double const offCylinder = QNTFabs(QNT3DCalcPointLineDistance(H, cylinder->point(), u) - R);
  return QNTMax(gap, offCylinder, QNT3DCalcPointLineDistance(H, line->point(), w)) / lt;
}

bool QNT3DConLineCylinderTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

// Must stay equal to what DOFRRGenEquations adds, which is the single distance equation.
unsigned int QNT3DConLineCylinderTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConLineCylinderTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  if (line == nullptr || cylinder == nullptr) return false;
  double const R = cylinder->radius();
  // The distance is passed squared here, 25 for radius 5, whereas calcMUCTransfo and
  // CMGenEquations pass the plain radius.
  return QNT3DConSurfaceDistance::LineLineDistance(data, *line, *cylinder, line->point(), line->vector(),
                                                   cylinder->point(), cylinder->vector(), R * R);
}

bool QNT3DConLineCylinderTangency::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                  QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  // The moved transformation is dereferenced in the call below, so a null one has to be refused
  // here.
  if (line == nullptr || cylinder == nullptr || moved == nullptr) return false;
  return QNT3DCalcMUC::LineLineDistance(static_cast<int>(i), line->point(), line->vector(), cylinder->point(),
                                        cylinder->vector(), cylinder->radius(), *moved, other, tolerances);
}

unsigned int QNT3DConLineCylinderTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return useHelpPoint(1) ? HELP_UNKNOWNS : DISTANCE_UNKNOWNS;
}

// Writes the help point's equations first, when it is in use, and then the distance equation that
// both forms share. The unknowns must be laid out in that order from getEquationFirstVarIdx,
// within the number CMGetVarNum reports.
bool QNT3DConLineCylinderTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  // A negative first index has to be refused before the cast to unsigned below, which would turn
  // it into a huge index.
  if (line == nullptr || cylinder == nullptr || cylinder->radius() <= 0.0 || first < 0) return false;
  QNT3DConGenEqObject const lineView = line->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  double const R = cylinder->radius();
  unsigned int counter = static_cast<unsigned int>(first);
  if (useHelpPoint(1)) {
    // H0 is a local copy, so refining it for the equations leaves the stored help point unchanged.
    Math3Point H0 = getHelpPoint(1);
    QNT3DRefineHelpPointsForLineCylinder(line->point(), line->vector(), cylinder->point(), cylinder->vector(), R, H0,
                                         tolerances);
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *cylinder, first, translationOnly, H0, tolerances,
                                                 normalise))
      return false;
    // Steps past the help point's own coordinates, so the unknowns of the coincidence do not
    // overlap them: with first at 20, the point holds 20 to 22 and counter goes on at 23.
    counter += HELP_POINT_UNKNOWNS;
    if (QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, QNT3DConGenEqObject::helpPoint(first), lineView,
                                            counter, tolerances, normalise) == 0)
      return false;
  }
  // Needed even with a help point: a point shared by the line and the cylinder would also allow
  // the line to cut through the surface.
  return QNT3DConGenEq::LineLineDistance(equations, lineView, cylinderView, counter, nullptr, R, translationOnly,
                                         tolerances, normalise, 0.0) != 0;
}
