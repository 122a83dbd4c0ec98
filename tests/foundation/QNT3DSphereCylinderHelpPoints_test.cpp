/*
 * Checks the points on spheres, cylinders and circles that lie nearest to and farthest from
 * another object, and the refinement that moves a rough help point onto such a point. The near/far
 * functions go from the centre along a direction to the other object and step the radius forwards
 * and backwards. The refine functions overwrite the help point in place, using its old position
 * mainly to choose between the two sides. The remaining cases cover directions that vanish, where
 * a fixed axis, the help point or a failure result takes over.
 */
#include "foundation/QNT3DSphereCylinderHelpPoints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestHelpers.h"

namespace {

QNT3DTolerances const kTolerances;  // 1e-6 linear and angular
// As an absolute bound this is smaller than the spacing of doubles from 8 upwards (about 1.8e-15),
// so a coordinate such as 9.5 has to come out exactly.
double const kExact = 1e-15;

// The foot is q + (s / v * v) * v, so v need not have unit length. For z = 1e-3, s = 2e-3 and v *
// v = 4 give the factor 5e-4, and the foot lies at z = 1e-3.
TEST(getNearPointForPointLine, FootOnEitherSideAndDeadZone) {
  Math3Point const q(1, 1, 0);
  Math3Vector const v(0, 0, 2);
  double const t = 1e-3;
  // s = (x - q).v = +-2t: the foot lies at +-t/2 along z.
  EXPECT_TRUE(PointNear(getNearPointForPointLine(Math3Point(5, 5, 1e-3), q, v, t), Math3Point(1, 1, 1e-3), kExact));
  EXPECT_TRUE(PointNear(getNearPointForPointLine(Math3Point(5, 5, -1e-3), q, v, t), Math3Point(1, 1, -1e-3), kExact))
      << "a foot behind the line point is not mirrored to the front";
  EXPECT_TRUE(PointNear(getNearPointForPointLine(Math3Point(5, 5, -3), q, v, t), Math3Point(1, 1, -3), kExact));
  // The dead zone applies to s, not to the distance along the line: s = 4e-4 * 2 = 8e-4 is below
  // t, so q itself is returned.
  EXPECT_EQ(getNearPointForPointLine(Math3Point(5, 5, 4e-4), q, v, t), q);
}

TEST(QNT3DGetNFPointsForSphere, PointLineAndPlane) {
  Math3Point const c(1, 1, 1);
  Math3Point nearPoint, farPoint;
  // The direction from the centre to the point is +z, so the near point is at 1 + 2 = 3 and the
  // far point at 1 - 2 = -1.
  EXPECT_TRUE(QNT3DGetNFPointsForPointSphere(Math3Point(1, 1, 5), c, 2, nearPoint, farPoint, kTolerances));
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(1, 1, 3), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(1, 1, -1), kExact));
  // A point at the centre takes the fixed direction.
  EXPECT_TRUE(QNT3DGetNFPointsForPointSphere(c, c, 2, nearPoint, farPoint, kTolerances));
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(3, 1, 1), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(-1, 1, 1), kExact));

  // The line's start at x = 7 and its length-3 direction have no influence: the foot of the centre
  // is (1, 1, 4), which again gives +z.
  EXPECT_TRUE(QNT3DGetNFPointsForLineSphere(Math3Point(7, 1, 4), Math3Vector(3, 0, 0), c, 2, nearPoint, farPoint,
                                            kTolerances));
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(1, 1, 3), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(1, 1, -1), kExact));
  // A line through the centre: the null direction is not replaced.
  EXPECT_TRUE(QNT3DGetNFPointsForLineSphere(Math3Point(7, 1, 1), Math3Vector(3, 0, 0), c, 2, nearPoint, farPoint,
                                            kTolerances));
  EXPECT_EQ(nearPoint, c);
  EXPECT_EQ(farPoint, c);

  // The normal points away from the sphere here, yet the near point is still on the plane's side,
  // because the direction runs to the foot (1, 1, 6).
  EXPECT_TRUE(QNT3DGetNFPointsForPlaneSphere(Math3Point(0, 0, 6), Math3Vector(0, 0, -3), c, 2, nearPoint, farPoint,
                                             kTolerances));
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(1, 1, 3), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(1, 1, -1), kExact));
  // Centred in the plane: along the plane's normal.
  EXPECT_TRUE(QNT3DGetNFPointsForPlaneSphere(Math3Point(0, 0, 1), Math3Vector(0, 0, -3), c, 2, nearPoint, farPoint,
                                             kTolerances));
  // Now the sign of the normal decides: -z makes (1, 1, -1) the near point, although both points
  // are equally far from the plane.
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(1, 1, -1), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(1, 1, 3), kExact));
}

