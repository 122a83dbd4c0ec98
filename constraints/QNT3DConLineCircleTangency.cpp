/*
 * Holds a line tangent to a circle by three conditions: the line's direction is across the
 * circle's normal, one of its points lies in the circle's plane, and the centre is one radius away
 * from it. The reduced model and the cartesian model each state these conditions in their own
 * equations, while calcMUCTransfo hands the geometry to a direct calculation. calcDiscrepancy
 * checks the result on the current geometry without using any equation. The cartesian equations
 * need the unknowns counted by CMGetVarNum to be assigned first, starting at
 * getEquationFirstVarIdx.
 */
#include "constraints/QNT3DConLineCircleTangency.h"

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConLineCircleTangency::_stype = "LineCircleTangency";
int QNT3DConLineCircleTangency::_nLnCircTangency = 0;

namespace {

// Reserved from the first equation variable; only D = A - C (at 3 to 5) and s = D·u (at 6) are
// used, the first three stay free for a help point.
constexpr unsigned int AUXILIARY_UNKNOWNS = 10;
// Offsets from the first equation variable: if that is 20, D takes 23 to 25, s takes 26, and the
// reserved block ends at 29.
constexpr unsigned int DIFFERENCE = 3;
constexpr unsigned int ALONG_LINE = 6;

}  // namespace

QNT3DConLineCircleTangency::QNT3DConLineCircleTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nLnCircTangency;
}

// Copies are counted as well, to balance the destructor, which runs for them too.
QNT3DConLineCircleTangency::QNT3DConLineCircleTangency(QNT3DConLineCircleTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nLnCircTangency;
}

QNT3DConLineCircleTangency::~QNT3DConLineCircleTangency() { --_nLnCircTangency; }

char const* QNT3DConLineCircleTangency::stype() const { return _stype; }

int QNT3DConLineCircleTangency::nObjects() const { return _nLnCircTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineCircleTangency::type() const { return CON_LINE_CIRCLE_TANGENCY; }

// Takes the foot of the centre on the line as the contact point and returns the worst of four
// checks, so one broken condition cannot be hidden by the others being met. A missing argument
// gives 2.0.
double QNT3DConLineCircleTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (line == nullptr || circle == nullptr) return 2.0;
  Math3Point const A = line->point(), C = circle->point();
  Math3Vector const u = line->vector(), n = circle->vector();
  Math3Point const foot = QNT3DGetPointProjectionToLine(C, A, u, tolerances.getLinearTolerance());
  // The radial direction as the part of A - C across the line: the foot, a position rounded far
  // from the origin, would turn it off its right angle with the line by more than the angular
  // tolerance on a small circle.
  Math3Vector along = u;
  // The projection below needs a unit direction: with (0, 2, 0) in place of (0, 1, 0), the part
  // taken off would be four times too long.
  along.normalize(0.0);
  // For a circle of radius 5 about the origin and a line through (5, 7, 0) along y, the part along
  // the line is (0, 7, 0) and (5, 0, 0) remains, which points at the contact.
  Math3Vector radial = (A - C) - ((A - C) * along) * along;
  radial.normalize(0.0);
  double result = QNT3DCalcDiscrepancy::PointCircleDistance(foot, C, n, circle->radius(), 0.0, nullptr, tolerances);
  result = QNTMax(result, QNT3DCalcDiscrepancy::Orthogonality(u, n, tolerances));
  result = QNTMax(result, QNT3DCalcDiscrepancy::Orthogonality(u, radial, tolerances));
  // The foot was projected onto this same line, so this measures the error of the projection
  // itself.
  return QNTMax(result, QNT3DCalcDiscrepancy::PointLineCoincidence(foot, A, u, tolerances));
}

// A line can always be made tangent to a circle.
bool QNT3DConLineCircleTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

// Tangency involves no axis, so the axis queries answer -1 or null and the setters do nothing.
int QNT3DConLineCircleTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineCircleTangency::axis() const { return nullptr; }

