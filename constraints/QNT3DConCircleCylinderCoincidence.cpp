/*
 * Keeps a circle lying on a cylinder: equal radii, the circle's centre on the cylinder's axis and
 * its normal along that axis. The measured error, the reduced equations and the closed-form move
 * work on the two axis lines, with the radii compared separately or left out. The cartesian
 * equations come in three layouts, chosen by which of the two help points are in use, and
 * CMGetVarNum has to reserve exactly the unknowns that the chosen layout addresses. The help
 * points are first set by calcHelpParam and refined on local copies before equations are built
 * from them.
 */
#include "constraints/QNT3DConCircleCylinderCoincidence.h"

#include <algorithm>
#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConCircleCylinderCoincidence::_stype = "CircleCylinderCoincidence";
// Counts live instances through both constructors and the destructor, clones included.
int QNT3DConCircleCylinderCoincidence::_nCircCylCoincidences = 0;

QNT3DConCircleCylinderCoincidence::QNT3DConCircleCylinderCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nCircCylCoincidences;
}

QNT3DConCircleCylinderCoincidence::QNT3DConCircleCylinderCoincidence(QNT3DConCircleCylinderCoincidence const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nCircCylCoincidences;
}

QNT3DConCircleCylinderCoincidence::~QNT3DConCircleCylinderCoincidence() { --_nCircCylCoincidences; }

char const* QNT3DConCircleCylinderCoincidence::stype() const { return _stype; }

int QNT3DConCircleCylinderCoincidence::nObjects() const { return _nCircCylCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleCylinderCoincidence::type() const {
  return CON_CIRCLE_CYLINDER_COINCIDENCE;
}

QNT3DGeomIntConstraint* QNT3DConCircleCylinderCoincidence::cloneInt() const {
  return new QNT3DConCircleCylinderCoincidence(*this);
}

int QNT3DConCircleCylinderCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleCylinderCoincidence::axis() const { return nullptr; }

void QNT3DConCircleCylinderCoincidence::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCircleCylinderCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleCylinderCoincidence::axisInt() const { return nullptr; }

// Only two fixed radii can contradict each other, since a free one can still adapt. Radii of 10
// and 10.5 with a tolerance of 0.01 are inconsistent when both are fixed and acceptable when
// either is free. A missing argument is not reported as a contradiction.
bool QNT3DConCircleCylinderCoincidence::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (circle == nullptr || cylinder == nullptr) return false;
  return circle->isRadiusFixed() && cylinder->isRadiusFixed() &&
         QNTFabs(circle->radius() - cylinder->radius()) > tolerances.getLinearTolerance();
}

void QNT3DConCircleCylinderCoincidence::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (circle == nullptr || cylinder == nullptr) return;
  double const linTol = tolerances.getLinearTolerance();
  Math3Vector const a = cylinder->vector();
  // Swapping the first two coordinates and negating one gives a vector perpendicular to the axis:
  // a = (1, 0, 0) yields w = (0, 1, 0). For an axis along Z both parts vanish, so the X direction,
  // itself perpendicular to Z, takes over before w is normalised.
  Math3Vector w(-a.getY(), a.getX(), 0.0);
  if (w.getNorm() < linTol) w = Math3Vector(1.0, 0.0, 0.0);
  w.normalize(linTol);
  // Once the circle's normal lies along the axis, w lies in the circle's plane, so a step of one
  // radius from the centre ends on the circle.
  setHelpPoint(0, circle->point() + circle->radius() * w);
  setHelpPoint(1, cylinder->point() + cylinder->radius() * Math3Vector(1.0, 0.0, 0.0));
}

// The larger of the two errors decides, so a good fit of the axes cannot hide a wrong radius.
// Coincident axes with radii 10 and 10.02 at a tolerance of 0.01 give about 2. The radii count
// here whether they are free or fixed.
double QNT3DConCircleCylinderCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (circle == nullptr || cylinder == nullptr) return 2.0;
  double const radii = QNTFabs(circle->radius() - cylinder->radius()) / tolerances.getLinearTolerance();
  return QNTMax(radii, QNT3DCalcDiscrepancy::LineLineCoincidence(circle->point(), circle->vector(), cylinder->point(),
                                                                 cylinder->vector(), alignment(), tolerances));
}

