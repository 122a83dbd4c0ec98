/*
 * Checks the near and far points of a circle relative to a point, plane, line, sphere or second
 * circle, and the refinement functions that move a caller's help point to one of them. Simple
 * layouts are compared with literal coordinates that can be worked out by hand. Line and circle
 * pairs are solved by a closed form and by an iteration; the closed form is measured against
 * CircleLineStationaryPoints, and the iteration against the closed form and against samples of the
 * circle. Two circles are handled by iteration, whose near pair is compared with a sampled minimum
 * and whose far pair is tested for being stationary. Degenerate input, ties and running time have
 * tests of their own.
 */
#include "foundation/QNT3DCircleHelpPoints.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

#include "CircleLineStationaryPoints.h"
#include "GeometryTestHelpers.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"

namespace {

QNT3DTolerances const kTolerances;  // 1e-6 linear and angular
// Just above the spacing of doubles between 4 and 8, about 8.9e-16, so a coordinate of that size
// may be off by one step at most. Results that go through a square root chain or a quartic need a
// wider bound.
double const kExact = 1e-15;

struct Circle {
  Math3Point centre;
  Math3Vector normal;
  double radius;
};

struct Line {
  Math3Point point;
  Math3Vector direction;
};

double ToLine(Math3Point const& x, Line const& line) {
  return QNT3DCalcPointLineDistance(x, line.point, line.direction);
}

// Being on the circle takes two conditions: the right distance from the centre puts the point on a
// sphere, and a zero offset along the normal puts it in the plane. The normal must have unit
// length, or the second test is not a length comparable with the tolerance.
bool OnCircle(Math3Point const& x, Circle const& c, double tolerance) {
  return QNTFabs((x - c.centre).getNorm() - c.radius) <= tolerance && QNTFabs((x - c.centre) * c.normal) <= tolerance;
}

TEST(QNT3DGetClosestPointOnCircle, RadialDirectionOrFixedFallbackOnTheAxis) {
  Math3Point const centre(1, 1, 1);
  Math3Vector const normal(0, 0, 1);
  // Without its part along the normal, the offset (3, 4, 8) becomes (3, 4, 0) of length 5. Scaled
  // by 2/5 it is (1.2, 1.6, 0), and adding the centre gives (2.2, 2.6, 1).
  EXPECT_TRUE(PointNear(QNT3DGetClosestPointOnCircle(centre, normal, Math3Point(4, 5, 9), 2, 1e-6),
                        Math3Point(2.2, 2.6, 1), kExact));
  // On the axis: the fixed orthogonal direction of QNT3DGetOrthogonalVector, (1, 0, 0) here.
  Math3Point nearPoint, farPoint;
  QNT3DGetNFPointsForPointCircle(Math3Point(1, 1, 7), centre, normal, 2, nearPoint, farPoint, 1e-6);
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(3, 1, 1), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(-1, 1, 1), kExact));
  // With the normal along x the direction (1, 0, 0) would not lie in the plane, so the fallback is
  // (0, 1, 0) here.
  QNT3DGetNFPointsForPointCircle(Math3Point(7, 0, 0), Math3Point(), Math3Vector(1, 0, 0), 2, nearPoint, farPoint, 1e-6);
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(0, 2, 0), kExact));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(0, -2, 0), kExact));
  // A radius within the tolerance makes near and far coincide.
  QNT3DGetNFPointsForPointCircle(Math3Point(4, 5, 9), centre, normal, 1e-7, nearPoint, farPoint, 1e-6);
  EXPECT_EQ(nearPoint, farPoint);
  EXPECT_EQ(getFarPointForPointCircle(Math3Point(4, 5, 9), centre, normal, 0, 1e-6), centre);
  // The near point is (1, 0, 0), so the offset is (2, 0, 4) and the distance sqrt(4 + 16).
  EXPECT_DOUBLE_EQ(QNT3DCalcPointCircleDistance(Math3Point(3, 0, 4), Math3Point(), normal, 1, 1e-6),
                   std::sqrt(20.0));
}

TEST(QNT3DRefineHelpPointForPointCircle, KeepsTheBranchAndTiesGoFar) {
  Math3Point const centre;
  Math3Vector const normal(0, 0, 1);
  Math3Point const p(5, 0, 0);  // near (2, 0, 0), far (-2, 0, 0)
  struct Case {
    Math3Point help;
    Math3Point expected;
  };
  // The help point goes to whichever of the two points is closer. For (1, 1, 0) the squared
  // distances are 2 and 10, so near wins; for (0, 3, 0) both are 13, and near has to be strictly
  // closer to win.
  Case const cases[] = {
      {Math3Point(1, 1, 0), Math3Point(2, 0, 0)},
      {Math3Point(-1, 1, 0), Math3Point(-2, 0, 0)},
      {Math3Point(0, 3, 0), Math3Point(-2, 0, 0)},  // equally far from both: the far point
  };
  for (Case const& c : cases) {
    Math3Point help = c.help;
    QNT3DRefineHelpPointForPointCircle(p, centre, normal, 2, help, 1e-6);
    EXPECT_TRUE(PointNear(help, c.expected, kExact));
  }
  Math3Point help(-1, 1, 0);
  // The help point lies on the far side, yet the result is on the near side. The bound of 1e-15 is
  // fine enough to tell (1e-7, 0, 0) from both the centre and (-1e-7, 0, 0).
  QNT3DRefineHelpPointForPointCircle(p, centre, normal, 1e-7, help, 1e-6);
  EXPECT_TRUE(PointNear(help, Math3Point(1e-7, 0, 0), kExact)) << "a tiny circle has only its near point";
}

