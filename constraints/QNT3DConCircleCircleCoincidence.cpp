/*
 * Makes two circles one by matching centre, normal and radius. calcDiscrepancy measures the
 * present error, DOFRRGenEquations writes reduced equations for circles whose radii already agree,
 * and CMGenEquations writes cartesian equations that can also solve for a free radius through
 * genRadii. calcMUCTransfo gives the other circle's move during a drag. CMGetVarNum and
 * CMGenEquations belong together: the unknown counted by the first is the one the second finds at
 * getEquationFirstVarIdx.
 */
#include "constraints/QNT3DConCircleCircleCoincidence.h"

#include <utility>

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConCircleCircleCoincidence::_stype = "CircleCircleCoincidence";
int QNT3DConCircleCircleCoincidence::_nCircCircCoincidences = 0;

namespace {

constexpr double PERPENDICULAR_TOLERANCE = 0.1;

}  // namespace

QNT3DConCircleCircleCoincidence::QNT3DConCircleCircleCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nCircCircCoincidences;
}

// Copies count as objects too: cloneInt comes through here, and the destructor takes one off for
// either kind.
QNT3DConCircleCircleCoincidence::QNT3DConCircleCircleCoincidence(QNT3DConCircleCircleCoincidence const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nCircCircCoincidences;
}

QNT3DConCircleCircleCoincidence::~QNT3DConCircleCircleCoincidence() { --_nCircCircCoincidences; }

char const* QNT3DConCircleCircleCoincidence::stype() const { return _stype; }

int QNT3DConCircleCircleCoincidence::nObjects() const { return _nCircCircCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleCircleCoincidence::type() const {
  return CON_CIRCLE_CIRCLE_COINCIDENCE;
}

// The worst of three errors decides. The radius part counts linear tolerances: at a tolerance of
// 0.01, radii 5 and 5.03 give 3 even when centres and normals agree. A missing argument gives 2.0.
double QNT3DConCircleCircleCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return 2.0;
  double result = QNT3DCalcDiscrepancy::Parallelism(a->vector(), b->vector(), alignment(), tolerances);
  result = QNTMax(result, QNT3DCalcDiscrepancy::PointPointCoincidence(a->point(), b->point(), tolerances));
  return QNTMax(result, QNTFabs(a->radius() - b->radius()) / tolerances.getLinearTolerance());
}

// A free radius can still be solved to match, so only two fixed radii can contradict each other.
// Centres and normals are not looked at, since moving the circles can bring them together.
bool QNT3DConCircleCircleCoincidence::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr || !a->isRadiusFixed() || !b->isRadiusFixed()) return false;
  return QNTFabs(a->radius() - b->radius()) > tolerances.getLinearTolerance();
}

int QNT3DConCircleCircleCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleCircleCoincidence::axis() const { return nullptr; }

void QNT3DConCircleCircleCoincidence::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCircleCircleCoincidence::cloneInt() const {
  return new QNT3DConCircleCircleCoincidence(*this);
}

void QNT3DConCircleCircleCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleCircleCoincidence::axisInt() const { return nullptr; }

// Three equations for the common centre and two for the direction of the normal; the radii add
// none, as DOFRRGenEquations requires them to agree beforehand.
unsigned int QNT3DConCircleCircleCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return 5;
}

bool QNT3DConCircleCircleCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // A fixed circle, if there is one, ends up as a. Only the local pointers change places, and the
  // condition reads the same both ways round.
  if (b->isFixed()) std::swap(a, b);
  // No radius is solved for in this form, so unequal radii are refused, free or fixed, before any
  // equation is written.
  if (QNTFabs(b->radius() - a->radius()) > data.tolerances().getLinearTolerance()) return false;
  if (!QNT3DDOFRRGenEq::PointPointCoincidence(data, *a, *b)) return false;
  Math3Vector const nA = a->vector(), nB = b->vector();
  double s = 1.0;
  // The sign turns a's normal to the sense wanted for b's. With alignment 0 the present side is
  // kept: normals (0,0,1) and (0,0,-1) have product -1, so s is -1 and s * nA equals nB.
  if (alignment() == QNT3DConCircleSupport::NEGATIVE || (alignment() == 0 && nA * nB < 0.0)) s = -1.0;
  Math3Vector p1(0.0, 0.0, 0.0), p2(0.0, 0.0, 0.0);
  QNT3DGetStartPerpendicularsForParallelism(nA, nB, p1, p2, PERPENDICULAR_TOLERANCE);
  return QNT3DConCircleSupport::parallelism(data, data.coefLin(), *a, *b, s * nA, nB, p1, p2);
}

