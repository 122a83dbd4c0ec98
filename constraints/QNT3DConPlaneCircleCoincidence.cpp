/*
 * Holds a circle in a plane by two demands, parallel normals and the centre in the plane, and
 * states them in several forms: a discrepancy in units of tolerance, equations for the reduced
 * model, a closed-form move and the CM equations. The radius is not read, so the circle counts as
 * the plane it lies in. CMGenEquations writes its own unknowns from the index that
 * getEquationFirstVarIdx gives, within the room that CMGetVarNum reports. The axis hooks are
 * empty, as the constraint keeps no axis.
 */
#include "constraints/QNT3DConPlaneCircleCoincidence.h"

#include <utility>

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConPlaneCircleCoincidence::_stype = "PlaneCircleCoincidence";
// Counts the live instances of the class: both constructors add one and the destructor takes one
// away, so a further constructor must add one too or nObjects drifts.
int QNT3DConPlaneCircleCoincidence::_nPlCircCoincidences = 0;

namespace {

constexpr QNTAlignment SAME_SENSE = 2;
constexpr QNTAlignment OPPOSITE_SENSE = 3;
// Reserved with an alignment: room for the parallelism's unknowns, of which it takes none.
constexpr unsigned int ALIGNED_UNKNOWNS = 4;
// The tolerance under which the reduced model's perpendiculars take a fixed direction.
constexpr double PERPENDICULAR_TOLERANCE = 0.1;

}  // namespace

QNT3DConPlaneCircleCoincidence::QNT3DConPlaneCircleCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nPlCircCoincidences;
}

QNT3DConPlaneCircleCoincidence::QNT3DConPlaneCircleCoincidence(QNT3DConPlaneCircleCoincidence const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nPlCircCoincidences;
}

QNT3DConPlaneCircleCoincidence::~QNT3DConPlaneCircleCoincidence() { --_nPlCircCoincidences; }

char const* QNT3DConPlaneCircleCoincidence::stype() const { return _stype; }

int QNT3DConPlaneCircleCoincidence::nObjects() const { return _nPlCircCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlaneCircleCoincidence::type() const {
  return CON_PLANE_CIRCLE_COINCIDENCE;
}

double QNT3DConPlaneCircleCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  // CMGenEquations takes a parallelism discrepancy up to 1.0 as met, so 2.0 makes a missing
  // argument read as unsatisfied.
  if (plane == nullptr || circle == nullptr) return 2.0;
  Math3Point const Q = plane->point(), C = circle->point();
  Math3Vector const m = plane->vector(), n = circle->vector();
  double result = QNT3DCalcDiscrepancy::Parallelism(m, n, alignment(), tolerances);
  // Measured both ways, because the two distances part as soon as the normals do: with C in the
  // plane and Q 1000 away from it, a tilt of 0.000001 rad leaves C at 0 but puts Q 0.001 off the
  // circle's plane.
  result = QNTMax(result, QNT3DCalcDiscrepancy::PointPlaneDistance(Q, C, n, 0, 0.0, tolerances));
  return QNTMax(result, QNT3DCalcDiscrepancy::PointPlaneDistance(C, Q, m, 0, 0.0, tolerances));
}

// A circle can always be laid into a plane.
bool QNT3DConPlaneCircleCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConPlaneCircleCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlaneCircleCoincidence::axis() const { return nullptr; }

void QNT3DConPlaneCircleCoincidence::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPlaneCircleCoincidence::cloneInt() const {
  return new QNT3DConPlaneCircleCoincidence(*this);
}

void QNT3DConPlaneCircleCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlaneCircleCoincidence::axisInt() const { return nullptr; }

int QNT3DConPlaneCircleCoincidence::DOFRRWeight() const { return 3; }

int QNT3DConPlaneCircleCoincidence::DOFRRPriority() const { return 2; }

// Must agree with DOFRRGenEquations, which leaves out the parallelism under the same condition:
// the centre's equation alone, or that one and the parallelism's two.
unsigned int QNT3DConPlaneCircleCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return alreadyPerpendecular() ? 1 : 3;
}

