/*
 * Checks placements that begin with a line coincidence, alone or joined by a second line, a point,
 * a parallelism or a sphere coincidence. One line leaves a spin about it and a slide along it, and
 * the partner takes away one, both or neither, or contradicts it. The tests run tables of cases
 * through placement.place, compare the result code and the free slots, and then move the child by
 * sample values to see that the constrained objects still meet. Parent geometry is mostly turned
 * and shifted against the child's, so that a placement which leaves the child where it is would
 * not pass.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DGeomConstraint C;

double const lt = 1e-6;
double const exact = 1e-9;

// Adds a check that a moved line covers its partner: the line's point must lie on the parent line
// and the cross product of the directions must vanish. That product is also zero for opposite
// directions, so tests that care about the sense compare a coordinate of the turned direction as
// well.
class LinePlacementTest : public PlacementTest {
protected:
  // The moved child line i lies on the parent line j.
  void expectOnLine(unsigned int i, unsigned int j, std::vector<double> const& x) {
    Math3Point const q = bench.object(j).point();
    Math3Vector const v = bench.object(j).vector();
    EXPECT_NEAR(0.0, QNT3DCalcPointLineDistance(placement.moved(i, x), q, v), 1e-8);
    EXPECT_NEAR(0.0, (placement.turned(i, x) ^ v).getNorm(), 1e-8);
  }
};

// Spin and slide; the child starts at the foot of its line point and keeps the lines' sense.
TEST_F(LinePlacementTest, OneLineCoincidenceSpinsAndSlides) {
  unsigned int const a = child(LINE, Math3Point(5, 1, 0), Math3Vector(1, 0, 0));
  unsigned int const back = child(LINE, Math3Point(0, 2, 2), Math3Vector(-1, 0, 0));
  unsigned int const b = parent(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  QNT3DGeomIntConstraint const* const c = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, a, b);
  ASSERT_EQ(QNT3D_OK, placement.place({c}));
  expectPlaced({3, 0}, 1);
  QNT3DCanonicalTransformation const& t = *placement.child().GetCanonicalTransformations().transformation(0);
  // The foot of (5, 1, 0) on the x axis is (5, 0, 0). The child moves there by the shortest way,
  // not to the parent's line point at the origin.
  EXPECT_TRUE(PointNear(Math3Point(t.getLeftAdjustment().getVector()), Math3Point(5, 0, 0), exact));
  for (std::vector<double> const& x : someValues(2)) {
    expectOnLine(a, b, x);
    EXPECT_NEAR(1.0, placement.turned(a, x).getX(), exact);
  }
  // Opposite lines without an alignment stay opposite.
  QNT3DGeomIntConstraint const* const opposite = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, back, b);
  ASSERT_EQ(QNT3D_OK, placement.place({opposite}, 0));
  expectPlaced({3, 4, 0}, 1);
  // The first two values belong to the turn, which takes slots 3 and 4 here, and 0.5 is the slide.
  EXPECT_NEAR(-1.0, placement.turned(back, {1, 0, 0.5}).getX(), exact);
  expectOnLine(back, b, {1, 0, 0.5});
}

TEST_F(LinePlacementTest, TwoLineCoincidencesFollowTheirGeometry) {
  struct Case {
    char const* what;
    double childAngle, parentAngle;  // of line 1 to line 0, in degrees
    double childGap, parentGap;      // line 1 along z from line 0
    int result;
    std::vector<unsigned int> slots;
  };
  Case const cases[] = {{"one line twice", 0, 0, 0, 0, QNT3D_OK, {3, 0}},
                        {"parallel lines 3 apart", 0, 0, 3, 3, QNT3D_OK, {0}},
                        {"parallel lines 3 and 3 + 2 lt apart", 0, 0, 3, 3 + 2 * lt, QNT3D_INCONSISTENT, {}},
                        {"lines meeting at 60 degrees", 60, 60, 0, 0, QNT3D_OK, {}},
                        {"60 and 50 degrees", 60, 50, 0, 0, QNT3D_INCONSISTENT, {}},
                        {"skew lines at 60 degrees", 60, 60, 2, 2, QNT3D_OK, {}}};
  // The parent's counterpart of the child's z axis. It is perpendicular to e0, as 0.6 * 0.8 - 0.8
  // * 0.6 = 0, and e1 = tilt ^ e0 completes a right-handed frame, so the parent's pair is a turned
  // copy of the child's and not a mirror image.
  Math3Vector const tilt = unit(0, 0.6, 0.8);
  for (Case const& k : cases) {
    double const ca = k.childAngle * QNTPI / 180, pa = k.parentAngle * QNTPI / 180;
    unsigned int const a0 = child(LINE, Math3Point(1, 2, 3), Math3Vector(1, 0, 0));
    unsigned int const a1 = child(LINE, Math3Point(1, 2, 3 + k.childGap), Math3Vector(std::cos(ca), std::sin(ca), 0));
    // The parent's pair is the child's turned and moved.
    Math3Vector const e0 = unit(0, 0.8, -0.6), e1 = tilt ^ e0;
    unsigned int const b0 = parent(LINE, Math3Point(-4, 0, 1), e0);
    unsigned int const b1 = parent(LINE, Math3Point(-4, 0, 1) + k.parentGap * tilt, std::cos(pa) * e0 + std::sin(pa) * e1);
    QNT3DGeomIntConstraint const* const c0 = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, a0, b0);
    // The parent's line comes first here and second in c0, so both orders of the arguments are
    // tried.
    QNT3DGeomIntConstraint const* const c1 = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, b1, a1);
    EXPECT_EQ(k.result, placement.place({c0, c1})) << k.what;
    if (k.result != QNT3D_OK) {
      // A refused placement must leave the child free, not half placed by the first line.
      expectFree();
      continue;
    }
    expectPlaced(k.slots, 2);
    for (std::vector<double> const& x : someValues(static_cast<unsigned int>(k.slots.size()))) {
      expectOnLine(a0, b0, x);
      expectOnLine(a1, b1, x);
    }
  }
}

// A mirror-image pair of perpendicular skew lines matches by reversing the second parent
// direction, with a proper rotation; without a free alignment it cannot match.
TEST_F(LinePlacementTest, MirroredPerpendicularSkewLinesStayRightHanded) {
  struct Case {
    QNTAlignment al0, al1;
    double angle;
    int result;
  };
  // The child's second line lies at z = 1, the parent's at z = -1. A half turn about x brings it
  // down and reverses its direction (0, 1, 0), which is still the same line; a half turn about y
  // reverses the first line instead. With alignment 2 on both lines neither may be reversed. At 60
  // degrees the half turn about x gives (0.5, -0.866, 0), which is not along (0.5, 0.866, 0).
  Case const cases[] = {{0, 0, 90, QNT3D_OK}, {2, 0, 90, QNT3D_OK}, {0, 2, 90, QNT3D_OK},
                        {2, 2, 90, QNT3D_INCONSISTENT}, {0, 0, 60, QNT3D_INCONSISTENT}};
  for (Case const& k : cases) {
    double const r = k.angle * QNTPI / 180;
    unsigned int const a0 = child(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
    unsigned int const a1 = child(LINE, Math3Point(0, 0, 1), Math3Vector(std::cos(r), std::sin(r), 0));
    unsigned int const b0 = parent(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
    unsigned int const b1 = parent(LINE, Math3Point(0, 0, -1), Math3Vector(std::cos(r), std::sin(r), 0));
    QNT3DGeomIntConstraint const* const c0 = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, a0, b0, k.al0);
    QNT3DGeomIntConstraint const* const c1 = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, a1, b1, k.al1);
    ASSERT_EQ(k.result, placement.place({c0, c1})) << k.al0 << k.al1 << k.angle;
    if (k.result != QNT3D_OK) continue;
    expectPlaced({}, 2);
    QNT3DCanonicalTransformation const& t = *placement.child().GetCanonicalTransformations().transformation(0);
    // A reflection in z would also put both lines in place and pass expectOnLine, but its
    // determinant is -1 and it would turn the child into its mirror image.
    EXPECT_NEAR(1.0, t.getRightAdjustment().getMatrix().determinant(), exact);
    expectOnLine(a0, b0, {});
    expectOnLine(a1, b1, {});
  }
}

TEST_F(LinePlacementTest, ALineAndAPointHingeOrFix) {
  struct Case {
    char const* what;
    double childOff, parentOff;
    int result;
    std::vector<unsigned int> slots;
  };
  // Only the distances of the points from their lines have to agree, because the slide makes up
  // for the position along the line. Points on the lines end the slide but leave the spin as a
  // hinge; points 1 off end the spin too.
  Case const cases[] = {{"points on the lines", 0, 0, QNT3D_OK, {3}},
                        {"points 1 off the lines", 1, 1, QNT3D_OK, {}},
                        {"points 1 and 1.5 off", 1, 1.5, QNT3D_INCONSISTENT, {}},
                        {"only the child's point on its line", 0, 1, QNT3D_INCONSISTENT, {}}};
  for (Case const& k : cases) {
    unsigned int const l = child(LINE, Math3Point(1, 1, 1), Math3Vector(0, 1, 0));
    unsigned int const p = child(POINT, Math3Point(1 + k.childOff, 3, 1));
    Math3Vector const v = unit(1, 1, 0);
    unsigned int const m = parent(LINE, Math3Point(0, 0, 5), v);
    // The z direction is perpendicular to v, so parentOff is exactly the point's distance from the
    // line.
    unsigned int const q = parent(POINT, Math3Point(0, 0, 5) + 2.0 * v + Math3Vector(0, 0, k.parentOff));
    QNT3DGeomIntConstraint const* const lines = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, l, m);
    QNT3DGeomIntConstraint const* const points = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, q, p);
    EXPECT_EQ(k.result, placement.place({lines, points})) << k.what;
    if (k.result != QNT3D_OK) continue;
    expectPlaced(k.slots, 2);
    for (std::vector<double> const& x : someValues(static_cast<unsigned int>(k.slots.size()))) {
      expectOnLine(l, m, x);
      EXPECT_TRUE(PointNear(placement.moved(p, x), bench.object(q).point(), 1e-8)) << k.what;
    }
  }
}

TEST_F(LinePlacementTest, ALineAndAParallelismSlideAndSpinOnlyForParallelPairs) {
  for (bool parallelPair : {true, false}) {
    Math3Vector const second = parallelPair ? Math3Vector(1, 0, 0) : unit(1, 1, 0);
    unsigned int const a0 = child(LINE, Math3Point(0, 1, 0), Math3Vector(1, 0, 0));
    unsigned int const a1 = child(LINE, Math3Point(3, 3, 3), second);
    unsigned int const b0 = parent(LINE, Math3Point(2, 2, 2), Math3Vector(0, 0, 1));
    // In the second pass both pairs enclose 45 degrees, (1, 0, 0) with (1, 1, 0) and (0, 0, 1)
    // with (0, 1, 1), so the constraints agree.
    unsigned int const b1 = parent(LINE, Math3Point(0, 0, 0), parallelPair ? Math3Vector(0, 0, 1) : unit(0, 1, 1));
    QNT3DGeomIntConstraint const* const c0 = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, a0, b0);
    QNT3DGeomIntConstraint const* const c1 = bench.constrain(C::CON_LINE_LINE_PARALLELISM, a1, b1);
    ASSERT_EQ(QNT3D_OK, placement.place({c0, c1}));
    // For a parallel pair the spin does not change the second direction and stays free. At 45
    // degrees it would carry that direction off its partner, so just the slide is left.
    expectPlaced(parallelPair ? std::vector<unsigned int>{3, 0} : std::vector<unsigned int>{0}, 2);
    for (std::vector<double> const& x : someValues(parallelPair ? 2 : 1)) {
      expectOnLine(a0, b0, x);
      EXPECT_NEAR(0.0, (placement.turned(a1, x) ^ bench.object(b1).vector()).getNorm(), 1e-8);
    }
  }
}

TEST_F(LinePlacementTest, ALineAndASphereCoincidenceMeetAtTheCentre) {
  struct Case {
    char const* what;
    double childOff, parentOff;
    QNTAlignment alignment;
    int result;
    std::vector<unsigned int> slots;
  };
  // As with points, the centres' distances from the lines must match: 0 and 0 leave the spin, 2
  // and 2 fix the child, 2 and 3 cannot meet. Alignment 3 reverses the line without taking away
  // the spin.
  Case const cases[] = {{"centres on the lines", 0, 0, 0, QNT3D_OK, {3}},
                        {"centres on the lines, opposite", 0, 0, 3, QNT3D_OK, {3}},
                        {"centres 2 off the lines", 2, 2, 0, QNT3D_OK, {}},
                        {"centres 2 and 3 off", 2, 3, 0, QNT3D_INCONSISTENT, {}}};
  for (Case const& k : cases) {
    unsigned int const l = child(LINE, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
    unsigned int const s = child(SPHERE, Math3Point(4, k.childOff, 0));
    unsigned int const m = parent(LINE, Math3Point(1, 1, 1), Math3Vector(0, 1, 0));
    unsigned int const t = parent(SPHERE, Math3Point(1, -2, 1 + k.parentOff));
    QNT3DGeomIntConstraint const* const lines = bench.constrain(C::CON_LINE_LINE_COINCIDENCE, l, m, k.alignment);
    QNT3DGeomIntConstraint const* const spheres = bench.adopt(sphereCoincidence(bench.options()), s, t);
    EXPECT_EQ(k.result, placement.place({lines, spheres})) << k.what;
    if (k.result != QNT3D_OK) continue;
    expectPlaced(k.slots, 2);
    for (std::vector<double> const& x : someValues(static_cast<unsigned int>(k.slots.size()))) {
      expectOnLine(l, m, x);
      EXPECT_TRUE(PointNear(placement.moved(s, x), bench.object(t).point(), 1e-8)) << k.what;
      // The parent's line runs along +y, so -1 shows the reversed sense, which expectOnLine cannot
      // tell apart.
      if (k.alignment == 3) { EXPECT_NEAR(-1.0, placement.turned(l, x).getY(), exact); }
    }
  }
}

}  // namespace
