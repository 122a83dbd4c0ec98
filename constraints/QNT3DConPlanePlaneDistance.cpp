/*
 * Holds two planes parallel and at a set distance, with optional demands on the side each lies on
 * and on whether the normals agree. The same codes serve for sides and alignment, and any two of
 * the three settings fix the third: equal sides mean opposite normals, different sides equal ones.
 * calcOrientations and calcDiscrepancy use this rule to fill a gap, isInconsistent to find a
 * contradiction. DOFRREqsNumber and DOFRRGenEquations choose between the same two forms of
 * parallelism and must keep the same conditions, as CMGetVarNum must keep in step with what
 * CMGenEquations hands on.
 */
#include "constraints/QNT3DConPlanePlaneDistance.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

#include <utility>

char const* QNT3DConPlanePlaneDistance::_stype = "PlanePlaneDistance";
// Every constructor raises this and the destructor lowers it, which makes it the number of live
// objects.
int QNT3DConPlanePlaneDistance::_nPlPlDistances = 0;

namespace {

// PLUS and MINUS also stand for equal and opposite normals when compared with an alignment. Code
// 1, a side still to be worked out, is none of the three.
constexpr QNTOrientation NONE = 0;
constexpr QNTOrientation PLUS = 2;
constexpr QNTOrientation MINUS = 3;

// Below this the normals are far enough from parallel for two parallelism tests.
constexpr double NEARLY_PARALLEL = 0.85;

// False for the undecided code 1 as well as for NONE.
bool isSet(QNTOrientation o) { return o == PLUS || o == MINUS; }

// The side of p relative to the plane (q, n); none within the linear tolerance.
QNTOrientation sideOf(Math3Point const& p, Math3Point const& q, Math3Vector const& n,
                      QNT3DTolerances const& tolerances) {
  double const s = QNT3DCalcPointPlaneDistance(p, q, n, tolerances);
  if (QNTFabs(s) < tolerances.getLinearTolerance()) return NONE;
  return s > 0.0 ? PLUS : MINUS;
}

// The orientation that goes with a known one: the same side for opposite normals, the other
// side for equal ones; none when the alignment says nothing.
QNTOrientation partnerOf(QNTOrientation known, QNTAlignment alignment) {
  // Two planes facing each other show why: z = 0 with normal +z and z = 3 with normal -z each lie
  // on the other's positive side, so both codes are PLUS.
  if (alignment == MINUS) return known;
  if (alignment == PLUS) return known == PLUS ? MINUS : PLUS;
  return NONE;
}

}  // namespace

QNT3DConPlanePlaneDistance::QNT3DConPlanePlaneDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPlPlDistances;
}

QNT3DConPlanePlaneDistance::QNT3DConPlanePlaneDistance(QNT3DConPlanePlaneDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPlPlDistances;
}

QNT3DConPlanePlaneDistance::~QNT3DConPlanePlaneDistance() { --_nPlPlDistances; }

char const* QNT3DConPlanePlaneDistance::stype() const { return _stype; }

int QNT3DConPlanePlaneDistance::nObjects() const { return _nPlPlDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlanePlaneDistance::type() const { return CON_PLANE_PLANE_DISTANCE; }

// The worst of the parallelism and distance errors in tolerance units, so up to 1 counts as met;
// 2.0 stands for a missing plane or a wrong side.
double QNT3DConPlanePlaneDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane0 = getArg(0);
  QNT3DGeomObject const* plane1 = getArg(1);
  if (plane0 == nullptr || plane1 == nullptr) return 2.0;
  Math3Point const P0 = plane0->point();
  Math3Point const P1 = plane1->point();
  Math3Vector const N0 = plane0->vector();
  Math3Vector const N1 = plane1->vector();
  double d = dimension_.target();
  // Within the tolerance the planes count as coinciding, and then a side no longer means anything.
  // Setting d to exactly 0 lets the tests below tell this case apart.
  if (d < tolerances.getLinearTolerance()) d = 0.0;
  bool const sidesHold = QNT3DCalcDiscrepancy::PlanePlaneOrientation(P0, N0, P1, N1, getOrient(0), getOrient(1));
  if (!sidesHold && d != 0.0) return 2.0;
  // Both points must be at the distance: planes parallel only to within the angular tolerance
  // can meet it at one point slid far along its plane while the planes stand apart elsewhere.
  double const e = QNTMax(QNT3DCalcDiscrepancy::PointPlaneDistance(P1, P0, N0, NONE, d, tolerances),
                          QNT3DCalcDiscrepancy::PointPlaneDistance(P0, P1, N1, NONE, d, tolerances));
  double p = QNT3DCalcDiscrepancy::Parallelism(N0, N1, alignment(), tolerances);
  if (d == 0.0 && !sidesHold) {
    // Coinciding planes: the sides asked for still say which way the normals must point.
    QNTAlignment derived = 0;
    // Equal sides call for opposite normals, different sides for equal ones; with only one side
    // set nothing follows and derived stays 0.
    if (isSet(getOrient(0)) && isSet(getOrient(1))) derived = getOrient(0) == getOrient(1) ? MINUS : PLUS;
    p = QNTMax(p, QNT3DCalcDiscrepancy::Parallelism(N0, N1, derived, tolerances));
  }
  return QNTMax(p, e);
}

