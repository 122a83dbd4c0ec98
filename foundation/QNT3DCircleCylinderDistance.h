#ifndef QNT3DCIRCLECYLINDERDISTANCE_H
#define QNT3DCIRCLECYLINDERDISTANCE_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"

// Distance between a circle (centre, normal, radius) and a cylinder (axis point, unit axis
// direction, radius): the smallest |dist(X, axis) - R| over the circle points X at which the
// distance to the axis is stationary. The near point realises it, the far point is the
// candidate with the largest value. A cylinder radius of 0 gives the line-circle distance.
// QNTDoubleMax when it cannot be computed: for a degenerate axis or normal the points may be
// left untouched; when no stationary point is found both points are the origin.
double QNT3DCalcCircleCylinderDistance(Math3Point const& centre, Math3Vector const& normal, double radius,
                                       Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                       double cylinderRadius, Math3Point& nearPoint, Math3Point& farPoint,
                                       QNT3DTolerances const& tolerances);

#endif
