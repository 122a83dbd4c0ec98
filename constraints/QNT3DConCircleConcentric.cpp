/*
 * Holds a point, a line or a circle concentric with a second circle by reducing that circle to an
 * axis line, its centre plus its normal, and passing the work to shared point-line and line-line
 * routines. The code first sorts argument 0 into point or line-like. For a point, a measure mode
 * of MEASURE_CENTRE on argument 1 then narrows the target from the axis to the centre, both in the
 * measured error and in the cartesian equations, while the reduced equations refuse that mode. The
 * cartesian equations can be built only once the constraint has a first unknown index.
 */
#include "constraints/QNT3DConCircleConcentric.h"

#include <utility>

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConCircleConcentric::_stype = "CircleConcentric";
// Counts live instances: both constructors raise it and the destructor lowers it, so a copy made
// by cloneInt is counted too.
int QNT3DConCircleConcentric::_nCircConcentrics = 0;

namespace {

constexpr unsigned int AUXILIARY_UNKNOWNS = 3;
constexpr double PERPENDICULAR_TOLERANCE = 0.1;

// By kind, the caller's objects as well as the solver's: a concentricity inside one body is
// judged on the external geometry as it stands.
bool isPoint(QNT3DGeomObject const& o) {
  return o.typeAPI() == QNT3DGeomObject::API_POINT;
}

// The kinds are tested as bits of one mask, so a line and a circle both pass. From there on a
// circle argument is used just like a line through its centre along its normal.
bool isLineOrCircle(QNT3DGeomObject const& o) {
  return (o.typeAPI() & (QNT3DGeomObject::API_LINE | QNT3DGeomObject::API_CIRCLE)) != 0;
}

}  // namespace

QNT3DConCircleConcentric::QNT3DConCircleConcentric(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraint(options) {
  ++_nCircConcentrics;
}

QNT3DConCircleConcentric::QNT3DConCircleConcentric(QNT3DConCircleConcentric const& other)
    : QNT3DGeomIntConstraint(other) {
  ++_nCircConcentrics;
}

QNT3DConCircleConcentric::~QNT3DConCircleConcentric() { --_nCircConcentrics; }

char const* QNT3DConCircleConcentric::stype() const { return _stype; }

int QNT3DConCircleConcentric::nObjects() const { return _nCircConcentrics; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleConcentric::type() const { return CON_CIRCLE_CONCENTRIC; }

bool QNT3DConCircleConcentric::pointArgument() const { return getArg(0) != nullptr && isPoint(*getArg(0)); }

bool QNT3DConCircleConcentric::lineArgument() const { return getArg(0) != nullptr && isLineOrCircle(*getArg(0)); }

double QNT3DConCircleConcentric::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (a == nullptr || circle == nullptr) return 2.0;
  Math3Point const p = a->point(), C = circle->point();
  Math3Vector const N = circle->vector();
  if (lineArgument()) return QNT3DCalcDiscrepancy::Concentricity(p, a->vector(), C, N, alignment(), tolerances);
  if (!pointArgument()) return 2.0;
  if (getMMode(1) == MEASURE_CENTRE) return QNT3DCalcDiscrepancy::PointPointCoincidence(p, C, tolerances);
  return QNT3DCalcPointLineDistance(p, C, N) / tolerances.getLinearTolerance();
}

bool QNT3DConCircleConcentric::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConCircleConcentric::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleConcentric::axis() const { return nullptr; }

void QNT3DConCircleConcentric::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCircleConcentric::cloneInt() const { return new QNT3DConCircleConcentric(*this); }

void QNT3DConCircleConcentric::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleConcentric::axisInt() const { return nullptr; }

// A point on a line loses two freedoms. Two lines that coincide lose four, two of position and two
// of direction, which matches the two groups built in DOFRRGenEquations.
unsigned int QNT3DConCircleConcentric::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return pointArgument() ? 2 : 4;
}