TEST(QNT3DGetNFPointsForSphere, ShortDirectionsFailAndLeaveTheOutputs) {
  Math3Point nearPoint(9, 9, 9), farPoint(8, 8, 8);
  // A direction of length 5e-7 is below the linear tolerance 1e-6. The outputs start at
  // recognisable values to show that a failed call does not write them.
  EXPECT_FALSE(QNT3DGetNFPointsForLineSphere(Math3Point(), Math3Vector(0, 5e-7, 0), Math3Point(1, 1, 1), 2, nearPoint,
                                             farPoint, kTolerances));
  EXPECT_FALSE(QNT3DGetNFPointsForPlaneSphere(Math3Point(), Math3Vector(0, 5e-7, 0), Math3Point(1, 1, 1), 2,
                                              nearPoint, farPoint, kTolerances));
  EXPECT_EQ(nearPoint, Math3Point(9, 9, 9));
  EXPECT_EQ(farPoint, Math3Point(8, 8, 8));
}

// The line at height 5 and the plane z = 5 have the same foot (0, 0, 5) above the centre, so one
// table serves both functions. The sign of the help point's offset along z picks the point, and an
// offset of 0 picks the far one.
TEST(QNT3DRefineHelpPointForSphere, KeepsTheBranch) {
  Math3Point const c(0, 0, 0);
  Math3Point const linePoint(-4, 0, 5);  // line along x at height 5: near (0, 0, 2), far (0, 0, -2)
  Math3Vector const lineDirection(1, 0, 0);
  struct Case {
    Math3Point help;
    Math3Point expected;
  };
  Case const cases[] = {
      {Math3Point(1, 1, 0.5), Math3Point(0, 0, 2)},
      {Math3Point(1, 1, -0.5), Math3Point(0, 0, -2)},
      {Math3Point(1, 1, 0), Math3Point(0, 0, -2)},  // on the equator: the far point
  };
  for (Case const& c2 : cases) {
    Math3Point help = c2.help;
    QNT3DRefineHelpPointForLineSphere(linePoint, lineDirection, c, 2, help, kTolerances);
    EXPECT_TRUE(PointNear(help, c2.expected, kExact));
    // The line call has overwritten the help point, so the plane call needs the original again.
    help = c2.help;
    QNT3DRefineHelpPointForPlaneSphere(Math3Point(0, 0, 5), Math3Vector(0, 0, 1), c, 2, help, kTolerances);
    EXPECT_TRUE(PointNear(help, c2.expected, kExact));
  }
  // A failing near/far computation falls back to c +- r (1, 0, 0).
  Math3Point help(-1, 0, 0);
  // The null direction makes the near/far step fail. The help point is still moved onto the
  // sphere, on the x side it was already on.
  QNT3DRefineHelpPointForLineSphere(linePoint, Math3Vector(), c, 2, help, kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(-2, 0, 0), kExact));
  help = Math3Point(1, 0, 0);
  QNT3DRefineHelpPointForPlaneSphere(linePoint, Math3Vector(), c, 2, help, kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(2, 0, 0), kExact));

  // Point-sphere: always the near point, whatever the old help point.
  help = Math3Point(0, 0, -100);
  // This variant takes a plain linear tolerance instead of a QNT3DTolerances.
  QNT3DRefineHelpPointForPointSphere(Math3Point(0, 3, 0), c, 2, help, 1e-6);
  EXPECT_TRUE(PointNear(help, Math3Point(0, 2, 0), kExact));
  // With the point at the centre there is no direction, so the fixed +x is used: 0 + 2 = 2.
  QNT3DRefineHelpPointForPointSphere(c, c, 2, help, 1e-6);
  EXPECT_TRUE(PointNear(help, Math3Point(2, 0, 0), kExact));
}

