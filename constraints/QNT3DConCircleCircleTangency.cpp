/*
 * Makes two circles touch at one point with a common tangent line there; their planes may differ.
 * calcDiscrepancy looks for such a point and compares the tangents, calcMUCTransfo passes a drag
 * from circle to tangent line to circle, and CMGenEquations solves for the contact point as an
 * unknown. The unknowns counted by CMGetVarNum start at getEquationFirstVarIdx and are laid out by
 * the offsets below, so the count and the offsets must change together. Reduced equations are not
 * offered.
 */
#include "constraints/QNT3DConCircleCircleTangency.h"

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

char const* QNT3DConCircleCircleTangency::_stype = "CircleCircleTangency";
int QNT3DConCircleCircleTangency::_nCircCircTangency = 0;

namespace {

// Reserved from the first equation variable: the contact Q, D = Q - c, E = Q - C, the
// tangents U = D × n and V = E × N and U's proportion to V; the rest stays free.
constexpr unsigned int AUXILIARY_UNKNOWNS = 25;
// Each vector takes three unknowns: from a first variable of 100, Q is 100 to 102, D 103 to 105, E
// 106 to 108, U 109 to 111, V 112 to 114, and the proportion starts at 115.
constexpr unsigned int TO_CENTRE_0 = 3;
constexpr unsigned int TO_CENTRE_1 = 6;
constexpr unsigned int TANGENT_0 = 9;
constexpr unsigned int TANGENT_1 = 12;
constexpr unsigned int PROPORTION = 15;
constexpr QNTProjectionMode NEAR_SIDE = static_cast<QNTProjectionMode>(0);
constexpr double NEAR_POINT_TOLERANCE = 1e-8;

}  // namespace

QNT3DConCircleCircleTangency::QNT3DConCircleCircleTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nCircCircTangency;
}

QNT3DConCircleCircleTangency::QNT3DConCircleCircleTangency(QNT3DConCircleCircleTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nCircCircTangency;
}

QNT3DConCircleCircleTangency::~QNT3DConCircleCircleTangency() { --_nCircCircTangency; }

char const* QNT3DConCircleCircleTangency::stype() const { return _stype; }

int QNT3DConCircleCircleTangency::nObjects() const { return _nCircCircTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleCircleTangency::type() const {
  return CON_CIRCLE_CIRCLE_TANGENCY;
}

double QNT3DConCircleCircleTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* first = getArg(0);
  QNT3DGeomObject const* second = getArg(1);
  if (first == nullptr || second == nullptr) return 2.0;
  auto const [c0, C0, n, N, r, R] = QNT3DConCircleSupport::twoCircles(*first, *second);
  // Measured about the first centre: the points found on the way are then of the circles' own
  // size, where far from the origin their rounding would lift a small circle's contact off its
  // planes by more than the angular tolerance.
  Math3Point const c;
  Math3Point const C = c + (C0 - c0);
  double const linTol = tolerances.getLinearTolerance(), angTol = tolerances.getAngularTolerance();
  // Contact from outside is found here: in one plane, radii 2 and 3 with centres 5 apart put H at
  // 2 from the first centre and 3 from the second.
  Math3Point H = QNT3DGetClosestPointOnCircle(c, n, C, r, linTol);
  // From inside the other circle the opposite point is the one that can touch it.
  if (QNT3DCalcPointCircleDistance(H, C, N, R, linTol) / 2.0 > linTol) {
    // In one plane, take radii 2 and 5 with centres 3 apart: H is 1 from the second centre and 4
    // off its circle, while K is 5 from that centre and so lies on it.
    Math3Point const K = c + (c - H);
    double const opposite = QNT3DCalcPointCircleDistance(K, C, N, R, linTol);
    if (opposite > linTol) return opposite / linTol;
    H = K;
  }
  Math3Point const M = H + 0.5 * (QNT3DGetClosestPointOnCircle(C, N, H, R, linTol) - H);
  // The height of M over each plane is divided by that circle's radius to give an angle: 0.01 off
  // the plane is 0.001 rad at radius 10 but 0.01 at radius 1.
  double const height = QNTMax(QNT3DCalcPointPlaneDistance(M, c, n, linTol) / r,
                               QNT3DCalcPointPlaneDistance(M, C, N, linTol) / R);
  if (height > angTol) return height / angTol;
  // The radius vector crossed with the normal gives each circle's tangent at M. Alignment 0
  // accepts either sense, so contact from inside and from outside can both pass.
  double const e = QNT3DCalcDiscrepancy::Parallelism((M - c) ^ n, (M - C) ^ N, 0, tolerances);
  // An error within tolerance is reported as 0, so the result is either 0 or above 1.
  return e > 1.0 ? e : 0.0;
}

// Circles of any two radii can be placed to touch, so the radii cannot contradict the constraint.
bool QNT3DConCircleCircleTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConCircleCircleTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleCircleTangency::axis() const { return nullptr; }

void QNT3DConCircleCircleTangency::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCircleCircleTangency::cloneInt() const {
  return new QNT3DConCircleCircleTangency(*this);
}

