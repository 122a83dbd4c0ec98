/*
 * Holds two lines at a distance and turns that condition into what each caller asks for: a
 * discrepancy, one equation on the squared distance, a follow-up move, or a block of equations
 * with helper unknowns. The lines are arguments 0 and 1, fetched again on each call, and the
 * distance sits in dimension_. The discrepancy and the general equations take the bound variable
 * along with the stored value, while the DOFRR equation and the move use the stored value alone.
 * CMGetVarNum has to agree with what CMGenEquations builds from the first variable index.
 */
#include "constraints/QNT3DConLineLineDistance.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConLineLineDistance::_stype = "LineLineDistance";
int QNT3DConLineLineDistance::_nLnLnDistances = 0;

QNT3DConLineLineDistance::QNT3DConLineLineDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  // Counts live instances for nObjects; the copy constructor adds one too, because the destructor
  // takes one off for copies as well.
  ++_nLnLnDistances;
}

QNT3DConLineLineDistance::QNT3DConLineLineDistance(QNT3DConLineLineDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nLnLnDistances;
}

QNT3DConLineLineDistance::~QNT3DConLineLineDistance() { --_nLnLnDistances; }

char const* QNT3DConLineLineDistance::stype() const { return _stype; }

int QNT3DConLineLineDistance::nObjects() const { return _nLnLnDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineLineDistance::type() const { return CON_LINE_LINE_DISTANCE; }

double QNT3DConLineLineDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  // Discrepancies are measured in tolerances, so 2.0 for a missing line reads as clearly not
  // satisfied.
  if (l0 == nullptr || l1 == nullptr) return 2.0;
  return QNT3DCalcDiscrepancy::LineLineDistance(l0->point(), l0->vector(), l1->point(), l1->vector(),
                                                dimension_.value(), dimension_.variable(), tolerances);
}

// Two lines can be put at any distance.
bool QNT3DConLineLineDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

// The constraint has no axis: -1 and the null axes say so, and the setters drop what they are
// given.
int QNT3DConLineLineDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineLineDistance::axis() const { return nullptr; }

void QNT3DConLineLineDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConLineLineDistance::cloneInt() const { return new QNT3DConLineLineDistance(*this); }

void QNT3DConLineLineDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineLineDistance::axisInt() const { return nullptr; }

unsigned int QNT3DConLineLineDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConLineLineDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  QNT3DDOFRRContext context;
  // The context has to be started from both lines before the distance and the geometry go in, and
  // it must be complete before addEquation gets it.
  if (!QNT3DConDOFRREquations::start(context, *l0, *l1, data.coefLin())) return false;
  double const d = dimension_.value();
  // The condition is on the square, so the sign of the stored value drops out: 3 and -3 both give
  // 9.
  context.setDist2(d * d);
  context.setLine1(l0->point(), l0->vector());
  context.setLine2(l1->point(), l1->vector());
  data.setEvalProc(QNT3DDOFRREvalProc::LineLineDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConLineLineDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                              QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  if (l0 == nullptr || l1 == nullptr || moved == nullptr) return false;
  return QNT3DCalcMUC::LineLineDistance(static_cast<int>(i), l0->point(), l0->vector(), l1->point(), l1->vector(),
                                        dimension_.value(), *moved, other, tolerances);
}

unsigned int QNT3DConLineLineDistance::CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const {
  // A bound variable counts as non-zero whatever the stored value, since it may leave zero later.
  // With a tolerance of 0.001 and translations only, a stored 5 gives 9 unknowns, a stored 0 gives
  // 8, and a stored 0 with a variable gives 9. With rotations the result is 8 in each of these
  // cases.
  bool const nonZero = dimension_.value() >= tolerances.getLinearTolerance() || dimension_.hasVariable();
  return translationOnly && nonZero ? 9 : 8;
}

bool QNT3DConLineLineDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                              QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (l0 == nullptr || l1 == nullptr || first < 0) return false;
  // A variable without an unknown of its own cannot stand in the equations.
  if (!dimension_.hasUnknown()) return false;
  // Helper unknowns are numbered from here on. A negative index, meaning no place for them, was
  // refused above, before this cast could turn it into a huge number.
  unsigned int counter = static_cast<unsigned int>(first);
  return QNT3DConGenEq::LineLineDistance(equations, l0->CMGetEquationObject(), l1->CMGetEquationObject(), counter,
                                         dimension_.variable(), dimension_.value(), translationOnly, tolerances,
                                         normalise, 0.0) != 0;
}

bool QNT3DConLineLineDistance::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConLineLineDistance::whiteBoxVariableIsPositive() const { return true; }
