/*
 * Keeps two cylinders a given distance apart, where each end is measured at the axis or at the
 * surface. Each case is brought back to a distance between the two axes, with radii added or
 * subtracted according to the measure modes and orientations. Where those numbers are known the
 * line-line generator gets them directly; where a radius is free, the axis distance becomes an
 * unknown of its own, tied to the radii and the dimension. Orientations must be settled before the
 * error is measured or CMGenEquations is called, since both refuse UNDECIDED.
 */
#include "constraints/QNT3DConCylinderCylinderDistance.h"

#include "constraints/QNT3DConCylinderSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DDOFRREqData.h"

using namespace QNT3DConCylinderSupport;

char const* QNT3DConCylinderCylinderDistance::_stype = "CylinderCylinderDistance";
int QNT3DConCylinderCylinderDistance::_nCylCylDistances = 0;

namespace {

// The line-line distance generator's share, the axis distance and its slacks, with room.
constexpr unsigned int AUXILIARY_UNKNOWNS = 70;

}  // namespace

QNT3DConCylinderCylinderDistance::QNT3DConCylinderCylinderDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nCylCylDistances;
}

QNT3DConCylinderCylinderDistance::QNT3DConCylinderCylinderDistance(QNT3DConCylinderCylinderDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nCylCylDistances;
}

QNT3DConCylinderCylinderDistance::~QNT3DConCylinderCylinderDistance() { --_nCylCylDistances; }

char const* QNT3DConCylinderCylinderDistance::stype() const { return _stype; }

int QNT3DConCylinderCylinderDistance::nObjects() const { return _nCylCylDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderCylinderDistance::type() const {
  return CON_CYLINDER_CYLINDER_DISTANCE;
}

QNT3DGeomIntConstraint* QNT3DConCylinderCylinderDistance::cloneInt() const {
  return new QNT3DConCylinderCylinderDistance(*this);
}

bool QNT3DConCylinderCylinderDistance::supportsMeasureMode() const { return true; }

bool QNT3DConCylinderCylinderDistance::whiteBoxVariableIsPositive() const { return true; }

// Both arguments are measured directly, without a third one as axis: the index is -1, the getters
// return null and the setters do nothing.
int QNT3DConCylinderCylinderDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCylinderCylinderDistance::axis() const { return nullptr; }

void QNT3DConCylinderCylinderDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCylinderCylinderDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCylinderCylinderDistance::axisInt() const { return nullptr; }

bool QNT3DConCylinderCylinderDistance::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConCylinderCylinderDistance::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                        QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return false;
  double const D = axisDistance(*a, *b, tolerances);
  double const r0 = a->radius(), r1 = b->radius();
  // With at least one end not at a surface, each side follows from the axis distance alone. For D
  // = 2, r0 = 1 and r1 = 3 the first axis lies inside the second cylinder, so o0 becomes MINUS,
  // while the second lies outside the first, so o1 becomes PLUS. A side that is already decided is
  // kept.
  if (getMMode(0) != SURFACE_MODE || getMMode(1) != SURFACE_MODE) {
    // Whether each axis lies outside the other cylinder.
    if (!decided(o0)) o0 = D >= r1 ? PLUS : MINUS;
    if (!decided(o1)) o1 = D >= r0 ? PLUS : MINUS;
    return true;
  }
  QNTOrientation const stored0 = o0, stored1 = o1;
  o0 = stored1;
  o1 = stored0;
  QNTOrientation x = NO_ORIENTATION, y = NO_ORIENTATION;
  orientationsFromDistance(D, r0, r1, x, y);
  if (!decided(stored1)) o0 = x;
  if (!decided(stored0)) o1 = y;
  return true;
}

bool QNT3DConCylinderCylinderDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  // A missing argument counts as inconsistent here, while calcDiscrepancy reports it as an error
  // of 2.0.
  if (a == nullptr || b == nullptr) return true;
  // A variable distance or a free radius can still adapt, so the check for an impossible distance
  // is made just when these numbers are all fixed.
  if (dimension_.hasVariable() || !a->isRadiusFixed() || !b->isRadiusFixed()) return false;
  return distanceImpossible(getMMode(0), getMMode(1), getOrient(0), getOrient(1), a->radius(), b->radius(),
                            dimension_.value(), tolerances.getLinearTolerance());
}

