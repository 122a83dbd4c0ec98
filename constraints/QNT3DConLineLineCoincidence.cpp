/*
 * Makes two lines coincide by combining parallel directions with a point of one line lying on the
 * other. The alignment fixes the relative sense of the directions, or leaves it to their present
 * state, and sense() turns it into a sign for the degree-of-freedom equations. That analysis has a
 * short form and a longer one for two free lines that are nearly parallel; DOFRREqsNumber and
 * DOFRRGenEquations choose between them by the same conditions and have to agree. The measure, the
 * moving transformation and the numeric equations are passed on to shared helpers.
 */
#include "constraints/QNT3DConLineLineCoincidence.h"

#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DExtremePoints.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

#include <utility>

char const* QNT3DConLineLineCoincidence::_stype = "LineLineCoincidence";
int QNT3DConLineLineCoincidence::_nLnLnCoincidences = 0;

namespace {

// Below this the directions are far enough from parallel for two parallelism tests.
constexpr double NEARLY_PARALLEL = 0.85;

}  // namespace

QNT3DConLineLineCoincidence::QNT3DConLineLineCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nLnLnCoincidences;
}

QNT3DConLineLineCoincidence::QNT3DConLineLineCoincidence(QNT3DConLineLineCoincidence const& other)
    : QNT3DGeomIntConstraint(other) {
  // Clones are counted as well, so that each destructor call has a matching increment.
  ++_nLnLnCoincidences;
}

QNT3DConLineLineCoincidence::~QNT3DConLineLineCoincidence() { --_nLnLnCoincidences; }

char const* QNT3DConLineLineCoincidence::stype() const { return _stype; }

int QNT3DConLineLineCoincidence::nObjects() const { return _nLnLnCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineLineCoincidence::type() const { return CON_LINE_LINE_COINCIDENCE; }

double QNT3DConLineLineCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  if (l0 == nullptr || l1 == nullptr) return 2.0;
  return QNT3DCalcDiscrepancy::LineLineCoincidence(l0->point(), l0->vector(), l1->point(), l1->vector(),
                                                   alignment(), tolerances);
}

// Two lines can always be made one.
bool QNT3DConLineLineCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConLineLineCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineLineCoincidence::axis() const { return nullptr; }

// There is no axis to bind, so the call has no effect.
void QNT3DConLineLineCoincidence::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConLineLineCoincidence::cloneInt() const {
  return new QNT3DConLineLineCoincidence(*this);
}

void QNT3DConLineLineCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineLineCoincidence::axisInt() const { return nullptr; }

int QNT3DConLineLineCoincidence::DOFRRWeight() const { return 4; }

int QNT3DConLineLineCoincidence::DOFRRPriority() const { return 1; }

// Alignment 2 demands the same sense and 3 the opposite one, whatever the lines look like now. Any
// other value follows the present directions, with perpendicular ones, whose product is 0, taken
// as +1.
double QNT3DConLineLineCoincidence::sense(Math3Vector const& d0, Math3Vector const& d1) const {
  if (alignment() == 2) return 1.0;
  if (alignment() == 3) return -1.0;
  return d0 * d1 < 0.0 ? -1.0 : 1.0;
}

unsigned int QNT3DConLineLineCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char forDiffMUC) const {
  // With the flag set, the parallelism equations are left out and only the two for the point on
  // the line remain.
  if (alreadyPerpendecular()) return 2;
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  // Without both lines there is nothing to weigh; the short form is the smaller guess.
  if (l0 == nullptr || l1 == nullptr) return 4;
  Math3Vector const d0 = l0->vector();
  Math3Vector const d1 = l1->vector();
  // The product is the cosine of the angle between unit directions, signed by the wanted sense. At
  // 30 degrees it is 0.87 and the long form is chosen; at 35 degrees it is 0.82 and the short one.
  // Lines opposite to a demanded alignment give a negative product and so also take the short
  // form.
  if (l0->isFixed() || l1->isFixed() || sense(d0, d1) * (d0 * d1) < NEARLY_PARALLEL || forDiffMUC) return 4;
  return 6;
}

