/*
 * Holds a line in a cylinder's surface by keeping it parallel to the axis and at the radius from
 * it. That condition is measured as a discrepancy, written as DOFRR equations, restored by a rigid
 * move when one argument is dragged, and written as solver equations over extra unknowns. Help
 * point 1 selects between two forms: when it is in use, it must lie on both the cylinder and the
 * line, and the DOFRR equations are declined. The unknowns are numbered upwards from
 * getEquationFirstVarIdx, so the count from CMGetVarNum and the offsets in CMGenEquations have to
 * change together.
 */
#include "constraints/QNT3DConLineCylinderCoincidence.h"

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

char const* QNT3DConLineCylinderCoincidence::_stype = "LineCylinderCoincidence";
// Live instances: both constructors add one and the destructor takes one off, so copies made by
// cloneInt are included.
int QNT3DConLineCylinderCoincidence::_nLnCylCoincidences = 0;

QNT3DConLineCylinderCoincidence::QNT3DConLineCylinderCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nLnCylCoincidences;
}

QNT3DConLineCylinderCoincidence::QNT3DConLineCylinderCoincidence(QNT3DConLineCylinderCoincidence const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nLnCylCoincidences;
}

QNT3DConLineCylinderCoincidence::~QNT3DConLineCylinderCoincidence() { --_nLnCylCoincidences; }

char const* QNT3DConLineCylinderCoincidence::stype() const { return _stype; }

int QNT3DConLineCylinderCoincidence::nObjects() const { return _nLnCylCoincidences; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineCylinderCoincidence::type() const {
  return CON_LINE_CYLINDER_COINCIDENCE;
}

QNT3DGeomIntConstraint* QNT3DConLineCylinderCoincidence::cloneInt() const {
  return new QNT3DConLineCylinderCoincidence(*this);
}

// The constraint has no axis object, so the index is -1, the getters return null and the setters
// drop what they are given.
int QNT3DConLineCylinderCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineCylinderCoincidence::axis() const { return nullptr; }

void QNT3DConLineCylinderCoincidence::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConLineCylinderCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineCylinderCoincidence::axisInt() const { return nullptr; }

namespace {

// Offsets from the first unknown: 0 to 2 the help point, 3 the parallelism's factor, 4 to 6 the
// foot on the axis, 7 the foot's line parameter, 8 the help point's parameter on the line.
constexpr unsigned int HELP_UNKNOWNS = 9;
// The parallelism's factor, the foot on the axis and its line parameter, with room to spare.
constexpr unsigned int PLAIN_UNKNOWNS = 7;
// The later offsets in CMGenEquations (4, 7 and 8) are written out as literals, so changing this
// value alone would make the ranges overlap.
constexpr unsigned int HELP_POINT_UNKNOWNS = 3;

}  // namespace

// Replaces help point 1 whether or not it is in use. Just the line's own point is passed, not its
// direction, and the stored point stays as it was when an argument is missing.
void QNT3DConLineCylinderCoincidence::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (line == nullptr || cylinder == nullptr) return;
  setHelpPoint(1, QNT3DConSurfaceDistance::cylinderPointTowards(line->point(), cylinder->point(), cylinder->vector(),
                                                                cylinder->radius(), tolerances.getLinearTolerance()));
}

// The result is in units of the tolerance, so 1 is the limit, and 2.0 reports a plain failure that
// has no useful measure.
double QNT3DConLineCylinderCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (line == nullptr || cylinder == nullptr) return 2.0;
  double const lt = tolerances.getLinearTolerance(), at = tolerances.getAngularTolerance();
  Math3Vector const w = line->vector(), u = cylinder->vector();
  double const R = cylinder->radius();
  // One point of the line is enough because the parallelism is tested separately. With R = 5, a
  // tolerance of 0.01 and the point 5.03 from the axis, D is 0.03 / 0.01 = 3.
  double const D = QNTFabs(QNT3DCalcPointLineDistance(line->point(), cylinder->point(), u) - R) / lt;
  if (!useHelpPoint(1)) return QNTMax(QNT3DCalcDiscrepancy::Parallelism(w, u, alignment(), tolerances), D);
  double const a = QNT3DCalcAngle(w, u, at);
  // Parallel and antiparallel both pass, so this returns only when the angle is away from 0 and
  // from pi. The larger of two values that both exceed 1 is then above 1 as well.
  if (QNTFabs(a) > at && QNTFabs(a - M_PI) > at) return QNTMax(QNTFabs(a) / at, QNTFabs(a - M_PI) / at);
  double const sense = w * u < 0.0 ? -1.0 : 1.0;
  // Alignment 2 demands the same sense and 3 the opposite one; with other values the sense found
  // is the sense required. A product of -1 under alignment 2 compares 1 with -1 and fails.
  double required = sense;
  if (alignment() == 2) required = 1.0;
  if (alignment() == 3) required = -1.0;
  if (required != sense) return 2.0;
  Math3Point const H = getHelpPoint(1);
  // A help point off the cylinder fails outright, while its distance from the line is graded
  // below.
  if (QNTFabs(QNT3DCalcPointLineDistance(H, cylinder->point(), u) - R) > lt) return 2.0;
  return QNTMax(D, QNT3DCalcPointLineDistance(H, line->point(), w) / lt);
}