// Two equations put one object's point on the other's axis and two make the directions parallel.
// The radii add none, because DOFRRGenEquations just checks them.
unsigned int QNT3DConCircleCylinderCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return 4;
}

bool QNT3DConCircleCylinderCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* A = getArgInt(0);
  QNT3DGeomIntObject const* B = getArgInt(1);
  // The reduced equations know only the two axis lines, so a constraint that uses either help
  // point is refused here and left to the cartesian form.
  if (A == nullptr || B == nullptr || useHelpPoint(0) || useHelpPoint(1)) return false;
  double const linTol = data.tolerances().getLinearTolerance();
  // The fixed circle, when it is, carries the test directions.
  if (A->getRigidSet() != nullptr && A->getRigidSet()->isFixed()) std::swap(A, B);
  // None of the four equations below acts on a radius, so the radii have to agree already. The
  // swap above does no harm to this: from here on A and B are used only through point, direction
  // and radius, which both kinds have.
  if (QNTFabs(A->radius() - B->radius()) > linTol) return false;
  Math3Vector const vA = A->vector(), vB = B->vector();
  // With the part along vB removed, u is the radial offset of A from B's axis: A at (3, 0, 5) and
  // B on the Z axis through the origin give (3, 0, 0), then (1, 0, 0). When A is already on the
  // axis the offset has no usable direction, and normalising it would divide by almost nothing, so
  // a perpendicular is picked instead.
  Math3Vector u = A->point() - B->point();
  QNT3DVectorSubtractProjectionOnAxis(u, vB);
  if (u.getNorm() < linTol)
    u = QNT3DGetOrthogonalVectorForParallelism(vB, vA, 0.1);
  else
    u.normalize(linTol);
  if (!QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *A, *B, u)) return false;
  Math3Vector p1, p2;
  QNT3DGetStartPerpendicularsForParallelism(vB, vA, p1, p2, 0.1);
  // The present sense of the two directions sets the sign, a product of exactly 0 counting as +1.
  // Alignment 2 or 3 then overrides it with +1 or -1, even if that means turning a part round.
  double sign = vA * vB >= 0.0 ? 1.0 : -1.0;
  if (alignment() == 2) sign = 1.0;
  if (alignment() == 3) sign = -1.0;
  return QNT3DConDOFRREquations::Parallelism(data, QNT3DDOFRREvalProc::Parallelism, *B, *A, sign * vB, vA, p1, p2);
}

// The move's own answer: a refused line-line move is no success.
bool QNT3DConCircleCylinderCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                       QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  // The range check comes first because i is unsigned: for i = 2 the partner index 1 - i would
  // wrap round. The move brings only the axis lines together and is not given the radii.
  if (i > 1 || getArg(0) == nullptr || getArg(1) == nullptr) return false;
  QNT3DGeomObject const* dragged = getArg(i);
  QNT3DGeomObject const* adjusted = getArg(1 - i);
  return QNT3DCalcMUC::LineLineCoinc(dragged->point(), dragged->vector(), adjusted->point(), adjusted->vector(), moved,
                                     other, tolerances);
}

// These counts mirror the offsets used by the equation methods. Eight is two help points of three
// coordinates plus one unknown each for the centre on the axis and for the parallel directions;
// five is the same with one help point. A change of layout there has to be made here too, or the
// constraint would write into unknowns reserved for something else.
unsigned int QNT3DConCircleCylinderCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  if (useHelpPoint(0) && useHelpPoint(1)) return 8;
  return useHelpPoint(1) ? 5 : 3;
}

