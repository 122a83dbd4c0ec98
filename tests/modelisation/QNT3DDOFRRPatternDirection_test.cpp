/*
 * Checks how a child is placed against a parent when only line directions are constrained, by one
 * or two parallelisms or by a line angle. Apart from the last test, which calls the pattern table
 * directly, the tests build geometry on the fixture's bench, constrain it and pass the constraints
 * to placement.place. The slots left free and the number of constraints absorbed are compared
 * next. Sample values, one per slot, then move or turn the child so that the resulting geometry
 * can be measured.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/QNTMath.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DGeomConstraint C;

double const exact = 1e-9;
double const degree = QNTPI / 180;

// The typedef gives TEST_F its own suite name on the shared fixture. GoogleTest builds a fresh
// fixture for each test, but within one test the bench keeps collecting geometry, even over the
// passes of a loop.
typedef PlacementTest DirectionPlacementTest;

// Already parallel: the child keeps its place at the start values and turns only about the
// common direction; a perpendicular child turns about its line point.
TEST_F(DirectionPlacementTest, OneParallelismTurnsTheChildAboutItsLinePoint) {
  unsigned int const along = child(LINE, Math3Point(1, 2, 3), Math3Vector(0, 0, 1));
  unsigned int const across = child(LINE, Math3Point(4, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const other = child(POINT, Math3Point(7, 7, 7));
  unsigned int const b = parent(LINE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  QNT3DGeomIntConstraint const* const c = bench.constrain(C::CON_LINE_LINE_PARALLELISM, along, b);
  ASSERT_EQ(QNT3D_OK, placement.place({c}));
  // The slot list also fixes the order of the values passed later: here the first turns the child
  // and the other three shift it.
  expectPlaced({3, 0, 1, 2}, 1);
  EXPECT_TRUE(PointNear(placement.moved(other, {0, 0, 0, 0}), Math3Point(7, 7, 7), exact));
  QNT3DGeomIntConstraint const* const turn = bench.constrain(C::CON_LINE_LINE_PARALLELISM, across, b);
  // With 0 as second argument the turn takes slots 3 and 4 instead of 3 alone, so five values are
  // needed below, beginning with 1, 0.
  ASSERT_EQ(QNT3D_OK, placement.place({turn}, 0));
  expectPlaced({3, 4, 0, 1, 2}, 1);
  EXPECT_TRUE(PointNear(placement.moved(across, {1, 0, 0, 0, 0}), Math3Point(4, 0, 0), exact));
  // Perpendicular lines without an alignment count as opposite.
  for (std::vector<double> const& x : someValues(5)) EXPECT_NEAR(QNTPI, angleTo(across, b, {1, 0, x[2], x[3], x[4]}), 1e-8);
}

TEST_F(DirectionPlacementTest, TwoParallelismsMatchAnglesOrTheirSupplements) {
  struct Case {
    double childAngle, parentAngle;
    int result;
    std::vector<unsigned int> slots;
  };
  // The angle between the child's directions must equal the parent's or its supplement: 30 fits
  // 150 because 180 - 150 = 30, while 40 fits neither 30 nor 150. At 0 and 0 the second
  // parallelism repeats the first, so turn slot 3 stays free; at 30 no turn is left.
  Case const cases[] = {{30, 30, QNT3D_OK, {0, 1, 2}},
                        {30, 150, QNT3D_OK, {0, 1, 2}},
                        {30, 40, QNT3D_INCONSISTENT, {}},
                        {0, 0, QNT3D_OK, {3, 0, 1, 2}}};
  for (Case const& k : cases) {
    unsigned int const a0 = child(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
    unsigned int const a1 = child(LINE, Math3Point(0, 5, 0),
                                  Math3Vector(std::cos(k.childAngle * degree), std::sin(k.childAngle * degree), 0));
    unsigned int const b0 = parent(LINE, Math3Point(1, 1, 1), Math3Vector(0, 1, 0));
    unsigned int const b1 = parent(LINE, Math3Point(1, 1, 9),
                                   Math3Vector(0, std::cos(k.parentAngle * degree), std::sin(k.parentAngle * degree)));
    QNT3DGeomIntConstraint const* const c0 = bench.constrain(C::CON_LINE_LINE_PARALLELISM, a0, b0);
    QNT3DGeomIntConstraint const* const c1 = bench.constrain(C::CON_LINE_LINE_PARALLELISM, b1, a1);
    EXPECT_EQ(k.result, placement.place({c0, c1})) << k.childAngle << " " << k.parentAngle;
    if (k.result != QNT3D_OK) {
      expectFree();
      continue;
    }
    expectPlaced(k.slots, 2);
    for (std::vector<double> const& x : someValues(static_cast<unsigned int>(k.slots.size()))) {
      // The sine vanishes at 0 and at 180 degrees, so either sense of a line passes.
      EXPECT_NEAR(0.0, std::sin(angleTo(a0, b0, x)), 1e-8);
      EXPECT_NEAR(0.0, std::sin(angleTo(a1, b1, x)), 1e-8);
    }
  }
}

// The child's line sweeps a cone at the angle about the parent's line and spins about itself.
TEST_F(DirectionPlacementTest, ALineAngleKeepsTheConeForEveryValue) {
  struct Case {
    double given, kept;
  };
  // The angle kept lies between 0 and 180 degrees, so sign and whole turns drop out: -30 gives 30,
  // 390 - 360 gives 30 and 360 gives 0.
  Case const cases[] = {{90, 90}, {-30, 30}, {390, 30}, {180, 180}, {360, 0}};
  for (Case const& k : cases) {
    unsigned int const a = child(LINE, Math3Point(2, 1, 0), Math3Vector(std::cos(40 * degree), std::sin(40 * degree), 0));
    unsigned int const b = parent(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
    QNT3DGeomIntConstraint const* const c = bench.constrainWith(C::CON_LINE_LINE_ANGLE, a, b, 0, 0, 0, k.given * degree);
    ASSERT_EQ(QNT3D_OK, placement.place({c})) << k.given;
    ASSERT_EQ(2u, placement.child().GetCanonicalTransformations().size());
    expectPlaced({3, 0, 1, 2, 12}, 1);
    // The start turns by the least angle about the child's line point.
    EXPECT_TRUE(PointNear(placement.moved(a, {0, 0, 0, 0, 0}), Math3Point(2, 1, 0), exact)) << k.given;
    for (std::vector<double> const& x : someValues(5)) EXPECT_NEAR(k.kept * degree, angleTo(a, b, x), 1e-8) << k.given;
  }
  // The constraint comes from the loop above, whose geometry is still on the bench. Both turns now
  // take two slots: 3 becomes 3, 4 and 12 becomes 12, 13.
  ASSERT_EQ(QNT3D_OK, placement.place({bench.geometry().getConstraintInt(0)}, 0));
  expectPlaced({3, 4, 0, 1, 2, 12, 13}, 1);
}

TEST_F(DirectionPlacementTest, ALineAngleAtNinetyDegreesTurnsByTheDifference) {
  unsigned int const a = child(LINE, Math3Point(2, 1, 0), Math3Vector(std::cos(40 * degree), std::sin(40 * degree), 0));
  unsigned int const b = parent(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  // The child's direction starts at 40 degrees to the parent's, so the least turn to 90 is 50; the
  // other way round would take 130.
  QNT3DGeomIntConstraint const* const c = bench.constrainWith(C::CON_LINE_LINE_ANGLE, a, b, 0, 0, 0, QNTPIBY2);
  ASSERT_EQ(QNT3D_OK, placement.place({c}));
  Math3Vector const turned = placement.turned(a, {0, 0, 0, 0, 0});
  // Turned by 50 degrees within the plane of the two directions.
  EXPECT_NEAR(50 * degree, std::acos(turned * bench.object(a).vector()), 1e-8);
  EXPECT_NEAR(0.0, turned.getZ(), 1e-9);
}

TEST_F(DirectionPlacementTest, ParallelLinesTurnTowardsTheParentsLinePoint) {
  unsigned int const a = child(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const b = parent(LINE, Math3Point(0, 0, 3), Math3Vector(1, 0, 0));
  // Equal directions have a zero cross product and so give no plane to turn in. The parent's line
  // point, 3 above the child's along z, settles it: (1, 0, 0) becomes (cos 60, 0, sin 60), about
  // (0.5, 0, 0.866).
  QNT3DGeomIntConstraint const* const c = bench.constrainWith(C::CON_LINE_LINE_ANGLE, a, b, 0, 0, 0, 60 * degree);
  ASSERT_EQ(QNT3D_OK, placement.place({c}));
  Math3Vector const turned = placement.turned(a, {0, 0, 0, 0, 0});
  EXPECT_NEAR(std::cos(60 * degree), turned.getX(), 1e-9);
  EXPECT_NEAR(std::sin(60 * degree), turned.getZ(), 1e-9);
}

TEST_F(DirectionPlacementTest, OnlyABlackBoxLineAngleCanBePlacedAsACone) {
  unsigned int const a = child(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const b = parent(LINE, Math3Point(0, 0, 0), Math3Vector(0, 1, 0));
  QNT3DGeomIntConstraint const* const lines = bench.constrain(C::CON_LINE_LINE_PARALLELISM, a, b);
  QNT3DDOFRRPattern const table(0);
  unsigned int eff = 1;
  int variables[18];
  QNT3DCanonicalTransformations list(1);
  QNT3DDOFRRPatternData data(1, eff, variables, 1, 6, list, bench.tolerances());
  // The constraint passed under this name is a parallelism, so the name alone must not be enough:
  // the method has to report an error and leave the list at size 1.
  data.addConstraint(lines, 0, "LineLineAngle");
  EXPECT_EQ(unsigned(QNT3D_ERROR), table.pattern_LnLnAng(data));
  EXPECT_EQ(1u, list.size());
}

}  // namespace