TEST(QNT3DRefineHelpPointForPointCircle, PointAtTheCentreKeepsTheHelpPointsDirection) {
  Math3Point const centre(1, 0, 0);
  struct Case {
    Math3Vector normal;
    Math3Point help;
    Math3Point expected;
  };
  // In the first row the offset (0, 3, 4) of length 5 is scaled by 2/5 to (0, 1.2, 1.6), which
  // leaves the plane z = 0. In the third row the normal (0, 0, 1) makes the first fallback
  // direction null, so the second, (0, -1, 0), gives (1, -2, 0). A null normal makes all three
  // null and leaves (1, 0, 0).
  Case const cases[] = {
      // The direction to the old help point is kept, not projected into the plane.
      {Math3Vector(0, 0, 1), Math3Point(1, 3, 4), Math3Point(1, 1.2, 1.6)},
      // Help point at the centre: (-n.y, n.x, 0), then (0, -n.z, n.y), then (-n.z, 0, n.x), then (1, 0, 0).
      {Math3Vector(1, 0, 0), Math3Point(1, 0, 0), Math3Point(1, 2, 0)},
      {Math3Vector(0, 0, 1), Math3Point(1, 0, 0), Math3Point(1, -2, 0)},
      {Math3Vector(), Math3Point(1, 0, 0), Math3Point(3, 0, 0)},
  };
  for (Case const& c : cases) {
    Math3Point help = c.help;
    QNT3DRefineHelpPointForPointCircle(centre, centre, c.normal, 2, help, 1e-6);
    EXPECT_TRUE(PointNear(help, c.expected, kExact));
  }
}

TEST(QNT3DRefineHelpPointForPlaneCircle, ExtremePointOnTheHelpPointsSide) {
  // A vertical circle over a horizontal plane: its lowest and highest points are the extremes.
  Math3Point const centre(0, 0, 5);
  Math3Vector const normal(1, 0, 0);
  // The extremes are at heights 5 - 2 = 3 and 5 + 2 = 7. The squared distances from this help
  // point are 1.25 and 9.25, so it goes to the lower one.
  Math3Point help(0, 0.5, 4);
  QNT3DRefineHelpPointForPlaneCircle(Math3Point(9, 9, 0), Math3Vector(0, 0, 1), centre, normal, 2, help, kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(0, 0, 3), kExact));
  help = Math3Point(0, 0.5, 6);
  QNT3DRefineHelpPointForPlaneCircle(Math3Point(9, 9, 0), Math3Vector(0, 0, 1), centre, normal, 2, help, kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(0, 0, 7), kExact));
  // Parallel to the plane: the help point is only moved onto the circle.
  help = Math3Point(3, 4, 9);
  // All points of this circle are equally high, so there is no extreme to choose. The help point
  // (3, 4, 9) drops to z = 5 and its radial part of length 5 is scaled to 2.
  QNT3DRefineHelpPointForPlaneCircle(Math3Point(), Math3Vector(0, 0, 1), Math3Point(0, 0, 5), Math3Vector(0, 0, 1), 2,
                                     help, kTolerances);
  EXPECT_TRUE(PointNear(help, Math3Point(1.2, 1.6, 5), kExact));
}

TEST(getNearAndFarPointsForLineCircle, LineInThePlaneCrossingTheCircle) {
  Circle const c{Math3Point(), Math3Vector(0, 0, 1), 2};
  // The caller provides room for four points; the return value tells how many of them were filled.
  Math3Point candidates[4];
  EXPECT_EQ(getNearAndFarPointsForLineCircle(Math3Point(-5, 1, 0), Math3Vector(1, 0, 0), c.centre, c.normal, c.radius,
                                             candidates, kTolerances),
            4);
  double const h = std::sqrt(3.0);
  EXPECT_TRUE(PointNear(candidates[0], Math3Point(0, 2, 0), kExact));  // C - r w with w = d x n = -y
  EXPECT_TRUE(PointNear(candidates[1], Math3Point(0, -2, 0), kExact));
  EXPECT_TRUE(PointNear(candidates[2], Math3Point(h, 1, 0), 1e-15));
  EXPECT_TRUE(PointNear(candidates[3], Math3Point(-h, 1, 0), 1e-15));
  Math3Point nearPoint, farPoint;
  // Both crossings have distance 0 from the line, and the one along the line's direction,
  // candidate 2, is expected as near. The far point is candidate 1, at distance 3 against 1 for
  // candidate 0.
  EXPECT_TRUE(QNT3DGetNFPointsForLineCircle(Math3Point(-5, 1, 0), Math3Vector(1, 0, 0), c.centre, c.normal, c.radius,
                                            nearPoint, farPoint, kTolerances));
  EXPECT_TRUE(PointNear(nearPoint, Math3Point(h, 1, 0), 1e-15));
  EXPECT_TRUE(PointNear(farPoint, Math3Point(0, -2, 0), kExact));
  // Tangent line: four candidates with h = 0.
  EXPECT_EQ(getNearAndFarPointsForLineCircle(Math3Point(-5, 2, 0), Math3Vector(1, 0, 0), c.centre, c.normal, c.radius,
                                             candidates, kTolerances),
            4);
  // The half chord is sqrt(4 - 4) = 0, so both crossings collapse to the tangent point. The
  // duplicate stays in the list, and callers must accept repeated candidates.
  EXPECT_EQ(candidates[2], candidates[3]);
  // Parallel to the plane and outside the circle: only the two extremes across the line.
  EXPECT_EQ(getNearAndFarPointsForLineCircle(Math3Point(-5, 3, 1), Math3Vector(1, 0, 0), c.centre, c.normal, c.radius,
                                             candidates, kTolerances),
            2);
  // Without an array to fill the result is 0, so this call cannot be used to ask for the number of
  // candidates in advance.
  EXPECT_EQ(getNearAndFarPointsForLineCircle(Math3Point(), Math3Vector(1, 0, 0), c.centre, c.normal, c.radius, nullptr,
                                             kTolerances),
            0);
}

