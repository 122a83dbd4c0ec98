/*
 * Makes two points share one position, the simplest of these constraints because it needs neither
 * a direction nor an auxiliary unknown. Each solver path fetches both arguments, gives up if one
 * is missing, and passes them to a shared equation generator. When one point has been moved, a
 * static helper works out the motion with which the other follows; it takes a distance to keep,
 * which is zero here.
 */
#include "constraints/QNT3DConPointPointCoincidence.h"

#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConPointPointCoincidence::_stype = "PointPointCoincidence";
int QNT3DConPointPointCoincidence::_nPtPtCoincidences = 0;

QNT3DConPointPointCoincidence::QNT3DConPointPointCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nPtPtCoincidences;
}

// Counts the copy as a new object, because its destructor will take one off the same counter.
// Without this, each clone destroyed would leave the count one too low.
QNT3DConPointPointCoincidence::QNT3DConPointPointCoincidence(QNT3DConPointPointCoincidence const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nPtPtCoincidences;
}

QNT3DConPointPointCoincidence::~QNT3DConPointPointCoincidence() { --_nPtPtCoincidences; }

char const* QNT3DConPointPointCoincidence::stype() const { return _stype; }

int QNT3DConPointPointCoincidence::nObjects() const { return _nPtPtCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointPointCoincidence::type() const { return CON_POINT_POINT_COINCIDENCE; }

double QNT3DConPointPointCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* p0 = getArg(0);
  QNT3DGeomObject const* p1 = getArg(1);
  // The missing-argument test has to come before the positions are read through the pointers. Its
  // result of 2.0 is a fixed value and not a measured distance.
  if (p0 == nullptr || p1 == nullptr) return 2.0;
  return QNT3DCalcDiscrepancy::PointPointCoincidence(p0->point(), p1->point(), tolerances);
}

// Two points can always be made to coincide.
bool QNT3DConPointPointCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConPointPointCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointPointCoincidence::axis() const { return nullptr; }

void QNT3DConPointPointCoincidence::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPointPointCoincidence::cloneInt() const {
  return new QNT3DConPointPointCoincidence(*this);
}

void QNT3DConPointPointCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointPointCoincidence::axisInt() const { return nullptr; }

int QNT3DConPointPointCoincidence::DOFRRWeight() const { return 3; }

int QNT3DConPointPointCoincidence::DOFRRPriority() const { return 3; }

// One equation for each coordinate: equal positions remove all three translations between the two
// objects and leave their relative rotation free.
unsigned int QNT3DConPointPointCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 3; }

bool QNT3DConPointPointCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* p0 = getArgInt(0);
  QNT3DGeomIntObject const* p1 = getArgInt(1);
  if (p0 == nullptr || p1 == nullptr) return false;
  return QNT3DDOFRRGenEq::PointPointCoincidence(data, *p0, *p1);
}

bool QNT3DConPointPointCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                   QNT3DTransformation& other, QNT3DTolerances const&) {
  // The zero distance turns the general point-to-point move into a coincidence. No tolerance is
  // passed on, as the helper takes none.
  return calcPointPointMove(*this, i, 0.0, moved, other);
}

// The coordinates of the two points can be equated directly, so nothing has to be reserved and
// CMGenEquations does not ask for a first variable index.
unsigned int QNT3DConPointPointCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConPointPointCoincidence::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                                                   bool normalise) {
  QNT3DGeomIntObject const* p0 = getArgInt(0);
  QNT3DGeomIntObject const* p1 = getArgInt(1);
  if (p0 == nullptr || p1 == nullptr) return false;
  return QNT3DConGenEq::PointPointCoincidence(equations, p0->CMGetEquationObject(), p1->CMGetEquationObject(),
                                              tolerances, normalise) != 0;
}

bool QNT3DConPointPointCoincidence::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConPointPointCoincidence::calcPointPointMove(QNT3DGeomIntConstraint const& constraint, unsigned int i,
                                                       double r, QNT3DTransformation const* moved,
                                                       QNT3DTransformation& other) {
  // The range test must come before the arguments are fetched, because i is unsigned: for i = 2
  // the expression 1 - i would wrap round to a huge index instead of giving -1.
  if (i > 1 || moved == nullptr) return false;
  // Here a is the point that has moved and b the one that must follow. For i = 1 they are
  // arguments 1 and 0, so one piece of code serves both directions.
  QNT3DGeomObject const* a = constraint.getArg(i);
  QNT3DGeomObject const* b = constraint.getArg(1 - i);
  if (a == nullptr || b == nullptr) return false;
  Math3Point const A = a->point();
  // A is the position before the motion and *moved * A the one after it, so the stored point must
  // not have been updated yet when this is called. The motion for the other point is returned
  // through other.
  return QNT3DCalcMUC::PointPoint(A, b->point(), *moved * A, r, other);
}
