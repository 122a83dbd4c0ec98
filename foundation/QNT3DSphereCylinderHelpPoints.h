#ifndef QNT3DSPHERECYLINDERHELPPOINTS_H
#define QNT3DSPHERECYLINDERHELPPOINTS_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"

// Near and far points of spheres, cylinders and circles with respect to another object, and the
// refinement of help points: before each solve a help point is moved back onto its object, on
// the branch (near or far) where it stood, so that a solution does not jump between branches.
// Help-point pairs are arrays of two points: element 0 on the first-named object, element 1 on
// the second. Degenerate directions fall back to (1, 0, 0) or collapse onto the centre or axis.

// The foot of x on the line; the line point itself when |(x - q).v| < t. Internal to the
// line-circle search.
Math3Point getNearPointForPointLine(Math3Point const& x, Math3Point const& linePoint, Math3Vector const& direction,
                                    double tolerance);

// Always true; a point at the centre takes the direction (1, 0, 0).
bool QNT3DGetNFPointsForPointSphere(Math3Point const& x, Math3Point const& centre, double radius,
                                    Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances);
// The help point always becomes the near point; its previous value is not read.
void QNT3DRefineHelpPointForPointSphere(Math3Point const& x, Math3Point const& centre, double radius,
                                        Math3Point& helpPoint, double tolerance);
// False, outputs untouched, for a line direction shorter than the linear tolerance.
bool QNT3DGetNFPointsForLineSphere(Math3Point const& linePoint, Math3Vector const& direction,
                                   Math3Point const& centre, double radius, Math3Point& nearPoint,
                                   Math3Point& farPoint, QNT3DTolerances const& tolerances);
void QNT3DRefineHelpPointForLineSphere(Math3Point const& linePoint, Math3Vector const& direction,
                                       Math3Point const& centre, double radius, Math3Point& helpPoint,
                                       QNT3DTolerances const& tolerances);
// False, outputs untouched, for a plane normal shorter than the linear tolerance.
bool QNT3DGetNFPointsForPlaneSphere(Math3Point const& planePoint, Math3Vector const& normal,
                                    Math3Point const& centre, double radius, Math3Point& nearPoint,
                                    Math3Point& farPoint, QNT3DTolerances const& tolerances);
void QNT3DRefineHelpPointForPlaneSphere(Math3Point const& planePoint, Math3Vector const& normal,
                                        Math3Point const& centre, double radius, Math3Point& helpPoint,
                                        QNT3DTolerances const& tolerances);
void QNT3DRefineHelpPointsForSphereSphere(Math3Point const& centre1, Math3Point const& centre2, double radius1,
                                          double radius2, Math3Point* helpPoints, QNT3DTolerances const& tolerances);

void QNT3DRefineHelpPointsForPointCylinder(Math3Point const& x, Math3Point const& axisPoint,
                                           Math3Vector const& axisDirection, double radius, Math3Point& helpPoint,
                                           QNT3DTolerances const& tolerances);
void QNT3DRefineHelpPointsForLineCylinder(Math3Point const& linePoint, Math3Vector const& lineDirection,
                                          Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                          double radius, Math3Point& helpPoint, QNT3DTolerances const& tolerances);
void QNT3DRefineHelpPointsForPlaneCylinder(Math3Point const& planePoint, Math3Vector const& normal,
                                           Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                           double radius, Math3Point& helpPoint, QNT3DTolerances const& tolerances);
// helpPoints[0] on the cylinder, helpPoints[1] on the sphere.
void QNT3DRefineHelpPointsForCylinderSphere(Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                            Math3Point const& sphereCentre, double cylinderRadius,
                                            double sphereRadius, Math3Point* helpPoints,
                                            QNT3DTolerances const& tolerances);
// helpPoints[0] on the circle, helpPoints[1] on the cylinder; each moves to the nearest point
// of its object.
void QNT3DRefineHelpPointForCircleCylinder(Math3Point const& centre, Math3Vector const& normal,
                                           Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                           double circleRadius, double cylinderRadius, Math3Point* helpPoints,
                                           QNT3DTolerances const& tolerances);

// The circle points nearest to and farthest from a plane; false, outputs untouched, when the
// plane normal is too short to measure a distance.
bool QNT3DGetNFPointsForPlaneCircle(Math3Point const& planePoint, Math3Vector const& planeNormal,
                                    Math3Point const& centre, Math3Vector const& normal, double radius,
                                    Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances);

#endif