TEST(getNearAndFarPointsForLineCircle, LineAlongTheAxisDirection) {
  Circle const c{Math3Point(), Math3Vector(0, 0, 1), 2};
  Math3Point candidates[4];
  // The line runs against the normal, which makes no difference. It meets the plane at (3, 4, 0),
  // and scaling that offset from length 5 to 2 gives (1.2, 1.6, 0) and its opposite.
  EXPECT_EQ(getNearAndFarPointsForLineCircle(Math3Point(3, 4, 7), Math3Vector(0, 0, -1), c.centre, c.normal, c.radius,
                                             candidates, kTolerances),
            2);
  EXPECT_TRUE(PointNear(candidates[0], Math3Point(1.2, 1.6, 0), kExact));
  EXPECT_TRUE(PointNear(candidates[1], Math3Point(-1.2, -1.6, 0), kExact));
  // The axis itself: the fixed orthogonal direction.
  EXPECT_EQ(getNearAndFarPointsForLineCircle(Math3Point(0, 0, 7), Math3Vector(0, 0, 1), c.centre, c.normal, c.radius,
                                             candidates, kTolerances),
            2);
  EXPECT_TRUE(PointNear(candidates[0], Math3Point(2, 0, 0), kExact));
}

TEST(getNearAndFarPointsForLineCircle, GeneralPositionCandidatesLieOnTheCircle) {
  Circle const c{Math3Point(1, 2, 3), Unit(1, 1, 1), 1.5};
  Line const line{Math3Point(), Unit(1, -1, 0.2)};
  Math3Point candidates[4];
  int count = getNearAndFarPointsForLineCircle(line.point, line.direction, c.centre, c.normal, c.radius, candidates,
                                               kTolerances);
  ASSERT_GE(count, 1);
  // The positions have no simple closed values here, so only membership is checked: a candidate
  // off the circle would give a distance no circle point has.
  for (int i = 0; i < count; ++i) EXPECT_TRUE(OnCircle(candidates[i], c, 1e-12));
}

// Each quartic root is a stationary point of the near or of the far branch: the closed form must
// find the circle's nearest and farthest points for lines in general position.
TEST(getNFPointsForLineCircle, GeneralPositionMatchesADenseSampleOfTheCircle) {
  // The fixed seed makes runs repeatable. The distribution's algorithm and the evaluation order of
  // the constructor arguments are left to the implementation, though, so a reported line number
  // identifies the same geometry only with the same toolchain.
  std::mt19937 random(20261219);
  std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
  std::uniform_real_distribution<double> size(0.1, 5.0);
  int checked = 0;
  for (int k = 0; k < 3000; ++k) {
    Circle const c{Math3Point(coordinate(random), coordinate(random), coordinate(random)),
                   Unit(coordinate(random), coordinate(random), coordinate(random)), size(random)};
    Line const line{Math3Point(coordinate(random), coordinate(random), coordinate(random)),
                    Unit(coordinate(random), coordinate(random), coordinate(random))};
    // Both vectors have unit length, so the product is the cosine of their angle: near 0 the line
    // is parallel to the plane, near 1 it runs along the circle's axis.
    double cosine = QNTFabs(line.direction * c.normal);
    if (cosine < 1e-3 || cosine > 1.0 - 1e-3) continue;  // the parallel and axial forms
    ++checked;
    Math3Point nearPoint, farPoint;
    ASSERT_TRUE(getNFPointsForLineCircle(line.point, line.direction, c.centre, c.normal, c.radius, nearPoint,
                                         farPoint, kTolerances))
        << "line " << k;
    CircleLineStationaryPoints const sampled(c.centre, c.normal, c.radius, line.point, line.direction, 720);
    // A foot near the circle's axis leaves the projection a little off the plane; ill-conditioned
    // quartics lose some digits of the roots: both well inside the linear tolerance.
    EXPECT_TRUE(OnCircle(nearPoint, c, 1e-9) && OnCircle(farPoint, c, 1e-9)) << "line " << k;
    // Distances are compared instead of points, because two circle points far apart can be almost
    // equally near to the line, and rounding would then decide which one is returned.
    EXPECT_NEAR(ToLine(nearPoint, line), sampled.smallest(), 1e-7) << "line " << k;
    EXPECT_NEAR(ToLine(farPoint, line), sampled.largest(), 1e-7) << "line " << k;
  }
  // Guards the filter above: if it began to skip more lines, the loop could pass while testing
  // little or nothing.
  EXPECT_GT(checked, 2900);
}

