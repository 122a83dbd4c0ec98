/*
 * Makes two spheres touch by turning the contact into a distance between their centres: the sum of
 * the radii from outside, their difference when one encloses the other. calcOrientations proposes
 * the sides, which the discrepancy, the consistency test and the cartesian equations read through
 * getOrient. The reduced model and the drag step work with the sum of the radii. CMGenEquations
 * splits on the radii: two fixed ones give a constant centre distance, while a free one enters as
 * an unknown and may need the slack that CMGetVarNum counts.
 */
#include "constraints/QNT3DConSphereSphereTangency.h"

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSphereSupport.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConSphereSphereTangency::_stype = "SphereSphereTangency";
int QNT3DConSphereSphereTangency::_nSphSphTangency = 0;

namespace {

constexpr QNTOrientation UNDECIDED = 1;
constexpr QNTOrientation OUTSIDE = 2;
constexpr QNTOrientation INSIDE = 3;

// 0 (none) and 1 ("0") both leave the side to be decided.
QNTOrientation decidable(QNTOrientation o) { return o == 0 ? UNDECIDED : o; }

// The side of one sphere when the other's is already set: '+' beside an enclosing sphere, or
// when its radius or the centre distance exceed its own radius.
QNTOrientation sideBeside(QNTOrientation other, double own, double partner, double d) {
  // Two spheres cannot enclose each other, so an enclosing partner settles this side whatever the
  // sizes are.
  if (other == INSIDE) return OUTSIDE;
  // With own radius 5, partner 2 and centres 3 apart, neither test holds and the result is INSIDE;
  // at distance 6 it is OUTSIDE.
  return own < d || own < partner ? OUTSIDE : INSIDE;
}

}  // namespace

QNT3DConSphereSphereTangency::QNT3DConSphereSphereTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nSphSphTangency;
}

QNT3DConSphereSphereTangency::QNT3DConSphereSphereTangency(QNT3DConSphereSphereTangency const& other)
    : QNT3DGeomIntConstraint(other) {
  // Copies, and so clones, are counted too, because the destructor decrements for every instance.
  ++_nSphSphTangency;
}

QNT3DConSphereSphereTangency::~QNT3DConSphereSphereTangency() { --_nSphSphTangency; }

char const* QNT3DConSphereSphereTangency::stype() const { return _stype; }

int QNT3DConSphereSphereTangency::nObjects() const { return _nSphSphTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConSphereSphereTangency::type() const { return CON_SPHERE_SPHERE_TANGENCY; }

QNT3DGeomIntConstraint* QNT3DConSphereSphereTangency::cloneInt() const {
  return new QNT3DConSphereSphereTangency(*this);
}

// Centres and radii alone describe the contact, so the axis queries answer -1 or null and the
// setters ignore what they are given.
int QNT3DConSphereSphereTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConSphereSphereTangency::axis() const { return nullptr; }

void QNT3DConSphereSphereTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConSphereSphereTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConSphereSphereTangency::axisInt() const { return nullptr; }

bool QNT3DConSphereSphereTangency::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConSphereSphereTangency::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                    QNT3DTolerances const&) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return false;
  // The decision is made on local copies; a missing argument returns before this, leaving the
  // caller's values untouched.
  QNTOrientation s = decidable(o0), t = decidable(o1);
  double const d = (a->point() - b->point()).getNorm();
  double const rA = a->radius(), rB = b->radius();
  if (s == UNDECIDED && t == UNDECIDED) {
    // Each centre lies outside the other sphere. Radii 5 and 2 at distance 6 come here, and the
    // contact then aims at distance 7.
    if (d - QNTMax(rA, rB) > 0.0) {
      s = t = OUTSIDE;
    } else if (rB < d && d <= rA) {
      // Only the first sphere reaches the other's centre, so it encloses: radii 5 and 2 at
      // distance 3 already touch from inside, as 5 - 2 = 3.
      s = INSIDE, t = OUTSIDE;
    } else if (rA < d && d <= rB) {
      // From here on each sphere contains the other's centre, so the distance no longer decides
      // and the larger radius encloses. With equal radii the first argument is taken as the
      // enclosing one.
      s = OUTSIDE, t = INSIDE;
    } else if (rA < rB) {
      s = OUTSIDE, t = INSIDE;
    } else {
      s = INSIDE, t = OUTSIDE;
    }
  } else if (s == UNDECIDED) {
    s = sideBeside(t, rA, rB, d);
  } else if (t == UNDECIDED) {
    t = sideBeside(s, rB, rA, d);
  }
  o0 = s;
  o1 = t;
  return true;
}

