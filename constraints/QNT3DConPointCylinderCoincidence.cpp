/*
 * Keeps a point (argument 0) on the surface of a cylinder (argument 1) by requiring its distance
 * from the axis to equal the radius. calcDiscrepancy measures that condition, DOFRRGenEquations
 * passes it on as a squared constant, calcMUCTransfo holds it during a move, and CMGenEquations
 * writes it as equations over reserved unknowns. A help point on the cylinder is optional. When
 * used, it takes unknowns of its own ahead of the foot point on the axis, so CMGetVarNum and
 * CMGenEquations must agree on the layout.
 */
#include "constraints/QNT3DConPointCylinderCoincidence.h"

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

char const* QNT3DConPointCylinderCoincidence::_stype = "PointCylinderCoincidence";
int QNT3DConPointCylinderCoincidence::_nPtCylCoincidences = 0;

QNT3DConPointCylinderCoincidence::QNT3DConPointCylinderCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nPtCylCoincidences;
}

QNT3DConPointCylinderCoincidence::QNT3DConPointCylinderCoincidence(QNT3DConPointCylinderCoincidence const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  // A copy counts as one more live object because its destructor lowers the count as well. Without
  // this line, making and deleting a clone would leave the count one too low.
  ++_nPtCylCoincidences;
}

QNT3DConPointCylinderCoincidence::~QNT3DConPointCylinderCoincidence() { --_nPtCylCoincidences; }

char const* QNT3DConPointCylinderCoincidence::stype() const { return _stype; }

int QNT3DConPointCylinderCoincidence::nObjects() const { return _nPtCylCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointCylinderCoincidence::type() const {
  return CON_POINT_CYLINDER_COINCIDENCE;
}

QNT3DGeomIntConstraint* QNT3DConPointCylinderCoincidence::cloneInt() const {
  return new QNT3DConPointCylinderCoincidence(*this);
}

int QNT3DConPointCylinderCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointCylinderCoincidence::axis() const { return nullptr; }

void QNT3DConPointCylinderCoincidence::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPointCylinderCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointCylinderCoincidence::axisInt() const { return nullptr; }

namespace {

constexpr unsigned int HELP_POINT_UNKNOWNS = 3;
// The foot point on the axis and its line parameter, and the generator's own two.
constexpr unsigned int FOOT_UNKNOWNS = 6;

}  // namespace

void QNT3DConPointCylinderCoincidence::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (point == nullptr || cylinder == nullptr) return;
  // Index 1 belongs to the cylinder, and the later useHelpPoint and getHelpPoint calls use the
  // same index. When an argument is missing, the early return leaves the previous help point as it
  // was.
  setHelpPoint(1, QNT3DConSurfaceDistance::cylinderPointTowards(point->point(), cylinder->point(), cylinder->vector(),
                                                                cylinder->radius(), tolerances.getLinearTolerance()));
}

double QNT3DConPointCylinderCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (point == nullptr || cylinder == nullptr) return 2.0;
  double const e = QNT3DCalcPointLineDistance(point->point(), cylinder->point(), cylinder->vector());
  // The error is counted in linear tolerances, and a point inside counts like one outside. With
  // radius 5, distance 5.002 and tolerance 0.001 the result is 2, the same value that is returned
  // for a missing argument.
  return QNTFabs(e - cylinder->radius()) / tolerances.getLinearTolerance();
}

bool QNT3DConPointCylinderCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

unsigned int QNT3DConPointCylinderCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPointCylinderCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  // A help point in use makes this method decline with false. Otherwise the distance from the axis
  // is passed on squared, so a radius of 5 goes in as 25.
  if (point == nullptr || cylinder == nullptr || useHelpPoint(1)) return false;
  double const R = cylinder->radius();
  return QNT3DConSurfaceDistance::PointLineDistance(data, *point, *cylinder, point->point(), point->vector(),
                                                    cylinder->point(), cylinder->vector(), R * R);
}

bool QNT3DConPointCylinderCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                      QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* cylinder = getArg(1);
  if (cylinder == nullptr) return false;
  // The distance handed over is the radius itself, not the distance measured at the moment, so an
  // existing error is not taken as the value to keep.
  return QNT3DConPointLineCoincidence::calcPointLineMove(*this, i, cylinder->radius(), moved, other, tolerances);
}

unsigned int QNT3DConPointCylinderCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // This gives 9 unknowns with a help point and 6 without. CMGenEquations places them in the order
  // help point, foot, then the rest, so a change to that layout must be made in both methods.
  return useHelpPoint(1) ? HELP_POINT_UNKNOWNS + FOOT_UNKNOWNS : FOOT_UNKNOWNS;
}

bool QNT3DConPointCylinderCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (point == nullptr || cylinder == nullptr || first < 0) return false;
  QNT3DConGenEqObject const pointView = point->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  long foot = first;
  if (useHelpPoint(1)) {
    // H is a local copy: it is refined against the current point and cylinder to give a good start
    // value, while the help point stored in the constraint stays unchanged.
    Math3Point H = getHelpPoint(1);
    QNT3DRefineHelpPointsForPointCylinder(point->point(), cylinder->point(), cylinder->vector(), cylinder->radius(), H,
                                          tolerances);
    if (!equations.setStartPoint(static_cast<unsigned int>(first), H)) return false;
    // The builders report failure as 0. This coincidence only ties the point to the help point;
    // the equations further down still relate the point itself to the cylinder.
    if (QNT3DConGenEq::PointPointCoincidence(equations, pointView, QNT3DConGenEqObject::helpPoint(first), tolerances,
                                             false) == 0)
      return false;
    foot = first + HELP_POINT_UNKNOWNS;
  }
  QNT3DConGenEqObject const footView = QNT3DConGenEqObject::helpPoint(foot);
  // The foot's coordinates fill foot to foot + 2, so the remaining unknowns begin at foot + 3.
  // With first = 10, foot is 10 and counter 13; with a help point they are 13 and 16.
  unsigned int const counter = static_cast<unsigned int>(foot + 3);
  // A radius that is not fixed is an unknown too. Its index comes from the cylinder's own
  // parameters, so it takes nothing from the range counted by CMGetVarNum, and a negative index
  // stops the generation.
  if (!cylinder->isRadiusFixed()) {
    long const r = cylinder->getEquationFirstParIdx();
    if (r < 0) return false;
    QNT3DIntVariable const radius(equations.getContextOptions(), cylinder->radius(), 0, r);
    QNT3DEquationQuadratic* distanceEquation = nullptr;
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distanceEquation, translationOnly, pointView,
                                                    cylinderView, footView, counter, cylinder->radius(), &radius,
                                                    tolerances, normalise) != 0;
  }
  return QNT3DConGenEq::PointCylinderCoincidence(equations, pointView, cylinderView, footView, counter, translationOnly,
                                                 tolerances, normalise) != 0;
}