// A line through (1, 0, 0) across the x axis: by symmetry (±2, 0, 0) are stationary for both
// branches, so the quartic has a double root there, and its second copy carries the far point.
TEST(getNearAndFarPointsForLineCircle, DoubleRootGivesNearThenFar) {
  Circle const c{Math3Point(), Math3Vector(0, 0, 1), 2};
  struct Case {
    Line line;
    Math3Point farPoint;
  };
  // In the first row (2, 0, 0) lies 1 from the line and (-2, 0, 0) lies 3 from it. The last row
  // puts the line on the other side of the centre, at x = -0.5, so the far point changes to (2, 0,
  // 0) at distance 2.5.
  Case const cases[] = {
      {{Math3Point(1, 0, 0), Unit(0, 1, 1)}, Math3Point(-2, 0, 0)},
      {{Math3Point(1, 0, 0), Unit(0, 0.5, 1)}, Math3Point(-2, 0, 0)},
      {{Math3Point(-0.5, 0, 0), Unit(0, 1, 2)}, Math3Point(2, 0, 0)},
  };
  for (Case const& k : cases) {
    Math3Point candidates[4];
    int count = getNearAndFarPointsForLineCircle(k.line.point, k.line.direction, c.centre, c.normal, c.radius,
                                                 candidates, kTolerances);
    ASSERT_GE(count, 1);
    bool hasFar = false;
    // The far point may stand at any index, so the whole list is searched. If a double root were
    // reported only once, the near point would be there and this flag would stay false.
    for (int i = 0; i < count; ++i) hasFar = hasFar || (candidates[i] - k.farPoint).getNorm() < 1e-9;
    EXPECT_TRUE(hasFar) << "the far point (" << k.farPoint.getX() << ", 0, 0) is a candidate";
    Math3Point nearPoint, farPoint;
    ASSERT_TRUE(QNT3DGetNFPointsForLineCircle(k.line.point, k.line.direction, c.centre, c.normal, c.radius, nearPoint,
                                              farPoint, kTolerances));
    EXPECT_TRUE(PointNear(farPoint, k.farPoint, 1e-9));
    CircleLineStationaryPoints const sampled(c.centre, c.normal, c.radius, k.line.point, k.line.direction);
    EXPECT_NEAR(ToLine(nearPoint, k.line), sampled.smallest(), 1e-9);
  }
}

// Where both forms apply they find the same near and far points.
TEST(getNFPointsForLineCircleIterative, AgreesWithTheClosedForm) {
  struct Case {
    Circle circle;
    Line line;
  };
  // The last three directions are perpendicular to their circle's normal, so lines parallel to the
  // plane are compared as well as oblique ones.
  Case const cases[] = {
      {{Math3Point(), Unit(0, 0, 1), 2}, {Math3Point(3, 1, 1), Unit(0.3, 1, 0.5)}},
      {{Math3Point(1, 2, 3), Unit(1, 1, 1), 1.5}, {Math3Point(), Unit(1, -1, 0.2)}},
      {{Math3Point(), Unit(0, 0, 1), 2}, {Math3Point(0.5, 0, -1), Unit(0.2, 0.1, 1)}},  // pierces the disc
      {{Math3Point(), Unit(1, 0, 0), 1}, {Math3Point(2, 0, 3), Unit(1, 1, 1)}},        // normal along x
      // The near point's foot lies far behind the line point.
      {{Math3Point(), Unit(0, 0, 1), 1}, {Math3Point(10, 0, 0), Unit(1, 0.1, 0.3)}},
      {{Math3Point(), Unit(0, 0, 1), 2}, {Math3Point(3, 1, 1), Unit(0.3, 1, 0)}},
      {{Math3Point(), Unit(1, 0, 0), 1}, {Math3Point(2, 0.3, 3), Unit(0, 1, 0.2)}},
      {{Math3Point(), Unit(0, 0.2, 1), 30}, {Math3Point(10, 40, 0), Unit(1, 0, 0)}},
  };
  for (Case const& c : cases) {
    Math3Point closedNear, closedFar, iterativeNear, iterativeFar;
    ASSERT_TRUE(getNFPointsForLineCircle(c.line.point, c.line.direction, c.circle.centre, c.circle.normal,
                                         c.circle.radius, closedNear, closedFar, kTolerances));
    ASSERT_TRUE(getNFPointsForLineCircleIterative(c.line.point, c.line.direction, c.circle.centre, c.circle.normal,
                                                  c.circle.radius, iterativeNear, iterativeFar, kTolerances));
    // Loose convergence is accepted along the circle but not away from it, hence the much tighter
    // bound here than for the positions below.
    EXPECT_TRUE(OnCircle(iterativeNear, c.circle, 1e-12));
    EXPECT_TRUE(OnCircle(iterativeFar, c.circle, 1e-12));
    // The alternation stops on the change of distance, so the points converge more loosely.
    EXPECT_NEAR(ToLine(iterativeNear, c.line), ToLine(closedNear, c.line), 1e-5);
    // Near a minimum the distance grows with the square of the shift, so an error of 1e-5 in
    // distance can go with a shift of about sqrt(1e-5), or 3e-3. The bound scales with the radius
    // because the circles range from radius 1 to 30.
    EXPECT_TRUE(PointNear(iterativeNear, closedNear, 1e-2 * c.circle.radius));
    EXPECT_NEAR(ToLine(iterativeFar, c.line), ToLine(closedFar, c.line), 1e-9);
    EXPECT_TRUE(PointNear(iterativeFar, closedFar, 1e-4 * c.circle.radius));
  }
}

