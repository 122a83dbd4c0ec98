/*
 * Computes angles, distances and projections straight from coordinates, with no shared state. The
 * angle functions serve the distance ones: the line-line and line-plane distances first use
 * QNT3DCalcAngle to separate the parallel case from the general one, then reduce the problem to a
 * point against a line or plane. The line-sphere and plane-sphere distances take the distance of
 * the centre and correct it by the radius, after testing for the QNTDoubleMax failure value.
 */
#include "foundation/QNT3DElementaryGeometry.h"

#include <cmath>

#include "foundation/QNTMath.h"

namespace {

// Whole turns as an unsigned 32-bit count: negative (or NaN) quotients give 0, quotients of
// 2^32 or more saturate, so no input can make the conversion undefined.
double wholeTurns(double quotient) {
  if (!(quotient > 0)) return 0.0;
  if (quotient >= 4294967296.0) return 4294967295.0;
  return static_cast<double>(static_cast<unsigned int>(quotient));
}

}  // namespace

double QNT3DCalcAngle(Math3Vector const& a, Math3Vector const& b, double tolerance) {
  double c = a * b;
  double lengths = a.getNorm() * b.getNorm();
  // A zero dot product skips the division, so a null vector gives c = 0 and, with a positive
  // tolerance, the answer pi/2 instead of 0/0.
  if (c != 0) c = c / lengths;
  if (tolerance > QNTFabs(c)) return QNTPIBY2;
  // A cosine that rounding has pushed past 1 by no more than the delimiter goes on to the sine
  // branch, because acos would return NaN for it.
  if (QNTFabs(QNTFabs(c) - 1.0) > QNT3DToleranceDelimiter) return std::acos(c);
  // Nearly parallel: the sine is better conditioned than the cosine here.
  double s = (a ^ b).getNorm() / lengths;
  if (tolerance > QNTFabs(s)) return c > 0 ? 0.0 : QNTPI;
  return c > 0 ? std::asin(s) : QNTPI - std::asin(s);
}

double QNT3DCalcAngleAtan2(Math3Vector const& a, Math3Vector const& b) {
  return std::atan2((a ^ b).getNorm(), a * b);
}

// The axis must be a unit vector along the common normal of a and b for the size of the angle to
// be right, because its length and tilt scale the sine term alone.
double QNT3DCalcAngleOriented(Math3Vector const& a, Math3Vector const& b, Math3Vector const& axis) {
  return std::atan2((a ^ b) * axis, a * b);
}

double QNT3DCalcAngleOrientedFull(Math3Vector const& a, Math3Vector const& b, Math3Vector const& axis,
                                  QNT3DTolerances const&) {
  Math3Vector ua(a);
  Math3Vector ub(b);
  if (!ua.normalize(QNTMinInitialNormalLength) || !ub.normalize(QNTMinInitialNormalLength)) return 0.0;
  double c = ua * ub;
  Math3Vector cross = ua ^ ub;
  double angle;
  // 0.7 is close to the cosine of 45 degrees, so acos and asin are each used away from the ends of
  // their domain, where small argument errors grow large in the angle.
  if (QNTFabs(c) < 0.7) {
    angle = std::acos(c);
  } else {
    angle = std::asin(cross.getNorm());
    if (c < 0) angle = QNTPI - angle;
  }
  if (cross * axis < 0) angle = QNT2PI - angle;
  return angle;
}

void QNT3DRefineAngle(double& angle, double tolerance) {
  if (angle >= QNTPI + tolerance) angle = angle - QNT2PI * wholeTurns((angle + QNTPI) / QNT2PI);
  if (angle <= -QNTPI - tolerance) angle = angle + QNT2PI * wholeTurns((QNTPI - angle) / QNT2PI);
}

double QNT3DRefineAngle2PIPos(double angle) {
  // The order matters at the ends: exactly 2 pi drops to 0 here and the next line lifts 0 back to
  // 2 pi. An angle of -1 gives 7.283 / 6.283, hence one turn and 5.283.
  if (angle >= QNT2PI) angle = angle - QNT2PI * wholeTurns(angle / QNT2PI);
  if (angle <= 0) angle = angle + QNT2PI * wholeTurns((QNT2PI - angle) / QNT2PI);
  return angle;
}

double QNT3DCalcPointPointDistance(Math3Point const& p, Math3Point const& q) { return (p - q).getNorm(); }

double QNT3DCalcPointLineDistance(Math3Point const& p, Math3Point const& linePoint, Math3Vector const& direction) {
  double squareLength = direction.getSquareNorm();
  if (squareLength == 0) return QNTDoubleMax;
  return std::sqrt(((p - linePoint) ^ direction).getSquareNorm() / squareLength);
}

double QNT3DCalcPointPlaneDistance(Math3Point const& p, Math3Point const& planePoint, Math3Vector const& normal,
                                   double) {
  double length = normal.getNorm();
  if (length < QNTMinInitialNormalLength) return QNTDoubleMax;
  return (normal * p - normal * planePoint) / length;
}

