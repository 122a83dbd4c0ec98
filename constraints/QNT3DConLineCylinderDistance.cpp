/*
 * Sets a line at a given distance from a cylinder by reducing each case to a distance between the
 * line and the cylinder's axis. In the surface mode that axis distance is R + d outside and R - d
 * inside, and in the centre mode it is d itself. The orientation of argument 0 names the side, and
 * calcOrientations can derive it from the present geometry. CMGenEquations follows one of three
 * routes, for a plain value, a bound variable or a free radius, and all of them end in the
 * line-line distance generator.
 */
#include "constraints/QNT3DConLineCylinderDistance.h"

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

char const* QNT3DConLineCylinderDistance::_stype = "LineCylinderDistance";
int QNT3DConLineCylinderDistance::_nLnCylDistances = 0;

QNT3DConLineCylinderDistance::QNT3DConLineCylinderDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nLnCylDistances;
}

QNT3DConLineCylinderDistance::QNT3DConLineCylinderDistance(QNT3DConLineCylinderDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nLnCylDistances;
}

QNT3DConLineCylinderDistance::~QNT3DConLineCylinderDistance() { --_nLnCylDistances; }

char const* QNT3DConLineCylinderDistance::stype() const { return _stype; }

int QNT3DConLineCylinderDistance::nObjects() const { return _nLnCylDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineCylinderDistance::type() const { return CON_LINE_CYLINDER_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConLineCylinderDistance::cloneInt() const {
  return new QNT3DConLineCylinderDistance(*this);
}

bool QNT3DConLineCylinderDistance::supportsMeasureMode() const { return true; }

// The side is carried by the orientation and not by the sign of the distance, so a bound variable
// can be positive.
bool QNT3DConLineCylinderDistance::whiteBoxVariableIsPositive() const { return true; }

int QNT3DConLineCylinderDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineCylinderDistance::axis() const { return nullptr; }

void QNT3DConLineCylinderDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConLineCylinderDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineCylinderDistance::axisInt() const { return nullptr; }

bool QNT3DConLineCylinderDistance::useAuxPoint(unsigned int) const { return false; }

namespace {

constexpr QNTMeasureMode SURFACE_MODE = 1;
constexpr QNTMeasureMode CENTRE_MODE = 2;
// The line-line distance generator's share; a bound variable adds x and t, a free radius w
// and s or t (with a's room taken from the variable's two).
constexpr unsigned int DISTANCE_UNKNOWNS = 9;
constexpr unsigned int VARIABLE_UNKNOWNS = 2;
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 2;

// Mode 0 is treated as the centre mode, so a constraint with no mode set measures to the axis.
bool measuresAxis(QNTMeasureMode m) { return m == 0 || m == CENTRE_MODE; }
bool knownMode(QNTMeasureMode m) { return measuresAxis(m) || m == SURFACE_MODE; }

}  // namespace

// Inside the surface the axis distance would be R - d, which cannot be negative: with R = 5 and d
// = 6 it would be -1. A bound variable is exempt because its value can still change.
bool QNT3DConLineCylinderDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  return line != nullptr && cylinder != nullptr && !dimension_.hasVariable() && getOrient(0) == 3 &&
         getMMode(1) == SURFACE_MODE && dimension_.value() > cylinder->radius() + tolerances.getLinearTolerance();
}

// Works out the side just for a line whose orientation is 0 or 1; a side already chosen is kept,
// and the second orientation is never touched.
bool QNT3DConLineCylinderDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&,
                                                    QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if ((o0 != 0 && o0 != 1) || line == nullptr || cylinder == nullptr) return true;
  double const L = QNTFabs(
      QNT3DCalcLineLineDistance(line->point(), line->vector(), cylinder->point(), cylinder->vector(), tolerances));
  double const delta = L - cylinder->radius();
  // With R = 5, an axis distance of 8 gives 2 (outside) and 3 gives 3 (inside). A line within the
  // tolerance of the surface goes back to 0, since its side cannot be told there.
  o0 = delta > 0.0 ? 2 : 3;
  if (QNTFabs(delta) < tolerances.getLinearTolerance()) o0 = 0;
  return true;
}

double QNT3DConLineCylinderDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  QNTMeasureMode const m = getMMode(1);
  QNTOrientation const o = getOrient(0);
  // A mode that the constraint cannot measure is never satisfied.
  if (!knownMode(m) || o == 1 || line == nullptr || cylinder == nullptr) return 2.0;
  // Without a direction there is no line or axis to measure from, so the largest double is
  // returned before the distance is computed.
  if (tolerances.vectorIsZero(line->vector()) || tolerances.vectorIsZero(cylinder->vector())) return QNTDoubleMax;
  double const lt = tolerances.getLinearTolerance();
  double const R = cylinder->radius();
  double const d = dimension_.target();
  // A target slightly below zero passes as rounding; one below by more than the tolerance can
  // never be met.
  if (d < -lt) return 2.0;
  if (o == 3 && m == SURFACE_MODE && d > R + lt) return 2.0;
  double const L = QNTFabs(
      QNT3DCalcLineLineDistance(line->point(), line->vector(), cylinder->point(), cylinder->vector(), tolerances));
  if (measuresAxis(m)) return QNTFabs(L - d) / lt;
  // With R = 5 and d = 2, an axis distance of 7 makes outside 0 and one of 3 makes inside 0.
  double const outside = QNTFabs(R + d - L) / lt, inside = QNTFabs(R - d - L) / lt;
  if (o == 2) return outside;
  if (o == 3) return inside;
  // With no side named, either solution will do, so the nearer one counts.
  if (o == 0) return QNTMin(outside, inside);
  return 2.0;
}

