/*
 * Holds the directions of two lines at an angle, either unoriented or signed about an axis object.
 * The stored value is in the caller's sense, and measured() turns it into the sense of this
 * constraint's argument order before it is measured or turned into fixed-angle equations. Whether
 * there is an axis decides the form: sine and cosine together about an axis, otherwise the cosine
 * alone, or a parallelism test at 0 and pi. In the numeric model a variable angle that the general
 * generators do not handle falls back to trigonometric equations in the angle's own unknown.
 */
#include "constraints/QNT3DConLineLineAngle.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationTrigonometric.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

#include <cmath>
#include <utility>

char const* QNT3DConLineLineAngle::_stype = "LineLineAngle";
int QNT3DConLineLineAngle::_nLnLnAngles = 0;

namespace {

// The factor kinds of a trigonometric equation's terms.
enum { QNT3D_FUNCTION_CONSTANT = 0, QNT3D_FUNCTION_LINEAR = 1, QNT3D_FUNCTION_COS = 2, QNT3D_FUNCTION_SIN = 3 };

constexpr double TWO_PI = 2.0 * QNTPI;

// +1 for an angle of 0 or 2 pi, -1 for pi, 0 for any other, each within the tolerance.
int parallelMode(double a, double tolerance) {
  // The value is compared as given, without wrapping, so it is expected in the range 0 to 2 pi.
  if (QNTFabs(a - QNTPI) < tolerance) return -1;
  if (QNTFabs(a) < tolerance || QNTFabs(a - TWO_PI) < tolerance) return 1;
  return 0;
}

}  // namespace

QNT3DConLineLineAngle::QNT3DConLineLineAngle(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value), externalAxis_(nullptr), internalAxis_(nullptr) {
  ++_nLnLnAngles;
}

// The axis pointers are copied as they are: a clone refers to the same axis objects, and the
// destructor does not delete them.
QNT3DConLineLineAngle::QNT3DConLineLineAngle(QNT3DConLineLineAngle const& other)
    : QNT3DConDimensional(other),
      externalAxis_(other.externalAxis_),
      internalAxis_(other.internalAxis_) {
  ++_nLnLnAngles;
}

QNT3DConLineLineAngle::~QNT3DConLineLineAngle() { --_nLnLnAngles; }

char const* QNT3DConLineLineAngle::stype() const { return _stype; }

int QNT3DConLineLineAngle::nObjects() const { return _nLnLnAngles; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineLineAngle::type() const { return CON_LINE_LINE_ANGLE; }

double QNT3DConLineLineAngle::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  if (l0 == nullptr || l1 == nullptr) return 2.0;
  double const angTol = tolerances.getAngularTolerance();
  // Uses the dimension's target, while the equation builders below use its value.
  double a = measured(dimension_.target());
  // Snapping comes after measured(), because a reversed angle of 0 arrives here as 2 pi and has to
  // count as 0 again.
  if (QNTFabs(a) < angTol || QNTFabs(a - TWO_PI) < angTol) a = 0.0;
  if (QNTFabs(a - QNTPI) < angTol) a = QNTPI;
  // A zero vector stands for "no axis" and selects the unoriented measure.
  Math3Vector const axisVector = hasAxis() ? axis()->vector() : Math3Vector(0.0);
  return QNT3DCalcDiscrepancy::LineLinePlanarAngle(l0->vector(), l1->vector(), axisVector, a, tolerances);
}

// Two directions can be put at any angle.
bool QNT3DConLineLineAngle::isInconsistent(QNT3DTolerances const&) const { return false; }

// hasAxis() is built on this result, so an axis object that itself has index -1 counts as no axis
// there.
int QNT3DConLineLineAngle::idxAxis() const {
  QNT3DGeomObject const* object = axis();
  return object != nullptr ? object->idx() : -1;
}

QNT3DGeomObject* QNT3DConLineLineAngle::axis() const {
  if (internalAxis_ != nullptr) return internalAxis_;
  // The common slot hands out a mutable object; the constraint itself never changes its source.
  return const_cast<QNT3DGeomExtObject*>(externalAxis_);
}

// Passing null makes axis() fall back to the external axis.
void QNT3DConLineLineAngle::setAxis(QNT3DGeomIntObject* object) { internalAxis_ = object; }

int QNT3DConLineLineAngle::idxAngle() const { return 0; }

QNT3DGeomIntConstraint* QNT3DConLineLineAngle::cloneInt() const { return new QNT3DConLineLineAngle(*this); }

void QNT3DConLineLineAngle::setAxisWhenExt2CM(QNT3DGeomExtObject const* object) { externalAxis_ = object; }

QNT3DGeomIntObject* QNT3DConLineLineAngle::axisInt() const { return internalAxis_; }

// The order of the tests mirrors the branches of DOFRRGenEquations, and the two must be changed
// together: an axis outweighs the perpendicular flag, and the flag outweighs the parallel case.
unsigned int QNT3DConLineLineAngle::DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char) const {
  if (hasAxis()) return 3;
  if (alreadyPerpendecular()) return 0;
  // The raw value is enough at this point: with no axis, measured() returns its argument
  // unchanged.
  bool const parallel = parallelMode(dimension_.value(), tolerances.getAngularTolerance()) != 0;
  return !dimension_.hasVariable() && parallel ? 2 : 1;
}