double QNT3DConCylinderCylinderDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  // Without a decided orientation it is not known which combination of radii to compare with, so
  // the result is 2.0 and nothing is measured.
  if (a == nullptr || b == nullptr || o0 == UNDECIDED || o1 == UNDECIDED) return 2.0;
  return distanceDiscrepancy(getMMode(0), getMMode(1), o0, o1, a->radius(), b->radius(),
                             axisDistance(*a, *b, tolerances), dimension_.target(), tolerances.getLinearTolerance());
}

unsigned int QNT3DConCylinderCylinderDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return 1;
}

bool QNT3DConCylinderCylinderDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  if (a == nullptr || b == nullptr || m0 == 4 || m1 == 4) return false;
  // The target below is the plain sum of the value and the radii. Pairs with an orientation set
  // against a surface are therefore left out of this model.
  if ((getOrient(0) != NO_ORIENTATION && m1 == SURFACE_MODE) || (getOrient(1) != NO_ORIENTATION && m0 == SURFACE_MODE))
    return false;
  // The procedure measures a bound variable's value in place of the whole target, radii
  // included: it would hold the axes the bare value apart.
  if (dimension_.hasVariable() && (m0 == SURFACE_MODE || m1 == SURFACE_MODE)) return false;
  // A surface end adds its radius: value 2 between surfaces of radii 3 and 1 puts the axes 6
  // apart, and the generator receives the square, 36. An axis end adds nothing.
  double const D = dimension_.value() + (m0 == SURFACE_MODE ? a->radius() : 0.0) +
                   (m1 == SURFACE_MODE ? b->radius() : 0.0);
  return QNT3DConSurfaceDistance::LineLineDistance(data, *a, *b, a->point(), a->vector(), b->point(), b->vector(),
                                                   D * D);
}

bool QNT3DConCylinderCylinderDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                      QNT3DTransformation&, QNT3DTolerances const&) {
  // No closed-form move is offered for this distance: the answer is false whichever argument
  // moves, and the output transformation is left untouched.
  return false;
}

unsigned int QNT3DConCylinderCylinderDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // One reservation serves the three paths of CMGenEquations, so it does not vary with modes,
  // orientations or free radii. A change that makes a path use more unknowns has to be matched
  // here.
  return AUXILIARY_UNKNOWNS;
}

bool QNT3DConCylinderCylinderDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  // The helpers cast the first index to unsigned without testing it again, so a negative one has
  // to stop here. The same test on the two arguments makes sure that their positions are already
  // among the unknowns.
  if (a == nullptr || b == nullptr || first < 0 || !dimension_.hasUnknown()) return false;
  if (a->getEquationFirstVarIdx() < 0 || b->getEquationFirstVarIdx() < 0) return false;
  if (getOrient(0) == UNDECIDED || getOrient(1) == UNDECIDED) return false;
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // Between two axes no radius plays a part, so the dimension is the axis distance and the offset
  // is 0.
  if (atAxis(m0) && atAxis(m1)) {
    unsigned int counter = static_cast<unsigned int>(first);
    return QNT3DConGenEq::LineLineDistance(equations, a->CMGetEquationObject(), b->CMGetEquationObject(), counter,
                                           dimension_.variable(), dimension_.value(), translationOnly, tolerances,
                                           normalise, 0.0) != 0;
  }
  // The case of two axis ends has already returned, so exactly one end is at its axis here.
  if (atAxis(m0) || atAxis(m1)) return oneSurfaceEquations(translationOnly, equations, tolerances, normalise);
  return twoSurfacesEquations(translationOnly, equations, tolerances, normalise);
}

