/*
 * Finds extreme points by taking the offset of a point from a centre or axis foot, scaling it to
 * the radius and stepping out to the near or far side. The circle version is the building block:
 * the circle-circle iteration calls it twice per pass, and the circle-plane distance calls it
 * once. The remaining functions produce help points for two lines and unit perpendiculars,
 * switching to a fixed construction where the geometry leaves the direction open.
 */
#include "foundation/QNT3DExtremePoints.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"

namespace {

// From p half way towards the foot of the other line point on p's line; a null direction
// makes the line a point and leaves p where it is.
Math3Point halfWayToFoot(Math3Point const& p, Math3Vector const& d, Math3Point const& other) {
  double squareLength = d.getSquareNorm();
  if (squareLength == 0) return p;
  return p + (0.5 * (((other - p) * d) / squareLength)) * d;
}

}  // namespace

Math3Point QNT3DGetExtremePointOnCircle(Math3Point const& centre, Math3Vector const& normal, Math3Point const& p,
                                        double radius, unsigned char nearest, double tolerance) {
  Math3Point inPlane = QNT3DGetPointProjectionToPlane(p, centre, normal);
  Math3Vector w = inPlane - centre;
  if (!nearest) w *= -1.0;
  // A point on the axis is equally far from the whole circle, so near and far both get the same
  // fixed direction here.
  if (!w.normalize(0)) QNT3DGetOrthogonalVector(normal, w, tolerance);
  // Close to the axis the offset is mostly rounding error, and normalising it can magnify a part
  // along the normal. Removing that part again keeps the result in the circle's plane; this relies
  // on a unit normal.
  if ((inPlane - centre).getNorm() < tolerance) {
    QNT3DVectorSubtractProjectionOnAxis(w, normal);
    w.normalize(0);
  }
  return centre + radius * w;
}

Math3Point QNT3DGetExtremePointOnCylinder(Math3Point const& p, Math3Point const& axisPoint,
                                          Math3Vector const& axisDirection, double radius, unsigned char nearest) {
  Math3Vector e = axisDirection;
  e.normalize(0);
  Math3Point foot = axisPoint + ((p - axisPoint) * e) * e;
  Math3Vector w = p - foot;
  w.normalize(0);
  w *= radius;
  return nearest ? foot + w : foot - w;
}

Math3Point QNT3DGetExtremePointOnSphere(Math3Point const& p, Math3Point const& centre, double radius,
                                        unsigned char nearest) {
  Math3Vector w = p - centre;
  w.normalize(0);
  w *= radius;
  return nearest ? centre + w : centre - w;
}

double QNT3DCalcCircleCircleDistanceIterative(Math3Point const& centre1, Math3Vector const& normal1,
                                              Math3Point const& centre2, Math3Vector const& normal2, double radius1,
                                              double radius2, QNTProjectionMode mode1, QNTProjectionMode mode2,
                                              Math3Point* point1, Math3Point* point2,
                                              QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  unsigned char nearest1 = mode1 == QNTProjectionNear ? 1 : 0;
  unsigned char nearest2 = mode2 == QNTProjectionNear ? 1 : 0;
  // The first pass measures circle 2 against the origin.
  Math3Point p1;
  Math3Point p2;
  for (unsigned int pass = 0; pass < QNT3DCircleCircleMaxPasses; ++pass) {
    Math3Point previous2 = p2;
    // Circle 2 moves first and circle 1 answers the new p2, so the final p1 is the extreme point
    // for the returned p2.
    p2 = QNT3DGetExtremePointOnCircle(centre2, normal2, p1, radius2, nearest2, lin);
    Math3Point previous1 = p1;
    p1 = QNT3DGetExtremePointOnCircle(centre1, normal1, p2, radius1, nearest1, lin);
    double delta = (p1 - p2).getNorm();
    double previousDelta = (previous1 - previous2).getNorm();
    // On the first pass both previous points are still the starting ones, so the previous distance
    // is 0 and coinciding points end the loop at once. The negated test also stops on NaN.
    if (!(QNTFabs(delta - previousDelta) > lin / 100000)) break;
  }
  if (point1 != nullptr) *point1 = p1;
  if (point2 != nullptr) *point2 = p2;
  return (p1 - p2).getNorm();
}

