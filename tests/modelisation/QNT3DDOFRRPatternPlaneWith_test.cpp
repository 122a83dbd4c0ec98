/*
 * Checks the placement of a child held by a plane distance and one more constraint: a point pair,
 * a point on a line, a parallelism or a line-plane distance. A plane distance by itself leaves a
 * turn about the normal and two shifts along the planes, and the tests see which of these the
 * partner removes. Where the partner cannot be absorbed, the plane distance is placed alone and
 * the count given to expectPlaced is 1 instead of 2. Heights are then measured at sample values to
 * confirm the distance and the side.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DResultCodes.h"

#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DGeomConstraint C;

// The fixture is used unchanged; the typedef just lets these tests form a suite of their own.
typedef PlacementTest PlaneWithPlacementTest;

// The point pair must fit the distance as a sum or a difference of its heights; the sides follow.
TEST_F(PlaneWithPlacementTest, APlaneDistanceAndAPointPairHingeAboutTheNormal) {
  struct Case {
    double ha, hb, d;
    int result;
  };
  // When the points meet, plane a lies at hb - ha over plane b, or at hb + ha if turned over, and
  // the size of one of these must be d. So 1, 3, 2 fits as 3 - 1, 1, 1, 2 as 1 + 1 and 1, -1, 0 as
  // -1 + 1, while 1, 1 allows only 0 or 2 and refuses 1.5.
  Case const cases[] = {{0, 0, 1, QNT3D_INCONSISTENT}, {0, 0, 0, QNT3D_OK},  {1, 3, 2, QNT3D_OK},
                        {1, 1, 2, QNT3D_OK},           {1, -1, 0, QNT3D_OK}, {1, 1, 1.5, QNT3D_INCONSISTENT}};
  for (Case const& k : cases) {
    unsigned int const a = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    unsigned int const p = child(POINT, Math3Point(1, -2, k.ha));
    unsigned int const b = parent(PLANE, Math3Point(3, 3, 1), Math3Vector(0, 0, 1));
    unsigned int const q = parent(POINT, Math3Point(2, 2, 1 + k.hb));
    QNT3DGeomIntConstraint const* const plane = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, 0, 0, 0, k.d);
    QNT3DGeomIntConstraint const* const points = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, p, q);
    EXPECT_EQ(k.result, placement.place({plane, points})) << k.ha << " " << k.hb << " " << k.d;
    if (k.result != QNT3D_OK) continue;
    expectPlaced({3}, 2);
    for (double angle : {0.0, 1.1, -2.0}) {
      EXPECT_TRUE(PointNear(placement.moved(p, {angle}), bench.object(q).point(), 1e-8));
      // No orientation was given, so plane a may lie on either side and the sign of its height is
      // dropped.
      EXPECT_NEAR(k.d, std::fabs(heightOver(a, b, {angle})), 1e-8) << k.ha << " " << k.hb << " " << k.d;
    }
  }
}

TEST_F(PlaneWithPlacementTest, APointOnALineAlongTheNormalTurnsAtItsHeight) {
  unsigned int const a = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const p = child(POINT, Math3Point(1, 1, 1));
  unsigned int const b = parent(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const l = parent(LINE, Math3Point(3, 3, 0), Math3Vector(0, 0, 1));
  // Plane a is asked to lie 2 above b with the same sense. The point is 1 above plane a and its
  // line stands at x = y = 3, which puts it at (3, 3, 3) for every angle.
  QNT3DGeomIntConstraint const* const plane = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, 2, 0, 2, 2.0);
  QNT3DGeomIntConstraint const* const onLine = bench.constrain(C::CON_POINT_LINE_COINCIDENCE, p, l);
  ASSERT_EQ(QNT3D_OK, placement.place({plane, onLine}));
  expectPlaced({3}, 2);
  for (double angle : {0.0, 1.1, -2.0}) {
    EXPECT_TRUE(PointNear(placement.moved(p, {angle}), Math3Point(3, 3, 3), 1e-8));
    EXPECT_NEAR(2.0, heightOver(a, b, {angle}), 1e-8);
  }
}

// The line along the planes: the point slides on it and the sides follow from the heights.
TEST_F(PlaneWithPlacementTest, APointOnALineAlongThePlanesSlidesAndTurns) {
  unsigned int const a = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const p = child(POINT, Math3Point(1, 1, 1));
  unsigned int const b = parent(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const l = parent(LINE, Math3Point(0, 5, 3), Math3Vector(1, 0, 0));
  // The sides are left open, but the heights decide them: the line runs 3 above plane b and the
  // point lies 1 above plane a, so 3 - 1 = 2 fits the distance and 3 + 1 = 4 does not.
  QNT3DGeomIntConstraint const* const plane = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, 0, 0, 0, 2.0);
  QNT3DGeomIntConstraint const* const onLine = bench.constrain(C::CON_POINT_LINE_COINCIDENCE, p, l);
  ASSERT_EQ(QNT3D_OK, placement.place({plane, onLine}));
  expectPlaced({3, 1}, 2);
  for (std::vector<double> const& x : someValues(2)) {
    EXPECT_NEAR(0.0, QNT3DCalcPointLineDistance(placement.moved(p, x), Math3Point(0, 5, 3), Math3Vector(1, 0, 0)),
                1e-8);
    // The height is compared with its sign, since only the placement above plane b is possible
    // here.
    EXPECT_NEAR(2.0, heightOver(a, b, x), 1e-8);
  }
  // The line on the child: the plane distance alone places, the coincidence keeps its equations.
  unsigned int const m = child(LINE, Math3Point(0, 0, 1), Math3Vector(0, 1, 0));
  unsigned int const r = parent(POINT, Math3Point(4, 4, 3));
  QNT3DGeomIntConstraint const* const lineOnChild = bench.constrain(C::CON_POINT_LINE_COINCIDENCE, r, m);
  ASSERT_EQ(QNT3D_OK, placement.place({plane, lineOnChild}));
  expectPlaced({3, 1, 2}, 1);
}

TEST_F(PlaneWithPlacementTest, APlaneDistanceAndAParallelism) {
  struct Case {
    Math3Vector childLine;
    QNTAlignment alignment;
    int result;
    std::vector<unsigned int> slots;
  };
  // A line along the normal keeps its direction in every turn about the normal, so the parallelism
  // removes nothing. A line within the plane stops that turn and leaves the two shifts. The same
  // lines with alignment 1 are refused.
  Case const cases[] = {{Math3Vector(0, 0, 1), 0, QNT3D_OK, {3, 1, 2}},
                        {Math3Vector(1, 0, 0), 0, QNT3D_OK, {1, 2}},
                        {Math3Vector(1, 0, 0), 1, QNT3D_INCONSISTENT, {}}};
  for (Case const& k : cases) {
    unsigned int const a = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    unsigned int const la = child(LINE, Math3Point(1, 1, 1), k.childLine);
    unsigned int const b = parent(PLANE, Math3Point(0, 0, 5), Math3Vector(0, 0, 1));
    // For the line in the plane the parent's direction is 45 degrees away, so the child really has
    // to turn about the normal to become parallel.
    unsigned int const lb = parent(LINE, Math3Point(0, 0, 0), k.childLine.getZ() != 0 ? k.childLine : unit(1, 1, 0));
    QNT3DGeomIntConstraint const* const plane = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, 2, 0, 2, 1.0);
    QNT3DGeomIntConstraint const* const lines = bench.constrain(C::CON_LINE_LINE_PARALLELISM, la, lb, k.alignment);
    // The parallelism is listed before the plane distance, the reverse of the other tests here.
    EXPECT_EQ(k.result, placement.place({lines, plane}));
    if (k.result != QNT3D_OK) continue;
    expectPlaced(k.slots, 2);
    for (std::vector<double> const& x : someValues(static_cast<unsigned int>(k.slots.size()))) {
      EXPECT_NEAR(1.0, heightOver(a, b, x), 1e-8);
      EXPECT_NEAR(0.0, std::sin(angleTo(la, lb, x)), 1e-8);
    }
  }
}

TEST_F(PlaneWithPlacementTest, APlaneDistanceAndALinePlaneDistance) {
  unsigned int const a = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const b = parent(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  // A plane parallel to plane b: absorbed, placed as the plane distance alone.
  unsigned int const l = child(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const high = parent(PLANE, Math3Point(0, 0, 7), Math3Vector(0, 0, 1));
  QNT3DGeomIntConstraint const* const plane = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, 2, 0, 2, 2.0);
  // The line lies in plane a, 2 above b, so its distance to the plane at height 7 is 7 - 2 = 5
  // wherever the child turns or shifts. With any other distance the two constraints would
  // contradict each other.
  QNT3DGeomIntConstraint const* const parallel =
      bench.constrainWith(C::CON_LINE_PLANE_DISTANCE, l, high, 0, 0, 0, 5.0);
  ASSERT_EQ(QNT3D_OK, placement.place({plane, parallel}));
  expectPlaced({3, 1, 2}, 2);
  // A plane across plane b: the line-plane distance keeps its own equation, started satisfied.
  unsigned int const side = parent(PLANE, Math3Point(0, 4, 0), Math3Vector(0, 1, 0));
  // The free shifts and the turn do change this distance, so it cannot be absorbed. The start
  // values still meet it: the line begins at y = 4 + 1 = 5.
  QNT3DGeomIntConstraint const* const across = bench.constrainWith(C::CON_LINE_PLANE_DISTANCE, l, side, 2, 0, 0, 1.0);
  ASSERT_EQ(QNT3D_OK, placement.place({plane, across}));
  expectPlaced({3, 1, 2}, 1);
  EXPECT_NEAR(2.0, heightOver(a, b, {0, 0, 0}), 1e-8);
  EXPECT_NEAR(1.0, heightOver(l, side, {0, 0, 0}), 1e-8);
  // A line along the normal cannot keep a distance from a plane that leans.
  unsigned int const up = child(LINE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  // The plane distance holds the line along z, and z is not perpendicular to the normal (0, 1, 1),
  // so the line would cut this plane wherever the child is shifted.
  unsigned int const leaning = parent(PLANE, Math3Point(0, 4, 0), unit(0, 1, 1));
  QNT3DGeomIntConstraint const* const lean = bench.constrainWith(C::CON_LINE_PLANE_DISTANCE, up, leaning, 0, 0, 0, 1.0);
  EXPECT_EQ(QNT3D_INCONSISTENT, placement.place({plane, lean}));
}

}  // namespace
