/*
 * Checks the functions that find nearest and farthest points on circles, cylinders and spheres,
 * the iterative distance between two circles, the help points of two lines, and the perpendicular
 * directions used when geometry is nearly parallel or coincident. The expected values are worked
 * by hand from simple positions. Where the input leaves a direction undetermined, several tests
 * expect the fixed direction that QNT3DGetOrthogonalVector supplies, so a change to that function
 * shows up here too. The tests share constants only and need no order.
 */
#include "foundation/QNT3DExtremePoints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestHelpers.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"

namespace {

QNT3DTolerances const kTolerances;  // 1e-6 linear and angular
// Leaves room for rounding in the last digits of coordinates such as 2.2, which have no exact
// binary form.
double const kExact = 1e-15;

TEST(QNT3DGetExtremePoint, CircleCylinderAndSphere) {
  Math3Point const centre(1, 1, 0);
  Math3Vector const normal(0, 0, 1);
  // The point's offset from the centre, flattened into the circle's plane, is (3, 4, 0), so its
  // direction is (0.6, 0.8, 0). Selector 1 adds twice that to the centre for the nearest point;
  // selector 0 subtracts it for the farthest.
  EXPECT_TRUE(PointNear(QNT3DGetExtremePointOnCircle(centre, normal, Math3Point(4, 5, 3), 2, 1, 1e-6),
                        Math3Point(2.2, 2.6, 0), kExact));
  EXPECT_TRUE(PointNear(QNT3DGetExtremePointOnCircle(centre, normal, Math3Point(4, 5, 3), 2, 0, 1e-6),
                        Math3Point(-0.2, -0.6, 0), kExact));
  // On the axis nearest and farthest coincide, in the fixed orthogonal direction.
  Math3Point const onAxisNear = QNT3DGetExtremePointOnCircle(centre, normal, Math3Point(1, 1, 9), 2, 1, 1e-6);
  Math3Point const onAxisFar = QNT3DGetExtremePointOnCircle(centre, normal, Math3Point(1, 1, 9), 2, 0, 1e-6);
  EXPECT_EQ(onAxisNear, onAxisFar);
  EXPECT_TRUE(PointNear(onAxisNear, Math3Point(3, 1, 0), kExact));

  Math3Point const axisPoint(0, 0, 0);
  Math3Vector const axis(0, 0, 3);
  // The axis has length 3, so this also shows that it need not be a unit vector: the foot on the
  // axis is (0, 0, 2), and the radius is laid off from there.
  EXPECT_TRUE(PointNear(QNT3DGetExtremePointOnCylinder(Math3Point(3, 4, 2), axisPoint, axis, 2, 1),
                        Math3Point(1.2, 1.6, 2), kExact));
  EXPECT_TRUE(PointNear(QNT3DGetExtremePointOnCylinder(Math3Point(3, 4, 2), axisPoint, axis, 2, 0),
                        Math3Point(-1.2, -1.6, 2), kExact));
  // On the axis there is no outward direction, and the foot itself is returned, which is not on
  // the surface. The sphere does the same with its centre below, while the circle above falls back
  // to a fixed direction and stays on the curve.
  EXPECT_EQ(QNT3DGetExtremePointOnCylinder(Math3Point(0, 0, 2), axisPoint, axis, 2, 1), Math3Point(0, 0, 2));

  Math3Point const sphere(1, 2, 3);
  EXPECT_TRUE(PointNear(QNT3DGetExtremePointOnSphere(Math3Point(1, 2, 8), sphere, 2, 1), Math3Point(1, 2, 5), kExact));
  EXPECT_TRUE(PointNear(QNT3DGetExtremePointOnSphere(Math3Point(1, 2, 8), sphere, 2, 0), Math3Point(1, 2, 1), kExact));
  EXPECT_EQ(QNT3DGetExtremePointOnSphere(sphere, sphere, 2, 1), sphere);
}

TEST(QNT3DCalcCircleCircleDistanceIterative, ConcentricCoplanarCircles) {
  Math3Point const centre(0, 0, 0);
  Math3Vector const normal(0, 0, 1);
  struct Case {
    QNTProjectionMode mode1, mode2;
    double expected;
  };
  // With radii 1 and 2 about one centre, near points lie 2 - 1 = 1 apart and far points 1 + 2 = 3
  // apart, wherever the search starts.
  Case const cases[] = {
      {QNTProjectionNear, QNTProjectionNear, 1},
      {QNTProjectionFar, QNTProjectionFar, 3},
      {QNTProjectionEither, QNTProjectionEither, 3},  // any mode but near asks for the far point
  };
  for (Case const& c : cases) {
    Math3Point p1, p2;
    EXPECT_NEAR(QNT3DCalcCircleCircleDistanceIterative(centre, normal, centre, normal, 1, 2, c.mode1, c.mode2, &p1, &p2,
                                                       kTolerances),
                c.expected, 1e-12);
    // The output points must lie at their circles' radii and be as far apart as the returned
    // distance, so the three results have to agree.
    EXPECT_NEAR((p1 - centre).getNorm(), 1, 1e-12);
    EXPECT_NEAR((p2 - centre).getNorm(), 2, 1e-12);
    EXPECT_NEAR((p1 - p2).getNorm(), c.expected, 1e-12);
  }
}

TEST(QNT3DCalcCircleCircleDistanceIterative, FindsTheNearPairOfSeparateCircles) {
  Math3Point p1, p2;
  double distance = QNT3DCalcCircleCircleDistanceIterative(Math3Point(), Math3Vector(0, 0, 1), Math3Point(5, 0, 1),
                                                           Unit(0, 1, 0), 1, 2, QNTProjectionNear, QNTProjectionNear,
                                                           &p1, &p2, kTolerances);
  // The first circle's nearest point to the second is (1, 0, 0); the second's nearest to it lies
  // in the plane y = 0 on the line towards (5, 0, 1).
  EXPECT_NEAR(distance, std::sqrt(17.0) - 2, 1e-6);
  // The points get a wider bound than the distance because near a minimum the distance changes
  // with the square of a shift along the circle: 1e-3 in position is about 1e-6 in distance.
  EXPECT_TRUE(PointNear(p1, Math3Point(1, 0, 0), 1e-3));
  // Both output pointers may be null, and leaving them out must not alter the distance at all.
  EXPECT_NEAR(QNT3DCalcCircleCircleDistanceIterative(Math3Point(), Math3Vector(0, 0, 1), Math3Point(5, 0, 1),
                                                     Unit(0, 1, 0), 1, 2, QNTProjectionNear, QNTProjectionNear, nullptr,
                                                     nullptr, kTolerances),
              distance, 0.0);
}

TEST(QNT3DCalcCircleCircleDistanceIterative, MixedModesThatNeverSettleStillEnd) {
  // Near on one circle and far on the other need not settle; a zero tolerance cannot be met.
  Math3Point p1, p2;
  double distance = QNT3DCalcCircleCircleDistanceIterative(Math3Point(), Math3Vector(0, 0, 1), Math3Point(0.5, 0.2, 0.1),
                                                           Unit(0.2, 1, 0.3), 1, 1.5, QNTProjectionNear,
                                                           QNTProjectionFar, &p1, &p2, QNT3DTolerances(0.0, 0.0));
  // No particular distance is expected from a search that does not settle. It has to end with a
  // finite value, and the points handed back must be the pair that value was measured between.
  EXPECT_TRUE(std::isfinite(distance));
  EXPECT_NEAR((p1 - p2).getNorm(), distance, 0.0);
}

TEST(QNT3DCalcLineLineHelpPoints, ParallelCrossingAndSkewLines) {
  Math3Point h1, h2;
  // Parallel at distance 3: half way between the line points' projections.
  QNT3DCalcLineLineHelpPoints(Math3Point(0, 0, 0), Math3Vector(2, 0, 0), Math3Point(4, 3, 0), Math3Vector(-1, 0, 0),
                              h1, h2, kTolerances);
  // The line points project to x = 0 and x = 4 on the first line, so the help points sit at x = 2.
  // The opposite directions and their different lengths do not matter.
  EXPECT_TRUE(PointNear(h1, Math3Point(2, 0, 0), kExact));
  EXPECT_TRUE(PointNear(h2, Math3Point(2, 3, 0), kExact));
  EXPECT_DOUBLE_EQ((h1 - h2).getNorm(), 3.0);
  // The segment between the help points must be perpendicular to the lines, otherwise its length
  // would exceed their distance.
  EXPECT_EQ((h1 - h2) * Math3Vector(1, 0, 0), 0.0);
  // Crossing at (1, 1, 1).
  QNT3DCalcLineLineHelpPoints(Math3Point(-1, 1, 1), Math3Vector(1, 0, 0), Math3Point(1, 5, 1), Math3Vector(0, 2, 0), h1,
                              h2, kTolerances);
  EXPECT_TRUE(PointNear(h1, Math3Point(1, 1, 1), kExact));
  EXPECT_TRUE(PointNear(h2, Math3Point(1, 1, 1), kExact));
  // Skew: the feet of the common perpendicular.
  QNT3DCalcLineLineHelpPoints(Math3Point(7, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, -3, 4), Math3Vector(0, 1, 0), h1,
                              h2, kTolerances);
  // The first line runs along x and the second along y at x = 2 and height 4, so the feet differ
  // in z alone.
  EXPECT_TRUE(PointNear(h1, Math3Point(2, 0, 0), kExact));
  EXPECT_TRUE(PointNear(h2, Math3Point(2, 0, 4), kExact));
}

TEST(QNT3DCalcLineLineHelpPoints, DegenerateDirectionsGiveNoNaN) {
  struct Case {
    Math3Vector d1, d2;
    QNT3DTolerances tolerances;
  };
  // These inputs make the usual line-to-line solution divide by zero: a null direction on one
  // side, on both sides, and exactly parallel lines with a zero tolerance that leaves no margin
  // for noticing it.
  Case const cases[] = {
      {Math3Vector(), Math3Vector(0, 1, 0), kTolerances},
      {Math3Vector(), Math3Vector(), kTolerances},
      {Math3Vector(1, 0, 0), Math3Vector(2, 0, 0), QNT3DTolerances(0.0, 0.0)},  // parallel under a zero tolerance
  };
  for (Case const& c : cases) {
    Math3Point h1, h2;
    QNT3DCalcLineLineHelpPoints(Math3Point(1, 2, 3), c.d1, Math3Point(4, 5, 6), c.d2, h1, h2, c.tolerances);
    EXPECT_TRUE(IsFinite(h1) && IsFinite(h2));
  }
  Math3Point h1, h2;
  QNT3DCalcLineLineHelpPoints(Math3Point(1, 2, 3), Math3Vector(), Math3Point(4, 5, 6), Math3Vector(0, 1, 0), h1, h2,
                              kTolerances);
  EXPECT_EQ(h1, Math3Point(1, 2, 3)) << "a null direction makes the line a point";
}

TEST(QNT3DGetOrthogonalVectorForParallelism, LeaningDirectionOrFixedFallback) {
  Math3Vector fallback;
  QNT3DGetOrthogonalVector(Math3Vector(0, 0, 1), fallback, 0.01);
  // Equal directions have no lean to follow, so the fixed orthogonal vector is returned. The next
  // check removes the part of the second direction along z, which leaves a lean towards (1, 1, 0).
  EXPECT_EQ(QNT3DGetOrthogonalVectorForParallelism(Math3Vector(0, 0, 1), Math3Vector(0, 0, 1), 1e-6), fallback);
  EXPECT_TRUE(VectorNear(QNT3DGetOrthogonalVectorForParallelism(Math3Vector(0, 0, 1), Unit(0.1, 0.1, 1), 1e-6),
                         Unit(1, 1, 0), kExact));
  Math3Vector q1, q2;
  Math3Vector const a = Unit(1, 2, 3);
  // The two directions differ by about 0.016, well within the 0.1 passed. The checks therefore ask
  // only that q1 and q2 are unit vectors, perpendicular to a and to each other, not which way they
  // point.
  QNT3DGetStartPerpendicularsForParallelism(a, Unit(1, 2, 3.1), q1, q2, 0.1);
  EXPECT_NEAR(q1.getNorm(), 1, 1e-15);
  EXPECT_NEAR(q2.getNorm(), 1, 1e-15);
  EXPECT_NEAR(q1 * a, 0, 1e-15);
  EXPECT_NEAR(q2 * a, 0, 1e-15);
  EXPECT_NEAR(q1 * q2, 0, 1e-15);
}

TEST(QNT3DGetOrthogonalVectorForPtLnCoinc, FromTheLineTowardsThePoint) {
  Math3Vector const d(0, 0, 1);
  // The offset (3, 4, 8) loses its part along the line and leaves (3, 4, 0), which scales to (0.6,
  // 0.8, 0). A point on the line has no such offset and gets the fallback.
  EXPECT_TRUE(VectorNear(QNT3DGetOrthogonalVectorForPtLnCoinc(Math3Point(3, 4, 9), Math3Point(0, 0, 1), d, 1e-6),
                         Math3Vector(0.6, 0.8, 0), kExact));
  Math3Vector fallback;
  QNT3DGetOrthogonalVector(d, fallback, 0.01);
  EXPECT_EQ(QNT3DGetOrthogonalVectorForPtLnCoinc(Math3Point(0, 0, 9), Math3Point(0, 0, 1), d, 1e-6), fallback);
}

TEST(QNT3DCirclePlane, ClosestPointAndExtremeDistances) {
  // Centre on the plane: the fixed direction, even out of a tilted circle's plane.
  EXPECT_TRUE(PointNear(QNT3DGetCircleClosestPointProjectionToPlane(Math3Point(1, 1, 0), Unit(0, 1, 1), Math3Point(),
                                                                    Math3Vector(0, 0, 1), 2),
                        Math3Point(3, 1, 0), kExact));
  // A circle tilted by 45 degrees about x, centre at height 5: lowest point 5 - 2 sin 45.
  Math3Point const centre(0, 0, 5);
  Math3Vector const tilted = Unit(0, 1, 1);
  // Radius 2 times sin 45 is about 1.414, the most the tilted circle rises or falls from its
  // centre.
  double const drop = 2 * std::sqrt(0.5);
  // The result is the circle's own lowest point, at height 5 - 1.414 = 3.586, and not its
  // projection in the plane.
  EXPECT_TRUE(PointNear(QNT3DGetCircleClosestPointProjectionToPlane(centre, tilted, Math3Point(), Math3Vector(0, 0, 1), 2),
                        Math3Point(0, drop, 5 - drop), 1e-14));
  EXPECT_NEAR(QNT3DGetCirclePlaneExtremeDistance(centre, tilted, Math3Point(), Math3Vector(0, 0, 1), 2, 1, kTolerances),
              5 - drop, 1e-14);
  // Selector 0 takes the highest point instead, 5 + 1.414 = 6.414 above the plane.
  EXPECT_NEAR(QNT3DGetCirclePlaneExtremeDistance(centre, tilted, Math3Point(), Math3Vector(0, 0, 1), 2, 0, kTolerances),
              5 + drop, 1e-14);
  // Parallel to the plane: the centre's distance for both selectors.
  for (unsigned char nearest : {0, 1})
    EXPECT_NEAR(QNT3DGetCirclePlaneExtremeDistance(centre, Math3Vector(0, 0, 1), Math3Point(), Math3Vector(0, 0, 1), 2,
                                                   nearest, kTolerances),
                5, 1e-15);
}

}  // namespace