TEST(getNFPointsForLineCircleIterative, FarPointIsTheFarthestCirclePoint) {
  // Sampled reference: the far refinement must not miss a maximum lying just past a coarse sample.
  Circle const c{Math3Point(), Unit(0, 0.3, 1), 3};
  Line const lines[] = {{Math3Point(4, 1, 0), Unit(0.2, 1, 0.4)}, {Math3Point(-4, 1, 1), Unit(1, 0.3, -0.4)},
                        {Math3Point(0.5, -1, 2), Unit(0.1, 0.3, 1)}};
  for (Line const& line : lines) {
    Math3Point nearPoint, farPoint;
    ASSERT_TRUE(getNFPointsForLineCircleIterative(line.point, line.direction, c.centre, c.normal, c.radius, nearPoint,
                                                  farPoint, kTolerances));
    Math3Vector u;
    // u and v span the circle's plane. The sampling below relies on u and the normal both having
    // length 1; otherwise the sampled points would leave the circle.
    QNT3DGetOrthogonalVector(c.normal, u, 0);
    Math3Vector v = c.normal ^ u;
    double best = 0;
    // Neighbouring samples are about 3.1e-5 rad apart, so on radius 3 some sample lies within 5e-5
    // of the true maximum. The loss in distance is of second order in that shift, far below the
    // bound of 1e-6 used afterwards.
    for (int i = 0; i < 200000; ++i) {
      double phi = i * QNT2PI / 200000;
      best = QNTMax(best, ToLine(c.centre + c.radius * (std::cos(phi) * u + std::sin(phi) * v), line));
    }
    EXPECT_NEAR(ToLine(farPoint, line), best, 1e-6);
  }
}

TEST(getNFPointsForLineCircleIterative, StartPointsReplaceTheSampling) {
  Circle const c{Math3Point(), Unit(0, 0, 1), 2};
  Line const line{Math3Point(3, 1, 1), Unit(0.3, 1, 0)};
  Math3Point closedNear, closedFar;
  ASSERT_TRUE(getNFPointsForLineCircle(line.point, line.direction, c.centre, c.normal, c.radius, closedNear, closedFar,
                                       kTolerances));
  // Starts near the answers (the far one on the negative side of the sampling frame) refine to them.
  Math3Point const nearStart(1.8, 0.5, 0);
  // Starts need not lie on the circle: (1.8, 0.5, 0) has length 1.87 against the radius 2, and
  // this one is moved about 0.07 off its answer. The near start is also more than 1 away from the
  // near point, roughly (1.92, -0.57, 0).
  Math3Point const farStart = closedFar + Math3Vector(0.05, -0.05, 0);
  Math3Point nearPoint, farPoint;
  ASSERT_TRUE(getNFPointsForLineCircleIterative(line.point, line.direction, c.centre, c.normal, c.radius, nearPoint,
                                                farPoint, kTolerances, &nearStart, &farStart));
  EXPECT_NEAR(ToLine(nearPoint, line), ToLine(closedNear, line), 1e-5);
  EXPECT_NEAR(ToLine(farPoint, line), ToLine(closedFar, line), 1e-9);
  EXPECT_TRUE(PointNear(farPoint, closedFar, 1e-3));
}

TEST(getNFPointsForLineCircleIterative, DegenerateInput) {
  Math3Point nearPoint(9, 9, 9), farPoint(9, 9, 9);
  Math3Point const centre(1, 1, 1);
  // The radius equals the linear tolerance exactly, so this pins that the limit itself still
  // counts as a collapsed circle. Such a circle is a success, with its centre as both points.
  EXPECT_TRUE(getNFPointsForLineCircleIterative(Math3Point(), Math3Vector(1, 0, 0), centre, Math3Vector(0, 0, 1), 1e-6,
                                                nearPoint, farPoint, kTolerances));
  EXPECT_EQ(nearPoint, centre);
  EXPECT_EQ(farPoint, centre);
  // The successful call above has overwritten the point, so the marker is set again. The last
  // check can then show that the two failing calls leave nearPoint alone.
  nearPoint = Math3Point(9, 9, 9);
  EXPECT_FALSE(getNFPointsForLineCircleIterative(Math3Point(), Math3Vector(1, 0, 0), centre, Math3Vector(), 1,
                                                 nearPoint, farPoint, kTolerances));
  // A direction of length 1e-7 is below the tolerance and is rejected like a null one instead of
  // being normalized.
  EXPECT_FALSE(getNFPointsForLineCircleIterative(Math3Point(), Math3Vector(1e-7, 0, 0), centre, Math3Vector(0, 0, 1),
                                                 1, nearPoint, farPoint, kTolerances));
  EXPECT_EQ(nearPoint, Math3Point(9, 9, 9));
}

