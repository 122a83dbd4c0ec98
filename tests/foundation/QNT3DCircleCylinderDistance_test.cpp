/*
 * Checks the smallest gap between a circle and a cylinder, where the gap at a circle point is
 * |distance to the axis - R|, and the two circle points returned as near and far. Simple
 * configurations (tiny circle, axis along the normal, axis parallel to the circle's plane) are
 * compared with literal results. For general positions Reference collects the circle's stationary
 * points relative to the axis line, Extreme ranks them by gap, and the ranking is compared with
 * what Distance returns. The last test feeds null directions and checks that the outputs stay
 * finite.
 */
#include "foundation/QNT3DCircleCylinderDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CircleLineStationaryPoints.h"
#include "GeometryTestHelpers.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"

namespace {

// Default tolerances shared by the tests. The radius 1e-7 in the first test has to stay below
// their linear tolerance, or that test no longer reaches the collapsed-circle case.
QNT3DTolerances const kTolerances;

struct Circle {
  Math3Point centre;
  Math3Vector normal;
  double radius;
};

struct Axis {
  Math3Point point;
  Math3Vector direction;  // unit
};

CircleLineStationaryPoints Reference(Circle const& circle, Axis const& axis) {
  return CircleLineStationaryPoints(circle.centre, circle.normal, circle.radius, axis.point, axis.direction);
}

// The stationary point with the smallest (or largest) gap to the cylinder of radius R.
Math3Point Extreme(CircleLineStationaryPoints const& reference, double R, bool smallest, double& gap) {
  Math3Point chosen;
  // Both start values lose to an ordinary gap: a gap is an absolute value, so it is above -1, and
  // a finite one is below QNTDoubleMax. With no points at all, gap keeps this value and the
  // default point is returned.
  gap = smallest ? QNTDoubleMax : -1.0;
  for (Math3Point const& p : reference.points()) {
    // A point inside the cylinder counts like one outside it: for R = 2, axis distances 1.5 and
    // 2.5 both give 0.5. With R = 0 the gap is the plain distance to the line.
    double g = QNTFabs(reference.toLine(p) - R);
    // Strict comparisons keep the first of several equal gaps, so the order of reference.points()
    // decides ties.
    if (smallest ? g < gap : g > gap) {
      gap = g;
      chosen = p;
    }
  }
  return chosen;
}

double Distance(Circle const& c, Axis const& a, double R, Math3Point& nearPoint, Math3Point& farPoint) {
  return QNT3DCalcCircleCylinderDistance(c.centre, c.normal, c.radius, a.point, a.direction, R, nearPoint, farPoint,
                                         kTolerances);
}

TEST(QNT3DCalcCircleCylinderDistance, CircleBelowTheToleranceIsItsCentre) {
  Circle const circle{Math3Point(1, 2, 3), Math3Vector(0, 0, 1), 1e-7};
  Axis const axis{Math3Point(1, 7, 0), Math3Vector(0, 0, 1)};
  Math3Point nearPoint, farPoint;
  // The centre (1, 2) lies 5 from the axis at (1, 7) when seen along z, and 5 - 2 leaves 3.
  EXPECT_DOUBLE_EQ(Distance(circle, axis, 2.0, nearPoint, farPoint), 3.0);
  EXPECT_EQ(nearPoint, circle.centre);
  EXPECT_EQ(farPoint, circle.centre);
}

TEST(QNT3DCalcCircleCylinderDistance, AxisAlongTheNormal) {
  struct Case {
    Circle circle;
    Axis axis;
    double R;
    double expected;
    Math3Point nearPoint;
    Math3Point farPoint;
  };
  // With the axis at x = 0.5 the candidates (2, 0, 0) and (-2, 0, 0) lie 1.5 and 2.5 from it. R =
  // 1 gives gaps 0.5 and 1.5, so the closer one stays near; R = 3 gives 1.5 and 0.5, so the two
  // swap roles.
  Case const cases[] = {
      // Coaxial: |r - R|, in the fixed direction from (1, 0, 0), or (0, 1, 0) when |n.x| > 0.8.
      {{Math3Point(), Math3Vector(0, 0, 1), 2}, {Math3Point(0, 0, 5), Math3Vector(0, 0, 1)}, 3, 1, Math3Point(2, 0, 0),
       Math3Point(-2, 0, 0)},
      {{Math3Point(), Math3Vector(1, 0, 0), 2}, {Math3Point(-4, 0, 0), Math3Vector(-1, 0, 0)}, 0.5, 1.5,
       Math3Point(0, 2, 0), Math3Point(0, -2, 0)},
      // Axis through the disc off the centre: the farther candidate wins when it is closer to R.
      {{Math3Point(), Math3Vector(0, 0, 1), 2}, {Math3Point(0.5, 0, 0), Math3Vector(0, 0, 1)}, 1, 0.5,
       Math3Point(2, 0, 0), Math3Point(-2, 0, 0)},
      {{Math3Point(), Math3Vector(0, 0, 1), 2}, {Math3Point(0.5, 0, 0), Math3Vector(0, 0, 1)}, 3, 0.5,
       Math3Point(-2, 0, 0), Math3Point(2, 0, 0)},
      // A line (R = 0) never swaps.
      {{Math3Point(), Math3Vector(0, 0, 1), 2}, {Math3Point(0.5, 0, 0), Math3Vector(0, 0, 1)}, 0, 1.5,
       Math3Point(2, 0, 0), Math3Point(-2, 0, 0)},
  };
  for (Case const& c : cases) {
    Math3Point nearPoint, farPoint;
    EXPECT_DOUBLE_EQ(Distance(c.circle, c.axis, c.R, nearPoint, farPoint), c.expected);
    EXPECT_TRUE(PointNear(nearPoint, c.nearPoint, 1e-15));
    EXPECT_TRUE(PointNear(farPoint, c.farPoint, 1e-15));
  }
}

TEST(QNT3DCalcCircleCylinderDistance, AxisParallelToThePlane) {
  struct Case {
    Axis axis;
    double R;
    double expected;
    Math3Point nearPoint;
    Math3Point farPoint;
  };
  // Half the chord that the line y = 1 cuts from the circle of radius 2: sqrt(4 - 1).
  double const root3 = std::sqrt(3.0);
  // For the axis over y = 1 at height 1 the distances are 1 at the crossing, sqrt(2) at (0, 2, 0)
  // and sqrt(10) at (0, -2, 0). R = 1.2 gives gaps of about 0.2, 0.21 and 1.96, so the crossing
  // wins; R = 1.5 gives 0.5, 0.09 and 1.66, so (0, 2, 0) wins. Of the two mirrored crossings the
  // one at +root3 is expected.
  Case const cases[] = {
      // Over the centre at height 1: C + r d at distance 1 and C + r w at distance sqrt(5).
      {{Math3Point(0, 0, 1), Math3Vector(1, 0, 0)}, 0.5, 0.5, Math3Point(2, 0, 0), Math3Point(0, 2, 0)},
      {{Math3Point(0, 0, 1), Math3Vector(1, 0, 0)}, 2, std::sqrt(5.0) - 2, Math3Point(0, 2, 0), Math3Point(2, 0, 0)},
      {{Math3Point(0, 0, 1), Math3Vector(1, 0, 0)}, 0, 1, Math3Point(2, 0, 0), Math3Point(0, 2, 0)},
      // The axis' trace misses the circle.
      {{Math3Point(0, 5, 1), Math3Vector(1, 0, 0)}, 0, std::sqrt(10.0), Math3Point(0, 2, 0), Math3Point(0, -2, 0)},
      {{Math3Point(0, -5, 1), Math3Vector(1, 0, 0)}, 0, std::sqrt(10.0), Math3Point(0, -2, 0), Math3Point(0, 2, 0)},
      // The trace crosses the circle: the crossing point competes with both extremes.
      {{Math3Point(0, 1, 1), Math3Vector(1, 0, 0)}, 0, 1, Math3Point(root3, 1, 0), Math3Point(0, -2, 0)},
      {{Math3Point(0, 1, 1), Math3Vector(1, 0, 0)}, 1.2, 0.2, Math3Point(root3, 1, 0), Math3Point(0, -2, 0)},
      {{Math3Point(0, 1, 1), Math3Vector(1, 0, 0)}, 1.5, 1.5 - std::sqrt(2.0), Math3Point(0, 2, 0),
       Math3Point(0, -2, 0)},
  };
  Circle const circle{Math3Point(), Math3Vector(0, 0, 1), 2};
  for (Case const& c : cases) {
    Math3Point nearPoint, farPoint;
    EXPECT_NEAR(Distance(circle, c.axis, c.R, nearPoint, farPoint), c.expected, 1e-14);
    EXPECT_TRUE(PointNear(nearPoint, c.nearPoint, 1e-14));
    EXPECT_TRUE(PointNear(farPoint, c.farPoint, 1e-14));
  }
}

TEST(QNT3DCalcCircleCylinderDistance, GeneralPositionFindsTheStationaryPoints) {
  struct Case {
    Circle circle;
    Axis axis;
    double R;
  };
  // The second and third rows differ only in R, so the same stationary points are ranked once by
  // distance and once by gap.
  Case const cases[] = {
      {{Math3Point(), Math3Vector(0, 0, 1), 1}, {Math3Point(3, 0, 0), Unit(0.3, 1, 2)}, 0},
      {{Math3Point(1, -2, 0.5), Unit(1, 1, 1), 2.5}, {Math3Point(0, 1, 0), Unit(1, -2, 0.5)}, 0},
      {{Math3Point(1, -2, 0.5), Unit(1, 1, 1), 2.5}, {Math3Point(0, 1, 0), Unit(1, -2, 0.5)}, 1.0},
      {{Math3Point(0, 0, 0), Unit(0, 1, 1), 3}, {Math3Point(0.3, 0.1, -0.2), Unit(1, 0.2, 1)}, 2.0},  // axis cuts the disc
      {{Math3Point(10, 10, 10), Unit(-1, 2, 0.1), 0.3}, {Math3Point(9, 10, 11), Unit(2, 1, 3)}, 0.7},
  };
  for (Case const& c : cases) {
    // The reference is built without R; the cylinder radius enters only when Extreme ranks the
    // points.
    CircleLineStationaryPoints const reference = Reference(c.circle, c.axis);
    double bestGap, worstGap;
    Math3Point expectedNear = Extreme(reference, c.R, true, bestGap);
    Math3Point expectedFar = Extreme(reference, c.R, false, worstGap);
    Math3Point nearPoint, farPoint;
    EXPECT_NEAR(Distance(c.circle, c.axis, c.R, nearPoint, farPoint), bestGap, 1e-9) << "R " << c.R << " worst " << worstGap;
    // Points get a wider bound than the distance because the axis distance is flat at a stationary
    // point: a small shift along the circle changes it only to second order.
    EXPECT_TRUE(PointNear(nearPoint, expectedNear, 1e-6));
    EXPECT_TRUE(PointNear(farPoint, expectedFar, 1e-6));
    EXPECT_NEAR(QNT3DCalcPointPointDistance(nearPoint, c.circle.centre), c.circle.radius, 1e-12);
  }
}

// With K = B the quartic in tan(phi/2) loses its leading term and with it the stationary point
// at phi = pi. Here that point is the circle's nearest point to the axis (and in the second
// configuration its farthest), so losing it gives a plainly wrong distance.
TEST(QNT3DCalcCircleCylinderDistance, StationaryPointAtPiIsNotLostWhenTheQuarticDegenerates) {
  Circle const circle{Math3Point(), Math3Vector(0, 0, 1), 1};
  // Oblique to both the circle's plane and its normal, so neither the parallel nor the axial
  // configuration applies.
  Math3Vector const direction = Unit(1, 0.5, 0.7);
  struct Case {
    Math3Point axisPoint;
  };
  Case const cases[] = {{Math3Point(-0.7063232962487682, 0.6140662975245389, 0.5704144964092841)},
                        {Math3Point(1.1803778606929933, -0.014834088122714695, -1.6756583094737658)}};
  // tan(phi/2) has no finite value at phi = pi, so no finite root of the quartic can stand for
  // that point. With R = 0 below, the gap is the distance to the axis itself.
  for (Case const& c : cases) {
    Axis const axis{c.axisPoint, direction};
    CircleLineStationaryPoints const reference = Reference(circle, axis);
    double bestGap, worstGap;
    Math3Point expectedNear = Extreme(reference, 0, true, bestGap);
    Math3Point expectedFar = Extreme(reference, 0, false, worstGap);
    Math3Point nearPoint, farPoint;
    EXPECT_NEAR(Distance(circle, axis, 0, nearPoint, farPoint), bestGap, 1e-9);
    EXPECT_TRUE(PointNear(nearPoint, expectedNear, 1e-6));
    EXPECT_TRUE(PointNear(farPoint, expectedFar, 1e-6));
  }
}

TEST(QNT3DCalcCircleCylinderDistance, DegenerateDirectionsGiveNoNumberButNoNaN) {
  struct Case {
    Math3Vector normal;
    Math3Vector direction;
  };
  Case const cases[] = {
      {Math3Vector(0, 0, 1), Math3Vector()},
      {Math3Vector(), Math3Vector(0, 0, 1)},
      {Math3Vector(), Math3Vector()},
  };
  for (Case const& c : cases) {
    // The outputs start out finite, so the checks below also pass when the function leaves them
    // untouched; what they rule out is writing NaN or infinity.
    Math3Point nearPoint(9, 9, 9), farPoint(9, 9, 9);
    double result = QNT3DCalcCircleCylinderDistance(Math3Point(), c.normal, 1.0, Math3Point(0, 3, 0), c.direction, 0.5,
                                                    nearPoint, farPoint, kTolerances);
    EXPECT_FALSE(std::isnan(result));
    EXPECT_TRUE(IsFinite(nearPoint));
    EXPECT_TRUE(IsFinite(farPoint));
  }
  // A null axis cannot be measured at all.
  Math3Point nearPoint, farPoint;
  // Half the maximum is the bound, not the maximum itself, so a huge value from which the cylinder
  // radius has been subtracted still qualifies.
  EXPECT_GE(QNT3DCalcCircleCylinderDistance(Math3Point(), Math3Vector(0, 0, 1), 1.0, Math3Point(0, 3, 0), Math3Vector(),
                                            0.5, nearPoint, farPoint, kTolerances),
            QNTDoubleMax / 2);
}

}  // namespace