bool QNT3DConPlaneCircleCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // From here a is the object to place and b the reference. The swap is harmless to the geometry:
  // once the normals are parallel, the plane's point lies in the circle's plane exactly when the
  // centre lies in the plane.
  if (a->isFixed()) std::swap(a, b);
  Math3Point const pA = a->point(), pB = b->point();
  Math3Vector const vA = a->vector(), vB = b->vector();
  Math3Vector w1, w2;
  QNT3DGetStartPerpendicularsForParallelism(vB, vA, w1, w2, PERPENDICULAR_TOLERANCE);
  // Without an alignment the present sense is kept, so the circle is not turned over. Normals
  // (0,0,1) and (0,0,-1) have product -1, which gives s = -1, and s * vB = (0,0,1) then equals vA.
  QNTAlignment sense = alignment();
  if (sense == 0) sense = vA * vB < 0.0 ? OPPOSITE_SENSE : SAME_SENSE;
  double const s = sense == SAME_SENSE ? 1.0 : -1.0;
  if (!alreadyPerpendecular()) {
    QNT3DDOFRREqData::EvalProc const procedure =
        data.isForDiffMUC() ? QNT3DDOFRREvalProc::ParallelismForDiffMUC : QNT3DDOFRREvalProc::Parallelism;
    if (!QNT3DConDOFRREquations::Parallelism(data, procedure, *b, *a, s * vB, vA, w1, w2)) return false;
  }
  QNT3DDOFRRContext context;
  // The objects go in as a, b, the same order as point 1 and plane 2 below; after a swap both
  // follow it.
  if (!QNT3DConCircleSupport::startLinear(context, data, *a, *b)) return false;
  context.setDist(0.0);
  context.setPoint1(pA, vA);
  context.setPlane2(pB, vB);
  data.setEvalProc(QNT3DDOFRREvalProc::PointPlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConPlaneCircleCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                    QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (plane == nullptr || circle == nullptr || moved == nullptr) return false;
  // The circle goes in as its own plane at distance 0 from the other, which covers both demands at
  // once.
  return QNT3DCalcMUC::PlanePlaneDistance(static_cast<int>(i), plane->point(), plane->vector(), circle->point(),
                                          circle->vector(), 0.0, *moved, other, tolerances);
}

unsigned int QNT3DConPlaneCircleCoincidence::CMGetVarNum(bool translationOnly, QNT3DTolerances const&) const {
  // With translations only, no parallelism equation is written and so no unknown is needed.
  // Otherwise a free sense takes one.
  if (translationOnly) return 0;
  return alignment() == 0 ? 1 : ALIGNED_UNKNOWNS;
}

bool QNT3DConPlaneCircleCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                    QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  if (k < 0 || plane == nullptr || circle == nullptr) return false;
  QNT3DConGenEqObject const N = plane->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  if (N.firstVarIdx() < 0 || C.firstVarIdx() < 0) return false;
  // Indices of the two normals among the equation variables, read both for the start values and
  // for the parallelism.
  unsigned int const m = static_cast<unsigned int>(N.vectorVarIdx());
  unsigned int const n = static_cast<unsigned int>(C.vectorVarIdx());
  if (translationOnly) {
    // The normals cannot turn: they must be parallel already.
    if (QNT3DCalcDiscrepancy::Parallelism(equations.getStartPointAsVector(m), equations.getStartPointAsVector(n),
                                          alignment(), tolerances) > 1.0)
      return false;
  } else {
    // The parallelism takes its unknowns from k onwards, the room reserved by CMGetVarNum.
    unsigned int counter = static_cast<unsigned int>(k);
    if (QNT3DConGenEq::VectorVectorParallelism(equations, m, n, alignment(), counter, false, tolerances,
                                               normalise) == 0)
      return false;
  }
  // Common to both branches: the directions are dealt with by now, and only the centre's height is
  // left. This generator reports failure by a null pointer, the parallelism by a count of 0.
  return QNT3DConGenEq::PointPlaneCoincidence(equations, C, N, translationOnly, tolerances, normalise) != nullptr;
}

bool QNT3DConPlaneCircleCoincidence::useAuxPoint(unsigned int) const { return false; }