// Adds three planar equations about an axis, a parallelism pair for a fixed angle of 0 or pi, or
// one cosine equation. With the perpendicular flag and no axis, success without equations is the
// expected result and matches a count of 0.
bool QNT3DConLineLineAngle::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  if (alreadyPerpendecular() && !hasAxis()) return true;
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  double const a = measured(dimension_.value());
  if (hasAxis()) {
    QNT3DGeomObject const* axisObject = axis();
    // The axis enters the equations through its rigid set, and the index is cast to unsigned
    // below, so a negative one has to be refused.
    if (axisObject->idxRigidSet() < 0) return false;
    // One equation per coordinate. The cosine alone cannot tell an angle from its opposite, so the
    // sine and the axis direction go into each context as well.
    for (unsigned int coord = 0; coord < 3; ++coord) {
      QNT3DDOFRRContext context;
      if (!QNT3DConDOFRREquations::start(context, *l0, *l1, data.coefAng())) return false;
      context.setRS(static_cast<unsigned int>(l0->idxRigidSet()), static_cast<unsigned int>(l1->idxRigidSet()),
                    static_cast<unsigned int>(axisObject->idxRigidSet()));
      context.setNorm1(l0->vector());
      context.setNorm2(l1->vector());
      context.setNorm3(axisObject->vector());
      context.setCoord(coord);
      context.setSin(std::sin(a));
      context.setCos(std::cos(a));
      data.setEvalProc(QNT3DDOFRREvalProc::PlanarAngle);
      if (!QNT3DDOFRRGenEq::addEquation(data, context)) return false;
    }
    return true;
  }
  // At 0 and pi the cosine is flat: an error of 0.01 radians changes it by only about 0.00005, so
  // a cosine equation would have no usable gradient there. Parallelism replaces it, but only when
  // data.WBvar() is negative.
  int const mode = data.WBvar() < 0 ? parallelMode(a, data.tolerances().getAngularTolerance()) : 0;
  if (mode == 0) return QNT3DConDOFRREquations::Angle(data, *l0, *l1, l0->vector(), l1->vector(), std::cos(a));
  // The fixed line, when there is one, carries the test directions.
  QNT3DGeomIntObject const* s = l1;
  QNT3DGeomIntObject const* f = l0;
  if (l0->isFixed()) std::swap(s, f);
  Math3Vector p1, p2;
  // p1 and p2 are the directions against which parallelism is tested, two of them to match the
  // count of 2 from DOFRREqsNumber.
  QNT3DGetStartPerpendicularsForParallelism(s->vector(), f->vector(), p1, p2, 0.1);
  // For an angle of pi the mode is -1, which flips s, so that opposite lines satisfy the same test
  // as lines in the same sense.
  return QNT3DConDOFRREquations::Parallelism(data, QNT3DDOFRREvalProc::Parallelism, *s, *f,
                                             static_cast<double>(mode) * s->vector(), f->vector(), p1, p2);
}

bool QNT3DConLineLineAngle::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                           QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  // Declared outside the block below because axisDirection points to it and must stay valid until
  // the calls at the end.
  Math3Vector axisVector;
  Math3Vector const* axisDirection = nullptr;
  if (axis() != nullptr) {
    axisVector = axis()->vector();
    axisDirection = &axisVector;
  }
  double const a = measured(dimension_.value());
  // i tells which line has moved. Its direction goes first, followed by the direction and point of
  // the line that has to follow.
  if (i == 0)
    return QNT3DCalcMUC::LineLineAngle(l0->vector(), l1->vector(), l1->point(), a, axisDirection, moved, other,
                                       tolerances);
  return QNT3DCalcMUC::LineLineAngle(l1->vector(), l0->vector(), l0->point(), a, axisDirection, moved, other,
                                     tolerances);
}

unsigned int QNT3DConLineLineAngle::CMGetVarNum(bool, QNT3DTolerances const&) const { return 6; }