double QNT3DCalcPointPlaneDistance(Math3Point const& p, Math3Point const& planePoint, Math3Vector const& normal,
                                   QNT3DTolerances const& tolerances) {
  Math3Vector offset = p - planePoint;
  double length = offset.getNorm();
  double alpha = QNT3DCalcAngle(normal, offset, tolerances.getAngularTolerance());
  // r1 and r2 are the same signed height, once from the cosine and once from the sine by
  // Pythagoras; the one of larger magnitude is kept.
  double r1 = length * std::cos(alpha);
  double r2 = QNTSign(std::cos(alpha)) * std::sqrt(length * length - QNTSquare(length * std::sin(alpha)));
  double result = QNTFabs(r1) > QNTFabs(r2) ? r1 : r2;
  if (normal.getNorm() < tolerances.getLinearTolerance()) result = QNTDoubleMax;
  return result;
}

double QNT3DCalcPointSphereDistance(Math3Point const& p, Math3Point const& centre, double radius) {
  return (p - centre).getNorm() - radius;
}

double QNT3DCalcLineLineDistance(Math3Point const& q1, Math3Vector const& d1, Math3Point const& q2,
                                 Math3Vector const& d2, QNT3DTolerances const& tolerances) {
  double ang = tolerances.getAngularTolerance();
  double alpha = QNT3DCalcAngle(d1, d2, ang);
  QNT3DRefineAngle(alpha, ang);
  if (QNTFabs(alpha) < ang || QNTFabs(alpha - QNTPI) < ang) return QNT3DCalcPointLineDistance(q1, q2, d2);
  Math3Vector perpendicular = d1 ^ d2;
  perpendicular.normalize(0);
  // The shortest segment between skew lines runs along their common perpendicular, so the gap is
  // the height of q1 over the plane through q2 with that normal. Passing a double selects the
  // overload that projects directly instead of going through the angle.
  return QNTFabs(QNT3DCalcPointPlaneDistance(q1, q2, perpendicular, tolerances.getLinearTolerance()));
}

double QNT3DCalcLinePlaneDistance(Math3Point const& linePoint, Math3Vector const& direction,
                                  Math3Point const& planePoint, Math3Vector const& normal,
                                  QNT3DTolerances const& tolerances) {
  double ang = tolerances.getAngularTolerance();
  double alpha = QNT3DCalcAngle(direction, normal, ang);
  QNT3DRefineAngle(alpha, ang);
  if (QNTFabs((QNTFabs(alpha) - QNTPIBY2) / ang) < 1)
    return QNT3DCalcPointPlaneDistance(linePoint, planePoint, normal, tolerances.getLinearTolerance());
  return 0.0;
}

double QNT3DCalcLineSphereDistance(Math3Point const& linePoint, Math3Vector const& direction,
                                   Math3Point const& centre, double radius) {
  if (radius < 0) return QNTDoubleMax;
  double distance = QNT3DCalcPointLineDistance(centre, linePoint, direction);
  if (distance == QNTDoubleMax) return QNTDoubleMax;
  return distance - radius;
}

double QNT3DCalcPlaneSphereDistance(Math3Point const& planePoint, Math3Vector const& normal,
                                    Math3Point const& centre, double radius, double tolerance) {
  if (radius < 0) return QNTDoubleMax;
  double s = QNT3DCalcPointPlaneDistance(centre, planePoint, normal, tolerance);
  if (s == QNTDoubleMax) return QNTDoubleMax;
  // The radius is taken off towards the plane. With radius 2, a centre at height 5 gives 3, one at
  // -5 gives -3, and one at 1 gives -1: a sign opposite to the centre's side means the plane cuts
  // the sphere.
  return s >= 0 ? s - radius : s + radius;
}

Math3Point QNT3DGetPointProjectionToPlane(Math3Point const& p, Math3Point const& planePoint,
                                          Math3Vector const& normal) {
  Math3Vector unit(normal);
  unit.normalize(0);
  return p + (unit * (planePoint - p)) * unit;
}

Math3Point QNT3DGetPointProjectionToLine(Math3Point const& p, Math3Point const& linePoint,
                                         Math3Vector const& direction, double tolerance) {
  if (direction.getNorm() <= tolerance) return linePoint;
  return linePoint + ((direction * (p - linePoint)) / direction.getSquareNorm()) * direction;
}

void QNT3DGetOrthogonalVector(Math3Vector const& axis, Math3Vector& result, double tolerance) {
  if (axis.getNorm() < tolerance) {
    result.setCoord(1.0, 0.0, 0.0);
    return;
  }
  // Start from the coordinate axis least aligned with the given one.
  if (QNTFabs(axis.getX()) < 0.7)
    result.setCoord(1.0, 0.0, 0.0);
  else
    result.setCoord(0.0, 1.0, 0.0);
  // With a unit axis the 0.7 limit leaves a remainder of length 0.7 or more after this
  // subtraction, so the normalisation never works on a nearly null vector.
  result = result - (result * axis) * axis;
  result.normalize(0);
}

void QNT3DVectorSubtractProjectionOnAxis(Math3Vector& w, Math3Vector const& axis) { w = w - (w * axis) * axis; }

double QNT3DNormCoeffQuadraticLinear(double d, QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  // At distance |d| + lin the residual is (|d| + lin)^2 - d^2 = 2 |d| lin + lin^2, which is the
  // divisor; for d = 10 and lin = 0.1 it is 2.01. The linear tolerance must be positive.
  return QNT3DTolerances::QNTEPTolerance / (2.0 * QNTFabs(d) * lin + lin * lin);
}