bool QNT3DConLineCylinderCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

unsigned int QNT3DConLineCylinderCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 2; }

bool QNT3DConLineCylinderCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  if (line == nullptr || cylinder == nullptr || useHelpPoint(1)) return false;
  // The distance equation takes the squared radius, so R = 5 is passed as 25.
  double const R = cylinder->radius();
  if (!QNT3DConSurfaceDistance::PointLineDistance(data, *line, *cylinder, line->point(), line->vector(),
                                                  cylinder->point(), cylinder->vector(), R * R))
    return false;
  return QNT3DConDOFRREquations::Angle(data, *line, *cylinder, line->vector(), cylinder->vector(), 1.0);
}

bool QNT3DConLineCylinderCoincidence::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                     QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  // The index is unsigned, so without the i > 1 test the expression 1 - i below would wrap round
  // to a huge argument number.
  if (line == nullptr || cylinder == nullptr || moved == nullptr || i > 1) return false;
  QNT3DGeomObject const* dragged = getArg(i);
  QNT3DGeomObject const* adjusted = getArg(1 - i);
  // The angle handed to the turn is the one measured now between the two directions.
  double const a = QNT3DCalcAngle(dragged->vector(), adjusted->vector(), tolerances.getAngularTolerance());
  QNT3DTransformation turn;
  if (!QNT3DCalcMUC::LineLineAngle(dragged->vector(), adjusted->vector(), adjusted->point(), a, nullptr, moved, turn,
                                   tolerances))
    return false;
  QNT3DTransformation shift;
  // The shift starts from the adjusted point as the turn leaves it, so the turn has to be computed
  // first. The radius comes from the cylinder whichever argument is dragged.
  if (!QNT3DCalcMUC::LinePoint(dragged->point(), dragged->vector(), turn * adjusted->point(), cylinder->radius(), moved,
                               shift, tolerances))
    return false;
  // The turn is applied first and the shift second, matching the order in which they were
  // computed.
  other = shift * turn;
  return true;
}

unsigned int QNT3DConLineCylinderCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return useHelpPoint(1) ? HELP_UNKNOWNS : PLAIN_UNKNOWNS;
}

bool QNT3DConLineCylinderCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                     QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (line == nullptr || cylinder == nullptr || first < 0) return false;
  // A negative index means that no unknowns are assigned; it must be caught before the casts to
  // unsigned below.
  if (line->getEquationFirstVarIdx() < 0 || cylinder->getEquationFirstVarIdx() < 0) return false;
  // A free radius without its unknown would silently be taken as fixed.
  if (!cylinder->isRadiusFixed() && cylinder->getEquationFirstParIdx() < 0) return false;
  QNT3DConGenEqObject const lineView = line->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  unsigned int const w = static_cast<unsigned int>(lineView.vectorVarIdx());
  unsigned int const u = static_cast<unsigned int>(cylinderView.vectorVarIdx());
  QNT3DEquationQuadratic* out = nullptr;
  if (!useHelpPoint(1)) {
    unsigned int counter = static_cast<unsigned int>(first);
    if (QNT3DConGenEq::VectorVectorParallelism(equations, w, u, alignment(), counter, translationOnly, tolerances,
                                               normalise) == 0)
      return false;
    // The foot's three unknowns start where counter stands after the parallelism, and its line
    // parameter follows at counter + 3.
    QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(counter);
    QNT3DConGenEqSupport::RadiusVariable const radius(equations, cylinderView);
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, lineView, cylinderView, foot,
                                                    counter + 3, cylinder->radius(), radius.get(), tolerances,
                                                    normalise) != 0;
  }
  // The refinement works on a local copy, so the stored help point is not changed by generating
  // equations.
  Math3Point H0 = getHelpPoint(1);
  QNT3DRefineHelpPointsForLineCylinder(line->point(), line->vector(), cylinder->point(), cylinder->vector(),
                                       cylinder->radius(), H0, tolerances);
  if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *cylinder, first, translationOnly, H0, tolerances, normalise))
    return false;
  unsigned int counter = static_cast<unsigned int>(first + HELP_POINT_UNKNOWNS);
  if (QNT3DConGenEq::VectorVectorParallelism(equations, w, u, alignment(), counter, translationOnly, tolerances,
                                             normalise) == 0)
    return false;
  QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(first + 4);
  if (QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, lineView, cylinderView, foot,
                                               static_cast<unsigned int>(first + 7), cylinder->radius(), nullptr,
                                               tolerances, normalise) == 0)
    return false;
  unsigned int parameter = static_cast<unsigned int>(first + 8);
  // PlaceHelpPoint dealt with the point and the cylinder; this last step puts the same three
  // unknowns on the line, with a parameter separate from the foot's.
  return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, QNT3DConGenEqObject::helpPoint(first),
                                             lineView, parameter, tolerances, normalise) != 0;
}
