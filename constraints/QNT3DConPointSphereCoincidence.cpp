/*
 * Keeps a point, argument 0, on a sphere, argument 1, by asking that its distance to the centre
 * equals the radius. The point-point generators can therefore be reused, with the radius as the
 * distance. When help point 1 is in use, calcHelpParam stores it, CMGetVarNum reserves its three
 * unknowns and CMGenEquations starts them from it and ties them to the point. A free radius is
 * itself an unknown, so CMGenEquations writes that quadratic equation by hand.
 */
#include "constraints/QNT3DConPointSphereCoincidence.h"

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

char const* QNT3DConPointSphereCoincidence::_stype = "PointSphereCoincidence";
// Number of live objects, kept by both constructors and the destructor; clones are counted through
// the copy constructor.
int QNT3DConPointSphereCoincidence::_nPtSphCoincidences = 0;

QNT3DConPointSphereCoincidence::QNT3DConPointSphereCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nPtSphCoincidences;
}

QNT3DConPointSphereCoincidence::QNT3DConPointSphereCoincidence(QNT3DConPointSphereCoincidence const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nPtSphCoincidences;
}

QNT3DConPointSphereCoincidence::~QNT3DConPointSphereCoincidence() { --_nPtSphCoincidences; }

char const* QNT3DConPointSphereCoincidence::stype() const { return _stype; }

int QNT3DConPointSphereCoincidence::nObjects() const { return _nPtSphCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointSphereCoincidence::type() const {
  return CON_POINT_SPHERE_COINCIDENCE;
}

QNT3DGeomIntConstraint* QNT3DConPointSphereCoincidence::cloneInt() const {
  return new QNT3DConPointSphereCoincidence(*this);
}

int QNT3DConPointSphereCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointSphereCoincidence::axis() const { return nullptr; }

void QNT3DConPointSphereCoincidence::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPointSphereCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointSphereCoincidence::axisInt() const { return nullptr; }

namespace {

// One unknown for each coordinate of the help point.
constexpr unsigned int HELP_POINT_UNKNOWNS = 3;

}  // namespace

// Stores the help point whether or not it is in use; CMGenEquations reads it only when
// useHelpPoint(1) holds. With a missing argument the earlier help point stays.
void QNT3DConPointSphereCoincidence::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (point == nullptr || sphere == nullptr) return;
  setHelpPoint(1, QNT3DConSurfaceDistance::spherePointTowards(point->point(), sphere->point(), sphere->radius(),
                                                              tolerances.getLinearTolerance()));
}

double QNT3DConPointSphereCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (point == nullptr || sphere == nullptr) return 2.0;
  // A point 5.002 from the centre of a sphere of radius 5 gives 2 at a tolerance of 0.001. The
  // absolute value makes the inside and the outside count alike.
  return QNTFabs(QNT3DCalcPointSphereDistance(point->point(), sphere->point(), sphere->radius())) /
         tolerances.getLinearTolerance();
}

// A point can be put on a sphere of any radius, so this constraint alone cannot contradict itself.
bool QNT3DConPointSphereCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

unsigned int QNT3DConPointSphereCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPointSphereCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  // The single equation links the point directly to the centre and has no place for help point
  // unknowns, so that case is refused.
  if (point == nullptr || sphere == nullptr || useHelpPoint(1)) return false;
  return QNT3DDOFRRGenEq::PointPointDistance(data, *point, *sphere, sphere->radius());
}

bool QNT3DConPointSphereCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                    QNT3DTransformation& other, QNT3DTolerances const&) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  // The test on i also protects the 1 - i below: i is unsigned, so a value of 2 would wrap round
  // to a huge index.
  if (point == nullptr || sphere == nullptr || moved == nullptr || i > 1) return false;
  Math3Point const dragged = getArg(i)->point();
  Math3Point const adjusted = getArg(1 - i)->point();
  // The roles follow i: with 0 the point is dragged and the sphere adjusts, with 1 the reverse.
  // The dragged position is passed both before and after the move, and the radius is the distance
  // to restore.
  return QNT3DCalcMUC::PointPoint(dragged, adjusted, *moved * dragged, sphere->radius(), other);
}

unsigned int QNT3DConPointSphereCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return useHelpPoint(1) ? HELP_POINT_UNKNOWNS : 0;
}

bool QNT3DConPointSphereCoincidence::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                                                    bool normalise) {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (point == nullptr || sphere == nullptr) return false;
  QNT3DConGenEqObject const pointView = point->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  double const R = sphere->radius();
  if (useHelpPoint(1)) {
    // First of the three unknowns reserved through CMGetVarNum; a negative index means none were
    // assigned, and the method gives up below.
    long const first = getEquationFirstVarIdx();
    Math3Point H = getHelpPoint(1);
    // H is a local copy, so the refinement only improves the start values of this solve and leaves
    // the stored help point as it was.
    QNT3DRefineHelpPointForPointSphere(point->point(), sphere->point(), R, H, tolerances.getLinearTolerance());
    if (first < 0 || !equations.setStartPoint(static_cast<unsigned int>(first), H)) return false;
    // Three equations for three new unknowns, so the help point follows the point without changing
    // the overall freedom. The sphere condition is still needed and is written below on the point
    // itself.
    if (QNT3DConGenEq::PointPointCoincidence(equations, pointView, QNT3DConGenEqObject::helpPoint(first), tolerances,
                                             false) == 0)
      return false;
  }
  if (!sphere->isRadiusFixed()) {
    long const p = point->getEquationFirstVarIdx(), c = sphere->getEquationFirstVarIdx();
    long const r = sphere->getEquationFirstParIdx();
    // The indices are cast to unsigned below, so each must be a real one. Testing them before
    // asking for an equation avoids leaving an empty one in the system.
    if (p < 0 || c < 0 || r < 0) return false;
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr) return false;
    double const k = QNT3DTolerances::QNT3DPointPointDistanceEquationCoefficient;
    // Builds k * (|P - C|^2 - r^2) = 0 by expanding each squared coordinate difference into three
    // terms. For P = (3, 4, 0), C at the origin and r = 5, the sum is 9 + 16 - 25 = 0.
    for (unsigned int j = 0; j < 3; ++j) {
      unsigned int const xp = static_cast<unsigned int>(p) + j, xc = static_cast<unsigned int>(c) + j;
      equation->addQuadratic(k, xp, xp);
      equation->addQuadratic(-2.0 * k, xp, xc);
      equation->addQuadratic(k, xc, xc);
    }
    unsigned int const xr = static_cast<unsigned int>(r);
    equation->addQuadratic(-k, xr, xr);
    // The scale comes from the current radius, since the unknown itself has no fixed size.
    if (normalise) equation->multiplyByScalar(QNT3DNormCoeffQuadraticLinear(R, tolerances));
    return true;
  }
  // A fixed sphere this small is as good as its centre. Coincidence equations stay regular there,
  // while the squared distance has no gradient at zero.
  if (QNTFabs(R) < tolerances.getLinearTolerance())
    return QNT3DConGenEq::PointPointCoincidence(equations, pointView, sphereView, tolerances, normalise) != 0;
  return QNT3DConGenEq::PointPointDistance(equations, pointView, sphereView, R, tolerances, normalise) != nullptr;
}