// Each help point is judged by its offset from its own centre along a. The facing points are 5 - 1
// = 4 on the first sphere and 0 + 2 = 2 on the second; an offset of 0 chooses them, unlike the
// line and plane refinement, where a tie gives the far point.
TEST(QNT3DRefineHelpPointsForSphereSphere, FacingPointsWinTies) {
  Math3Point const c1(5, 0, 0), c2(0, 0, 0);  // a = +x, from c2 towards c1
  struct Case {
    Math3Point h0, h1;
    Math3Point e0, e1;
  };
  Case const cases[] = {
      {Math3Point(5, 1, 0), Math3Point(0, 1, 0), Math3Point(4, 0, 0), Math3Point(2, 0, 0)},  // ties: facing points
      {Math3Point(7, 0, 0), Math3Point(-1, 0, 0), Math3Point(6, 0, 0), Math3Point(-2, 0, 0)},
      {Math3Point(3, 0, 0), Math3Point(1, 1, 0), Math3Point(4, 0, 0), Math3Point(2, 0, 0)},
  };
  for (Case const& c : cases) {
    Math3Point help[2] = {c.h0, c.h1};
    QNT3DRefineHelpPointsForSphereSphere(c1, c2, 1, 2, help, kTolerances);
    EXPECT_TRUE(PointNear(help[0], c.e0, kExact));
    EXPECT_TRUE(PointNear(help[1], c.e1, kExact));
  }
}

TEST(QNT3DRefineHelpPointsForSphereSphere, ConcentricSpheresFollowTheFirstHelpPoint) {
  Math3Point const c(1, 2, 3);
  Math3Point help[2] = {Math3Point(1, 12, 3), Math3Point(1, 2.5, 3)};
  QNT3DRefineHelpPointsForSphereSphere(c, c, 1, 2, help, kTolerances);
  EXPECT_TRUE(PointNear(help[0], Math3Point(1, 3, 3), kExact));
  EXPECT_TRUE(PointNear(help[1], Math3Point(1, 4, 3), kExact));
  Math3Point other[2] = {Math3Point(1, 12, 3), Math3Point(1, 1.5, 3)};
  QNT3DRefineHelpPointsForSphereSphere(c, c, 1, 2, other, kTolerances);
  EXPECT_TRUE(PointNear(other[1], Math3Point(1, 0, 3), kExact));
  QNT3DRefineHelpPointsForSphereSphere(c, c, 1, 2, nullptr, kTolerances);  // no pair: nothing to do
}

