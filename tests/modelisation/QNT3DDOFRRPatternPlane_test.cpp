/*
 * Checks how plane distances place a child set on its parent, alone and paired with a second plane
 * distance or a sphere coincidence. The placement tests lay objects on both sides, place the child
 * by their constraints, and compare the result code, the freed slots and, at sample values of the
 * free variables, the heights and angles that follow. The last test calls the two-constraint
 * placement functions directly with a single constraint and expects a refusal that writes nothing.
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

typedef PlacementTest PlanePlacementTest;

// The side of the child's plane follows its own code first, then the parent's with the
// alignment folded in; codes that contradict the alignment are refused.
TEST_F(PlanePlacementTest, OnePlaneDistanceKeepsTheSignedOffset) {
  struct Case {
    QNTOrientation oa, ob;
    QNTAlignment al;
    int result;
    double height;
  };
  // Code 2 on the child means +2 and code 3 means -2. A parent code is seen from the other plane,
  // so 2 with alignment 2 gives -2, while 2 with alignment 3 gives +2. In {2, 2, 2} the child's
  // code asks for +2 and the parent's for -2, hence the refusal; {2, 3, 3} clashes in the same
  // way. In {3, 2, 0} no alignment is set and the child's code decides.
  Case const cases[] = {{2, 0, 0, QNT3D_OK, 2.0},  {3, 0, 0, QNT3D_OK, -2.0}, {0, 2, 2, QNT3D_OK, -2.0},
                        {0, 2, 3, QNT3D_OK, 2.0},  {3, 2, 0, QNT3D_OK, -2.0}, {2, 2, 2, QNT3D_INCONSISTENT, 0},
                        {2, 3, 3, QNT3D_INCONSISTENT, 0}};
  for (Case const& k : cases) {
    unsigned int const a = child(PLANE, Math3Point(1, 2, 3), unit(1, 1, 0));
    unsigned int const b = parent(PLANE, Math3Point(0, 0, -4), Math3Vector(0, 0, 1));
    QNT3DGeomIntConstraint const* const c = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, k.oa, k.ob, k.al, 2.0);
    EXPECT_EQ(k.result, placement.place({c})) << k.oa << k.ob << k.al;
    // A refused placement has to leave the child free, and the height in such a row is not read.
    if (k.result != QNT3D_OK) {
      expectFree();
      continue;
    }
    expectPlaced({3, 1, 2}, 1);
    for (std::vector<double> const& x : someValues(3)) {
      EXPECT_NEAR(k.height, heightOver(a, b, x), 1e-8) << k.oa << k.ob << k.al;
      // The sine vanishes at both 0 and pi, so this asks for parallel planes without fixing the
      // sense, which stays open when the alignment is 0.
      EXPECT_NEAR(0.0, std::sin(angleTo(a, b, x)), 1e-8);
      // The alignment sets the sense of the normals.
      if (k.al != 0) { EXPECT_NEAR(k.al == 2 ? 0.0 : QNTPI, angleTo(a, b, x), 1e-8); }
    }
    // With 0 as second argument the turn takes two slots, 3 and 4, instead of slot 3 alone; the
    // slides 1 and 2 stay as they were.
    ASSERT_EQ(QNT3D_OK, placement.place({c}, 0));
    expectPlaced({3, 4, 1, 2}, 1);
  }
}

TEST_F(PlanePlacementTest, TwoPlaneDistancesAtAnAngleLeaveTheSlideAlongTheirLine) {
  unsigned int const a0 = child(PLANE, Math3Point(0, 0, 3), Math3Vector(0, 0, 1));
  unsigned int const a1 = child(PLANE, Math3Point(4, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const b0 = parent(PLANE, Math3Point(1, 1, 1), unit(0, 1, 1));
  unsigned int const b1 = parent(PLANE, Math3Point(-2, 0, 0), Math3Vector(1, 0, 0));
  QNT3DGeomIntConstraint const* const c0 = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a0, b0, 2, 0, 2, 1.0);
  // The parent's plane comes first here, so code 3 belongs to the child's plane a1 and the
  // expected height is -2.
  QNT3DGeomIntConstraint const* const c1 = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, b1, a1, 0, 3, 2, 2.0);
  ASSERT_EQ(QNT3D_OK, placement.place({c0, c1}));
  expectPlaced({1}, 2);
  // Both pairs of normals stand at 90 degrees, so the two distances can hold together and the one
  // remaining variable must change neither height.
  for (double s : {0.0, 1.5, -7.0}) {
    EXPECT_NEAR(1.0, heightOver(a0, b0, {s}), 1e-8);
    EXPECT_NEAR(-2.0, heightOver(a1, b1, {s}), 1e-8);
  }
  ASSERT_EQ(QNT3D_OK, placement.place({c0, c1}, 0));
  expectPlaced({1}, 2);
  // Parallel parent normals cannot hold two child planes at an angle: the angles already differ.
  unsigned int const b2 = parent(PLANE, Math3Point(0, 0, 9), unit(0, 1, 1));
  QNT3DGeomIntConstraint const* const c2 = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a1, b2, 0, 0, 0, 2.0);
  EXPECT_EQ(QNT3D_INCONSISTENT, placement.place({c0, c2}));
}

TEST_F(PlanePlacementTest, TwoParallelChildPlanesNeedDistancesThatCombine) {
  struct Case {
    double parentGap;
    int result;
  };
  // The first distance puts a0 at 1 along the parent's normal, and a1 lies 3 further on, at 4. The
  // second distance is 1 with no side given, so b1 may lie at 3 or at 5; at 3.5 the distance would
  // be 0.5.
  Case const cases[] = {{3.0, QNT3D_OK}, {5.0, QNT3D_OK}, {3.5, QNT3D_INCONSISTENT}};
  for (Case const& k : cases) {
    unsigned int const a0 = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    unsigned int const a1 = child(PLANE, Math3Point(0, 0, 3), Math3Vector(0, 0, 1));
    unsigned int const b0 = parent(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 1, 0));
    unsigned int const b1 = parent(PLANE, Math3Point(0, k.parentGap, 0), Math3Vector(0, 1, 0));
    QNT3DGeomIntConstraint const* const c0 = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a0, b0, 2, 0, 2, 1.0);
    QNT3DGeomIntConstraint const* const c1 = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a1, b1, 0, 0, 0, 1.0);
    EXPECT_EQ(k.result, placement.place({c0, c1})) << k.parentGap;
    if (k.result != QNT3D_OK) continue;
    expectPlaced({3, 1, 2}, 2);
    for (std::vector<double> const& x : someValues(3)) {
      EXPECT_NEAR(1.0, heightOver(a0, b0, x), 1e-8);
      // The side is open for this pair: the height is +1 for a gap of 3 and -1 for a gap of 5, so
      // the absolute value is compared.
      EXPECT_NEAR(1.0, std::fabs(heightOver(a1, b1, x)), 1e-8) << k.parentGap;
    }
  }
}

// The free turn runs about the parent's normal through the common centre.
TEST_F(PlanePlacementTest, APlaneDistanceAndASphereCoincidenceTurnAboutTheCentre) {
  for (double parentHeight : {5.0, 6.0}) {
    unsigned int const a = child(PLANE, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    unsigned int const s = child(SPHERE, Math3Point(1, 2, 3));
    unsigned int const b = parent(PLANE, Math3Point(5, 5, 0), Math3Vector(0, 0, 1));
    // The child's plane must lie at height 2 and the sphere centre is 3 above it, so the parent's
    // centre fits at height 5 and not at 6.
    unsigned int const t = parent(SPHERE, Math3Point(-1, 4, parentHeight));
    QNT3DGeomIntConstraint const* const plane = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, 2, 0, 2, 2.0);
    QNT3DGeomIntConstraint const* const spheres = bench.adopt(sphereCoincidence(bench.options()), t, s);
    int const expected = parentHeight == 5.0 ? QNT3D_OK : QNT3D_INCONSISTENT;
    ASSERT_EQ(expected, placement.place({plane, spheres}));
    if (expected != QNT3D_OK) continue;
    expectPlaced({3}, 2);
    for (double angle : {0.0, 0.8, -2.5}) {
      EXPECT_TRUE(PointNear(placement.moved(s, {angle}), bench.object(t).point(), 1e-8)) << angle;
      EXPECT_NEAR(2.0, heightOver(a, b, {angle}), 1e-8);
    }
    // Guards against a variable that moves nothing: the plane's point is sqrt(5) from the axis, so
    // a turn of 0.8 shifts it by about 1.74.
    EXPECT_GT((placement.moved(a, {0.8}) - placement.moved(a, {0.0})).getNorm(), 0.1);
  }
}

TEST(PlanePattern, TwoConstraintRowsRefuseALinkOfOne) {
  Bench bench;
  unsigned int const a = bench.add(PLANE, 1, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const b = bench.add(PLANE, 0, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  QNT3DGeomIntConstraint const* const c = bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, a, b, 0, 0, 0, 1.0);
  QNT3DDOFRRPattern const table(0);
  // The seven functions share one signature, so a member pointer lets a single loop call them all.
  typedef unsigned int (QNT3DDOFRRPattern::*F)(QNT3DDOFRRPatternData&) const;
  F const rows[] = {&QNT3DDOFRRPattern::pattern_PlPlDis_PlPlDis,  &QNT3DDOFRRPattern::pattern_PlPlDis_SphSphCoin,
                    &QNT3DDOFRRPattern::pattern_PlPlDis_PtPtCoin, &QNT3DDOFRRPattern::pattern_PlPlDis_PtLnCoin,
                    &QNT3DDOFRRPattern::pattern_PlPlDis_LnLnPar,  &QNT3DDOFRRPattern::pattern_PlPlDis_LnPlDis,
                    &QNT3DDOFRRPattern::pattern_LnLnCoin_PlPlDis};
  for (F f : rows) {
    unsigned int eff = 1;
    // Filled with -1 before the call, so an unchanged array shows that the refusal came before any
    // slot was written.
    int variables[18];
    for (int& v : variables) v = -1;
    QNT3DCanonicalTransformations list(1);
    QNT3DDOFRRPatternData data(1, eff, variables, 1, 6, list, bench.tolerances());
    data.addConstraint(c, 0, "PlanePlaneDistance");
    EXPECT_EQ(unsigned(QNT3D_ERROR), (table.*f)(data));
    for (int v : variables) EXPECT_EQ(-1, v);
  }
}

}  // namespace
