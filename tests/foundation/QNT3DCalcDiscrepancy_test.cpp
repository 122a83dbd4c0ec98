/*
 * Checks the measures that tell how far a geometric constraint is from being satisfied. Nearly all
 * of them return the error divided by the matching tolerance, so 1 means exactly one tolerance
 * off, while side conditions and unusable orientation codes give a plain 0 or 2. Most tests fill a
 * table whose rows call the measures as it is built, then compare the results in one loop. The
 * rows also pin down the orientation codes: 0 accepts either side or sense, 2 wants the positive,
 * outer or same one, 3 the opposite.
 */
#include "foundation/QNT3DCalcDiscrepancy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DIntVariable.h"

namespace {

QNT3DTolerances const kTolerances;  // 1e-6 linear and angular
typedef QNT3DCalcDiscrepancy D;

// A measure's value against what it must report, named for the failure message.
struct Case {
  char const* name;
  // Filled by calling the measure inside the table initializer, so all the calls of a table have
  // run before its first check.
  double got;
  double expected;
};

// Takes a half-open range. A failure is reported at the line in this helper whichever test called
// it, so the row's name is what identifies the case.
void expectCases(Case const* begin, Case const* end, double tolerance) {
  for (Case const* c = begin; c != end; ++c) EXPECT_NEAR(c->got, c->expected, tolerance) << c->name;
}

// Unit direction at the given angle from the x axis, in the plane across z.
Math3Vector inPlane(double angle) { return Math3Vector(std::cos(angle), std::sin(angle), 0); }

TEST(QNT3DCalcDiscrepancy, LengthMeasures) {
  Math3Point const o(0, 0, 0);
  Math3Point const p(1.5, 0, 0);
  Math3Vector const z(0, 0, 1);
  // Errors are divided by the tolerance of 1e-6, so 3e-6 reads as 3. The point (3, 4, 7) lies
  // sqrt(9 + 16) = 5 from the z axis. The direction (0, 0, 9) shows that the length of a line's
  // direction does not scale the result.
  Case const cases[] = {
      {"coincident points", D::PointPointCoincidence(o, o, kTolerances), 0},
      {"points 3e-6 apart", D::PointPointCoincidence(o, Math3Point(0, 3e-6, 0), kTolerances), 3},
      {"distance held", D::PointPointDistance(o, p, 1.5, kTolerances), 0},
      {"distance off by two tolerances", D::PointPointDistance(o, p, 1.5 + 2e-6, kTolerances), 2},
      {"point on the line", D::PointLineCoincidence(Math3Point(0, 0, 7), o, z, kTolerances), 0},
      {"point 5e-6 off the line", D::PointLineCoincidence(Math3Point(5e-6, 0, 7), o, Math3Vector(0, 0, 9), kTolerances),
       5},
      {"point-line distance held", D::PointLineDistance(Math3Point(3, 4, 7), o, z, 5, kTolerances), 0},
      {"point-line distance short", D::PointLineDistance(Math3Point(3, 4, 7), o, z, 5 + 1e-6, kTolerances), 1},
  };
  // The bound is in tolerances as well: 1e-6 of them is 1e-12 in length.
  expectCases(std::begin(cases), std::end(cases), 1e-6);
  // A null direction has no distance: the measure is huge, never satisfied.
  EXPECT_GT(D::PointLineCoincidence(p, o, Math3Vector(), kTolerances), 1e300);
}

TEST(QNT3DCalcDiscrepancy, VariablesReplaceTheValue) {
  QNT3DContextOptions options;
  // Holds the value 3, which every row using it satisfies.
  QNT3DIntVariable const variable(options, 3.0, 0, 0);
  Math3Point const o(0, 0, 0);
  Math3Point const p(3, 0, 0);
  Math3Vector const z(0, 0, 1);
  // The 8 and 9 in the value slots are decoys. If the variable were ignored, the first row would
  // give |3 - 8| / 1e-6 = 5e6 instead of 0. For the sphere and the circle the gap is 5 - 2 = 3.
  // The null variable makes the plain value count again, and 3 against 3 - 4e-6 gives 4.
  Case const cases[] = {
      {"white box with its variable", D::PointPointDistanceWhiteBox(o, p, &variable, 8, kTolerances), 0},
      {"white box without a variable", D::PointPointDistanceWhiteBox(o, p, nullptr, 3 - 4e-6, kTolerances), 4},
      {"sphere with a variable", D::PointSphereDistance(Math3Point(5, 0, 0), o, 2, 9, &variable, kTolerances), 0},
      {"circle with a variable", D::PointCircleDistance(Math3Point(5, 0, 0), o, z, 2, 9, &variable, kTolerances), 0},
      {"line-line with a variable",
       D::LineLineDistance(o, Math3Vector(1, 0, 0), Math3Point(0, 0, 3), Math3Vector(0, 1, 0), 9, &variable,
                           kTolerances),
       0},
  };
  expectCases(std::begin(cases), std::end(cases), 1e-6);
}

TEST(QNT3DCalcDiscrepancy, PointPlaneDistanceByOrientation) {
  Math3Point const q(0, 0, 0);
  Math3Vector const m(0, 0, 2);  // not unit: the distance is still measured in lengths
  Math3Point const below(1, 2, -3);
  // The signed height of "below" is (0, 0, 2).(1, 2, -3) / 2 = -3. With the positive side wanted,
  // the error is |-3 - 3| / 1e-6 = 6e6. Codes 1 and 4 give a flat 2 whatever the geometry.
  Case const cases[] = {
      {"either side, below", D::PointPlaneDistance(below, q, m, 0, 3, kTolerances), 0},
      {"either side, above", D::PointPlaneDistance(Math3Point(1, 2, 3), q, m, 0, 3, kTolerances), 0},
      {"negative side wanted", D::PointPlaneDistance(below, q, m, 3, 3, kTolerances), 0},
      {"positive side wanted", D::PointPlaneDistance(below, q, m, 2, 3, kTolerances), 6e6},
      {"either side, 1e-6 short", D::PointPlaneDistance(below, q, m, 0, 3 - 1e-6, kTolerances), 1},
      {"undecided orientation", D::PointPlaneDistance(below, q, m, 1, 3, kTolerances), 2},
      {"unknown orientation", D::PointPlaneDistance(below, q, m, 4, 3, kTolerances), 2},
  };
  expectCases(std::begin(cases), std::end(cases), 1e-6);
}

TEST(QNT3DCalcDiscrepancy, SideConditionsReportZeroOrTwo) {
  Math3Point const o(0, 0, 0);
  Math3Vector const m(0, 0, 1);
  Math3Point const above(0, 0, 1);
  Math3Point const below(0, 0, -1);
  Math3Point const onPlane(0, 0, 0.5e-6);  // within the linear tolerance: on either side
  Math3Point const outside(0, 5, 0);
  Math3Point const inside(0, 1, 0);
  Math3Point const onSphere(0, 3 + 0.5e-6, 0);
  // A point within 1e-6 of the surface passes for either side. With the normal of length 10, the
  // height 0.5e-6 becomes 5e-6, which is beyond the tolerance and on the positive side, so the
  // negative side is refused. Code 1 does not switch the check off as code 0 does: it still
  // rejects a point below the plane and one outside the sphere.
  Case const cases[] = {
      {"plane: no orientation, below", D::PointPlaneOrientation(below, o, m, 0, kTolerances), 0},
      {"plane: positive wanted, above", D::PointPlaneOrientation(above, o, m, 2, kTolerances), 0},
      {"plane: positive wanted, below", D::PointPlaneOrientation(below, o, m, 2, kTolerances), 2},
      {"plane: negative wanted, below", D::PointPlaneOrientation(below, o, m, 3, kTolerances), 0},
      {"plane: negative wanted, above", D::PointPlaneOrientation(above, o, m, 3, kTolerances), 2},
      {"plane: other codes want the positive side", D::PointPlaneOrientation(below, o, m, 1, kTolerances), 2},
      {"plane: on the plane, positive", D::PointPlaneOrientation(onPlane, o, m, 2, kTolerances), 0},
      {"plane: on the plane, negative", D::PointPlaneOrientation(onPlane, o, m, 3, kTolerances), 0},
      // The height is m.(p - q), not normalised: a long normal moves the point off the plane.
      {"plane: long normal", D::PointPlaneOrientation(onPlane, o, Math3Vector(0, 0, 10), 3, kTolerances), 2},
      {"sphere: no orientation, inside", D::PointSphereOrientation(inside, o, 3, 0, kTolerances), 0},
      {"sphere: outside wanted, outside", D::PointSphereOrientation(outside, o, 3, 2, kTolerances), 0},
      {"sphere: outside wanted, inside", D::PointSphereOrientation(inside, o, 3, 2, kTolerances), 2},
      {"sphere: inside wanted, inside", D::PointSphereOrientation(inside, o, 3, 3, kTolerances), 0},
      {"sphere: inside wanted, outside", D::PointSphereOrientation(outside, o, 3, 3, kTolerances), 2},
      {"sphere: undecided, outside", D::PointSphereOrientation(outside, o, 3, 1, kTolerances), 2},
      {"sphere: on the surface", D::PointSphereOrientation(onSphere, o, 3, 3, kTolerances), 0},
  };
  // The results are plain verdicts and not measured amounts, so they are compared exactly.
  for (Case const& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(QNT3DCalcDiscrepancy, SphereAndCircleGaps) {
  Math3Point const o(0, 0, 0);
  Math3Vector const z(0, 0, 1);
  // The gap is taken to the surface from either side: with radius 3, a point 1 from the centre and
  // one 5 from it are both 2 away. For the circle it runs to the nearest point of the curve, so
  // (0, 2, 4) is 4 above (0, 2, 0).
  Case const cases[] = {
      {"sphere from inside", D::PointSphereDistance(Math3Point(1, 0, 0), o, 3, 2, nullptr, kTolerances), 0},
      {"sphere from outside", D::PointSphereDistance(Math3Point(0, 5, 0), o, 3, 2, nullptr, kTolerances), 0},
      {"sphere 3e-6 off", D::PointSphereDistance(Math3Point(0, 5, 0), o, 3, 2 + 3e-6, nullptr, kTolerances), 3},
      {"circle from outside", D::PointCircleDistance(Math3Point(5, 0, 0), o, z, 2, 3, nullptr, kTolerances), 0},
      {"circle from above", D::PointCircleDistance(Math3Point(0, 2, 4), o, z, 2, 4, nullptr, kTolerances), 0},
      {"circle 2e-6 off", D::PointCircleDistance(Math3Point(5, 0, 0), o, z, 2, 3 - 2e-6, nullptr, kTolerances), 2},
  };
  expectCases(std::begin(cases), std::end(cases), 1e-6);
}

TEST(QNT3DCalcDiscrepancy, ParallelismWithEachAlignment) {
  Math3Vector const u(1, 0, 0);
  Math3Vector const opposite(-2, 0, 0);
  // An arc cosine would be too coarse for the rows using this. cos(1e-7) is 1 - 5e-15, where a
  // rounding of 1e-16 moves the angle by about 1e-9. That is 1e-3 tolerances, against the 1e-6
  // allowed.
  Math3Vector const slightly = inPlane(1e-7);
  // A full half turn, counted in angular tolerances.
  double const half = QNTPI / 1e-6;
  // Code 2 wants the same sense and code 3 the opposite one, so the wrong sense counts as an error
  // of pi. Code 0 takes the smaller of the two errors, and the codes 1 and 5 give a flat 2. The
  // lengths 2 and 3 of the directions have no effect.
  Case const cases[] = {
      {"opposite, opposite wanted", D::Parallelism(u, opposite, 3, kTolerances), 0},
      {"opposite, either", D::Parallelism(u, opposite, 0, kTolerances), 0},
      {"opposite, same wanted", D::Parallelism(u, opposite, 2, kTolerances), half},
      {"opposite, undecided", D::Parallelism(u, opposite, 1, kTolerances), 2},
      {"same, same wanted", D::Parallelism(u, u, 2, kTolerances), 0},
      {"same, opposite wanted", D::Parallelism(u, u, 3, kTolerances), half},
      {"1e-7 apart, same wanted", D::Parallelism(u, slightly, 2, kTolerances), 0.1},
      {"1e-7 apart, either", D::Parallelism(u, slightly, 0, kTolerances), 0.1},
      {"unknown alignment", D::Parallelism(u, u, 5, kTolerances), 2},
      {"orthogonal", D::Orthogonality(u, Math3Vector(0, 3, 0), kTolerances), 0},
      {"orthogonal but 2e-6", D::Orthogonality(u, inPlane(QNTPIBY2 + 2e-6), kTolerances), 2},
  };
  expectCases(std::begin(cases), std::end(cases), 1e-6);
}

TEST(QNT3DCalcDiscrepancy, LineLineAngleComparesMagnitudes) {
  Math3Vector const u(1, 0, 0);
  // The wanted angle is folded into the range 0 to pi before comparing, because two directions
  // without an axis have no sense of turning: 2pi - 3pi/2 = pi/2.
  Case const cases[] = {
      {"right angle", D::LineLineAngle(u, Math3Vector(0, 1, 0), QNTPIBY2, kTolerances), 0},
      {"3pi/2 is taken as pi/2", D::LineLineAngle(u, Math3Vector(0, 1, 0), 3 * QNTPIBY2, kTolerances), 0},
      {"-pi/2 is taken as pi/2", D::LineLineAngle(u, Math3Vector(0, 1, 0), -QNTPIBY2, kTolerances), 0},
      {"1 radian wanted, 1 + 3e-6 found", D::LineLineAngle(u, inPlane(1 + 3e-6), 1, kTolerances), 3},
  };
  expectCases(std::begin(cases), std::end(cases), 1e-6);
}

TEST(QNT3DCalcDiscrepancy, PlanarAngleAcrossZeroAndTwoPi) {
  Math3Vector const u(1, 0, 0);
  Math3Vector const axis(0, 0, 1);
  struct PlanarCase {
    char const* name;
    double oriented;  // from u to w about the axis
    double wanted;
    double expected;
  };
  // The angle found is counted from 0 to 2pi about the axis, so -1e-7 is read as just below 2pi.
  // Against 1e-7 wanted, the difference across the seam is 2e-7, or 0.2. In the row about the
  // sense, the result is the full 2pi - 2, about 4.28 radians, and not the 2 radians of the other
  // way round.
  PlanarCase const cases[] = {
      {"held", 1, 1, 0},
      {"3e-6 beyond", 1 + 3e-6, 1, 3},
      {"the sense counts", 1, QNT2PI - 1, (QNT2PI - 2) / 1e-6},
      {"2pi wanted, just past 0", 1e-7, QNT2PI, 0.1},
      {"0 wanted, just past 0", 1e-7, 0, 0.1},
      // Either side of the seam: the difference runs the shorter way round.
      {"just above 0 wanted, just below 2pi", -1e-7, 1e-7, 0.2},
      {"just below 2pi wanted, just above 0", 1e-7, QNT2PI - 1e-7, 0.2},
      {"2pi wanted, just below 2pi", -4e-7, QNT2PI, 0.4},
      {"-1e-7 wanted, just above 0", 2e-7, -1e-7, 0.3},
  };
  for (PlanarCase const& c : cases)
    EXPECT_NEAR(D::LineLinePlanarAngle(u, inPlane(c.oriented), axis, c.wanted, kTolerances), c.expected, 1e-6)
        << c.name;
}

TEST(QNT3DCalcDiscrepancy, PlanarAngleNeedsLinesAcrossTheAxis) {
  Math3Vector const u(1, 0, 0);
  // The second line leans 4e-6 out of the plane across the axis.
  Math3Vector const leaning(0, std::cos(4e-6), std::sin(4e-6));
  // Within the plane the leaning line still points along y, so the wanted pi/2 is held and the 4
  // comes from the lean alone.
  EXPECT_NEAR(D::LineLinePlanarAngle(u, leaning, Math3Vector(0, 0, 1), QNTPIBY2, kTolerances), 4, 1e-6);
  // A null axis measures the unoriented angle instead.
  EXPECT_NEAR(D::LineLinePlanarAngle(u, Math3Vector(0, -1, 5), Math3Vector(), 3 * QNTPIBY2, kTolerances), 0, 1e-6);
}

TEST(QNT3DCalcDiscrepancy, CoaxialLines) {
  Math3Point const o(0, 0, 0);
  Math3Vector const z(0, 0, 1);
  // Both the offset between the axes and the angle between the directions count. In each row at
  // least one of them is zero, so the result shows the other: 3e-6 / 1e-6 = 3 for the offset, pi /
  // 1e-6 for a reversed direction when the same sense is wanted.
  Case const cases[] = {
      {"on one axis", D::Concentricity(o, z, Math3Point(0, 0, 4), Math3Vector(0, 0, -3), 0, kTolerances), 0},
      {"3e-6 apart", D::Concentricity(o, z, Math3Point(3e-6, 0, 4), z, 0, kTolerances), 3},
      {"reversed, same wanted", D::Concentricity(o, z, Math3Point(0, 0, 4), Math3Vector(0, 0, -1), 2, kTolerances),
       QNTPI / 1e-6},
      {"undecided alignment", D::LineLineCoincidence(o, z, o, z, 1, kTolerances), 2},
      {"coincidence as concentricity",
       D::LineLineCoincidence(o, z, Math3Point(3e-6, 0, 4), z, 0, kTolerances), 3},
  };
  expectCases(std::begin(cases), std::end(cases), 1e-6);
}

TEST(QNT3DCalcDiscrepancy, LineLineDistanceIsSigned) {
  Math3Point const o(0, 0, 0);
  Math3Vector const x(1, 0, 0);
  Math3Vector const y(0, 1, 0);
  Math3Point const above(0, 0, 3);
  // The sign is that of the found distance minus the wanted one, so closer lines give a negative
  // result. For the tiny target, 0.9e-6 is replaced by 0: the result is 0.5e-6 / 1e-6 = 0.5, where
  // a plain difference would give -0.4.
  Case const cases[] = {
      {"held", D::LineLineDistance(o, x, above, y, 3, nullptr, kTolerances), 0},
      {"closer than wanted", D::LineLineDistance(o, x, above, y, 3 + 2e-6, nullptr, kTolerances), -2},
      {"farther than wanted", D::LineLineDistance(o, x, above, y, 3 - 2e-6, nullptr, kTolerances), 2},
      {"parallel lines", D::LineLineDistance(o, x, above, x, 3, nullptr, kTolerances), 0},
      // A target within the tolerance counts as touching.
      {"tiny target", D::LineLineDistance(o, x, Math3Point(0, 0, 0.5e-6), y, 0.9e-6, nullptr, kTolerances), 0.5},
  };
  expectCases(std::begin(cases), std::end(cases), 1e-6);
}

TEST(QNT3DCalcDiscrepancy, CircleCircleHelpPoints) {
  Math3Point const c1(0, 0, 0);
  Math3Point const c2(5, 0, 0);
  Math3Vector const z(0, 0, 1);
  Math3Point const h1(1, 0, 0);
  Math3Point const h2(4, 0, 0);
  // The help points must be the mutual nearest points of the two circles as well as lie at the
  // wanted distance, here 4 - 1 = 3. A help point lifted by 1e-5 is 10 tolerances from its foot,
  // although the distance between the points hardly changes.
  Case const cases[] = {
      {"feet at the distance", D::CircleCircleDistance(c1, z, 1, c2, z, 1, h1, h2, 3, kTolerances), 0},
      {"feet 4e-6 short", D::CircleCircleDistance(c1, z, 1, c2, z, 1, h1, h2, 3 + 4e-6, kTolerances), 4},
      // The second help point is not the foot of the first on its circle.
      {"second point off its foot",
       D::CircleCircleDistance(c1, z, 1, c2, z, 1, h1, Math3Point(4, 0, 1e-5), 3, kTolerances), 10},
      {"first point off its foot",
       D::CircleCircleDistance(c1, z, 1, c2, z, 1, Math3Point(1, 0, -7e-6), h2, 3, kTolerances), 7},
  };
  // Lifting a help point by 1e-5 lengthens the distance 3 by 1e-10 / 6, about 1.7e-11 or 1.7e-5
  // tolerances. The looser bound leaves room for that.
  expectCases(std::begin(cases), std::end(cases), 1e-4);
}

TEST(QNT3DCalcDiscrepancy, PlanePlaneOrientation) {
  Math3Point const q1(0, 0, 0);
  Math3Point const q2(0, 0, 5);  // the second plane lies on the positive side of both normals
  Math3Vector const n(0, 0, 1);
  struct SideCase {
    // o1 is the side of the second plane on which the first must lie, o2 the side of the first on
    // which the second must lie.
    QNTOrientation o1, o2;
    bool holds;
  };
  // Seen along the second normal the first plane is at -5, so o1 = 2 fails and o1 = 3 holds. The
  // second plane is at +5 from the first, so for o2 it is the other way round. Both conditions
  // must hold, and code 1 puts no demand on the side here.
  SideCase const cases[] = {
      {0, 0, true},  {2, 0, false}, {3, 0, true}, {0, 2, true},
      {0, 3, false}, {3, 2, true},  {2, 3, false}, {1, 1, true},
  };
  for (SideCase const& c : cases) {
    // This check returns a bool and takes no tolerances, unlike the measures above.
    EXPECT_EQ(D::PlanePlaneOrientation(q1, n, q2, n, c.o1, c.o2), c.holds) << c.o1 << " " << c.o2;
    // Coincident planes satisfy every side.
    EXPECT_TRUE(D::PlanePlaneOrientation(q1, n, Math3Point(4, 1, 0), n, c.o1, c.o2)) << c.o1 << " " << c.o2;
  }
}

}  // namespace
