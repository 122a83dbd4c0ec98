/*
 * Checks how point coincidences, alone or with a second point, parallel lines or a sphere centre,
 * and a point on a line place a child set on its parent. The placement tests go through the shared
 * fixture: they place the child, compare the freed slots, then move child objects by sample values
 * and measure them against the parent's. The tests at the end call the placement functions
 * directly on hand-filled data, to see what is written to the variable table and to the left
 * adjustment.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DGeomConstraint C;

// Gaps in the tests are scaled by this length: a difference of half of it must still count as
// equal, while twice it must not.
double const lt = 1e-6;
double const exact = 1e-9;

typedef PlacementTest PointPlacementTest;

// A ball joint: the child's point stays on the parent's for every angle.
TEST_F(PointPlacementTest, OnePointCoincidenceIsABallJoint) {
  // The second child point is not constrained; its distance to the first shows that the motion
  // keeps the child rigid.
  unsigned int const a = child(POINT, Math3Point(1, 2, 3)), other = child(POINT, Math3Point(0, -1, 4));
  unsigned int const b = parent(POINT, Math3Point(4, 5, 6));
  // The result must not depend on whether the child's or the parent's point is the first argument.
  for (bool parentFirst : {false, true}) {
    QNT3DGeomIntConstraint const* const c = parentFirst ? bench.constrain(C::CON_POINT_POINT_COINCIDENCE, b, a)
                                                        : bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a, b);
    ASSERT_EQ(QNT3D_OK, placement.place({c}));
    expectPlaced({3, 4, 5}, 1);
    for (std::vector<double> const& x : someValues(3)) {
      EXPECT_TRUE(PointNear(placement.moved(a, x), bench.object(b).point(), exact));
      EXPECT_NEAR(QNT3DCalcPointPointDistance(bench.object(a).point(), bench.object(other).point()),
                  QNT3DCalcPointPointDistance(placement.moved(a, x), placement.moved(other, x)), exact);
    }
    // In the form chosen by 0 the free rotation takes the six slots 3 to 8 in place of three
    // angles.
    ASSERT_EQ(QNT3D_OK, placement.place({c}, 0));
    expectPlaced({3, 4, 5, 6, 7, 8}, 1);
  }
}

// Two point pairs whose distances agree within the tolerance: a hinge through the parent's points.
TEST_F(PointPlacementTest, TwoPointCoincidencesAreAHinge) {
  Math3Vector const axis = unit(0, 0.6, 0.8);
  Math3Point const B0(1, 1, 1);
  unsigned int const a0 = child(POINT, Math3Point(0, 0, 0)), a1 = child(POINT, Math3Point(10, 0, 0));
  unsigned int const off = child(POINT, Math3Point(3, 5, 0));
  // The parent's points are 10 + 5e-7 apart and the child's 10. The first pair is met exactly and
  // the second takes up the difference, which is why a1 is compared within lt and a0 within exact.
  unsigned int const b0 = parent(POINT, B0), b1 = parent(POINT, B0 + (10 + lt / 2) * axis);
  QNT3DGeomIntConstraint const* const c0 = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a0, b0);
  QNT3DGeomIntConstraint const* const c1 = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, b1, a1);
  ASSERT_EQ(QNT3D_OK, placement.place({c0, c1}));
  expectPlaced({3}, 2);
  Math3Point const start = placement.moved(off, {0.0});
  // The child's line runs along x through a0, so the point (3, 5, 0) lies 5 from the axis and 3
  // along it; both numbers must survive the turn.
  double const radius = QNT3DCalcPointLineDistance(start, B0, axis);
  for (double angle : {0.5, 2.0, -1.0}) {
    EXPECT_TRUE(PointNear(placement.moved(a0, {angle}), B0, exact));
    EXPECT_TRUE(PointNear(placement.moved(a1, {angle}), bench.object(b1).point(), lt));
    // The other child points turn on circles about the axis.
    Math3Point const turned = placement.moved(off, {angle});
    EXPECT_NEAR(radius, QNT3DCalcPointLineDistance(turned, B0, axis), exact);
    // The difference of two points times the axis is the position along it; together with the
    // constant radius this makes the path a circle and rules out a slide.
    EXPECT_NEAR((start - B0) * axis, (turned - B0) * axis, exact);
    // A variable that had no effect would pass the checks above, so the point must also be seen to
    // move.
    EXPECT_GT(QNT3DCalcPointPointDistance(start, turned), 0.1);
  }
  ASSERT_EQ(QNT3D_OK, placement.place({c0, c1}, 0));
  expectPlaced({3, 4}, 2);
  // The 9-parameter form turns by the cosine and sine of the angle.
  for (double angle : {0.5, 2.0}) {
    // The two values are not independent: they have to be the cosine and sine of one angle for the
    // motion to be a rotation.
    std::vector<double> const x = {std::cos(angle), std::sin(angle)};
    EXPECT_TRUE(PointNear(placement.moved(a0, x), B0, exact));
    EXPECT_TRUE(PointNear(placement.moved(a1, x), bench.object(b1).point(), lt));
    EXPECT_NEAR(radius, QNT3DCalcPointLineDistance(placement.moved(off, x), B0, axis), exact);
  }
}

TEST_F(PointPlacementTest, PointPairsThatCannotMatchAreInconsistent) {
  struct Case {
    char const* what;
    double childGap, parentGap;
    int result;
    std::vector<unsigned int> slots;
  };
  // Gaps are compared with each other and also with zero. In the second row 5e-7 and 0 both count
  // as no gap, so the second pair adds no direction and the ball joint with slots 3, 4 and 5
  // remains. In the third row 5e-7 against 3e-6 leaves one side with a direction and the other
  // without, which is refused; the fourth row mirrors it.
  Case const cases[] = {{"distances 2 lt apart", 10, 10 + 2 * lt, QNT3D_INCONSISTENT, {}},
                        {"both pairs at one point", lt / 2, 0, QNT3D_OK, {3, 4, 5}},
                        {"only the child's pair at one point", lt / 2, 3 * lt, QNT3D_INCONSISTENT, {}},
                        {"only the parent's pair at one point", 3 * lt, lt / 2, QNT3D_INCONSISTENT, {}}};
  for (Case const& k : cases) {
    unsigned int const a0 = child(POINT, Math3Point(0, 0, 0)), a1 = child(POINT, Math3Point(0, k.childGap, 0));
    unsigned int const b0 = parent(POINT, Math3Point(1, 1, 1)), b1 = parent(POINT, Math3Point(1 + k.parentGap, 1, 1));
    QNT3DGeomIntConstraint const* const c0 = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a0, b0);
    QNT3DGeomIntConstraint const* const c1 = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a1, b1);
    EXPECT_EQ(k.result, placement.place({c0, c1})) << k.what;
    if (k.result == QNT3D_OK)
      expectPlaced(k.slots, 2);
    else
      expectFree();
  }
}

// Unset alignment keeps the lines as they are; a required one turns the child's line.
TEST_F(PointPlacementTest, PointAndParallelLinesAreAHingeAboutTheParallelAxis) {
  Math3Vector const d = unit(1, 2, 2);
  // The child's line is laid out along -d and the parent's along d, so the two are parallel but
  // opposed before any placement.
  unsigned int const a = child(POINT, Math3Point(1, 0, 0)), la = child(LINE, Math3Point(0, 0, 0), -d);
  unsigned int const b = parent(POINT, Math3Point(2, 3, 4)), lb = parent(LINE, Math3Point(5, 5, 5), d);
  struct Case {
    QNTAlignment alignment;
    double sign;
  };
  // The sign is the sense of the child's line after placement, relative to d. Alignment 0 keeps
  // the opposed sense, 2 turns the line to agree with the parent's, and 3 asks for the opposed
  // sense it already has.
  Case const cases[] = {{0, -1.0}, {2, 1.0}, {3, -1.0}};
  for (Case const& k : cases) {
    QNT3DGeomIntConstraint const* const point = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a, b);
    QNT3DGeomIntConstraint const* const lines = bench.constrain(C::CON_LINE_LINE_PARALLELISM, la, lb, k.alignment);
    // The lines are handed over before the point, so the placement has to cope with the pair in
    // that order.
    ASSERT_EQ(QNT3D_OK, placement.place({lines, point})) << k.alignment;
    expectPlaced({3}, 2);
    for (double angle : {0.0, 1.2, -0.4}) {
      EXPECT_TRUE(PointNear(placement.moved(a, {angle}), bench.object(b).point(), exact)) << k.alignment;
      Math3Vector const v = placement.turned(la, {angle});
      // The whole vector is compared, not just the angle between lines, so a line turned to the
      // wrong sense fails.
      EXPECT_NEAR(0.0, (v - k.sign * d).getNorm(), exact) << k.alignment;
    }
  }
}

// The child's point and sphere centre turn about the axis through the parent's point and centre.
TEST_F(PointPlacementTest, PointAndSphereCentreAreAHinge) {
  Math3Vector const axis = unit(0, 0, 1);
  Math3Point const B0(1, 1, 1);
  struct Case {
    char const* what;
    double childGap, parentGap;
    int result;
    std::vector<unsigned int> slots;
  };
  // The distance from point to centre has to be the same on both sides. With 5 and 5 one turn
  // about the line through them is left. With 0 and 0 there is no such line, so the three turns of
  // a ball joint remain.
  Case const cases[] = {{"centres 5 from the points", 5, 5, QNT3D_OK, {3}},
                        {"centres 5 and 6 from the points", 5, 6, QNT3D_INCONSISTENT, {}},
                        {"centres at the points", 0, 0, QNT3D_OK, {3, 4, 5}},
                        {"only the child's centre at its point", 0, 1, QNT3D_INCONSISTENT, {}}};
  for (Case const& k : cases) {
    unsigned int const a = child(POINT, Math3Point(0, 0, 0)), sa = child(SPHERE, Math3Point(0, k.childGap, 0));
    // The parent's centre is offset along z and the child's along y, so the child has to be turned
    // before the two can meet.
    unsigned int const b = parent(POINT, B0), sb = parent(SPHERE, B0 + k.parentGap * axis);
    QNT3DGeomIntConstraint const* const point = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a, b);
    QNT3DGeomIntConstraint const* const spheres = bench.adopt(sphereCoincidence(bench.options()), sb, sa);
    EXPECT_EQ(k.result, placement.place({spheres, point})) << k.what;
    if (k.result != QNT3D_OK) {
      expectFree();
      continue;
    }
    expectPlaced(k.slots, 2);
    // The number of free slots sets how many sample values are needed: one for the hinge, three
    // for the ball joint.
    for (std::vector<double> const& x : someValues(static_cast<unsigned int>(k.slots.size()))) {
      EXPECT_TRUE(PointNear(placement.moved(a, x), B0, exact)) << k.what;
      EXPECT_TRUE(PointNear(placement.moved(sa, x), bench.object(sb).point(), exact)) << k.what;
    }
  }
}

// A slider: the point starts at its foot on the line, then slides along it and turns about itself.
TEST_F(PointPlacementTest, PointOnTheParentsLineSlides) {
  unsigned int const p = child(POINT, Math3Point(1, 2, 3)), other = child(POINT, Math3Point(2, 2, 2));
  unsigned int const l = parent(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  QNT3DGeomIntConstraint const* const c = bench.constrain(C::CON_POINT_LINE_COINCIDENCE, p, l);
  ASSERT_EQ(QNT3D_OK, placement.place({c}));
  // The order matters to the values passed below: the first three are the turns and the fourth,
  // x[3], is the slide in slot 0.
  expectPlaced({3, 4, 5, 0}, 1);
  QNT3DCanonicalTransformation const& t = *placement.child().GetCanonicalTransformations().transformation(0);
  // The foot of (1, 2, 3) on the x axis is (1, 0, 0). It is kept in the left adjustment, so that
  // with all variables at zero the point already lies on the line.
  EXPECT_TRUE(PointNear(Math3Point(t.getLeftAdjustment().getVector()), Math3Point(1, 0, 0), exact));
  EXPECT_TRUE(PointNear(placement.moved(p, {0, 0, 0, 0}), Math3Point(1, 0, 0), exact));
  for (std::vector<double> const& x : someValues(4)) {
    Math3Point const q = placement.moved(p, x);
    EXPECT_NEAR(0.0, QNT3DCalcPointLineDistance(q, Math3Point(0, 0, 0), Math3Vector(1, 0, 0)), exact);
    EXPECT_NEAR(1.0 + x[3], q.getX(), exact);
    // The child's points are (1, 0, -1) apart, hence sqrt(2), whatever the turns and the slide.
    EXPECT_NEAR(std::sqrt(2.0), QNT3DCalcPointPointDistance(q, placement.moved(other, x)), exact);
  }
  ASSERT_EQ(QNT3D_OK, placement.place({c}, 0));
  expectPlaced({3, 4, 5, 6, 7, 8, 0}, 1);
}

// With the line on the child nothing in the child's motion keeps the point on the line: the set
// goes free and the coincidence gives its own equations, whatever constraint made the link.
TEST_F(PointPlacementTest, ALineOnTheChildLeavesTheChildFree) {
  unsigned int const l = child(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const p = parent(POINT, Math3Point(1, 0, 0));
  QNT3DGeomIntConstraint const* const coincidence = bench.constrain(C::CON_POINT_LINE_COINCIDENCE, p, l);
  // Leaving the child free counts as success here, not as an inconsistency.
  EXPECT_EQ(QNT3D_OK, placement.place({coincidence}));
  expectFree();
  EXPECT_EQ(QNT3D_OK, placement.place({coincidence}, 0));
  expectFree(0);
  // A concentricity that places as a point on a line is treated alike.
  QNT3DGeomIntConstraint const* const concentric =
      bench.adopt(new StandIn(bench.options(), "PointLineCoincidence", C::CON_CIRCLE_CONCENTRIC, 5), p, l);
  // This constraint is built with the type CON_CIRCLE_CONCENTRIC, so the free outcome cannot hinge
  // on the point-line type.
  EXPECT_EQ(QNT3D_OK, placement.place({concentric}));
  expectFree();
}

// The placement functions called directly, as the placement of a rigid set calls them.
class PointPatternTest : public ::testing::Test {
protected:
  // The table starts at -1 so that the tests can tell a written slot from an untouched one.
  PointPatternTest() : list(1) {
    for (int& v : variables) v = -1;
  }
  // Replaces the previous data object, so a reference from an earlier call is dead after the next
  // one. The count eff, the table and the list belong to the fixture and carry over between calls.
  QNT3DDOFRRPatternData& data(int* table, int typeRight, unsigned char sixVars = 1) {
    made.reset(new QNT3DDOFRRPatternData(2, eff, table, sixVars, typeRight, list, bench.tolerances()));
    return *made;
  }

  Bench bench;
  QNT3DDOFRRPattern const table{0};
  unsigned int eff = 1;
  int variables[18];
  QNT3DCanonicalTransformations list;
  // Declared last and therefore destroyed first, while the list and the bench it was built with
  // still exist.
  std::unique_ptr<QNT3DDOFRRPatternData> made;
};

TEST_F(PointPatternTest, TooFewLinksOrNoVariableTableCannotBePlaced) {
  unsigned int const a = bench.add(POINT, 1, Math3Point(0, 0, 0)), b = bench.add(POINT, 0, Math3Point(0, 0, 0));
  QNT3DGeomIntConstraint const* const c = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a, b);
  // Freshly made data holds no constraint, which is too few even for the functions that need one.
  EXPECT_EQ(unsigned(QNT3D_ERROR), table.pattern_PtPtCoin(data(variables, 3)));
  EXPECT_EQ(unsigned(QNT3D_ERROR), table.pattern_PtLnCoin(data(variables, 3)));
  QNT3DDOFRRPatternData& one = data(variables, 3);
  one.addConstraint(c, 0, "PointPointCoincidence");
  EXPECT_EQ(unsigned(QNT3D_ERROR), table.pattern_PtPtCoin_PtPtCoin(one));
  EXPECT_EQ(unsigned(QNT3D_ERROR), table.pattern_PtPtCoin_LnLnPar(one));
  EXPECT_EQ(unsigned(QNT3D_ERROR), table.pattern_PtPtCoin_SphSphCoin(one));
  // One constraint is enough for this function, so the missing table alone must cause the error.
  QNT3DDOFRRPatternData& weighing = data(nullptr, 3);
  weighing.addConstraint(c, 0, "PointPointCoincidence");
  EXPECT_EQ(unsigned(QNT3D_ERROR), table.pattern_PtPtCoin(weighing));
  for (int v : variables) EXPECT_EQ(-1, v);
}

// With the line on the child every slot is free as its own variable and the adjustments stay.
TEST_F(PointPatternTest, ALineOnTheChildFreesEverySlotAndAbsorbsNothing) {
  unsigned int const l = bench.add(LINE, 1, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const p = bench.add(POINT, 0, Math3Point(1, 2, 3));
  QNT3DGeomIntConstraint const* const c = bench.constrain(C::CON_POINT_LINE_COINCIDENCE, p, l);
  QNT3DDOFRRPatternData& d = data(variables, 6);
  // The 1 is the position of the child's object among the arguments (p, l); it tells the function
  // that the line is on the child's side.
  d.addConstraint(c, 1, "PointLineCoincidence");
  EXPECT_EQ(unsigned(QNT3D_OK), table.pattern_PtLnCoin(d));
  // All 18 entries are compared, so a write beyond the six expected slots would show as well.
  EXPECT_EQ(freed({0, 1, 2, 3, 4, 5}), std::vector<int>(variables, variables + 18));
  EXPECT_EQ(1u, eff);
  EXPECT_TRUE(d.nothingAbsorbed());
  EXPECT_FALSE(list.transformation(0)->hasLeftAdjustment());

  unsigned int const q = bench.add(POINT, 1, Math3Point(1, 2, 3));
  QNT3DGeomIntConstraint const* const onParentsLine = bench.constrain(C::CON_POINT_LINE_COINCIDENCE, q, l);
  QNT3DDOFRRPatternData& slider = data(variables, 3);
  slider.addConstraint(onParentsLine, 0, "PointLineCoincidence");
  EXPECT_EQ(unsigned(QNT3D_OK), table.pattern_PtLnCoin(slider));
  EXPECT_FALSE(slider.nothingAbsorbed());
  // The foot of (1, 2, 3) on the x axis is stored exactly. The list had no left adjustment after
  // the first half, so this one comes from the slider.
  EXPECT_TRUE(list.transformation(0)->getLeftAdjustment().getVector() == Math3Vector(1, 0, 0));
}

}  // namespace