bool QNT3DConCircleCylinderCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                       QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  if (circle == nullptr || cylinder == nullptr || getEquationFirstVarIdx() < 0) return false;
  if (circle->getEquationFirstVarIdx() < 0 || cylinder->getEquationFirstVarIdx() < 0) return false;
  // This is the same limit as in isInconsistent, repeated so that no equations are built for radii
  // that cannot meet. It also lets centreEquations omit the radius equation when both radii are
  // fixed.
  if (circle->isRadiusFixed() && cylinder->isRadiusFixed() &&
      QNTFabs(circle->radius() - cylinder->radius()) / tolerances.getLinearTolerance() > 1.0)
    return false;
  // The order of the tests matters: both help points first, then point 1 alone. What is left,
  // point 0 alone or no help point, goes to centreEquations, which tells those two apart itself.
  if (useHelpPoint(0) && useHelpPoint(1))
    return bothHelpPointsEquations(translationOnly, equations, tolerances, normalise);
  if (useHelpPoint(1)) return helpPointEquations(translationOnly, equations, tolerances, normalise);
  return centreEquations(translationOnly, equations, tolerances, normalise);
}

namespace {

// The stored help points are copied into the caller's array and refined there, so building
// equations leaves the constraint's own points as they were. The array must have room for two
// points, index 0 for the circle and 1 for the cylinder.
void refinedHelpPoints(QNT3DGeomIntConstraintWithHelpPoints const& c, QNT3DGeomObject const& circle,
                       QNT3DGeomObject const& cylinder, QNT3DTolerances const& tolerances, Math3Point* help) {
  help[0] = c.getHelpPoint(0);
  help[1] = c.getHelpPoint(1);
  QNT3DRefineHelpPointForCircleCylinder(circle.point(), circle.vector(), cylinder.point(), cylinder.vector(),
                                        circle.radius(), cylinder.radius(), help, tolerances);
}

}  // namespace

// Both help points carried by their sets and joined, the centre on the axis, the normal along it.
bool QNT3DConCircleCylinderCoincidence::bothHelpPointsEquations(bool translationOnly, QNT3DEquations& equations,
                                                                QNT3DTolerances const& tolerances,
                                                                bool normalise) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  // Layout from f: help point 0 at f to f + 2, help point 1 at f + 3 to f + 5, the centre-on-axis
  // unknown at f + 6 and the parallelism unknown at f + 7.
  long const f = getEquationFirstVarIdx();
  Math3Point help[2];
  refinedHelpPoints(*this, *circle, *cylinder, tolerances, help);
  if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *circle, f, translationOnly, help[0], tolerances, false) ||
      !QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *cylinder, f + 3, translationOnly, help[1], tolerances,
                                               false))
    return false;
  // Each help point is tied to its own object, so joining the two is what links circle and
  // cylinder at the surface. No separate radius equation is written in this layout.
  if (QNT3DConGenEq::PointPointCoincidence(equations, QNT3DConGenEqObject::helpPoint(f),
                                           QNT3DConGenEqObject::helpPoint(f + 3), tolerances, normalise) == 0)
    return false;
  QNT3DConGenEqObject const circleView = circle->CMGetEquationObject();
  unsigned int k = static_cast<unsigned int>(f) + 6;
  if (QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, circleView, cylinder->CMGetEquationObject(), k,
                                          tolerances, normalise) == 0)
    return false;
  // The counter is set afresh instead of being carried over, so the place of this unknown does not
  // depend on what the previous call did to k.
  k = static_cast<unsigned int>(f) + 7;
  return QNT3DConGenEq::VectorVectorParallelism(equations, static_cast<unsigned int>(circleView.vectorVarIdx()),
                                                static_cast<unsigned int>(cylinder->CMGetEquationObject().vectorVarIdx()),
                                                alignment(), k, translationOnly, tolerances, normalise) != 0;
}