void QNT3DConCircleCircleTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleCircleTangency::axisInt() const { return nullptr; }

unsigned int QNT3DConCircleCircleTangency::getNbOfAuxPoints() const { return 0; }

unsigned int QNT3DConCircleCircleTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConCircleCircleTangency::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

bool QNT3DConCircleCircleTangency::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                  QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* dragged = i < 2 ? getArg(i) : nullptr;
  QNT3DGeomObject const* follower = i < 2 ? getArg(1 - i) : nullptr;
  if (dragged == nullptr || follower == nullptr || moved == nullptr) return false;
  auto const [c, C, n, N, r, R] = QNT3DConCircleSupport::twoCircles(*dragged, *follower);
  double const linTol = tolerances.getLinearTolerance();
  Math3Point H, far;
  QNT3DGetNFPointsForPointCircle(C, c, n, r, H, far, NEAR_POINT_TOLERANCE);
  // The tangent at H is at right angles to both the normal and the radius.
  Math3Vector L = n ^ (H - c);
  L.normalize(linTol);
  // The tangent line follows the dragged circle; the other circle follows the line.
  QNT3DTransformation line{QNTString("")};
  if (!QNT3DCalcMUC::CircleLine(c, n, H, L, r, moved, line, tolerances)) return false;
  if (!QNT3DCalcMUC::LineCircle(H, L, C, N, R, &line, other, tolerances)) return false;
  Math3Point const lineH = line * H;
  Math3Vector const lineL = line * L;
  // A circle touches its tangent at the foot of its centre on the line, so Q1 and Q2 are the two
  // contacts after the move.
  Math3Point const Q1 = QNT3DGetPointProjectionToLine(*moved * c, lineH, lineL, linTol);
  Math3Point const Q2 = QNT3DGetPointProjectionToLine(other * C, lineH, lineL, linTol);
  // Both contacts lie on the line, so this shift slides the other circle along it and keeps it
  // tangent: contacts at 4 and 1 along the line need a shift of 3.
  other.getVector() += Q1 - Q2;
  return true;
}

unsigned int QNT3DConCircleCircleTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return AUXILIARY_UNKNOWNS;
}

bool QNT3DConCircleCircleTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  if (k < 0 || first == nullptr || second == nullptr) return false;
  QNT3DConGenEqObject const A = first->CMGetEquationObject();
  QNT3DConGenEqObject const B = second->CMGetEquationObject();
  if (A.firstVarIdx() < 0 || B.firstVarIdx() < 0) return false;
  Math3Point near0, near1;
  QNT3DCalcCircleCircleDistanceIterative(first->point(), first->vector(), second->point(), second->vector(),
                                         first->radius(), second->radius(), NEAR_SIDE, NEAR_SIDE, &near0, &near1,
                                         tolerances);
  // Near points (2,0,0) and (3,0,0) start Q midway at (2.5,0,0). The distance that the search
  // returns is not needed.
  if (!QNT3DConCircleSupport::startHelpPoint(equations, k, near0 + 0.5 * (near1 - near0))) return false;
  QNT3DConGenEqObject const Q = QNT3DConGenEqObject::helpPoint(k);
  unsigned int const q = static_cast<unsigned int>(k);
  // The centre's coordinates come first and the normal's three places on, hence a + 3 and b + 3
  // below.
  unsigned int const a = static_cast<unsigned int>(A.firstVarIdx());
  unsigned int const b = static_cast<unsigned int>(B.firstVarIdx());
  unsigned int counter = q + PROPORTION;
  // Q is put on both circles, then the tangents at Q are made parallel; without the second part
  // the circles could merely cross at Q. The 0 leaves the sense open, so contact from either side
  // is allowed.
  return QNT3DConGenEq::PointCircleCoincindence(equations, Q, A, translationOnly, tolerances, normalise) != 0 &&
         QNT3DConGenEq::PointCircleCoincindence(equations, Q, B, translationOnly, tolerances, normalise) != 0 &&
         QNT3DConGenEq::PointPointDifference(equations, a, q, q + TO_CENTRE_0, tolerances, normalise) != 0 &&
         QNT3DConGenEq::PointPointDifference(equations, b, q, q + TO_CENTRE_1, tolerances, normalise) != 0 &&
         QNT3DConGenEq::VectorVectorCrossProduct(equations, q + TO_CENTRE_0, a + 3, q + TANGENT_0, false,
                                                 translationOnly, false, tolerances, normalise) != 0 &&
         QNT3DConGenEq::VectorVectorCrossProduct(equations, q + TO_CENTRE_1, b + 3, q + TANGENT_1, false,
                                                 translationOnly, false, tolerances, normalise) != 0 &&
         QNT3DConGenEq::NonIdentityVectorParallelism(equations, q + TANGENT_0, q + TANGENT_1, counter, 0, tolerances,
                                                     normalise) != 0;
}

bool QNT3DConCircleCircleTangency::useAuxPoint(unsigned int) const { return false; }
