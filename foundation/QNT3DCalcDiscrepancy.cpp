/*
 * Measures how far points, lines, planes, spheres and circles miss a required distance, angle or
 * side. The measuring functions get a raw length or angle, mostly from the elementary geometry
 * helpers, compare it with the target and divide by the matching tolerance. Because lengths and
 * angles then share one scale, a condition made of several parts can simply report its worst part.
 * Tests of a side alone skip the scaling and give a fixed answer.
 */
#include "foundation/QNT3DCalcDiscrepancy.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DIntVariable.h"

namespace {

// What a sign condition reports when it does not hold: always beyond the 1.0 limit.
constexpr double kViolated = 2.0;

// A null variable is allowed and makes d the target.
double target(QNT3DIntVariable const* variable, double d) { return variable ? variable->value() : d; }

double lengthUnits(double length, QNT3DTolerances const& tolerances) {
  return length / tolerances.getLinearTolerance();
}

double angleUnits(double angle, QNT3DTolerances const& tolerances) {
  return angle / tolerances.getAngularTolerance();
}

}  // namespace

double QNT3DCalcDiscrepancy::PointPointCoincidence(Math3Point const& p1, Math3Point const& p2,
                                                   QNT3DTolerances const& tolerances) {
  return lengthUnits(QNT3DCalcPointPointDistance(p1, p2), tolerances);
}

double QNT3DCalcDiscrepancy::PointPointDistance(Math3Point const& p1, Math3Point const& p2, double d,
                                                QNT3DTolerances const& tolerances) {
  // The absolute value makes points that are too close count the same as points that are too far
  // apart.
  return lengthUnits(QNTFabs(QNT3DCalcPointPointDistance(p1, p2) - d), tolerances);
}

double QNT3DCalcDiscrepancy::PointPointDistanceWhiteBox(Math3Point const& p1, Math3Point const& p2,
                                                        QNT3DIntVariable const* variable, double d,
                                                        QNT3DTolerances const& tolerances) {
  return PointPointDistance(p1, p2, target(variable, d), tolerances);
}

double QNT3DCalcDiscrepancy::PointLineCoincidence(Math3Point const& p, Math3Point const& linePoint,
                                                  Math3Vector const& direction, QNT3DTolerances const& tolerances) {
  return lengthUnits(QNT3DCalcPointLineDistance(p, linePoint, direction), tolerances);
}

double QNT3DCalcDiscrepancy::PointLineDistance(Math3Point const& p, Math3Point const& linePoint,
                                               Math3Vector const& direction, double d,
                                               QNT3DTolerances const& tolerances) {
  return lengthUnits(QNTFabs(QNT3DCalcPointLineDistance(p, linePoint, direction) - d), tolerances);
}

double QNT3DCalcDiscrepancy::PointPlaneDistance(Math3Point const& p, Math3Point const& planePoint,
                                                Math3Vector const& normal, QNTOrientation const& orientation,
                                                double d, QNT3DTolerances const& tolerances) {
  // s is used with its sign, which tells the side of the plane. For s = -5 and d = 5, code 0 finds
  // a miss of 0, code 2 a miss of 10 and code 3 a miss of 0.
  double const s = QNT3DCalcPointPlaneDistance(p, planePoint, normal, tolerances.getLinearTolerance());
  switch (orientation) {
    case 0:
      return lengthUnits(QNTMin(QNTFabs(s + d), QNTFabs(s - d)), tolerances);
    case 2:
      return lengthUnits(QNTFabs(s - d), tolerances);
    case 3:
      return lengthUnits(QNTFabs(s + d), tolerances);
    // Any other code, 1 included, counts as violated whatever the distance is.
    default:
      return kViolated;
  }
}

double QNT3DCalcDiscrepancy::PointPlaneOrientation(Math3Point const& p, Math3Point const& planePoint,
                                                   Math3Vector const& normal, QNTOrientation orientation,
                                                   QNT3DTolerances const& tolerances) {
  // This product is a length, comparable with the linear tolerance, only when the normal has unit
  // length.
  double const s = normal * (p - planePoint);
  if (orientation == 0 || QNTFabs(s) < tolerances.getLinearTolerance()) return 0.0;
  // Code 3 wants the negative side. Every other code that gets here, 1 included, is treated like
  // 2, which differs from PointPlaneDistance.
  bool const onRequiredSide = orientation == 3 ? s < 0 : s > 0;
  return onRequiredSide ? 0.0 : kViolated;
}