// Model units can be inches: the sample rule of 100 per unit radius must not stall the host, and
// alternations that cannot meet their tests (a zero tolerance) must still end.
TEST(QNT3DCircleIterativeSearches, EndOnHugeRadiiAndUnreachableTolerances) {
  auto const start = std::chrono::steady_clock::now();
  // At 100 samples per unit radius this circle would ask for 1e14 samples, so the search has to
  // limit their number.
  Circle const huge{Math3Point(), Unit(0, 0.2, 1), 1e12};
  Line const line{Math3Point(1e12, 3e12, 5), Unit(1, 0.1, 0.3)};
  Math3Point nearPoint, farPoint;
  ASSERT_TRUE(getNFPointsForLineCircleIterative(line.point, line.direction, huge.centre, huge.normal, huge.radius,
                                                nearPoint, farPoint, kTolerances));
  EXPECT_TRUE(IsFinite(nearPoint));
  EXPECT_TRUE(IsFinite(farPoint));
  // Doubles near 1e12 are about 1.2e-4 apart, so this bound allows only some eight steps of
  // rounding.
  EXPECT_NEAR((nearPoint - huge.centre).getNorm(), huge.radius, 1e-3);

  // With a zero tolerance a change can never fall below the limit, so the alternation has to end
  // by some other rule. The points only need to be finite then, not converged.
  QNT3DTolerances const exacting(0.0, 0.0);
  Circle const c1{Math3Point(), Unit(0, 0, 1), 2};
  Circle const c2{Math3Point(1, 0.5, 0.3), Unit(0.3, 1, 0.2), 1.5};
  Math3Point nearPair[2], farPair[2];
  EXPECT_TRUE(QNT3DGetNFPointsForCirclesIterative(c1.centre, c1.normal, c2.centre, c2.normal, c1.radius, c2.radius,
                                                  nearPair, farPair, nullptr, nullptr, exacting));
  EXPECT_TRUE(IsFinite(nearPair[0]) && IsFinite(nearPair[1]) && IsFinite(farPair[0]) && IsFinite(farPair[1]));
  // A tolerance of 1e-300 is positive but smaller than the rounding of the distances involved. The
  // line is still the one placed about 1e12 away, now with a circle of radius 2.
  EXPECT_TRUE(getNFPointsForLineCircleIterative(line.point, line.direction, c1.centre, c1.normal, c1.radius, nearPoint,
                                                farPoint, QNT3DTolerances(1e-300, 0.0)));
  EXPECT_TRUE(QNT3DGetNFPointsForCirclesIterative(huge.centre, huge.normal, c2.centre, c2.normal, huge.radius,
                                                  c2.radius, nearPair, farPair, nullptr, nullptr, kTolerances));
  // One time budget covers all the calls above. It is checked only after they return, so a loop
  // that never ends shows up as a hanging test, not as this failure.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(QNT3DGetNFPointsForCirclesIterative, ConcentricCoplanarCircles) {
  Math3Point nearPair[2], farPair[2];
  // The second normal has length 2, so normals need not be unit vectors here. Any common direction
  // is optimal for concentric circles, which is why only the lengths 2 - 1 and 1 + 2 are checked.
  ASSERT_TRUE(QNT3DGetNFPointsForCirclesIterative(Math3Point(), Math3Vector(0, 0, 1), Math3Point(), Math3Vector(0, 0, 2),
                                                  1, 2, nearPair, farPair, nullptr, nullptr, kTolerances));
  EXPECT_NEAR((nearPair[0] - nearPair[1]).getNorm(), 1.0, 1e-12);
  EXPECT_NEAR((farPair[0] - farPair[1]).getNorm(), 3.0, 1e-12);
}

TEST(QNT3DGetNFPointsForCirclesIterative, IntersectingCirclesMeetInACommonPoint) {
  // Two unit circles in perpendicular planes through the points (1, 0, 0) and (-1, 0, 0).
  Math3Point nearPair[2], farPair[2];
  ASSERT_TRUE(QNT3DGetNFPointsForCirclesIterative(Math3Point(), Math3Vector(0, 0, 1), Math3Point(), Math3Vector(0, 1, 0),
                                                  1, 1, nearPair, farPair, nullptr, nullptr, kTolerances));
  EXPECT_LT((nearPair[0] - nearPair[1]).getNorm(), 1e-5);
  // Either common point is a correct answer, so the sign of x is ignored.
  EXPECT_NEAR(QNTFabs(nearPair[0].getX()), 1.0, 1e-5);
}

TEST(QNT3DGetNFPointsForCirclesIterative, GeneralPairIsStationary) {
  Circle const c1{Math3Point(), Unit(0, 0, 1), 2};
  Circle const c2{Math3Point(4, 1, 1), Unit(0.3, 1, 0.2), 1.5};
  Math3Point nearPair[2], farPair[2];
  ASSERT_TRUE(QNT3DGetNFPointsForCirclesIterative(c1.centre, c1.normal, c2.centre, c2.normal, c1.radius, c2.radius,
                                                  nearPair, farPair, nullptr, nullptr, kTolerances));
  // Index 0 of a pair belongs to the first circle and index 1 to the second; swapping them would
  // break these checks.
  EXPECT_TRUE(OnCircle(nearPair[0], c1, 1e-12) && OnCircle(farPair[0], c1, 1e-12));
  EXPECT_TRUE(OnCircle(nearPair[1], c2, 1e-12) && OnCircle(farPair[1], c2, 1e-12));
  // Reference: the smallest distance from circle 1 to circle 2 by sampling circle 1.
  Math3Vector u;
  QNT3DGetOrthogonalVector(c1.normal, u, 0);
  Math3Vector v = c1.normal ^ u;
  // Sampling one circle is enough, because for each sample the distance to the other circle is
  // computed directly. That turns a search over two angles into one over a single angle.
  double smallest = QNTDoubleMax;
  for (int i = 0; i < 100000; ++i) {
    double phi = i * QNT2PI / 100000;
    Math3Point x = c1.centre + c1.radius * (std::cos(phi) * u + std::sin(phi) * v);
    smallest = QNTMin(smallest, QNT3DCalcPointCircleDistance(x, c2.centre, c2.normal, c2.radius, 1e-6));
  }
  EXPECT_NEAR((nearPair[0] - nearPair[1]).getNorm(), smallest, 1e-6);
  // The far pair is a stationary pair: its segment is perpendicular to both tangents.
  Math3Vector segment = farPair[1] - farPair[0];
  segment.normalize(0);
  // The radius vector crossed with the normal is tangent to the circle. It is normalized below so
  // that the products with the unit segment are cosines, which do not depend on the size of the
  // circles.
  Math3Vector t1 = (farPair[0] - c1.centre) ^ c1.normal;
  Math3Vector t2 = (farPair[1] - c2.centre) ^ c2.normal;
  t1.normalize(0);
  t2.normalize(0);
  EXPECT_NEAR(segment * t1, 0.0, 1e-5);
  EXPECT_NEAR(segment * t2, 0.0, 1e-5);
}

