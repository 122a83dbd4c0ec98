#ifndef QNT3DCIRCLEHELPPOINTS_H
#define QNT3DCIRCLEHELPPOINTS_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTProjectionMode.h"

// Near and far points of circles with respect to a point, line, plane, circle or sphere, and
// the refinement of the help points kept on circles. A circle is a centre, a normal (unit
// unless the function normalises it) and a radius. Pairs are arrays of two points: element 0
// on the first circle, element 1 on the second object. Optional arguments are null pointers
// when absent.

// The circle point nearest to p; a point on the circle's axis takes a fixed direction
// orthogonal to the normal.
Math3Point QNT3DGetClosestPointOnCircle(Math3Point const& centre, Math3Vector const& normal, Math3Point const& p,
                                        double radius, double tolerance);
// Near point as above; the far point is the diametrically opposite one, or the near point
// itself for a radius within the tolerance.
void QNT3DGetNFPointsForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                    double radius, Math3Point& nearPoint, Math3Point& farPoint, double tolerance);
double QNT3DCalcPointCircleDistance(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                    double radius, double tolerance);
// Moves the help point onto the near or far branch, whichever is closer (a tie keeps the far
// one); a point at the centre keeps the help point's direction.
void QNT3DRefineHelpPointForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                        double radius, Math3Point& helpPoint, double tolerance);
// Only the plane's normal enters; a circle parallel to the plane moves the help point onto the
// circle.
void QNT3DRefineHelpPointForPlaneCircle(Math3Point const& planePoint, Math3Vector const& planeNormal,
                                        Math3Point const& centre, Math3Vector const& normal, double radius,
                                        Math3Point& helpPoint, QNT3DTolerances const& tolerances);
// Closed form first, the iterative search when it finds no candidate.
bool QNT3DGetNFPointsForLineCircle(Math3Point const& linePoint, Math3Vector const& direction,
                                   Math3Point const& centre, Math3Vector const& normal, double radius,
                                   Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances);
// False, help point unchanged, when no near and far points are found.
bool QNT3DRefineHelpPointForLineCircle(Math3Point const& linePoint, Math3Vector const& direction,
                                       Math3Point const& centre, Math3Vector const& normal, double radius,
                                       Math3Point& helpPoint, QNT3DTolerances const& tolerances);
// Near and far pairs of two circles by coarse sampling of the first circle and alternating
// projections; the starts, when given, replace the sampling of that branch.
bool QNT3DGetNFPointsForCirclesIterative(Math3Point const& centre1, Math3Vector const& normal1,
                                         Math3Point const& centre2, Math3Vector const& normal2, double radius1,
                                         double radius2, Math3Point* nearPair, Math3Point* farPair,
                                         Math3Point const* nearStart, Math3Point const* farStart,
                                         QNT3DTolerances const& tolerances);
void QNT3DRefineHelpPointsForCircles(Math3Point const& centre1, Math3Vector const& normal1,
                                     Math3Point const& centre2, Math3Vector const& normal2, double radius1,
                                     double radius2, Math3Point* helpPoint1, Math3Point* helpPoint2,
                                     QNT3DTolerances const& tolerances);
// helpPoints[0] on the circle, helpPoints[1] on the sphere; each keeps the side of its centre.
void QNT3DRefineHelpPointsForCircleSphere(Math3Point const& centre, Math3Vector const& normal,
                                          Math3Point const& sphereCentre, double radius, double sphereRadius,
                                          Math3Point* helpPoints, QNT3DTolerances const& tolerances);
// The smaller of the gaps of the near and the opposite circle point to the sphere; mode tells
// which (QNTProjectionEither when they agree within the tolerance).
double QNT3DCalcCircleSphereDistance(Math3Point const& centre, Math3Vector const& normal,
                                     Math3Point const& sphereCentre, double radius, double sphereRadius,
                                     QNTProjectionMode& mode, Math3Point* chosenPoint, double tolerance);

// Internal to the circle searches (declared for their tests).
Math3Point getNearPointForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                      double radius, double tolerance);
Math3Point getFarPointForPointCircle(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                     double radius, double tolerance);
// Candidate extreme points of the circle with respect to the line, written into four points;
// returns their number (0 without an array or without candidates).
int getNearAndFarPointsForLineCircle(Math3Point const& linePoint, Math3Vector const& direction,
                                     Math3Point const& centre, Math3Vector const& normal, double radius,
                                     Math3Point* candidates, QNT3DTolerances const& tolerances);
bool getNFPointsForLineCircle(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& centre,
                              Math3Vector const& normal, double radius, Math3Point& nearPoint, Math3Point& farPoint,
                              QNT3DTolerances const& tolerances);
bool getNFPointsForLineCircleIterative(Math3Point const& linePoint, Math3Vector const& direction,
                                       Math3Point const& centre, Math3Vector const& normal, double radius,
                                       Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances,
                                       Math3Point const* nearStart = nullptr, Math3Point const* farStart = nullptr);

// Bounds that keep the iterative searches finite on any input: the coarse sample count (the
// rule of 100 samples per unit of radius holds up to this), the alternating passes and the
// finer-sampling passes.
constexpr unsigned int QNT3DCircleMaxSamples = 10000;
constexpr unsigned int QNT3DCircleMaxAlternations = 10000;
constexpr unsigned int QNT3DCircleMaxRefinements = 100;

#endif