// Help point 1 carried by the cylinder's set and on the circle, the centre on the axis, the
// normal along it.
bool QNT3DConCircleCylinderCoincidence::helpPointEquations(bool translationOnly, QNT3DEquations& equations,
                                                           QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  // Layout from f: the cylinder's help point at f to f + 2, the centre-on-axis unknown at f + 3
  // and the parallelism unknown at f + 4, five in all.
  long const f = getEquationFirstVarIdx();
  Math3Point help[2];
  refinedHelpPoints(*this, *circle, *cylinder, tolerances, help);
  if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *cylinder, f, translationOnly, help[1], tolerances, false))
    return false;
  QNT3DConGenEqObject const circleView = circle->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  unsigned int k = static_cast<unsigned int>(f) + 3;
  if (QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, circleView, cylinderView, k, tolerances,
                                          normalise) == 0)
    return false;
  // The help point belongs to the cylinder, so requiring the circle to pass through it ties the
  // circle's radius to the cylinder while the centre stays on the axis.
  if (QNT3DConGenEq::PointCircleCoincindence(equations, QNT3DConGenEqObject::helpPoint(f), circleView, translationOnly,
                                             tolerances, normalise) == 0)
    return false;
  k = static_cast<unsigned int>(f) + 4;
  return QNT3DConGenEq::VectorVectorParallelism(equations, static_cast<unsigned int>(circleView.vectorVarIdx()),
                                                static_cast<unsigned int>(cylinderView.vectorVarIdx()), alignment(), k,
                                                translationOnly, tolerances, false) != 0;
}

// Without help point 1: the radii equal when one is free, the axis lines coincide (help point 0
// alone gives the parallel normal and the centre on the axis, without the radii).
bool QNT3DConCircleCylinderCoincidence::centreEquations(bool translationOnly, QNT3DEquations& equations,
                                                        QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  unsigned int k = static_cast<unsigned int>(getEquationFirstVarIdx());
  QNT3DConGenEqObject const circleView = circle->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  // With help point 0 alone, the first unknown serves the parallel directions and the second the
  // centre on the axis. The method returns before the radius equation is reached.
  if (useHelpPoint(0)) {
    if (QNT3DConGenEq::VectorVectorParallelism(equations, static_cast<unsigned int>(circleView.vectorVarIdx()),
                                               static_cast<unsigned int>(cylinderView.vectorVarIdx()), alignment(), k,
                                               translationOnly, tolerances, normalise) == 0)
      return false;
    k = static_cast<unsigned int>(getEquationFirstVarIdx()) + 1;
    return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, circleView, cylinderView, k, tolerances,
                                               normalise) != 0;
  }
  // The equation reads r - R = 0, each fixed radius entering as a constant and each free one as
  // its unknown. A free circle on a fixed cylinder of radius 5 gives x - 5 = 0. With both fixed
  // nothing is left to solve.
  if (!circle->isRadiusFixed() || !cylinder->isRadiusFixed()) {
    long const xr = circle->getEquationFirstParIdx(), xR = cylinder->getEquationFirstParIdx();
    // A free radius must already have an unknown of its own. Without this test a negative index
    // would be cast to a huge unsigned one.
    if ((!circle->isRadiusFixed() && xr < 0) || (!cylinder->isRadiusFixed() && xR < 0)) return false;
    QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
    if (equation == nullptr) return false;
    if (circle->isRadiusFixed())
      equation->addConstant(circle->radius());
    else
      equation->addLinear(1.0, static_cast<unsigned int>(xr));
    if (cylinder->isRadiusFixed())
      equation->addConstant(-cylinder->radius());
    else
      equation->addLinear(-1.0, static_cast<unsigned int>(xR));
    // The scaling makes a radius error of one linear tolerance count as QNTEPTolerance in the
    // solver, which puts this equation on the same footing as others scaled that way.
    if (normalise) equation->multiplyByScalar(QNT3DTolerances::QNTEPTolerance / tolerances.getLinearTolerance());
    ++k;  // kept for the layout, though the equation takes no unknown of its own
  }
  return QNT3DConGenEq::LineLineCoincidence(equations, circleView, cylinderView, k, alignment(), translationOnly,
                                            tolerances, normalise) != 0;
}