// One axis K against the surface of S: the axes g d + r apart, g = -1 for K inside S.
bool QNT3DConCylinderCylinderDistance::oneSurfaceEquations(bool translationOnly, QNT3DEquations& equations,
                                                           QNT3DTolerances const& tolerances, bool normalise) const {
  bool const firstAtAxis = atAxis(getMMode(0));
  QNT3DGeomIntObject const& K = *getArgInt(firstAtAxis ? 0 : 1);
  QNT3DGeomIntObject const& S = *getArgInt(firstAtAxis ? 1 : 0);
  // The side is stored with the argument measured at its axis. Any orientation other than MINUS
  // puts K outside S.
  double const g = getOrient(firstAtAxis ? 0 : 1) == MINUS ? -1.0 : 1.0;
  double const r = S.radius();
  unsigned int counter = static_cast<unsigned int>(getEquationFirstVarIdx());
  QNT3DConGenEqObject const V0 = getArgInt(0)->CMGetEquationObject(), V1 = getArgInt(1)->CMGetEquationObject();
  // With r = 5 and d = 2 the axes are 7 apart for K outside and 3 for K inside. The offset g r
  // serves a variable d: d + g r is the same distance up to the sign g, for example 2 - 5 = -3
  // against 3.
  if (S.isRadiusFixed())
    return QNT3DConGenEq::LineLineDistance(equations, V0, V1, counter, dimension_.variable(),
                                           g * dimension_.value() + r, translationOnly, tolerances, normalise,
                                           g * r) != 0;
  // A free radius means that the axis distance cannot be given as a number, so it becomes an
  // unknown that starts at the present D.
  double const D = axisDistance(S, K, tolerances);
  unsigned int delta = 0;
  // The signs spell out g d + r: 1 for the radius of S, 0 for that of K and g for the dimension.
  // For d of at least 0 the sum can turn negative just when g is -1, which is the case flagged
  // here. The call must precede the construction of Delta, which uses the index left in delta.
  if (!axisDistanceOfRadii(equations, S, K, Signs{1.0, 0.0, g}, dimension_, D, g < 0.0, counter, delta, tolerances))
    return false;
  QNT3DIntVariable const Delta(equations.getContextOptions(), D, 0, delta);
  return QNT3DConGenEq::LineLineDistance(equations, S.CMGetEquationObject(), K.CMGetEquationObject(), counter, &Delta,
                                         dimension_.value(), translationOnly, tolerances, normalise, 0.0) != 0;
}

// Two surfaces: the axis distance of the configuration that the orientations select.
bool QNT3DConCylinderCylinderDistance::twoSurfacesEquations(bool translationOnly, QNT3DEquations& equations,
                                                            QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const& A = *getArgInt(0);
  QNT3DGeomIntObject const& B = *getArgInt(1);
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  // The helper covers two surface ends with a definite side each; other modes or an orientation
  // without a side give no equations.
  if (getMMode(0) != SURFACE_MODE || getMMode(1) != SURFACE_MODE || !sided(o0) || !sided(o1)) return false;
  QNT3DConGenEqObject const V0 = A.CMGetEquationObject(), V1 = B.CMGetEquationObject();
  unsigned int counter = static_cast<unsigned int>(getEquationFirstVarIdx());
  Configuration const c = configuration(A.radius(), B.radius(), o0, o1);
  QNT3DIntVariable const* variable = dimension_.variable();
  if (A.isRadiusFixed() && B.isRadiusFixed()) {
    // Without a variable the distance is a plain number, so the configuration turns it into the
    // axis distance at once and no offset is needed.
    if (variable == nullptr)
      return QNT3DConGenEq::LineLineDistance(equations, V0, V1, counter, nullptr, c.distanceFor(dimension_.value()),
                                             translationOnly, tolerances, normalise, 0.0) != 0;
    // With a variable d the axes are g d + sum apart. For c.R = 5 and c.r = 2, equal orientations
    // give sum = 7 and different ones 3; with d = 1 and g = -1 the axes are then 6 or 2 apart. The
    // generator is given the offset g sum, since d + g sum is that distance up to the sign g.
    double const g = c.big == MINUS ? -1.0 : 1.0;
    double const sum = o0 == o1 ? c.R + c.r : c.R - c.r;
    if (QNT3DConGenEq::LineLineDistance(equations, V0, V1, counter, variable, dimension_.value(), translationOnly,
                                        tolerances, normalise, g * sum) == 0)
      return false;
    // The offset form fixes the distance only up to its sign, so g d + sum has to be kept from
    // going below zero. With sum = 3 and g = -1, d = 5 would give -2, whose size could pass for a
    // real axis distance of 2.
    return signedDistanceNonNegative(equations, dimension_.equationIndex(), g, sum, counter, variable->value());
  }
  double const D = axisDistance(A, B, tolerances);
  unsigned int delta = 0;
  // At least one radius is free from here on. The signs are worked out from the radii as they are
  // now, so they describe the configuration at the time the equations are written.
  Signs const signs = signsOf(A.radius(), B.radius(), o0, o1, tolerances.getLinearTolerance());
  if (!axisDistanceOfRadii(equations, A, B, signs, dimension_, D, true, counter, delta, tolerances)) return false;
  QNT3DIntVariable const Delta(equations.getContextOptions(), D, 0, delta);
  // Delta takes the place of the dimension's own variable. The dimension already acts through the
  // relation between radii and axis distance written above, so the offset stays 0.
  return QNT3DConGenEq::LineLineDistance(equations, V0, V1, counter, &Delta, dimension_.value(), translationOnly,
                                         tolerances, normalise, 0.0) != 0;
}
