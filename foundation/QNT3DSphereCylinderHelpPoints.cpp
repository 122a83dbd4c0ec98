/*
 * Places points on spheres, cylinders and circles from a unit direction scaled by the radius and
 * taken both ways from a centre or an axis foot. The NF functions compute such a pair, and most
 * refinements then use the sign of a dot product with the old help point to choose between the two
 * ends. Refining a point against a sphere, or a circle against a cylinder, makes no such choice.
 * Where a pair of help points is refined, the order can matter: for sphere and cylinder the
 * sphere's point is settled first and the cylinder's is built from it. Nothing is kept between
 * calls; the help points themselves carry the branch from one solve to the next.
 */
#include "foundation/QNT3DSphereCylinderHelpPoints.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"

namespace {

// Must have unit length: refineOnSphere multiplies it by the radius without normalizing.
Math3Vector const kFallbackDirection(1.0, 0.0, 0.0);

Math3Point axisFoot(Math3Point const& x, Math3Point const& axisPoint, Math3Vector const& axisDirection,
                    double lin) {
  return QNT3DGetPointProjectionToLine(x, axisPoint, axisDirection, lin);
}

// The argument order sets the sign: the result points away from the first point, which callers
// pass as centre or axis foot.
Math3Vector unitFrom(Math3Point const& from, Math3Point const& to, double lin) {
  Math3Vector u = to - from;
  u.normalize(lin);
  return u;
}

// The near point when the help point lies on its side of the centre (strictly or not), else the far one.
Math3Point sameSide(Math3Point const& helpPoint, Math3Point const& centre, Math3Point const& nearPoint,
                    Math3Point const& farPoint, bool tieIsNear) {
  // Only the sign counts, so neither vector needs unit length. A help point at the centre, or at
  // right angles to the near direction, gives 0 and is decided by tieIsNear.
  double side = (helpPoint - centre) * (nearPoint - centre);
  return (tieIsNear ? side >= 0 : side > 0) ? nearPoint : farPoint;
}

}  // namespace

Math3Point getNearPointForPointLine(Math3Point const& x, Math3Point const& linePoint, Math3Vector const& direction,
                                    double tolerance) {
  double s = (x - linePoint) * direction;
  // s carries the direction's length, so the same offset passes or fails this test depending on
  // that length. With a positive tolerance a null direction also ends here, since its s is 0, and
  // never reaches the division below. Otherwise, for an offset (3, 1, 0) and direction (2, 0, 0),
  // s = 6 and 6 / 4 times the direction gives the foot (3, 0, 0) from the line point.
  if (tolerance > QNTFabs(s)) return linePoint;
  // The foot on either side of the line point: mirroring a foot behind it would drive the
  // alternating line-circle search to a wrong pair.
  return linePoint + (s / direction.getSquareNorm()) * direction;
}

bool QNT3DGetNFPointsForPointSphere(Math3Point const& x, Math3Point const& centre, double radius,
                                    Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  Math3Vector u = x - centre;
  if (u.getNorm() < lin) u = kFallbackDirection;
  u.normalize(lin);
  // The near point is on x's side of the centre for an inner x too: with the centre at the origin,
  // radius 2 and x = (0.5, 0, 0), it is (2, 0, 0) and the far point (-2, 0, 0).
  nearPoint = centre + radius * u;
  farPoint = centre - radius * u;
  return true;
}

// Repeats the near-point formula of QNT3DGetNFPointsForPointSphere, fallback included, with a bare
// tolerance; a change to one has to be made in the other for them to agree.
void QNT3DRefineHelpPointForPointSphere(Math3Point const& x, Math3Point const& centre, double radius,
                                        Math3Point& helpPoint, double tolerance) {
  Math3Vector u = x - centre;
  if (u.getNorm() < tolerance) u = kFallbackDirection;
  u.normalize(tolerance);
  helpPoint = centre + radius * u;
}