bool QNT3DConCircleCircleCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                     QNT3DTransformation& other,
                                                     QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* dragged = i < 2 ? getArg(i) : nullptr;
  if (dragged == nullptr || getArg(1 - i) == nullptr || moved == nullptr) return false;
  Math3Point const c = dragged->point();
  Math3Vector const n = dragged->vector();
  // The dragged circle's centre and normal before and after the move stand for both circles, so
  // the result fits the other circle if the two coincided before the drag.
  return QNT3DCalcMUC::OptimalTransformation(c, n, *moved * c, *moved * n, other, 0, tolerances);
}

unsigned int QNT3DConCircleCircleCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // With alignment 0 the sense of the normals is open and the parallelism gets one unknown; a
  // given alignment needs none.
  return alignment() == 0 ? 1 : 0;
}

bool QNT3DConCircleCircleCoincidence::genRadii(QNT3DEquations& equations, QNT3DGeomIntObject const& a,
                                               QNT3DGeomIntObject const& b, QNT3DTolerances const& tolerances,
                                               bool normalise) const {
  double const linTol = tolerances.getLinearTolerance();
  // Reached with a fixed only when b is fixed too, since CMGenEquations swaps a free radius to the
  // front. There is then nothing to solve, just a check that writes no equation.
  if (a.isRadiusFixed()) return QNTFabs(a.radius() - b.radius()) / linTol <= 1.0;
  long const ra = a.CMGetEquationObject().radiusVarIdx();
  // The 0 merely passes the test below; a fixed radius enters the equation as a constant instead
  // of a variable.
  long const rb = b.isRadiusFixed() ? 0 : b.CMGetEquationObject().radiusVarIdx();
  if (ra < 0 || rb < 0) return false;
  // When normalised, an error of one linear tolerance gives a residual of QNTEPTolerance.
  double const scale = normalise ? QNT3DTolerances::QNTEPTolerance / linTol : 1.0;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr || !equation->addLinear(scale, static_cast<unsigned int>(ra))) return false;
  if (b.isRadiusFixed()) return equation->addConstant(-scale * b.radius());
  return equation->addLinear(-scale, static_cast<unsigned int>(rb));
}

bool QNT3DConCircleCircleCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                     QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // A free radius comes first, so that it is the one that follows.
  if (a->isRadiusFixed() && !b->isRadiusFixed()) std::swap(a, b);
  if (!genRadii(equations, *a, *b, tolerances, normalise)) return false;
  QNT3DConGenEqObject const A = a->CMGetEquationObject();
  QNT3DConGenEqObject const B = b->CMGetEquationObject();
  if (translationOnly) {
    // The normals cannot turn: they must already agree, whatever the alignment.
    if (QNT3DCalcAngleAtan2(a->vector(), b->vector()) > tolerances.getAngularTolerance()) return false;
    // This way out comes before the test of k, because a translation uses no reserved unknown.
    return QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) != 0;
  }
  long const k = getEquationFirstVarIdx();
  if (k < 0 || A.firstVarIdx() < 0 || B.firstVarIdx() < 0) return false;
  if (QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) == 0) return false;
  unsigned int counter = static_cast<unsigned int>(k);
  return QNT3DConGenEq::VectorVectorParallelism(equations, static_cast<unsigned int>(A.vectorVarIdx()),
                                                static_cast<unsigned int>(B.vectorVarIdx()), alignment(), counter,
                                                false, tolerances, normalise) != 0;
}

bool QNT3DConCircleCircleCoincidence::useAuxPoint(unsigned int) const { return false; }