// A cylinder point is the foot of the object on the axis plus or minus the radius along the radial
// direction. The help point contributes only its side, so its height 7 is dropped; for an object
// on the axis it supplies the radial direction as well. The axis has length 2 to show that it is
// normalised inside.
TEST(QNT3DRefineHelpPointsForCylinder, PointLineAndPlane) {
  Math3Point const axisPoint(0, 0, 0);
  Math3Vector const axis(0, 0, 2);
  struct Case {
    Math3Point object;
    Math3Point help;
    Math3Point expected;
  };
  Case const points[] = {
      {Math3Point(3, 0, 1), Math3Point(1, 0.5, 7), Math3Point(2, 0, 1)},    // near side
      {Math3Point(3, 0, 1), Math3Point(-1, 0.5, 7), Math3Point(-2, 0, 1)},  // far side: reversed
      {Math3Point(0, 0, 4), Math3Point(0, 5, 4), Math3Point(0, 2, 4)},      // on the axis: own direction
  };
  for (Case const& c : points) {
    Math3Point help = c.help;
    QNT3DRefineHelpPointsForPointCylinder(c.object, axisPoint, axis, 2, help, kTolerances);
    EXPECT_TRUE(PointNear(help, c.expected, kExact));
  }
  // Line: from the foot of the line point, on the help point's side; the line direction is unused.
  Math3Point help(-1, 0.5, 7);
  QNT3DRefineHelpPointsForLineCylinder(Math3Point(3, 0, 1), Math3Vector(0, 1, 0), axisPoint, axis, 2, help,
                                       kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(-2, 0, 1), kExact));
  help = Math3Point(1, 0.5, 7);
  // A null line direction gives the same kind of result, since only the line's point is used.
  QNT3DRefineHelpPointsForLineCylinder(Math3Point(3, 0, 1), Math3Vector(), axisPoint, axis, 2, help, kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(2, 0, 1), kExact));
  // Plane x = 4: towards the plane from the axis point, or away when the help point is behind.
  help = Math3Point(1, 3, 3);
  // The foot on the axis is the axis point itself, so the result has height 0 and not the help
  // point's 3.
  QNT3DRefineHelpPointsForPlaneCylinder(Math3Point(4, 9, 9), Math3Vector(1, 0, 0), axisPoint, axis, 2, help,
                                        kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(2, 0, 0), kExact));
  help = Math3Point(-1, 3, 3);
  QNT3DRefineHelpPointsForPlaneCylinder(Math3Point(4, 9, 9), Math3Vector(1, 0, 0), axisPoint, axis, 2, help,
                                        kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(-2, 0, 0), kExact));
}

// The order matters: the sphere point is settled first, and the cylinder point is then taken at
// that point's foot on the axis. A help point at x = 4.1 selects the sphere's near side, 5 - 1 =
// 4, and one at 6.5 the far side, 6. The cylinder side follows from the sign of h0's x.
TEST(QNT3DRefineHelpPointsForCylinderSphere, SphereBranchThenCylinderOnTheSameNormalLine) {
  Math3Point const axisPoint(0, 0, 0);
  Math3Point const centre(5, 0, 2);
  struct Case {
    Math3Point h0, h1;
    Math3Point e0, e1;
  };
  Case const cases[] = {
      {Math3Point(1, 0.2, 9), Math3Point(4.1, 0.2, 2), Math3Point(1.5, 0, 1), Math3Point(4, 0, 2)},
      {Math3Point(-1, 0.2, 9), Math3Point(4.1, 0.2, 2), Math3Point(-1.5, 0, 1), Math3Point(4, 0, 2)},
      {Math3Point(1, 0.2, 9), Math3Point(6.5, 0, 2), Math3Point(1.5, 0, 1), Math3Point(6, 0, 2)},
  };
  for (Case const& c : cases) {
    Math3Point help[2] = {c.h0, c.h1};
    QNT3DRefineHelpPointsForCylinderSphere(axisPoint, Math3Vector(0, 0, 1), centre, 1.5, 1, help, kTolerances);
    // The cylinder point is on the foot of the sphere point: height 2, not 1.
    Math3Point expected0(c.e0.getX(), c.e0.getY(), 2);
    EXPECT_TRUE(PointNear(help[0], expected0, kExact));
    EXPECT_TRUE(PointNear(help[1], c.e1, kExact));
  }
  // A null axis direction: the axis degenerates to its point.
  Math3Point help[2] = {Math3Point(-3, 0, 0), Math3Point(4, 0, 0)};
  // The sphere point is (4, 0, 0), towards the origin. The old help point at -3 keeps the cylinder
  // point on the negative side, at -1.5.
  QNT3DRefineHelpPointsForCylinderSphere(axisPoint, Math3Vector(), Math3Point(5, 0, 0), 1.5, 1, help, kTolerances);
  EXPECT_TRUE(PointNear(help[1], Math3Point(4, 0, 0), kExact));
  EXPECT_TRUE(PointNear(help[0], Math3Point(-1.5, 0, 0), kExact));
}