bool QNT3DGetNFPointsForLineSphere(Math3Point const& linePoint, Math3Vector const& direction,
                                   Math3Point const& centre, double radius, Math3Point& nearPoint,
                                   Math3Point& farPoint, QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  // Must come before the foot is computed, which divides by the direction's square length.
  if (direction.getNorm() < lin) return false;
  Math3Point foot = linePoint + (((centre - linePoint) * direction) / direction.getSquareNorm()) * direction;
  // A line through the centre leaves u null: both points collapse onto the centre.
  Math3Vector u = unitFrom(centre, foot, lin);
  // Both points lie on the perpendicular from the centre to the line, also when the line cuts the
  // sphere. A line along y through (3, 0, 0) and a unit sphere at the origin give (1, 0, 0) and
  // (-1, 0, 0).
  nearPoint = centre + radius * u;
  farPoint = centre - radius * u;
  return true;
}

bool QNT3DGetNFPointsForPlaneSphere(Math3Point const& planePoint, Math3Vector const& normal,
                                    Math3Point const& centre, double radius, Math3Point& nearPoint,
                                    Math3Point& farPoint, QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  if (normal.getNorm() < lin) return false;
  Math3Point foot = QNT3DGetPointProjectionToPlane(centre, planePoint, normal);
  Math3Vector u = foot - centre;
  // With the centre on the plane both ends are equally far from it, and the normal's side counts
  // as near.
  if (u.getNorm() < lin) u = normal;
  u.normalize(lin);
  nearPoint = centre + radius * u;
  farPoint = centre - radius * u;
  return true;
}

namespace {

using SphereNFPoints = bool (*)(Math3Point const&, Math3Vector const&, Math3Point const&, double, Math3Point&,
                                Math3Point&, QNT3DTolerances const&);

// Shared body of the line and plane refinements. Both NF functions have the same signature, with
// objectVector as the line's direction or the plane's normal.
void refineOnSphere(SphereNFPoints nfPoints, Math3Point const& objectPoint, Math3Vector const& objectVector,
                    Math3Point const& centre, double radius, Math3Point& helpPoint,
                    QNT3DTolerances const& tolerances) {
  Math3Point nearPoint = centre;
  Math3Point farPoint = centre;
  // A refusal means that objectVector is too short to give a direction; the help point then still
  // lands on the sphere, at one end of the fallback axis.
  if (!nfPoints(objectPoint, objectVector, centre, radius, nearPoint, farPoint, tolerances)) {
    nearPoint = centre + radius * kFallbackDirection;
    farPoint = centre - radius * kFallbackDirection;
  }
  // The tie is strict here: a help point at right angles to the near direction goes to the far
  // point, unlike in the sphere-sphere and cylinder-sphere refinements.
  helpPoint = sameSide(helpPoint, centre, nearPoint, farPoint, false);
}

}  // namespace

void QNT3DRefineHelpPointForLineSphere(Math3Point const& linePoint, Math3Vector const& direction,
                                       Math3Point const& centre, double radius, Math3Point& helpPoint,
                                       QNT3DTolerances const& tolerances) {
  refineOnSphere(QNT3DGetNFPointsForLineSphere, linePoint, direction, centre, radius, helpPoint, tolerances);
}

void QNT3DRefineHelpPointForPlaneSphere(Math3Point const& planePoint, Math3Vector const& normal,
                                        Math3Point const& centre, double radius, Math3Point& helpPoint,
                                        QNT3DTolerances const& tolerances) {
  refineOnSphere(QNT3DGetNFPointsForPlaneSphere, planePoint, normal, centre, radius, helpPoint, tolerances);
}

void QNT3DRefineHelpPointsForSphereSphere(Math3Point const& centre1, Math3Point const& centre2, double radius1,
                                          double radius2, Math3Point* helpPoints, QNT3DTolerances const& tolerances) {
  if (helpPoints == nullptr) return;
  double lin = tolerances.getLinearTolerance();
  // a points from the second centre to the first, so the facing points are centre1 - radius1 * a
  // and centre2 + radius2 * a. With centres (10, 0, 0) and the origin and radii 2 and 3 they are
  // (8, 0, 0) and (3, 0, 0).
  Math3Vector a = centre1 - centre2;
  if (a.getNorm() < lin) {
    // Concentric: the first help point keeps its direction and the second follows it.
    a = unitFrom(centre1, helpPoints[0], lin);
    helpPoints[0] = centre1 + radius1 * a;
  } else {
    a.normalize(lin);
    // Ties go to the point facing the other sphere.
    helpPoints[0] = (helpPoints[0] - centre1) * a <= 0 ? centre1 - radius1 * a : centre1 + radius1 * a;
  }
  // Reads a as set by either branch above, so both help points end on one common line through the
  // centres.
  helpPoints[1] = (helpPoints[1] - centre2) * a >= 0 ? centre2 + radius2 * a : centre2 - radius2 * a;
}