void QNT3DConLineCircleTangency::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConLineCircleTangency::cloneInt() const { return new QNT3DConLineCircleTangency(*this); }

void QNT3DConLineCircleTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineCircleTangency::axisInt() const { return nullptr; }

// Computes the contact point directly: it lies in the circle's plane, at right angles to the line,
// one radius from the centre. Nothing is stored unless the circle's help point is in use.
void QNT3DConLineCircleTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (line == nullptr || circle == nullptr || !useHelpPoint(1)) return;
  double const linTol = tolerances.getLinearTolerance();
  Math3Point const A = line->point(), C = circle->point();
  Math3Vector const u = line->vector(), n = circle->vector();
  double const r = circle->radius();
  // Without a usable direction or normal the cross product below means nothing, so the origin is
  // stored as a defined value.
  if (u.getNorm() < linTol || n.getNorm() < linTol) {
    setHelpPoint(1, Math3Point(0.0, 0.0, 0.0));
    return;
  }
  // Perpendicular to n, hence in the circle's plane, and perpendicular to u, hence along the
  // radius at the contact.
  Math3Vector w = n ^ u;
  w.normalize(linTol);
  if (w.getNorm() < linTol) {
    // A line across the circle's plane: the circle point towards the line.
    setHelpPoint(1, QNT3DConCircleSupport::pointTowards(C, n, r, A, linTol, linTol));
    return;
  }
  // The sign of w follows from the directions of n and u, not from where the line lies, so the
  // side is chosen here. With n along z, u along y, A = (5, 7, 0) and r = 5 about the origin, w is
  // (-1, 0, 0), the product is -5, side is -1 and the point becomes (5, 0, 0). A line through the
  // centre counts as the positive side.
  double const side = (A - C) * w >= 0.0 ? 1.0 : -1.0;
  setHelpPoint(1, C + (r * side) * w);
}

// Must match the number of equations DOFRRGenEquations adds: direction, plane and radius.
unsigned int QNT3DConLineCircleTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 3; }

// Adds the three conditions one after another and stops at the first that fails. A constraint with
// help points is refused, as these equations have no place for them.
bool QNT3DConLineCircleTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  if (line == nullptr || circle == nullptr || getNbOfHelpPoints() != 0) return false;
  Math3Point const A = line->point(), C = circle->point();
  Math3Vector const u = line->vector(), n = circle->vector();
  if (!QNT3DConDOFRREquations::Angle(data, *line, *circle, u, n, 0.0)) return false;
  // With the direction already held across the normal, one point of the line in the plane is
  // enough to put the whole line there.
  QNT3DDOFRRContext inPlane;
  if (!QNT3DConCircleSupport::startLinear(inPlane, data, *line, *circle)) return false;
  inPlane.setDist(0.0);
  inPlane.setPoint1(A);
  inPlane.setPlane2(C, n);
  // The same data object serves each equation, so the evaluation procedure has to be set before
  // its addEquation and replaced for the next one.
  data.setEvalProc(QNT3DDOFRREvalProc::PointPlaneDistance);
  if (!QNT3DDOFRRGenEq::addEquation(data, inPlane)) return false;
  QNT3DDOFRRContext atRadius;
  // The circle comes first this time, because its centre is the point and the line is what the
  // distance is taken to.
  if (!QNT3DConCircleSupport::startLinear(atRadius, data, *circle, *line)) return false;
  double const r = circle->radius();
  // This distance is given squared: a radius of 5 is passed as 25.
  atRadius.setDist2(r * r);
  atRadius.setPoint1(C);
  atRadius.setLine2(A, u);
  data.setEvalProc(QNT3DDOFRREvalProc::PointLineDistance);
  return QNT3DDOFRRGenEq::addEquation(data, atRadius);
}

