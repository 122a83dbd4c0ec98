#ifndef QNT3DELEMENTARYGEOMETRY_H
#define QNT3DELEMENTARYGEOMETRY_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"

// Closed-form elementary geometry: angles, distances, projections. Stateless free functions.
// A line is a point and a direction, a plane a point and a normal, a sphere a centre and a
// radius; directions need not be unit unless noted. QNTDoubleMax means "cannot be computed".

// Angle in [0, pi], accurate near 0 and pi; pi/2 when the normalised cosine is within t of 0.
double QNT3DCalcAngle(Math3Vector const& a, Math3Vector const& b, double tolerance);
// atan2(|a x b|, a.b), in [0, pi].
double QNT3DCalcAngleAtan2(Math3Vector const& a, Math3Vector const& b);
// Signed angle in [-pi, pi], positive when a turns toward b counter-clockwise seen from v's tip.
double QNT3DCalcAngleOriented(Math3Vector const& a, Math3Vector const& b, Math3Vector const& axis);
// Angle in [0, 2pi) from a to b about the axis; 0.0 when a or b is (nearly) null.
// The tolerances are not read.
double QNT3DCalcAngleOrientedFull(Math3Vector const& a, Math3Vector const& b, Math3Vector const& axis,
                                  QNT3DTolerances const& tolerances);
// Brings an angle into [-pi - t, pi + t] by whole turns, in place.
void QNT3DRefineAngle(double& angle, double tolerance);
// The angle brought into (0, 2pi] by whole turns.
double QNT3DRefineAngle2PIPos(double angle);

double QNT3DCalcPointPointDistance(Math3Point const& p, Math3Point const& q);
// QNTDoubleMax for an exactly null direction.
double QNT3DCalcPointLineDistance(Math3Point const& p, Math3Point const& linePoint, Math3Vector const& direction);
// Signed distance, positive on the normal's side; QNTDoubleMax for a normal shorter than
// QNTMinInitialNormalLength. The last argument is accepted and not read.
double QNT3DCalcPointPlaneDistance(Math3Point const& p, Math3Point const& planePoint, Math3Vector const& normal,
                                   double unusedTolerance);
// The same signed distance computed through the angle, for better conditioning;
// QNTDoubleMax for a normal shorter than the linear tolerance.
double QNT3DCalcPointPlaneDistance(Math3Point const& p, Math3Point const& planePoint, Math3Vector const& normal,
                                   QNT3DTolerances const& tolerances);
// |p - c| - r, negative inside.
double QNT3DCalcPointSphereDistance(Math3Point const& p, Math3Point const& centre, double radius);
double QNT3DCalcLineLineDistance(Math3Point const& q1, Math3Vector const& d1, Math3Point const& q2,
                                 Math3Vector const& d2, QNT3DTolerances const& tolerances);
// Signed distance of the line's point when the line is parallel to the plane, else 0.0.
double QNT3DCalcLinePlaneDistance(Math3Point const& linePoint, Math3Vector const& direction,
                                  Math3Point const& planePoint, Math3Vector const& normal,
                                  QNT3DTolerances const& tolerances);
// Negative when the line cuts the sphere; QNTDoubleMax for a negative radius or a null direction.
double QNT3DCalcLineSphereDistance(Math3Point const& linePoint, Math3Vector const& direction,
                                   Math3Point const& centre, double radius);
// Signed gap between the plane and the nearer sphere surface; QNTDoubleMax for a negative
// radius or a degenerate normal.
double QNT3DCalcPlaneSphereDistance(Math3Point const& planePoint, Math3Vector const& normal,
                                    Math3Point const& centre, double radius, double tolerance);

// A null normal leaves the point where it is.
Math3Point QNT3DGetPointProjectionToPlane(Math3Point const& p, Math3Point const& planePoint,
                                          Math3Vector const& normal);
// A direction not longer than the tolerance gives the line's point.
Math3Point QNT3DGetPointProjectionToLine(Math3Point const& p, Math3Point const& linePoint,
                                         Math3Vector const& direction, double tolerance);
// A unit vector orthogonal to the unit axis; (1, 0, 0) for an axis shorter than the tolerance.
void QNT3DGetOrthogonalVector(Math3Vector const& axis, Math3Vector& result, double tolerance);
// w = w - (w.v) v, the axis taken as a unit vector.
void QNT3DVectorSubtractProjectionOnAxis(Math3Vector& w, Math3Vector const& axis);

// Multiplier of |P - Q|^2 - d^2 = 0 that makes the residual QNTEPTolerance exactly when the
// distance exceeds |d| by the linear tolerance.
double QNT3DNormCoeffQuadraticLinear(double d, QNT3DTolerances const& tolerances);

#endif
