/*
 * Checks the placement of a child held by a line coincidence together with a plane distance. What
 * stays free depends on how the lines run to the planes: a spin for lines along the normal, a
 * slide for lines within the planes, nothing for oblique lines. The fixture method builds the
 * whole setup and returns the result code, and the tests then measure the moved line and plane at
 * several values.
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

class LinePlanePlacementTest : public PlacementTest {
protected:
  // A child line and plane, a parent line and plane, a line coincidence and a plane distance.
  int placeLinePlane(Math3Vector const& childLine, Math3Point const& childLinePoint, Math3Vector const& parentLine,
                     Math3Point const& parentLinePoint, QNTOrientation oa, double d) {
    // Each call adds new objects and overwrites the four ids, so expectLineOnLine refers to the
    // latest placement and needs this method to have run first.
    a = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    la = child(LINE, childLinePoint, childLine);
    b = parent(PLANE, Math3Point(1, 2, 0), Math3Vector(0, 0, 1));
    lb = parent(LINE, parentLinePoint, parentLine);
    QNT3DGeomIntConstraint const* const lines = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, la, lb);
    QNT3DGeomIntConstraint const* const planes = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, oa, 0, 0, d);
    return placement.place({planes, lines});
  }
  void expectLineOnLine(std::vector<double> const& x) {
    EXPECT_NEAR(0.0, QNT3DCalcPointLineDistance(placement.moved(la, x), bench.object(lb).point(),
                                                bench.object(lb).vector()),
                1e-8);
    EXPECT_NEAR(0.0, std::sin(angleTo(la, lb, x)), 1e-8);
  }
  unsigned int a = 0, la = 0, b = 0, lb = 0;
};

// Lines along the normals: the child spins about the line, its plane on the side asked for.
TEST_F(LinePlanePlacementTest, ALineAlongTheNormalLeavesTheSpin) {
  for (QNTOrientation oa : {2, 3}) {
    ASSERT_EQ(QNT3D_OK, placeLinePlane(Math3Vector(0, 0, 1), Math3Point(1, 1, 0), Math3Vector(0, 0, 1),
                                       Math3Point(4, 4, 0), oa, 2.0));
    expectPlaced({3}, 2);
    for (double angle : {0.0, 0.9, -2.2}) {
      expectLineOnLine({angle});
      EXPECT_NEAR(oa == 2 ? 2.0 : -2.0, heightOver(a, b, {angle}), 1e-8);
    }
  }
}

TEST_F(LinePlanePlacementTest, LinesAlongThePlanesSlideWhenTheirHeightsFit) {
  struct Case {
    double parentHeight, d;
    int result;
  };
  // The child's line lies 1 above its plane, so with the parent's line at height h the child's
  // plane ends at h - 1, or at h + 1 when turned over. For h = 1 that is 0 or 2, which rules out
  // 1.5; for h = -1 it is -2 or 0, and -2 fits the distance 2.
  Case const cases[] = {{1, 0, QNT3D_OK}, {1, 2, QNT3D_OK}, {1, 1.5, QNT3D_INCONSISTENT}, {-1, 2, QNT3D_OK}};
  for (Case const& k : cases) {
    int const r = placeLinePlane(Math3Vector(1, 0, 0), Math3Point(0, 0, 1), Math3Vector(0, 1, 0),
                                 Math3Point(5, 0, k.parentHeight), 0, k.d);
    EXPECT_EQ(k.result, r) << k.parentHeight << " " << k.d;
    if (r != QNT3D_OK) continue;
    expectPlaced({1}, 2);
    for (double s : {0.0, 2.5, -4.0}) {
      expectLineOnLine({s});
      // The side was left open, so the height may be negative and just its size is compared.
      EXPECT_NEAR(k.d, std::fabs(heightOver(a, b, {s})), 1e-8);
    }
  }
}

// An oblique line fixes the child: its line-plane intersection lands on the parent's.
TEST_F(LinePlanePlacementTest, AnObliqueLineFixesTheChild) {
  // Both lines stand at 45 degrees to their plane's normal, without which they could not coincide
  // while the planes stay parallel. Going back along each line to z = 0 gives (2, 0, 2) - 2 (1, 0,
  // 1) = (0, 0, 0) and (3, 3, 3) - 3 (0, 1, 1) = (3, 0, 0).
  ASSERT_EQ(QNT3D_OK, placeLinePlane(unit(1, 0, 1), Math3Point(2, 0, 2), unit(0, 1, 1), Math3Point(3, 3, 3), 0, 0.0));
  expectPlaced({}, 2);
  expectLineOnLine({});
  // The child's intersection (0, 0, 0) lands on the parent's, (3, 0, 0).
  EXPECT_TRUE(PointNear(placement.moved(a, {}), Math3Point(3, 0, 0), 1e-8));
  EXPECT_NEAR(0.0, heightOver(a, b, {}), 1e-8);
  EXPECT_NEAR(0.0, std::sin(angleTo(a, b, {})), 1e-8);
}

TEST_F(LinePlanePlacementTest, AnUndecidedSideIsRefusedBeforeAnyPlacement) {
  // The geometry is that of the spin test, where orientations 2 and 3 succeed; only orientation 1
  // makes the difference.
  EXPECT_EQ(QNT3D_INCONSISTENT, placeLinePlane(Math3Vector(0, 0, 1), Math3Point(1, 1, 0), Math3Vector(0, 0, 1),
                                               Math3Point(4, 4, 0), 1, 2.0));
  expectFree();
}

}  // namespace