bool QNT3DConSphereSphereTangency::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  if (o0 == INSIDE && o1 == INSIDE) return true;
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  // Equal sides put no condition on which radius is larger; past this test the sides differ.
  if (o0 == o1 || a == nullptr || b == nullptr) return false;
  // A free radius can still change to satisfy the constraint, so only two fixed radii allow a
  // verdict.
  if (!a->isRadiusFixed() || !b->isRadiusFixed()) return false;
  // The enclosing sphere may not be the smaller one.
  double const lt = tolerances.getLinearTolerance();
  return (o0 == INSIDE && b->radius() > a->radius() + lt) || (o1 == INSIDE && a->radius() > b->radius() + lt);
}

double QNT3DConSphereSphereTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return 2.0;
  double rhoA = a->radius(), rhoB = b->radius();
  if (rhoA < 0.0 || rhoB < 0.0 || (getOrient(0) == INSIDE && getOrient(1) == INSIDE))
    return QNT3DTolerances::QNTMaxDoubleValue;
  // Negating the enclosed radius lets one sum serve both kinds of contact: radii 5 and 2 with the
  // first enclosing give 5 - 2 = 3. If the enclosing sphere is the smaller one, the sum is
  // negative and no distance can bring the result to zero.
  if (getOrient(0) == INSIDE) rhoB = -rhoB;
  if (getOrient(1) == INSIDE) rhoA = -rhoA;
  double const d = (a->point() - b->point()).getNorm();
  return QNTFabs(d - (rhoA + rhoB)) / tolerances.getLinearTolerance();
}

unsigned int QNT3DConSphereSphereTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConSphereSphereTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  // Even UNDECIDED (1) is refused here, not just a chosen side: both orientations have to be
  // exactly 0.
  if (a == nullptr || b == nullptr || getOrient(0) != 0 || getOrient(1) != 0) return false;
  return QNT3DDOFRRGenEq::PointPointDistance(data, *a, *b, a->radius() + b->radius());
}

bool QNT3DConSphereSphereTangency::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                  QNT3DTransformation& other, QNT3DTolerances const&) {
  // Rejecting i above 1 also keeps the unsigned 1 - i below from wrapping round.
  if (getArg(0) == nullptr || getArg(1) == nullptr || moved == nullptr || i > 1) return false;
  QNT3DGeomObject const* dragged = getArg(i);
  QNT3DGeomObject const* follower = getArg(1 - i);
  Math3Point const p = dragged->point();
  // The dragged centre is passed both before and after its move, and the follower is to end up at
  // the sum of the radii from the new position.
  return QNT3DCalcMUC::PointPoint(p, follower->point(), *moved * p, dragged->radius() + follower->radius(), other);
}

unsigned int QNT3DConSphereSphereTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  // The count depends on the radii alone, so a change of side does not shift the numbering of
  // unknowns. An external tangency leaves the reserved unknown without an equation.
  return (a != nullptr && !a->isRadiusFixed()) || (b != nullptr && !b->isRadiusFixed()) ? 1 : 0;
}

bool QNT3DConSphereSphereTangency::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                                                  bool normalise) {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // Both helpers dereference the arguments without a test, so the null check has to come first.
  if (a->isRadiusFixed() && b->isRadiusFixed()) return fixedRadiiEquations(equations, tolerances, normalise);
  return freeRadiusEquations(equations, tolerances, normalise);
}

bool QNT3DConSphereSphereTangency::fixedRadiiEquations(QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                                                       bool normalise) const {
  QNT3DGeomIntObject const& a = *getArgInt(0);
  QNT3DGeomIntObject const& b = *getArgInt(1);
  double const R = QNTMax(a.radius(), b.radius()), r = QNTMin(a.radius(), b.radius());
  // Taking the larger radius first keeps the difference from going negative, whichever argument is
  // marked as enclosing: radii 2 and 5 give 3.
  double const D = getOrient(0) == getOrient(1) ? R + r : R - r;
  QNT3DConGenEqObject const A = a.CMGetEquationObject(), B = b.CMGetEquationObject();
  // Nested spheres of equal radius share a centre. The gradient of a squared distance vanishes at
  // zero, so this case is written as a coincidence instead.
  if (QNTFabs(D) <= tolerances.getLinearTolerance())
    return QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) != 0;
  return QNT3DConGenEq::PointPointDistance(equations, A, B, D, tolerances, normalise) != nullptr;
}