// Returns true when the angle is expressed or already holds, and false when the unknowns are
// unassigned or the start contradicts a fixed angle that a translation cannot change.
bool QNT3DConLineLineAngle::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                           QNT3DTolerances const& tolerances, bool normalise) {
  if (alreadyPerpendecular() && !hasAxis()) return true;
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  // An internal axis lends its own direction unknowns; otherwise three auxiliary ones stand in.
  long const base = internalAxis_ != nullptr ? internalAxis_->getEquationFirstVarIdx() : getEquationFirstVarIdx();
  QNT3DConGenEqObject const v0 = l0->CMGetEquationObject();
  QNT3DConGenEqObject const v1 = l1->CMGetEquationObject();
  // The indices are cast to unsigned further down, so negative ones must not get past this test.
  if (v0.firstVarIdx() < 0 || v1.firstVarIdx() < 0 || base < 0) return false;
  unsigned int const axisIndex = static_cast<unsigned int>(base) + 3;
  double const a = measured(dimension_.value());
  // A variable angle is let through, since its unknown can still change even when the directions
  // cannot.
  if (translationOnly && !dimension_.hasVariable()) {
    // Directions do not turn in a translation-only model: the start must already hold.
    Math3Vector const axisVector = hasAxis() ? equations.getStartPointAsVector(axisIndex) : Math3Vector(0.0);
    // The directions come from the start values of the equation system, not from the line objects,
    // since those are what the solver will keep.
    Math3Vector const d0 = equations.getStartPointAsVector(static_cast<unsigned int>(v0.vectorVarIdx()));
    Math3Vector const d1 = equations.getStartPointAsVector(static_cast<unsigned int>(v1.vectorVarIdx()));
    // The measure is in multiples of the angular tolerance, so 1.0 means exactly one tolerance
    // off.
    return QNT3DCalcDiscrepancy::LineLinePlanarAngle(d0, d1, axisVector, a, tolerances) <= 1.0;
  }
  int const counter = static_cast<int>(base) + 6;
  // A result of 0 means that no equation was generated, and control goes on to the trigonometric
  // form.
  if (QNT3DConGenEq::LineLineAngle(equations, v0, v1, static_cast<int>(axisIndex), dimension_.variable(), hasAxis(),
                                   counter, a, translationOnly, tolerances, normalise) != 0)
    return true;
  // The generators leave a variable angle to the trigonometric form.
  return CMGenTrigonometricEquations(translationOnly, equations);
}

// Works with the angle's own unknown w in the caller's sense, so measured() is not applied; a
// reversed planar angle is handled by the sign of the sine term instead.
bool QNT3DConLineLineAngle::CMGenTrigonometricEquations(bool translationOnly, QNT3DEquations& equations) const {
  long const v = dimension_.equationIndex();
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  // Without an unknown for the angle there is nothing to put into the cosine and sine terms.
  if (v < 0 || translationOnly || l0 == nullptr || l1 == nullptr) return false;
  long const i = l0->getEquationFirstVarIdx();
  long const j = l1->getEquationFirstVarIdx();
  if (i < 0 || j < 0) return false;
  unsigned int const w = static_cast<unsigned int>(v);
  // The three direction unknowns of a line follow the three of its point, hence the offset of 3.
  unsigned int const d0 = static_cast<unsigned int>(i) + 3;
  unsigned int const d1 = static_cast<unsigned int>(j) + 3;
  QNT3DEquationTrigonometric* cosine = equations.getNewTrigonometricEquation();
  if (cosine == nullptr) return false;
  // The equation reads d0·d1 - cos w = 0, which is a true cosine only for unit directions. The
  // constant factor depends on no unknown, and w only fills its index.
  cosine->addFunction(-1.0, QNT3D_FUNCTION_COS, w, QNT3D_FUNCTION_CONSTANT, w);
  for (unsigned int k = 0; k < 3; ++k)
    cosine->addFunction(1.0, QNT3D_FUNCTION_LINEAR, d0 + k, QNT3D_FUNCTION_LINEAR, d1 + k);
  // Only an internal axis has unknowns that can enter the equations; without one the cosine
  // equation stands alone.
  if (internalAxis_ == nullptr) return true;
  long const axisFirst = internalAxis_->getEquationFirstVarIdx();
  if (axisFirst < 0) return false;
  unsigned int const n = static_cast<unsigned int>(axisFirst) + 3;
  // Component k of d0 × d1 = sin w · n: the other two components of the lines make it.
  for (unsigned int k = 0; k < 3; ++k) {
    // For k = 0, p is 1 and q is 2, which gives d0y·d1z - d0z·d1y - sin w·nx = 0 when the sense is
    // not swapped.
    unsigned int const p = (k + 1) % 3;
    unsigned int const q = (k + 2) % 3;
    QNT3DEquationTrigonometric* sine = equations.getNewTrigonometricEquation();
    if (sine == nullptr) return false;
    sine->addFunction(1.0, QNT3D_FUNCTION_LINEAR, d0 + p, QNT3D_FUNCTION_LINEAR, d1 + q);
    sine->addFunction(-1.0, QNT3D_FUNCTION_LINEAR, d0 + q, QNT3D_FUNCTION_LINEAR, d1 + p);
    // sin(2 pi - w) = -sin w for the swapped sense.
    sine->addFunction(isReversedPlanar() ? 1.0 : -1.0, QNT3D_FUNCTION_SIN, w, QNT3D_FUNCTION_LINEAR, n + k);
  }
  return true;
}

bool QNT3DConLineLineAngle::useAuxPoint(unsigned int) const { return false; }

// Without an axis the swap is ignored, because an unoriented angle is the same from either line.
bool QNT3DConLineLineAngle::isReversedPlanar() const { return getRevertedArgsOrder() != 0 && hasAxis(); }

// A stored pi/2 becomes 3 pi/2 when reversed: the cosine stays 0 and the sine goes from 1 to -1,
// which is the same turn seen from the other line.
double QNT3DConLineLineAngle::measured(double a) const { return isReversedPlanar() ? TWO_PI - a : a; }