bool QNT3DConLineCircleTangency::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (line == nullptr || circle == nullptr) return false;
  // The index selects the calculation, and with it the order in which the two geometries are
  // passed. The parameter array is not used.
  if (i == 0)
    return QNT3DCalcMUC::LineCircle(line->point(), line->vector(), circle->point(), circle->vector(),
                                    circle->radius(), moved, other, tolerances);
  return QNT3DCalcMUC::CircleLine(circle->point(), circle->vector(), line->point(), line->vector(), circle->radius(),
                                  moved, other, tolerances);
}

unsigned int QNT3DConLineCircleTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return AUXILIARY_UNKNOWNS;
}

// Builds the orthogonality, the plane condition and then the radius condition, the last by way of
// the auxiliary unknowns D and s. D has to be defined before s, and both before the final equation
// that ties them to the radius.
bool QNT3DConLineCircleTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  // The indices are checked while still signed, since the casts below would turn a negative one
  // into a large position.
  if (k < 0 || line == nullptr || circle == nullptr) return false;
  QNT3DConGenEqObject const L = line->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  if (L.firstVarIdx() < 0 || C.firstVarIdx() < 0) return false;
  // The point's three coordinates start at this index and the direction follows at + 3: with a =
  // 12, the direction is at 15 to 17.
  unsigned int const a = static_cast<unsigned int>(L.firstVarIdx());
  unsigned int const b = static_cast<unsigned int>(C.firstVarIdx());
  unsigned int const d = static_cast<unsigned int>(k) + DIFFERENCE;
  unsigned int const s = static_cast<unsigned int>(k) + ALONG_LINE;
  // Both directions are constants in the translation-only model: no equation can hold u·n = 0.
  bool const parallel = QNT3DConGenEq::VectorVectorOrthogonality(equations, a + 3, b + 3, translationOnly,
                                                                 translationOnly, tolerances, normalise) != 0;
  if (QNT3DConGenEq::PointPlaneCoincidence(equations, L, C, translationOnly, tolerances, normalise) == nullptr)
    return false;
  // Tested only after the plane condition, so that equation is requested whatever the
  // orthogonality call returned.
  if (!parallel) return false;
  if (QNT3DConGenEq::PointPointDifference(equations, b, a, d, tolerances, normalise) == 0) return false;
  // The direction is a constant when the model only translates or when the line is fixed;
  // otherwise its components are unknowns too, and s = D·u is a product of unknowns.
  bool const uConstant = translationOnly || L.isFixed();
  QNT3DEquationQuadratic* along = QNT3DConGenEq::VectorVectorScalarProduct(equations, d, a + 3, static_cast<int>(s),
                                                                           0.0, false, uConstant, tolerances, false);
  if (along == nullptr) return false;
  // The product was requested without scaling; s is a length, so the equation gets the linear
  // coefficient here.
  if (normalise) along->multiplyByScalar(NormCoeffLinear(tolerances));
  // |D|² - s² = r²: the centre's squared distance from the line (u of unit length).
  QNT3DEquationQuadratic* atRadius = equations.getNewQuadraticEquation();
  if (atRadius == nullptr) return false;
  // Pythagoras without a square root or an unknown for the foot: D = (5, 7, 0) and u along y give
  // s = 7, and 25 + 49 - 49 = 25 is the square of a radius of 5.
  for (unsigned int i = 0; i < 3; ++i) atRadius->addQuadratic(1.0, d + i, d + i);
  atRadius->addQuadratic(-1.0, s, s);
  double const r = circle->radius();
  atRadius->addConstant(-r * r);
  // The terms are squared lengths, so the scale depends on the radius as well as on the tolerance,
  // unlike the linear one used for s.
  if (normalise) atRadius->multiplyByScalar(NormCoeffQuadraticLinear(r, tolerances));
  return true;
}

bool QNT3DConLineCircleTangency::useAuxPoint(unsigned int) const { return false; }