// |cP - cQ|^2 = (rP + rQ)^2 from outside, else (rP - rQ)^2 with k (rP - rQ) >= 0 through the
// slack: k = -1 keeps the enclosing Q at least as large as P.
bool QNT3DConSphereSphereTangency::freeRadiusEquations(QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                                                       bool normalise) const {
  QNT3DConSphereSupport::FreeFirst const pair(*getArgInt(0), *getArgInt(1));
  // The pair may have been reordered, so each side is looked up by the sphere's original argument
  // number; otherwise P would get Q's side.
  QNTOrientation const oP = getOrient(pair.swapped ? 1 : 0), oQ = getOrient(pair.swapped ? 0 : 1);
  long const a = getEquationFirstVarIdx();
  long const pP = pair.P.getEquationFirstParIdx(), pQ = pair.Q.getEquationFirstParIdx();
  bool const qFree = !pair.Q.isRadiusFixed();
  QNT3DConGenEqObject const P = pair.P.CMGetEquationObject(), Q = pair.Q.CMGetEquationObject();
  // The slack index is required even for an external contact, which does not use it. Q may lack a
  // parameter index only when its radius is fixed, since it then enters as a constant.
  if (a < 0 || P.firstVarIdx() < 0 || Q.firstVarIdx() < 0 || pP < 0 || (qFree && pQ < 0)) return false;
  // c |cP - cQ|^2, then the radii's terms.
  QNT3DEquationQuadratic* E = QNT3DConGenEq::PointPointDistance(equations, P, Q, 0.0, tolerances, false);
  if (E == nullptr) return false;
  bool const outside = oP == OUTSIDE && oQ == OUTSIDE;
  double const c = QNT3DTolerances::QNT3DPointPointDistanceEquationCoefficient;
  double const sign = outside ? 1.0 : -1.0;
  unsigned int const xp = static_cast<unsigned int>(pP);
  // -c (xp + sign rQ)^2 over the free radius xp and Q's radius, unknown or constant.
  E->addQuadratic(-c, xp, xp);
  // With rP = 2 and rQ = 3 the added terms total -25c from outside, so the centres end 5 apart;
  // with sign -1 they total -c, so 1 apart.
  if (qFree) {
    unsigned int const xq = static_cast<unsigned int>(pQ);
    E->addQuadratic(-2.0 * c * sign, xp, xq);
    E->addQuadratic(-c, xq, xq);
  } else {
    double const rQ = pair.Q.radius();
    E->addLinear(-2.0 * c * sign * rQ, xp);
    E->addConstant(-c * rQ * rQ);
  }
  if (normalise) {
    // The factor is computed from the radii as they stand now, using the centre distance they
    // imply for these sides.
    double const rA = getArgInt(0)->radius(), rB = getArgInt(1)->radius();
    E->multiplyByScalar(NormCoeffQuadraticLinear(oP == oQ ? QNTFabs(rA + rB) : QNTFabs(rA - rB), tolerances));
  }
  E->setComment(QNTString("SphereSphereTangency"));
  if (outside) return true;
  // Squaring lost the order of the radii, which this second equation restores: k (rP - rQ) = u^2 /
  // linTol cannot be negative. With P enclosing, k is 1 and rP is at least rQ.
  double const k = oP == OUTSIDE ? -1.0 : 1.0;
  unsigned int const u = static_cast<unsigned int>(a);
  QNT3DEquationQuadratic* F = equations.getNewQuadraticEquation();
  if (F == nullptr || !equations.setStartPoint(u, 0.0)) return false;
  F->addQuadratic(-1.0 / tolerances.getLinearTolerance(), u, u);
  F->addLinear(k, xp);
  return QNT3DConSphereSupport::addRadius(*F, pair.Q, -k);
}