// Produces exactly as many equations as DOFRREqsNumber announces: two for parallelism plus two for
// the point, or three plus three in the long form. A change to a condition here needs the same
// change there.
bool QNT3DConLineLineCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  // The fixed line, when there is one, carries the test directions.
  if (a->isFixed()) std::swap(a, b);
  Math3Point const pA = a->point();
  Math3Point const pB = b->point();
  Math3Vector const dA = a->vector();
  Math3Vector const dB = b->vector();
  // The swap above does not affect s, since the dot product is the same in either order.
  double const s = sense(dA, dB);
  // Testing b alone is enough: if either line is fixed, the swap has left a fixed one in b.
  if (b->isFixed() || (dA * dB) * s < NEARLY_PARALLEL || alreadyPerpendecular() || data.isForDiffMUC()) {
    // The flag says the directions are already settled, so parallelism equations would be
    // redundant; the point must still be brought onto the line.
    if (!alreadyPerpendecular()) {
      Math3Vector p1, p2;
      // The test directions are built from b, the line that stays put when one of the two is
      // fixed.
      QNT3DGetStartPerpendicularsForParallelism(dB, dA, p1, p2, 0.1);
      QNT3DDOFRREqData::EvalProc const procedure =
          data.isForDiffMUC() ? QNT3DDOFRREvalProc::ParallelismForDiffMUC : QNT3DDOFRREvalProc::Parallelism;
      // The sign goes on b's direction, so that lines meant to be opposite pass the same test as
      // lines in the same sense.
      if (!QNT3DConDOFRREquations::Parallelism(data, procedure, *b, *a, s * dB, dA, p1, p2)) return false;
    }
    // u is a direction orthogonal to line b, used to state that a's point has no offset from b.
    Math3Vector const u = QNT3DGetOrthogonalVectorForPtLnCoinc(pA, pB, dB, data.tolerances().getLinearTolerance());
    return QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *a, *b, u);
  }
  // The long form keeps a's direction first and hands over the sign separately, unlike the call
  // above, which has already multiplied it in.
  if (!QNT3DConDOFRREquations::ParallelismOld(data, *a, *b, dA, dB, s)) return false;
  // One equation per coordinate, each with a context of its own, because the point and direction
  // of both lines are set anew for it.
  for (unsigned int coord = 0; coord < 3; ++coord) {
    QNT3DDOFRRContext context;
    // These are position equations and take the linear coefficient.
    if (!QNT3DConDOFRREquations::start(context, *a, *b, data.coefLin())) return false;
    context.setLine1(pA, dA);
    context.setLine2(pB, dB);
    context.setCoord(coord);
    data.setEvalProc(QNT3DDOFRREvalProc::LineLineCoincidence);
    if (!QNT3DDOFRRGenEq::addEquation(data, context)) return false;
  }
  return true;
}

bool QNT3DConLineLineCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                 QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* l0 = getArg(0);
  QNT3DGeomObject const* l1 = getArg(1);
  if (l0 == nullptr || l1 == nullptr) return false;
  if (i == 0)
    return QNT3DCalcMUC::LineLineCoinc(l0->point(), l0->vector(), l1->point(), l1->vector(), moved, other,
                                       tolerances);
  return QNT3DCalcMUC::LineLineCoinc(l1->point(), l1->vector(), l0->point(), l0->vector(), moved, other,
                                     tolerances);
}

unsigned int QNT3DConLineLineCoincidence::CMGetVarNum(bool translationOnly, QNT3DTolerances const&) const {
  return translationOnly ? 1 : 2;
}

// Checks the arguments and the unknowns, then leaves the equations to the shared generator. It
// receives the raw alignment, not the sign from sense().
bool QNT3DConLineLineCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* l0 = getArgInt(0);
  QNT3DGeomIntObject const* l1 = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (l0 == nullptr || l1 == nullptr || first < 0) return false;
  QNT3DConGenEqObject const v0 = l0->CMGetEquationObject();
  QNT3DConGenEqObject const v1 = l1->CMGetEquationObject();
  // A line whose unknowns have not been assigned cannot be referred to in an equation.
  if (v0.firstVarIdx() < 0 || v1.firstVarIdx() < 0) return false;
  // The generator's own unknowns start at first, where CMGetVarNum has reserved one or two places,
  // so translationOnly must be the same in both calls.
  unsigned int counter = static_cast<unsigned int>(first);
  return QNT3DConGenEq::LineLineCoincidence(equations, v0, v1, counter, alignment(), translationOnly, tolerances,
                                            normalise) != 0;
}

bool QNT3DConLineLineCoincidence::useAuxPoint(unsigned int) const { return false; }