unsigned int QNT3DConLineCylinderDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConLineCylinderDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  if (line == nullptr || cylinder == nullptr || (getOrient(0) != 0 && getMMode(1) == SURFACE_MODE)) return false;
  double const D = dimension_.value() + cylinder->radius();
  return QNT3DConSurfaceDistance::LineLineDistance(data, *line, *cylinder, line->point(), line->vector(),
                                                   cylinder->point(), cylinder->vector(), D * D);
}

bool QNT3DConLineCylinderDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                  QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

// A bound variable together with a free radius gives 9 + 2 + 2 = 13. CMGenEquations numbers its
// unknowns within this room, so the two must be kept in step.
unsigned int QNT3DConLineCylinderDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNT3DGeomObject const* cylinder = getArg(1);
  unsigned int n = DISTANCE_UNKNOWNS;
  if (dimension_.hasVariable()) n += VARIABLE_UNKNOWNS;
  if (cylinder != nullptr && !cylinder->isRadiusFixed()) n += FREE_RADIUS_UNKNOWNS;
  return n;
}

bool QNT3DConLineCylinderDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  QNTMeasureMode const m = getMMode(1);
  QNTOrientation const o = getOrient(0);
  if (!knownMode(m) || o == 1 || line == nullptr || cylinder == nullptr || first < 0) return false;
  if (line->getEquationFirstVarIdx() < 0 || cylinder->getEquationFirstVarIdx() < 0 || !dimension_.hasUnknown())
    return false;
  QNT3DConGenEqObject const lineView = line->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  double const L = QNTFabs(
      QNT3DCalcLineLineDistance(line->point(), line->vector(), cylinder->point(), cylinder->vector(), tolerances));
  // Remembered so that the translation-only step at the end can tell this constraint's equations
  // from those already in the system.
  int const before = equations.getNumberOfEqs();
  unsigned int counter = static_cast<unsigned int>(first);
  bool ok = false;
  // The centre mode comes here even with a free radius, because the radius does not enter the axis
  // distance.
  if (cylinder->isRadiusFixed() || m != SURFACE_MODE) {
    // With R = 5 and d = 2, the surface mode gives D = 2 + 5 = 7 outside and -2 + 5 = 3 inside;
    // the centre mode gives D = 2.
    double const s = m == SURFACE_MODE && o == 3 ? -1.0 : 1.0;
    double const shift = m == SURFACE_MODE ? cylinder->radius() : 0.0;
    double const D = dimension_.value() * s + shift;
    if (!dimension_.hasVariable()) {
      ok = QNT3DConGenEq::LineLineDistance(equations, lineView, cylinderView, counter, nullptr, D, translationOnly,
                                           tolerances, normalise, 0.0) != 0;
    } else {
      // The axis distance x = s v + R' is an unknown of its own, kept non-negative, that the
      // line-line distance takes as its distance.
      unsigned int const x = static_cast<unsigned int>(first + DISTANCE_UNKNOWNS);
      // Both lie beyond the nine unknowns left to the distance generator, so the ranges stay
      // apart: first = 20 gives x = 29 and t = 30.
      unsigned int const t = x + 1;
      QNT3DIntVariable const X(equations.getContextOptions(), L, 0, x);
      QNT3DEquationQuadratic* axis = equations.getNewQuadraticEquation();
      QNT3DEquationQuadratic* square = axis == nullptr ? nullptr : equations.getNewQuadraticEquation();
      // Starting from the measured axis distance and its root makes x = t * t hold from the
      // outset. L is an absolute value, so the root is defined.
      ok = square != nullptr && equations.setStartPoint(x, L) && equations.setStartPoint(t, std::sqrt(L));
      if (ok) {
        // Writes x - s v - shift = 0. For R = 5 and v = 2 this gives x = 7 outside and x = 3
        // inside.
        axis->addLinear(1.0, x);
        axis->addLinear(-s, static_cast<unsigned int>(dimension_.equationIndex()));
        axis->addConstant(-shift);
        // Writes x - t * t = 0, which is what keeps x from going negative.
        square->addLinear(1.0, x);
        square->addQuadratic(-1.0, t, t);
        ok = QNT3DConGenEq::LineLineDistance(equations, lineView, cylinderView, counter, &X, D, translationOnly,
                                             tolerances, normalise, 0.0) != 0;
      }
    }
  } else {
    // Filled in by FreeRadiusEquations, which therefore has to run before W is built. If that call
    // fails, W goes unused because the generator is skipped.
    unsigned int w = 0;
    ok = QNT3DConSurfaceDistance::FreeRadiusEquations(equations, *cylinder, dimension_, o, L, counter, w, tolerances);
    QNT3DIntVariable const W(equations.getContextOptions(), L, 0, w);
    ok = ok && QNT3DConGenEq::LineLineDistance(equations, lineView, cylinderView, counter, &W, dimension_.value(),
                                               translationOnly, tolerances, normalise, 0.0) != 0;
  }
  // Directions cannot change under pure translation, so both vectors are fixed, but just in the
  // equations added since before: counts of 10 and then 14 make this the four from index 10.
  if (ok && translationOnly) {
    unsigned int const made = static_cast<unsigned int>(equations.getNumberOfEqs() - before);
    QNT3DConGenEq::FixVector(equations, static_cast<unsigned int>(before), made,
                             static_cast<unsigned int>(lineView.vectorVarIdx()));
    QNT3DConGenEq::FixVector(equations, static_cast<unsigned int>(before), made,
                             static_cast<unsigned int>(cylinderView.vectorVarIdx()));
  }
  return ok;
}