// The two points are treated independently of each other. (3, 4, 7) drops to (3, 4, 1), at
// distance 5 from the centre, and scaling to radius 2 gives (1.2, 1.6, 1). (9, 0, 5) lies on the
// -x side of the axis at x = 10, so it moves to 10 - 0.5 = 9.5 and keeps its height.
TEST(QNT3DRefineHelpPointForCircleCylinder, EachHelpPointMovesOntoItsObject) {
  Math3Point const centre(0, 0, 1);
  Math3Vector const normal(0, 0, 1);
  Math3Point help[2] = {Math3Point(3, 4, 7), Math3Point(9, 0, 5)};
  QNT3DRefineHelpPointForCircleCylinder(centre, normal, Math3Point(10, 0, 0), Math3Vector(0, 0, 1), 2, 0.5, help,
                                        kTolerances);
  // On the circle, in the direction of the old point's projection; not on the circle's axis.
  EXPECT_TRUE(PointNear(help[0], Math3Point(1.2, 1.6, 1), kExact));
  EXPECT_TRUE(PointNear(help[1], Math3Point(9.5, 0, 5), kExact));
  // A help point on the circle's axis has no radial direction: it collapses onto the centre.
  Math3Point onAxis[2] = {Math3Point(0, 0, 7), Math3Point(9, 0, 5)};
  QNT3DRefineHelpPointForCircleCylinder(centre, normal, Math3Point(10, 0, 0), Math3Vector(0, 0, 1), 2, 0.5, onAxis,
                                        kTolerances);
  EXPECT_EQ(onAxis[0], centre);
}

// With parallel planes the circle's points are equally far from the plane, so an arbitrary
// in-plane direction is used and the call still succeeds. It depends on the circle's normal: +y
// for a normal along x, +x for one along z.
TEST(QNT3DGetNFPointsForPlaneCircle, ParallelPlanesTakeAFixedDirection) {
  Math3Point nearPoint, farPoint;
  Math3Point const centre(1, 2, 3);
  EXPECT_TRUE(QNT3DGetNFPointsForPlaneCircle(Math3Point(7, 7, 7), Math3Vector(2, 0, 0), centre, Math3Vector(1, 0, 0),
                                             2, nearPoint, farPoint, kTolerances));
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(1, 4, 3), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(1, 0, 3), kExact));
  EXPECT_TRUE(QNT3DGetNFPointsForPlaneCircle(Math3Point(-5, 0, 0), Math3Vector(0, 0, 1), centre, Math3Vector(0, 0, 1),
                                             2, nearPoint, farPoint, kTolerances));
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(3, 2, 3), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(-1, 2, 3), kExact));
}

// Near means towards the plane on whichever side the centre lies: 5 - 2 = 3 above it, -5 + 2 = -3
// below it.
TEST(QNT3DGetNFPointsForPlaneCircle, VerticalCircleOnAHorizontalPlane) {
  Math3Point nearPoint, farPoint;
  struct Case {
    double height;
    double nearZ, farZ;
  };
  Case const cases[] = {{5, 3, 7}, {-5, -3, -7}};
  for (Case const& c : cases) {
    EXPECT_TRUE(QNT3DGetNFPointsForPlaneCircle(Math3Point(), Math3Vector(0, 0, 1), Math3Point(1, 1, c.height),
                                               Math3Vector(1, 0, 0), 2, nearPoint, farPoint, kTolerances));
    EXPECT_TRUE(PointNear(nearPoint, Math3Point(1, 1, c.nearZ), kExact));
    EXPECT_TRUE(PointNear(farPoint, Math3Point(1, 1, c.farZ), kExact));
  }
  // A normal too short to measure a distance, under a finer linear tolerance.
  nearPoint = Math3Point(9, 9, 9);
  // The length 1e-9 is above the linear tolerance 1e-12 passed here, but the call fails all the
  // same and leaves nearPoint alone.
  EXPECT_FALSE(QNT3DGetNFPointsForPlaneCircle(Math3Point(), Math3Vector(1e-9, 0, 0), Math3Point(0, 0, 5),
                                              Math3Vector(0, 0, 1), 2, nearPoint, farPoint,
                                              QNT3DTolerances(1e-12, 1e-6)));
  EXPECT_EQ(nearPoint, Math3Point(9, 9, 9));
}

}  // namespace