void QNT3DCalcLineLineHelpPoints(Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2,
                                 Math3Vector const& d2, Math3Point& helpPoint1, Math3Point& helpPoint2,
                                 QNT3DTolerances const& tolerances) {
  double ang = tolerances.getAngularTolerance();
  double alpha = QNT3DCalcAngleAtan2(d1, d2);
  double b = d1 * d2;
  double s1 = d1.getSquareNorm();
  double s2 = d2.getSquareNorm();
  // D equals minus the squared length of d1 x d2, so it is negative for lines that are not
  // parallel and shrinks to zero as they become so.
  double D = b * b - s1 * s2;
  // A vanishing determinant (exactly parallel or null directions under a zero tolerance) takes
  // the parallel form instead of dividing by zero.
  if (QNTFabs(alpha) < ang || QNTFabs(QNTPI - alpha) < ang || D == 0) {
    // For p1 = (0, 0, 0), p2 = (4, 1, 0) and both directions (1, 0, 0) the help points are (2, 0,
    // 0) and (2, 1, 0), facing each other. The outputs must not alias the line points, because p1
    // is read again after helpPoint1 is written.
    helpPoint1 = halfWayToFoot(p1, d1, p2);
    helpPoint2 = halfWayToFoot(p2, d2, p1);
    return;
  }
  Math3Vector w12 = p2 - p1;
  Math3Vector w21 = p1 - p2;
  // s and t make the connecting segment orthogonal to both directions. With p1 at the origin, d1 =
  // (1, 0, 0), p2 = (3, 4, 5) and d2 = (0, 1, 0), D is -1, s is 3 and t is -4, giving (3, 0, 0)
  // and (3, 0, 5).
  double s = (b * (d2 * w12) - s2 * (d1 * w12)) / D;
  double t = (b * (d1 * w21) - s1 * (d2 * w21)) / D;
  helpPoint1 = p1 + s * d1;
  helpPoint2 = p2 + t * d2;
}

Math3Vector QNT3DGetOrthogonalVectorForParallelism(Math3Vector const& a, Math3Vector const& b, double tolerance) {
  Math3Vector result;
  // For unit vectors this length is the sine of the angle, so opposite directions are caught too;
  // for them b - a would lie along a and leave nothing once its part along a is removed.
  if ((a ^ b).getNorm() < tolerance) {
    QNT3DGetOrthogonalVector(a, result, 0.01);
    return result;
  }
  result = b - a;
  QNT3DVectorSubtractProjectionOnAxis(result, a);
  result.normalize(0);
  return result;
}

void QNT3DGetStartPerpendicularsForParallelism(Math3Vector const& a, Math3Vector const& b, Math3Vector& perpendicular1,
                                               Math3Vector& perpendicular2, double tolerance) {
  perpendicular1 = QNT3DGetOrthogonalVectorForParallelism(a, b, tolerance);
  perpendicular2 = a ^ perpendicular1;
  QNT3DVectorSubtractProjectionOnAxis(perpendicular2, a);
  perpendicular2.normalize(0);
}

Math3Vector QNT3DGetOrthogonalVectorForPtLnCoinc(Math3Point point, Math3Point linePoint, Math3Vector const& direction,
                                                 double tolerance) {
  Math3Vector w = point - linePoint;
  QNT3DVectorSubtractProjectionOnAxis(w, direction);
  if (w.getNorm() < tolerance)
    QNT3DGetOrthogonalVector(direction, w, 0.01);
  else
    w.normalize(0);
  return w;
}

Math3Point QNT3DGetCircleClosestPointProjectionToPlane(Math3Point centre, Math3Vector normal, Math3Point planePoint,
                                                       Math3Vector planeNormal, double radius) {
  Math3Point onPlane = QNT3DGetPointProjectionToPlane(centre, planePoint, planeNormal);
  // Projecting the foot back into the circle's plane leaves the in-plane direction that approaches
  // the plane fastest. It vanishes when the two planes are parallel and also when the centre
  // already lies on the plane.
  Math3Point back = QNT3DGetPointProjectionToPlane(onPlane, centre, normal);
  Math3Vector w = back - centre;
  if (w.getNorm() < QNT3DToleranceDelimiter)
    w.setCoord(1.0, 0.0, 0.0);
  else
    w.normalize(0);
  return centre + radius * w;
}

double QNT3DGetCirclePlaneExtremeDistance(Math3Point centre, Math3Vector normal, Math3Point planePoint,
                                          Math3Vector planeNormal, double radius, unsigned char nearest,
                                          QNT3DTolerances const& tolerances) {
  Math3Point onPlane = QNT3DGetPointProjectionToPlane(centre, planePoint, planeNormal);
  // The centre's foot stands in for the whole plane, since its offset within the circle's plane
  // points straight towards it.
  Math3Point extreme =
      QNT3DGetExtremePointOnCircle(centre, normal, onPlane, radius, nearest, tolerances.getLinearTolerance());
  return (extreme - QNT3DGetPointProjectionToPlane(extreme, planePoint, planeNormal)).getNorm();
}
