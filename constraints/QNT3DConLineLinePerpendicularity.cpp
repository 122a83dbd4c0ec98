/*
 * Keeps the directions of two lines at a right angle with one scalar condition and no unknowns of
 * its own. The already-perpendicular flag cuts short both the equation builders and the DOFRR
 * equation count, which have to agree: none announced, none added, success returned. The
 * discrepancy does not look at that flag and measures the actual directions. Moves are left to the
 * helper of the parallelism constraint, which works for any angle.
 */
#include "constraints/QNT3DConLineLinePerpendicularity.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConLineLineParallelism.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "model/QNT3DGeomIntObject.h"

char const* QNT3DConLineLinePerpendicularity::_stype = "LineLinePerpendicularity";
int QNT3DConLineLinePerpendicularity::_nLnLnPerps = 0;

QNT3DConLineLinePerpendicularity::QNT3DConLineLinePerpendicularity(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  // Each constructor adds the one that the destructor later removes, so nObjects gives the number
  // of live instances.
  ++_nLnLnPerps;
}

QNT3DConLineLinePerpendicularity::QNT3DConLineLinePerpendicularity(QNT3DConLineLinePerpendicularity const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nLnLnPerps;
}

QNT3DConLineLinePerpendicularity::~QNT3DConLineLinePerpendicularity() { --_nLnLnPerps; }

char const* QNT3DConLineLinePerpendicularity::stype() const { return _stype; }

int QNT3DConLineLinePerpendicularity::nObjects() const { return _nLnLnPerps; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineLinePerpendicularity::type() const {
  return CON_LINE_LINE_PERPENDICULARITY;
}

double QNT3DConLineLinePerpendicularity::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  if (l0 == nullptr || l1 == nullptr) return 2.0;
  return QNT3DCalcDiscrepancy::Orthogonality(l0->vector(), l1->vector(), tolerances);
}

// Two directions can always be turned perpendicular.
bool QNT3DConLineLinePerpendicularity::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConLineLinePerpendicularity::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineLinePerpendicularity::axis() const { return nullptr; }

void QNT3DConLineLinePerpendicularity::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConLineLinePerpendicularity::cloneInt() const {
  // Goes through the copy constructor, so the clone is counted as an instance of its own until it
  // is deleted.
  return new QNT3DConLineLinePerpendicularity(*this);
}

void QNT3DConLineLinePerpendicularity::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineLinePerpendicularity::axisInt() const { return nullptr; }

unsigned int QNT3DConLineLinePerpendicularity::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return alreadyPerpendecular() ? 0 : 1;
}

bool QNT3DConLineLinePerpendicularity::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  // Tested before the arguments: a flagged pair succeeds even when a line is missing, since
  // nothing is built from the lines.
  if (alreadyPerpendecular()) return true;
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  // The 0.0 is the wanted cosine, not an angle: the cosine of 90 degrees is 0. No sign is chosen
  // for the directions, because reversing one leaves a right angle a right angle.
  return QNT3DConDOFRREquations::Angle(data, *l0, *l1, l0->vector(), l1->vector(), 0.0);
}

bool QNT3DConLineLinePerpendicularity::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                      QNT3DTransformation& other,
                                                      QNT3DTolerances const& tolerances) {
  // Holds the measured angle rather than 90 degrees itself: lines that start at 89 degrees are
  // meant to be at 89 after the move.
  return QNT3DConLineLineParallelism::calcKeepAngleMove(*this, i, moved, other, tolerances);
}

// Setting a scalar product to zero takes no helper unknown, which is why CMGenEquations does not
// ask for a first variable index of this constraint.
unsigned int QNT3DConLineLinePerpendicularity::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConLineLinePerpendicularity::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DTolerances const& tolerances, bool normalise) {
  // Comes before the translation-only test, so a flagged pair is accepted there without its start
  // directions being measured.
  if (alreadyPerpendecular()) return true;
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  // Directions do not turn in a translation-only model: the start must already hold.
  if (translationOnly) return calcDiscrepancy(tolerances) <= 1.0;
  QNT3DConGenEqObject const v0 = l0->CMGetEquationObject();
  QNT3DConGenEqObject const v1 = l1->CMGetEquationObject();
  // The equation addresses both directions by variable index, so a line without one cannot take
  // part.
  if (v0.firstVarIdx() < 0 || v1.firstVarIdx() < 0) return false;
  return QNT3DConGenEq::VectorVectorOrthogonality(equations, v0.vectorVarIdx(), v1.vectorVarIdx(), false, false,
                                                  tolerances, normalise) != 0;
}

bool QNT3DConLineLinePerpendicularity::useAuxPoint(unsigned int) const { return false; }