// Only a full set of codes can contradict itself: PLUS and PLUS need opposite normals, so an
// alignment of PLUS rules them out.
bool QNT3DConPlanePlaneDistance::isInconsistent(QNT3DTolerances const&) const {
  QNTOrientation const o0 = getOrient(0);
  QNTOrientation const o1 = getOrient(1);
  if (!isSet(o0) || !isSet(o1)) return false;
  return (o0 == o1 && alignment() == PLUS) || (o0 != o1 && alignment() == MINUS);
}

// Two planes define no axis here, so the getters report none and the setters have no effect.
int QNT3DConPlanePlaneDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlanePlaneDistance::axis() const { return nullptr; }

void QNT3DConPlanePlaneDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPlanePlaneDistance::cloneInt() const {
  return new QNT3DConPlanePlaneDistance(*this);
}

void QNT3DConPlanePlaneDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlanePlaneDistance::axisInt() const { return nullptr; }

// Works in two steps: sides stored as 1 are read from the present position, then a side that is
// still NONE is derived from the other one and the alignment. With o0 at NONE, o1 at PLUS and
// equal normals, o0 becomes MINUS. The result is true in either case, even when a side stays open.
bool QNT3DConPlanePlaneDistance::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                  QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane0 = getArg(0);
  QNT3DGeomObject const* plane1 = getArg(1);
  // Nothing to decide from: the codes stay as they are.
  if (plane0 == nullptr || plane1 == nullptr) return true;
  // A point within the linear tolerance of the other plane gives NONE, which the second step may
  // still fill in.
  if (getOrient(0) == 1) o0 = sideOf(plane0->point(), plane1->point(), plane1->vector(), tolerances);
  if (getOrient(1) == 1) o1 = sideOf(plane1->point(), plane0->point(), plane0->vector(), tolerances);
  if (o0 == NONE && isSet(o1))
    o0 = partnerOf(o1, alignment());
  else if (o1 == NONE && isSet(o0))
    o1 = partnerOf(o0, alignment());
  return true;
}

int QNT3DConPlanePlaneDistance::DOFRRWeight() const { return 3; }

int QNT3DConPlanePlaneDistance::DOFRRPriority() const { return 2; }

// One equation is for the distance, the others for parallelism: two tests in the newer form, three
// in the older, hence 3 or 4. When the planes are already known to be parallel only the distance
// is left. Missing planes or orientations that do not work out give 4, the larger count.
unsigned int QNT3DConPlanePlaneDistance::DOFRREqsNumber(QNT3DTolerances const& tolerances,
                                                        unsigned char forDiffMUC) const {
  if (alreadyPerpendecular()) return 1;
  QNT3DGeomIntObject const* plane0 = getArgInt(0);
  QNT3DGeomIntObject const* plane1 = getArgInt(1);
  if (plane0 == nullptr || plane1 == nullptr) return 4;
  QNTOrientation o0 = getOrient(0);
  QNTOrientation o1 = getOrient(1);
  QNTAlignment al = alignment();
  if (!QNT3DCalcIrrelevantOrientationsForPlPlDistance(plane0, plane1, o0, o1, al, dimension_.value(), tolerances))
    return 4;
  // The sign turns opposite normals into agreeing ones, so the product is near 1 whenever the
  // planes stand as wanted. Equal alignment at 40 degrees gives about 0.77 and takes two tests; at
  // 10 degrees it is about 0.98 and takes three, unless a plane is fixed or forDiffMUC is set.
  double const sign = al == PLUS ? 1.0 : -1.0;
  if (plane0->isFixed() || plane1->isFixed() || (plane0->vector() * plane1->vector()) * sign < NEARLY_PARALLEL ||
      forDiffMUC)
    return 3;
  return 4;
}