TEST(QNT3DGetNFPointsForCirclesIterative, DegenerateCircles) {
  Math3Point const c1(0, 0, 0), c2(5, 0, 0);
  Math3Point nearPair[2], farPair[2];
  // A radius of 1e-7 is within the tolerance, so the first circle acts as its centre. The second
  // one, centred at x = 5 with radius 2, then has its nearest point at 3 and its farthest at 7.
  ASSERT_TRUE(QNT3DGetNFPointsForCirclesIterative(c1, Math3Vector(0, 0, 1), c2, Math3Vector(0, 0, 1), 1e-7, 2, nearPair,
                                                  farPair, nullptr, nullptr, kTolerances));
  EXPECT_EQ(nearPair[0], c1);
  EXPECT_EQ(farPair[0], c1);
  EXPECT_TRUE(PointNear(nearPair[1], Math3Point(3, 0, 0), kExact));
  EXPECT_TRUE(PointNear(farPair[1], Math3Point(7, 0, 0), kExact));
  ASSERT_TRUE(QNT3DGetNFPointsForCirclesIterative(c1, Math3Vector(0, 0, 1), c2, Math3Vector(0, 0, 1), 1, 0, nearPair,
                                                  farPair, nullptr, nullptr, kTolerances));
  EXPECT_EQ(nearPair[1], c2);
  EXPECT_TRUE(PointNear(nearPair[0], Math3Point(1, 0, 0), kExact));
  EXPECT_TRUE(PointNear(farPair[0], Math3Point(-1, 0, 0), kExact));
  ASSERT_TRUE(QNT3DGetNFPointsForCirclesIterative(c1, Math3Vector(0, 0, 1), c2, Math3Vector(0, 0, 1), 0, 0, nearPair,
                                                  farPair, nullptr, nullptr, kTolerances));
  EXPECT_EQ(nearPair[1], c2);
  // A real circle needs a plane, so a null normal is a failure here, and so is a null output array
  // in the next call.
  EXPECT_FALSE(QNT3DGetNFPointsForCirclesIterative(c1, Math3Vector(), c2, Math3Vector(0, 0, 1), 1, 1, nearPair, farPair,
                                                   nullptr, nullptr, kTolerances));
  EXPECT_FALSE(QNT3DGetNFPointsForCirclesIterative(c1, Math3Vector(0, 0, 1), c2, Math3Vector(0, 0, 1), 1, 1, nullptr,
                                                   farPair, nullptr, nullptr, kTolerances));
}

TEST(QNT3DRefineHelpPointsForCircles, EachHelpPointChoosesItsBranch) {
  // Coplanar circles side by side: near pair (1, 0, 0)-(4, 0, 0), far pair (-1, 0, 0)-(6, 0, 0).
  Math3Point const c1(0, 0, 0), c2(5, 0, 0);
  Math3Vector const n(0, 0, 1);
  // h1 is closest to the near pair's point on circle 1, and h2 to the far pair's point on circle
  // 2. The two results therefore come from different pairs and do not belong together as one
  // extreme segment.
  Math3Point h1(0.9, 0.1, 0), h2(6.1, 0.2, 0);
  QNT3DRefineHelpPointsForCircles(c1, n, c2, n, 1, 1, &h1, &h2, kTolerances);
  EXPECT_TRUE(PointNear(h1, Math3Point(1, 0, 0), 1e-6));
  EXPECT_TRUE(PointNear(h2, Math3Point(6, 0, 0), 1e-6));
  // The squared distance from (0, 5, 0) is 26 to both (1, 0, 0) and (-1, 0, 0).
  Math3Point tie(0, 5, 0);
  // A null pointer means that circle has no help point to refine; the other one is still moved.
  QNT3DRefineHelpPointsForCircles(c1, n, c2, n, 1, 1, &tie, nullptr, kTolerances);
  EXPECT_TRUE(PointNear(tie, Math3Point(-1, 0, 0), 1e-6)) << "a tie moves to the far point";
  QNT3DRefineHelpPointsForCircles(c1, n, c2, n, 1, 1, nullptr, nullptr, kTolerances);
  // Without near and far pairs each help point is only moved onto its own circle.
  Math3Point onto(0, 3, 4);
  // The normal is too short for building the pairs, but its direction still defines the plane. (0,
  // 3, 4) loses its z part and is scaled to (0, 1, 0); plain scaling of the offset would have
  // given (0, 0.6, 0.8).
  QNT3DRefineHelpPointsForCircles(c1, Math3Vector(0, 0, 1e-9), c2, n, 1, 1, &onto, nullptr, kTolerances);
  EXPECT_TRUE(PointNear(onto, Math3Point(0, 1, 0), kExact));
}