bool QNT3DConCircleConcentric::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr) return false;
  bool const point = isPoint(*a);
  // Point-on-line equations leave the point free to slide along the axis, so they cannot express a
  // point held at the centre.
  if (point && getMMode(1) == MEASURE_CENTRE) return false;
  // Two axis lines can trade places, so a fixed one is moved to b, which supplies the line. A
  // point must stay in a, because b has to have a direction.
  if (!point && a->isFixed()) std::swap(a, b);
  Math3Vector const e1 = QNT3DGetOrthogonalVectorForPtLnCoinc(a->point(), b->point(), b->vector(),
                                                              data.tolerances().getLinearTolerance());
  if (!QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *a, *b, e1)) return false;
  if (point) return true;
  Math3Vector const nA = a->vector(), nB = b->vector();
  Math3Vector p1(0.0, 0.0, 0.0), p2(0.0, 0.0, 0.0);
  QNT3DGetStartPerpendicularsForParallelism(nB, nA, p1, p2, PERPENDICULAR_TOLERANCE);
  // The sign turns nB to the sense wanted of nA. Without an orientation the present sense is kept:
  // nA * nB = -0.9 gives -1, so the solve does not flip the part over. NEGATIVE gives -1 whatever
  // the product.
  double s = 1.0;
  if (alignment() == NEGATIVE || (alignment() == NO_ORIENTATION && nA * nB < 0.0)) s = -1.0;
  // The directions take the context's plain multiplier.
  return parallelism(data, 1.0, *b, *a, s * nB, nA, p1, p2);
}

bool QNT3DConCircleConcentric::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                              QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (a == nullptr || circle == nullptr || moved == nullptr || i > 1) return false;
  if (lineArgument()) {
    QNT3DGeomObject const* dragged = getArg(i);
    QNT3DGeomObject const* follower = getArg(1 - i);
    return QNT3DCalcMUC::LineLineCoinc(dragged->point(), dragged->vector(), follower->point(), follower->vector(),
                                       moved, other, tolerances);
  }
  if (!pointArgument()) return false;
  Math3Point const p = a->point(), C = circle->point();
  Math3Vector const N = circle->vector();
  // The move's own answer: a failed move left nothing usable in other.
  if (i == 1) return QNT3DCalcMUC::LinePoint(C, N, p, 0.0, moved, other, tolerances);
  // With the point dragged, the routine gets the point's old place and its new one, *moved * p.
  // When the circle is dragged, the branch above passes the motion itself.
  return QNT3DCalcMUC::PointLine(p, C, N, *moved * p, 0.0, other, tolerances);
}

unsigned int QNT3DConCircleConcentric::CMGetVarNum(bool, QNT3DTolerances const&) const { return AUXILIARY_UNKNOWNS; }

bool QNT3DConCircleConcentric::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                              QNT3DTolerances const& tolerances, bool normalise) {
  // The index is checked while still signed, since a negative value cast to unsigned would become
  // a huge unknown number.
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  if (k < 0 || a == nullptr || circle == nullptr) return false;
  QNT3DConGenEqObject const A = a->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  unsigned int counter = static_cast<unsigned int>(k);
  if (isLineOrCircle(*a))
    return QNT3DConGenEq::LineLineCoincidence(equations, A, C, counter, alignment(), translationOnly, tolerances,
                                              normalise) != 0;
  if (!isPoint(*a)) return false;
  // The centre case joins two points directly and is given no counter, so it uses none of the
  // reserved auxiliary unknowns. Each builder answers 0 on failure, hence the comparisons.
  if (getMMode(1) == MEASURE_CENTRE)
    return QNT3DConGenEq::PointPointCoincidence(equations, A, C, tolerances, normalise) != 0;
  return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, A, C, counter, tolerances, normalise) != 0;
}

bool QNT3DConCircleConcentric::useAuxPoint(unsigned int) const { return false; }