// Adds parallelism first, unless it already holds, and then the distance. The codes are copied
// into locals, so the swap and the call that settles them leave the stored ones alone.
bool QNT3DConPlanePlaneDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  QNTOrientation oa = getOrient(0);
  QNTOrientation ob = getOrient(1);
  QNTAlignment al = alignment();
  if (a == nullptr || b == nullptr) return false;
  // The fixed plane, when there is one, carries the test directions and the distance's plane.
  if (a->isFixed()) {
    // The sides have to change places with the planes, as oa later gives the distance its sign.
    // The alignment is the same from both ends and stays.
    std::swap(a, b);
    std::swap(oa, ob);
  }
  double const d = dimension_.value();
  if (!QNT3DCalcIrrelevantOrientationsForPlPlDistance(a, b, oa, ob, al, d, data.tolerances())) return false;
  Math3Point const Pa = a->point();
  Math3Point const Pb = b->point();
  Math3Vector const Na = a->vector();
  Math3Vector const Nb = b->vector();
  Math3Vector u0, u1;
  // Only the two-test form below uses these directions.
  QNT3DGetStartPerpendicularsForParallelism(Nb, Na, u0, u1, 0.1);
  double const sign = al == PLUS ? 1.0 : -1.0;
  if (!alreadyPerpendecular()) {
    bool ok;
    // After the swap a fixed plane is always b, so this one test covers what DOFRREqsNumber asks
    // of both planes. If the two conditions drift apart, the number of equations no longer fits
    // the number announced.
    if (b->isFixed() || (Na * Nb) * sign < NEARLY_PARALLEL || data.isForDiffMUC()) {
      QNT3DDOFRREqData::EvalProc const procedure =
          data.isForDiffMUC() ? QNT3DDOFRREvalProc::ParallelismForDiffMUC : QNT3DDOFRREvalProc::Parallelism;
      ok = QNT3DConDOFRREquations::Parallelism(data, procedure, *b, *a, sign * Nb, Na, u0, u1);
    } else {
      ok = QNT3DConDOFRREquations::ParallelismOld(data, *a, *b, Na, Nb, sign);
    }
    if (!ok) return false;
  }
  QNT3DDOFRRContext context;
  if (!QNT3DConDOFRREquations::start(context, *a, *b, data.coefLin())) return false;
  // oa is the side of plane a as seen from plane b, so a distance of 3 with MINUS is passed on as
  // -3. The planes go in the same order, a first.
  context.setDist(oa == MINUS ? -d : d);
  context.setPlane1(Pa, Na);
  context.setPlane2(Pb, Nb);
  // The parallelism step works with a procedure of its own, so the distance's has to be set before
  // its equation is added.
  data.setEvalProc(QNT3DDOFRREvalProc::PlanePlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

// Passes the moved argument's index on unchanged, since both arguments are planes, and gives the
// plain distance without a side.
bool QNT3DConPlanePlaneDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane0 = getArg(0);
  QNT3DGeomObject const* plane1 = getArg(1);
  if (plane0 == nullptr || plane1 == nullptr || moved == nullptr) return false;
  return QNT3DCalcMUC::PlanePlaneDistance(static_cast<int>(i), plane0->point(), plane0->vector(), plane1->point(),
                                          plane1->vector(), dimension_.value(), *moved, other, tolerances);
}

// One unknown goes to the distance and one to each setting left open: with free alignment, one
// side set and a distance of 3 that makes 1 + 1 + 1 = 3. A side of code 1 is not NONE and so adds
// nothing.
unsigned int QNT3DConPlanePlaneDistance::CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const {
  bool const alignmentFree = alignment() == NONE;
  bool const fixedZero =
      !dimension_.hasVariable() && QNTFabs(dimension_.value()) < tolerances.getLinearTolerance();
  // At a fixed distance of zero the sides drop out and only the way the normals point can be open.
  // Two set sides already decide that, and a translation cannot change it, so both cases need no
  // unknown.
  if (fixedZero) {
    if (translationOnly) return 0;
    return alignmentFree && (getOrient(0) == NONE || getOrient(1) == NONE) ? 1 : 0;
  }
  return 1 + (alignmentFree ? 1 : 0) + (getOrient(0) == NONE ? 1 : 0) + (getOrient(1) == NONE ? 1 : 0);
}

// Fails without adding anything when a plane or the first index is missing; otherwise the sides,
// the alignment and the distance go on as they are stored.
bool QNT3DConPlanePlaneDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* plane0 = getArgInt(0);
  QNT3DGeomIntObject const* plane1 = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (plane0 == nullptr || plane1 == nullptr || first < 0) return false;
  // A variable without an unknown of its own cannot stand in the equations.
  if (!dimension_.hasUnknown()) return false;
  return QNT3DConGenEq::PlanePlaneDistance(equations, plane0->CMGetEquationObject(), plane1->CMGetEquationObject(),
                                           translationOnly, getOrient(0), getOrient(1), alignment(),
                                           static_cast<unsigned int>(first), dimension_.variable(),
                                           dimension_.value(), tolerances, normalise) != 0;
}

bool QNT3DConPlanePlaneDistance::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConPlanePlaneDistance::whiteBoxVariableIsPositive() const { return true; }