double QNT3DCalcDiscrepancy::PointSphereDistance(Math3Point const& p, Math3Point const& centre, double radius,
                                                 double d, QNT3DIntVariable const* variable,
                                                 QNT3DTolerances const& tolerances) {
  double const length = (p - centre).getNorm();
  // The gap is never negative for either side: with radius 5, a point 3 from the centre and a
  // point 7 from it both have a gap of 2.
  double const gap = length > radius ? length - radius : radius - length;
  return lengthUnits(QNTFabs(gap - target(variable, d)), tolerances);
}

double QNT3DCalcDiscrepancy::PointSphereOrientation(Math3Point const& p, Math3Point const& centre, double radius,
                                                    QNTOrientation orientation, QNT3DTolerances const& tolerances) {
  double const length = (p - centre).getNorm();
  if (orientation == 0 || QNTFabs(length - radius) < tolerances.getLinearTolerance()) return 0.0;
  // The side the point is really on, as a code. Code 1 equals neither value, so it is violated
  // once the point is beyond the tolerance from the surface.
  QNTOrientation const holding = length > radius ? 2 : 3;
  return orientation == holding ? 0.0 : kViolated;
}

double QNT3DCalcDiscrepancy::PointCircleDistance(Math3Point const& p, Math3Point const& centre,
                                                 Math3Vector const& normal, double radius, double d,
                                                 QNT3DIntVariable const* variable,
                                                 QNT3DTolerances const& tolerances) {
  Math3Point const nearest =
      QNT3DGetExtremePointOnCircle(centre, normal, p, radius, 1, tolerances.getLinearTolerance());
  // The distance is measured in space, so any height of p above the circle's plane is part of it.
  return lengthUnits(QNTFabs(target(variable, d) - (nearest - p).getNorm()), tolerances);
}

double QNT3DCalcDiscrepancy::Parallelism(Math3Vector const& u, Math3Vector const& w, QNTAlignment const& alignment,
                                         QNT3DTolerances const& tolerances) {
  // With a = 3.1 the vectors are nearly opposite: code 0 takes the smaller of 3.1 and about
  // 0.0416, code 2 counts the full 3.1, and code 3 counts about 0.0416.
  double const a = QNT3DCalcAngleAtan2(u, w);
  switch (alignment) {
    case 0:
      return angleUnits(QNTFabs(QNTMin(a, QNTPI - a)), tolerances);
    case 2:
      return angleUnits(a, tolerances);
    case 3:
      return angleUnits(QNTFabs(QNTPI - a), tolerances);
    default:
      return kViolated;
  }
}

double QNT3DCalcDiscrepancy::Orthogonality(Math3Vector const& u, Math3Vector const& w,
                                           QNT3DTolerances const& tolerances) {
  return angleUnits(QNTFabs(QNT3DCalcAngleAtan2(u, w) - QNTPIBY2), tolerances);
}

double QNT3DCalcDiscrepancy::LineLineAngle(Math3Vector const& u, Math3Vector const& w, double angle,
                                           QNT3DTolerances const& tolerances) {
  double const ang = tolerances.getAngularTolerance();
  double a = QNT3DCalcAngleAtan2(u, w);
  double wanted = angle;
  // The measured and the wanted angle must go through the same refinement with the same tolerance,
  // otherwise their magnitudes could not be compared.
  QNT3DRefineAngle(a, ang);
  QNT3DRefineAngle(wanted, ang);
  return angleUnits(QNTFabs(QNTFabs(a) - QNTFabs(wanted)), tolerances);
}

double QNT3DCalcDiscrepancy::LineLinePlanarAngle(Math3Vector const& u, Math3Vector const& w, Math3Vector const& axis,
                                                 double angle, QNT3DTolerances const& tolerances) {
  // Without an axis there is neither a sense of turning nor a perpendicular to check, so the plain
  // angle is all that can be tested.
  if (axis.getNorm() == 0) return LineLineAngle(u, w, angle, tolerances);
  double const ang = tolerances.getAngularTolerance();
  // An angle about the axis describes the lines fully only if both are perpendicular to it, so
  // each line's deviation from a right angle is measured as a condition of its own.
  double const offAxis1 = angleUnits(QNTFabs(QNT3DCalcAngleAtan2(u, axis) - QNTPIBY2), tolerances);
  double const offAxis2 = angleUnits(QNTFabs(QNT3DCalcAngleAtan2(w, axis) - QNTPIBY2), tolerances);
  double const phi = QNT3DCalcAngleOrientedFull(u, w, axis, tolerances);
  double const beta = QNT3DRefineAngle2PIPos(angle);
  // For phi = 6.28 and beta = 0 the gap is 6.28, although the directions are only about 0.0032
  // apart. The correction below replaces it by that shorter way round.
  double const gap = QNTFabs(phi - beta);
  double offAngle = angleUnits(gap, tolerances);
  // Near the seam at 0 = 2pi the two angles may lie on either side of it: the difference is
  // then the shorter way round the circle.
  if (beta < ang || beta > QNT2PI - ang) offAngle = QNTMin(offAngle, angleUnits(QNT2PI - gap, tolerances));
  // The worst of the three decides: 0.2, 0.4 and 1.5 give 1.5, which is beyond the limit.
  return QNTMax(offAxis1, offAxis2, offAngle);
}