void QNT3DRefineHelpPointsForPointCylinder(Math3Point const& x, Math3Point const& axisPoint,
                                           Math3Vector const& axisDirection, double radius, Math3Point& helpPoint,
                                           QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  Math3Point foot = axisFoot(x, axisPoint, axisDirection, lin);
  Math3Vector u = x - foot;
  // Measured from the foot of x, not from the help point's own foot. Away from the axis that does
  // not disturb the sign test, because u is perpendicular to the axis and an axial offset adds
  // nothing to the product.
  Math3Vector previous = helpPoint - foot;
  if (u.getNorm() < lin)
    u = previous;  // the point is on the axis: keep the help point's own direction
  else if (u * previous < 0)
    u = -u;
  u.normalize(lin);
  // The help point slides along the axis to the height of x but keeps its side: for the z axis,
  // radius 1, x = (5, 0, 0) and a help point (-1, 0, 0), u is turned round and the result is (-1,
  // 0, 0) again.
  helpPoint = foot + radius * u;
}

// The line's direction is not read. For a line parallel to the axis every line point gives the
// same radial direction; for another line the result depends on which point is passed.
void QNT3DRefineHelpPointsForLineCylinder(Math3Point const& linePoint, Math3Vector const&,
                                          Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                          double radius, Math3Point& helpPoint, QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  Math3Point foot = axisFoot(linePoint, axisPoint, axisDirection, lin);
  Math3Vector u = unitFrom(foot, linePoint, lin);
  helpPoint = u * (helpPoint - foot) < 0 ? foot - radius * u : foot + radius * u;
}

// Relies on a plane parallel to the axis: b runs along the plane's normal, which is radial only
// then. The axis direction is left unnamed, so this is not checked.
void QNT3DRefineHelpPointsForPlaneCylinder(Math3Point const& planePoint, Math3Vector const& normal,
                                           Math3Point const& axisPoint, Math3Vector const&, double radius,
                                           Math3Point& helpPoint, QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  Math3Point trace = QNT3DGetPointProjectionToPlane(axisPoint, planePoint, normal);
  Math3Vector a = unitFrom(axisPoint, helpPoint, lin);
  Math3Vector b = unitFrom(axisPoint, trace, lin);
  if (a * b < 0) b = -b;
  // Starts from axisPoint itself, so the help point's former position along the axis is dropped.
  helpPoint = axisPoint + radius * b;
}

void QNT3DRefineHelpPointsForCylinderSphere(Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                            Math3Point const& sphereCentre, double cylinderRadius,
                                            double sphereRadius, Math3Point* helpPoints,
                                            QNT3DTolerances const& tolerances) {
  if (helpPoints == nullptr) return;
  double lin = tolerances.getLinearTolerance();
  Math3Point nearPoint = sphereCentre;
  Math3Point farPoint = sphereCentre;
  Math3Point foot;
  Math3Vector u;
  if (QNT3DGetNFPointsForLineSphere(axisPoint, axisDirection, sphereCentre, sphereRadius, nearPoint, farPoint,
                                    tolerances)) {
    // Has to precede the cylinder's point: the foot and u below are taken from the sphere point
    // chosen here, not from the sphere's centre. For a z axis and a sphere of radius 2 at (1, 0,
    // 0), the near point is (-1, 0, 0), so u becomes (-1, 0, 0).
    helpPoints[1] = sameSide(helpPoints[1], sphereCentre, nearPoint, farPoint, true);
    foot = axisFoot(helpPoints[1], axisPoint, axisDirection, lin);
    u = unitFrom(foot, helpPoints[1], lin);
  } else {
    foot = axisFoot(sphereCentre, axisPoint, axisDirection, lin);
    u = unitFrom(sphereCentre, foot, lin);
    nearPoint = sphereCentre + sphereRadius * u;
    farPoint = sphereCentre - sphereRadius * u;
    helpPoints[1] = sameSide(helpPoints[1], sphereCentre, nearPoint, farPoint, true);
    // u ran from the sphere to the axis; turned round it points outwards from the axis, as in the
    // other branch, which the last line needs.
    u = -u;
  }
  // The cylinder's two candidates go through the same side test, with the axis foot in the role of
  // the centre.
  helpPoints[0] = sameSide(helpPoints[0], foot, foot + cylinderRadius * u, foot - cylinderRadius * u, true);
}

