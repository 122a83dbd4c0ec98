#ifndef QNT3DEXTREMEPOINTS_H
#define QNT3DEXTREMEPOINTS_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTProjectionMode.h"

// Nearest and farthest points of circles, cylinders and spheres to a point, the iterative
// circle-circle distance, the help points of two lines, start perpendiculars and the circle's
// extreme points with respect to a plane. Stateless; no function reports failure: null
// directions fall back to fixed ones, to the centre or to the axis foot.
// The selector `nearest` asks for the nearest point when non-zero, for the farthest when zero.

Math3Point QNT3DGetExtremePointOnCircle(Math3Point const& centre, Math3Vector const& normal, Math3Point const& p,
                                        double radius, unsigned char nearest, double tolerance);
// A point on the axis yields its foot on the axis.
Math3Point QNT3DGetExtremePointOnCylinder(Math3Point const& p, Math3Point const& axisPoint,
                                          Math3Vector const& axisDirection, double radius, unsigned char nearest);
// A point at the centre yields the centre.
Math3Point QNT3DGetExtremePointOnSphere(Math3Point const& p, Math3Point const& centre, double radius,
                                        unsigned char nearest);
// Alternates extreme points between the circles (near for mode QNTProjectionNear, far for any
// other mode) until the distance settles; writes the final pair when asked, returns its distance.
double QNT3DCalcCircleCircleDistanceIterative(Math3Point const& centre1, Math3Vector const& normal1,
                                              Math3Point const& centre2, Math3Vector const& normal2, double radius1,
                                              double radius2, QNTProjectionMode mode1, QNTProjectionMode mode2,
                                              Math3Point* point1, Math3Point* point2,
                                              QNT3DTolerances const& tolerances);
// The feet of the common perpendicular; for parallel lines each help point goes half way from
// its line point towards the foot of the other line point.
void QNT3DCalcLineLineHelpPoints(Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2,
                                 Math3Vector const& d2, Math3Point& helpPoint1, Math3Point& helpPoint2,
                                 QNT3DTolerances const& tolerances);
// A unit vector orthogonal to the unit direction a: the way b leans away from a, or a fixed
// orthogonal vector when they are parallel within the tolerance.
Math3Vector QNT3DGetOrthogonalVectorForParallelism(Math3Vector const& a, Math3Vector const& b, double tolerance);
// Two unit vectors orthogonal to a and to each other.
void QNT3DGetStartPerpendicularsForParallelism(Math3Vector const& a, Math3Vector const& b, Math3Vector& perpendicular1,
                                               Math3Vector& perpendicular2, double tolerance);
// The unit direction from the line towards the point, or a fixed one orthogonal to the line.
Math3Vector QNT3DGetOrthogonalVectorForPtLnCoinc(Math3Point point, Math3Point linePoint, Math3Vector const& direction,
                                                 double tolerance);
// The circle point nearest to the plane; when the centre's foot on the plane projects back onto
// the centre, C + r (1, 0, 0), even where that is not in the circle's plane.
Math3Point QNT3DGetCircleClosestPointProjectionToPlane(Math3Point centre, Math3Vector normal, Math3Point planePoint,
                                                       Math3Vector planeNormal, double radius);
// Unsigned distance from the plane of the circle's extreme point.
double QNT3DGetCirclePlaneExtremeDistance(Math3Point centre, Math3Vector normal, Math3Point planePoint,
                                          Math3Vector planeNormal, double radius, unsigned char nearest,
                                          QNT3DTolerances const& tolerances);

// Bound on the alternating passes of the iterative circle-circle distance, which need not
// settle with near asked on one circle and far on the other.
constexpr unsigned int QNT3DCircleCircleMaxPasses = 10000;

#endif