double QNT3DCalcDiscrepancy::Concentricity(Math3Point const& p1, Math3Vector const& u, Math3Point const& p2,
                                           Math3Vector const& w, QNTAlignment const& alignment,
                                           QNT3DTolerances const& tolerances) {
  // For parallel axes the two distances are equal. For tilted ones they can differ, and the
  // smaller is enough here because the tilt is counted by Parallelism.
  double const offAxis =
      QNTMin(QNT3DCalcPointLineDistance(p2, p1, u), QNT3DCalcPointLineDistance(p1, p2, w));
  return QNTMax(lengthUnits(offAxis, tolerances), Parallelism(u, w, alignment, tolerances));
}

double QNT3DCalcDiscrepancy::LineLineCoincidence(Math3Point const& p1, Math3Vector const& u, Math3Point const& p2,
                                                 Math3Vector const& w, QNTAlignment const& alignment,
                                                 QNT3DTolerances const& tolerances) {
  // Two lines coincide under the same conditions as two axes are concentric, so changes to
  // Concentricity apply here too.
  return Concentricity(p1, u, p2, w, alignment, tolerances);
}

double QNT3DCalcDiscrepancy::LineLineDistance(Math3Point const& q1, Math3Vector const& u, Math3Point const& q2,
                                              Math3Vector const& w, double d, QNT3DIntVariable const* variable,
                                              QNT3DTolerances const& tolerances) {
  double wanted = target(variable, d);
  if (QNTFabs(wanted) < tolerances.getLinearTolerance()) wanted = 0.0;
  return lengthUnits(QNT3DCalcLineLineDistance(q1, u, q2, w, tolerances) - wanted, tolerances);
}

double QNT3DCalcDiscrepancy::CircleCircleDistance(Math3Point const& centre1, Math3Vector const& normal1,
                                                  double radius1, Math3Point const& centre2,
                                                  Math3Vector const& normal2, double radius2,
                                                  Math3Point const& helpPoint1, Math3Point const& helpPoint2, double d,
                                                  QNT3DTolerances const& tolerances) {
  double const lin = tolerances.getLinearTolerance();
  // The feet are taken crosswise: foot2 lies on circle 2 and belongs to helpPoint1, foot1 lies on
  // circle 1 and belongs to helpPoint2. Each is then compared with the help point of its own
  // circle.
  Math3Point const foot2 = QNT3DGetExtremePointOnCircle(centre2, normal2, helpPoint1, radius2, 1, lin);
  Math3Point const foot1 = QNT3DGetExtremePointOnCircle(centre1, normal1, helpPoint2, radius1, 1, lin);
  double const apart = lengthUnits(QNTFabs((helpPoint1 - helpPoint2).getNorm() - d), tolerances);
  // Taking the largest means that the right distance between the help points cannot hide a help
  // point that is off its foot.
  return QNTMax(apart, lengthUnits((foot2 - helpPoint2).getNorm(), tolerances),
                lengthUnits((foot1 - helpPoint1).getNorm(), tolerances));
}

bool QNT3DCalcDiscrepancy::PlanePlaneOrientation(Math3Point const& q1, Math3Vector const& normal1,
                                                 Math3Point const& q2, Math3Vector const& normal2,
                                                 QNTOrientation orientation1, QNTOrientation orientation2) {
  Math3Vector const w = q2 - q1;
  // w runs from q1 to q2, so a positive along2 puts q1 behind plane 2, while a positive along1
  // puts q2 in front of plane 1. This is why the signs in the two pairs of tests are opposite.
  // With q1 at the origin, q2 = (0, 0, 5) and normal2 = (0, 0, 1), along2 is 5: orientation1 = 2
  // fails and 3 passes.
  double const along2 = w * normal2;
  double const along1 = w * normal1;
  if (orientation1 == 2 && along2 > 0) return false;
  if (orientation1 == 3 && along2 < 0) return false;
  if (orientation2 == 2 && along1 < 0) return false;
  if (orientation2 == 3 && along1 > 0) return false;
  // Codes other than 2 and 3 ask for nothing and end up here.
  return true;
}