void QNT3DRefineHelpPointForCircleCylinder(Math3Point const& centre, Math3Vector const& normal,
                                           Math3Point const& axisPoint, Math3Vector const& axisDirection,
                                           double circleRadius, double cylinderRadius, Math3Point* helpPoints,
                                           QNT3DTolerances const& tolerances) {
  if (helpPoints == nullptr) return;
  double lin = tolerances.getLinearTolerance();
  // The foot is that of the help point itself, so it moves only radially and keeps its height on
  // the cylinder.
  Math3Point foot = axisFoot(helpPoints[1], axisPoint, axisDirection, lin);
  helpPoints[1] = foot + cylinderRadius * unitFrom(foot, helpPoints[1], lin);
  // The nearest circle point: the radial direction in the circle's plane towards the old help
  // point (the component along the normal would put it on the circle's axis, off the circle).
  Math3Point inPlane = QNT3DGetPointProjectionToPlane(helpPoints[0], centre, normal);
  // For a circle of radius 2 about the origin in the plane z = 0, an old help point (3, 0, 5)
  // projects to (3, 0, 0) and ends at (2, 0, 0).
  helpPoints[0] = centre + circleRadius * unitFrom(centre, inPlane, lin);
}

bool QNT3DGetNFPointsForPlaneCircle(Math3Point const& planePoint, Math3Vector const& planeNormal,
                                    Math3Point const& centre, Math3Vector const& normal, double radius,
                                    Math3Point& nearPoint, Math3Point& farPoint, QNT3DTolerances const& tolerances) {
  double lin = tolerances.getLinearTolerance();
  // k runs along the line common to both planes. Its length is the product of the normals' lengths
  // and the sine of their angle, so the parallel test below depends on those lengths as well.
  Math3Vector k = planeNormal ^ normal;
  if (k.getNorm() <= lin) {
    // Parallel planes: every circle point is equally far; take a fixed in-plane direction.
    Math3Vector t(-normal.getY(), normal.getX(), 0.0);
    // The vector t is perpendicular to the normal by construction but vanishes for a normal along
    // z, where (1, 0, 0) lies in the circle's plane.
    if (t.getNorm() < lin) t = kFallbackDirection;
    t.normalize(lin);
    nearPoint = centre + radius * t;
    farPoint = centre - radius * t;
    return true;
  }
  // The circle points of steepest slope with respect to the plane.
  Math3Vector e = k ^ normal;
  // The division is by a non-zero length: k passed the test above and is perpendicular to the
  // normal.
  e = e * radius / e.getNorm();
  Math3Point plus = centre + e;
  Math3Point minus = centre - e;
  double dPlus = QNT3DCalcPointPlaneDistance(plus, planePoint, planeNormal, lin);
  double dMinus = QNT3DCalcPointPlaneDistance(minus, planePoint, planeNormal, lin);
  if (dPlus == QNTDoubleMax || dMinus == QNTDoubleMax) return false;
  // Distances are compared by magnitude. For the plane z = 0 and a circle of radius 2 at height 5
  // with normal (1, 0, 0), plus is at height 3 and minus at 7, so plus is near; equal distances
  // make minus near.
  if (QNTFabs(dMinus) > QNTFabs(dPlus)) {
    nearPoint = plus;
    farPoint = minus;
  } else {
    nearPoint = minus;
    farPoint = plus;
  }
  return true;
}