TEST(QNT3DRefineHelpPointsForCircleSphere, KeepsTheSideOfEachCentre) {
  Math3Point const centre(0, 0, 0);
  Math3Vector const normal(0, 0, 1);
  Math3Point const sphere(5, 0, 3);
  struct Case {
    Math3Point h0, h1;
    Math3Point e0, e1;
  };
  // The sphere's near and far points lie on the line through the two centres, so they point at the
  // circle's centre and not at its near point (2, 0, 0).
  Math3Vector toCircle = centre - sphere;
  toCircle.normalize(0);
  Math3Point const sphereNear = sphere + 1.0 * toCircle;
  Math3Point const sphereFar = sphere - 1.0 * toCircle;
  // The side is judged by direction from each centre, not by comparing distances. In the last row
  // both offsets are perpendicular to the deciding direction, and the tie goes to near, unlike the
  // point and line refinements, where it goes to far.
  Case const cases[] = {
      {Math3Point(1, 1, 0), Math3Point(4, 0, 3), Math3Point(2, 0, 0), sphereNear},
      {Math3Point(-1, 1, 0), Math3Point(6, 0, 3), Math3Point(-2, 0, 0), sphereFar},
      {Math3Point(0, 1, 0), Math3Point(5, 1, 3), Math3Point(2, 0, 0), sphereNear},  // across: the near point
  };
  for (Case const& c : cases) {
    Math3Point help[2] = {c.h0, c.h1};
    QNT3DRefineHelpPointsForCircleSphere(centre, normal, sphere, 2, 1, help, kTolerances);
    EXPECT_TRUE(PointNear(help[0], c.e0, kExact));
    EXPECT_TRUE(PointNear(help[1], c.e1, 1e-15));
  }
}

TEST(QNT3DCalcCircleSphereDistance, ChoosesTheBranchNearerTheSphereSurface) {
  Math3Point const centre(0, 0, 0);
  Math3Vector const normal(0, 0, 1);
  struct Case {
    Math3Point sphere;
    double radius;
    QNTProjectionMode mode;
    double distance;
    Math3Point point;
  };
  // The near and far points lie 3 and 7 from the sphere centre at x = 5. Radius 1 leaves gaps 2
  // and 6, so near wins; radius 6.5 leaves 3.5 and 0.5, so far wins. From a centre on the axis
  // every circle point is sqrt(4 + 9) away, so no branch is preferred and the mode stays as it
  // was.
  Case const cases[] = {
      {Math3Point(5, 0, 0), 1, QNTProjectionNear, 2, Math3Point(2, 0, 0)},
      {Math3Point(5, 0, 0), 6.5, QNTProjectionFar, 0.5, Math3Point(-2, 0, 0)},
      {Math3Point(0, 0, 3), 1, QNTProjectionEither, std::sqrt(13.0) - 1, Math3Point(2, 0, 0)},  // on the axis
  };
  for (Case const& c : cases) {
    // Mode is both input and output: starting with either branch allowed, the call replaces it by
    // the branch it chose.
    QNTProjectionMode mode = QNTProjectionEither;
    Math3Point chosen(9, 9, 9);
    EXPECT_DOUBLE_EQ(QNT3DCalcCircleSphereDistance(centre, normal, c.sphere, 2, c.radius, mode, &chosen, 1e-6),
                     c.distance);
    EXPECT_EQ(mode, c.mode);
    EXPECT_TRUE(PointNear(chosen, c.point, kExact));
    // The chosen mode is passed back in and has to reproduce the same distance. The null pointer
    // shows that the point is an optional output.
    EXPECT_DOUBLE_EQ(QNT3DCalcCircleSphereDistance(centre, normal, c.sphere, 2, c.radius, mode, nullptr, 1e-6),
                     c.distance);
  }
}

TEST(QNT3DRefineHelpPointForLineCircle, MovesToTheNearerBranch) {
  Math3Point const centre;
  Math3Vector const normal(0, 0, 1);
  // Line in the plane at y = 5: near (0, 2, 0), far (0, -2, 0).
  Math3Point help(0.3, 1.5, 0);
  EXPECT_TRUE(QNT3DRefineHelpPointForLineCircle(Math3Point(0, 5, 0), Math3Vector(1, 0, 0), centre, normal, 2, help,
                                                kTolerances));
  EXPECT_TRUE(PointNear(help, Math3Point(0, 2, 0), kExact));
  // (3, 0, 0) has squared distance 13 to both (0, 2, 0) and (0, -2, 0), which makes it a tie.
  help = Math3Point(3, 0, 0);
  EXPECT_TRUE(QNT3DRefineHelpPointForLineCircle(Math3Point(0, 5, 0), Math3Vector(1, 0, 0), centre, normal, 2, help,
                                                kTolerances));
  EXPECT_TRUE(PointNear(help, Math3Point(0, -2, 0), kExact)) << "a tie moves to the far point";
}

}  // namespace
