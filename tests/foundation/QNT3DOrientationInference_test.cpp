/*
 * Checks how sides and alignments are completed for plane pairs and paired directions. A 0 stands
 * for unset, 2 for the positive side or same direction, 3 for the negative side or opposite
 * direction. The small rules come first, the side of a point and the alignment from two sides; the
 * fixture then runs the plane-plane inference that combines given values with geometry. Sides and
 * alignments are passed by reference, so each table row is copied into locals, and both the return
 * value and the locals are checked.
 */
#include "foundation/QNT3DOrientationInference.h"

#include <gtest/gtest.h>

#include <cmath>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DObjIntPlane.h"

namespace {

QNT3DTolerances const kTolerances;  // 1e-6 linear and angular

// The side is read from (p - q) * normal without dividing by the normal's length. A height of
// 0.5e-6 over a normal of length 10 gives 5e-6, above t, hence 2; over the unit normal it stays
// below t, hence 0.
TEST(QNT3DCalcOrientationForPointPlaneDistance, SideByUnnormalisedHeight) {
  double const t = 1e-6;
  struct Case {
    double height;
    Math3Vector normal;
    QNTOrientation expected;
  };
  Case const cases[] = {
      {0.5 * t, Math3Vector(0, 0, 1), 0},
      {2 * t, Math3Vector(0, 0, 1), 2},
      {-2 * t, Math3Vector(0, 0, 1), 3},
      {0.5 * t, Math3Vector(0, 0, 10), 2},  // a long normal scales the height
      {-0.5 * t, Math3Vector(0, 0, -10), 2},
  };
  Math3Point const q(1, 2, 3);
  for (Case const& c : cases)
    EXPECT_EQ(QNT3DCalcOrientationForPointPlaneDistance(q + Math3Vector(4, 5, c.height), q, c.normal, t), c.expected)
        << c.height;
}

// Equal sides mean reversed planes (3), differing sides aligned ones (2). The return value tells
// whether an alignment is known after the call, so the preset 3 returns true too.
TEST(QNT3DCalcAlignmentFromOrientationsForPlPlDistance, FollowsFromTwoOrientations) {
  struct Case {
    QNTAlignment alignment;
    QNTOrientation o1, o2;
    QNTAlignment expected;
  };
  Case const cases[] = {
      {0, 2, 3, 2}, {0, 3, 2, 2}, {0, 3, 3, 3}, {0, 2, 2, 3},
      {0, 0, 2, 0},  // one orientation is not enough
      {0, 2, 0, 0},
      {3, 2, 3, 3},  // an alignment already set is kept, even against the orientations
  };
  for (Case const& c : cases) {
    QNTAlignment alignment = c.alignment;
    EXPECT_EQ(QNT3DCalcAlignmentFromOrientationsForPlPlDistance(alignment, c.o1, c.o2), c.expected != 0);
    EXPECT_EQ(alignment, c.expected) << c.alignment << " from " << c.o1 << ", " << c.o2;
  }
}

class PlanePlaneOrientations : public ::testing::Test {
protected:
  void place(QNT3DObjIntPlane& plane, Math3Point const& point, Math3Vector const& normal) {
    plane.setPoint(point);
    plane.setVector(normal);
  }
  // Plane 1 through (0, 0, 5) facing up, plane 2 through the origin facing down.
  void SetUp() override {
    place(plane1_, Math3Point(0, 0, 5), Math3Vector(0, 0, 1));
    place(plane2_, Math3Point(0, 0, 0), Math3Vector(0, 0, -1));
  }

  // Must stay ahead of the planes: members are initialised in declaration order, and both planes
  // are constructed from options_.
  QNT3DContextOptions options_;
  QNT3DObjIntPlane plane1_{options_};
  QNT3DObjIntPlane plane2_{options_};
};

TEST_F(PlanePlaneOrientations, InferredFromTheGeometry) {
  struct Case {
    char const* name;
    // o1 is the side of plane 1's point seen from plane 2: (0, 0, 5) * (0, 0, -1) = -5 gives 3. o2
    // is the reverse view, (0, 0, -5) * (0, 0, 1) = -5, again 3.
    QNTOrientation o1, o2;
    QNTAlignment alignment;
    // At 0 no side is taken from the geometry, but a given side still yields the other through the
    // alignment.
    double value;
    QNTOrientation expected1, expected2;
    QNTAlignment expectedAlignment;
    bool consistent;
  };
  Case const cases[] = {
      // Opposite normals: reversed; plane 1 lies at -5 from plane 2, and the second side follows.
      {"all unset", 0, 0, 0, 5, 3, 3, 3, true},
      {"coincident planes keep the sides unset", 0, 0, 0, 0, 0, 0, 3, true},
      {"coincident, one side given", 2, 0, 0, 0, 2, 2, 3, true},
      {"second side given, reversed", 0, 2, 3, 5, 2, 2, 3, true},
      {"second side given, aligned", 0, 2, 2, 5, 3, 2, 2, true},
      {"alignment from the given sides", 2, 3, 0, 5, 2, 3, 2, true},
      {"sides against the alignment", 2, 2, 2, 5, 2, 2, 2, false},
      {"reversed with differing sides", 2, 3, 3, 5, 2, 3, 3, false},
      // Compared as given, so a negative value counts as below the tolerance.
      {"negative value", 0, 0, 0, -5, 0, 0, 3, true},
  };
  for (Case const& c : cases) {
    QNTOrientation o1 = c.o1, o2 = c.o2;
    QNTAlignment alignment = c.alignment;
    EXPECT_EQ(QNT3DCalcIrrelevantOrientationsForPlPlDistance(&plane1_, &plane2_, o1, o2, alignment, c.value,
                                                             kTolerances),
              c.consistent)
        << c.name;
    EXPECT_EQ(o1, c.expected1) << c.name;
    EXPECT_EQ(o2, c.expected2) << c.name;
    EXPECT_EQ(alignment, c.expectedAlignment) << c.name;
  }
}

// The normals' dot product is 0, so they give no alignment. Both sides are read from the
// positions, and the differing sides 2 and 3 then give 2.
TEST_F(PlanePlaneOrientations, PerpendicularPlanesTakeTheAlignmentFromTheSides) {
  place(plane1_, Math3Point(3, 0, 5), Math3Vector(0, 0, 1));
  place(plane2_, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  QNTOrientation o1 = 0, o2 = 0;
  QNTAlignment alignment = 0;
  EXPECT_TRUE(QNT3DCalcIrrelevantOrientationsForPlPlDistance(&plane1_, &plane2_, o1, o2, alignment, 5, kTolerances));
  EXPECT_EQ(o1, 2);  // x = 3 on plane 2's normal side
  EXPECT_EQ(o2, 3);  // the origin 5 below plane 1
  EXPECT_EQ(alignment, 2);
}

TEST_F(PlanePlaneOrientations, MissingPlaneChangesNothing) {
  QNTOrientation o1 = 0, o2 = 2;
  QNTAlignment alignment = 0;
  EXPECT_FALSE(QNT3DCalcIrrelevantOrientationsForPlPlDistance(&plane1_, nullptr, o1, o2, alignment, 5, kTolerances));
  EXPECT_FALSE(QNT3DCalcIrrelevantOrientationsForPlPlDistance(nullptr, &plane2_, o1, o2, alignment, 5, kTolerances));
  EXPECT_EQ(o1, 0);
  EXPECT_EQ(o2, 2);
  EXPECT_EQ(alignment, 0);
}

// Equal angles a1-a2 and b1-b2 call for equal alignments, supplementary angles for different ones.
// An alignment of 0 or 1 is filled from the other one, or from the dot products when neither is
// given.
TEST(QNT3DCalcAlignmentsForTwoParallelisms, CompletesAndChecksAlignments) {
  double const t = 1e-6;
  Math3Vector const x(1, 0, 0);
  Math3Vector const diagonal(1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0);
  Math3Vector const y(0, 1, 0);
  struct Case {
    char const* name;
    Math3Vector a1, b1, a2, b2;
    QNTAlignment al1, al2;
    bool consistent;
    QNTAlignment expected1, expected2;
    unsigned char same, supplementary;
  };
  Case const cases[] = {
      // a1 = b1 and b2 = -a2: the angles pi/4 and 3pi/4 are supplementary.
      {"supplementary, both aligned given", x, x, diagonal, -diagonal, 2, 2, false, 2, 2, 0, 1},
      {"supplementary, second unset", x, x, diagonal, -diagonal, 2, 0, true, 2, 3, 0, 1},
      {"supplementary, first unset", x, x, diagonal, -diagonal, 0, 3, true, 2, 3, 0, 1},
      {"supplementary, both unset", x, x, diagonal, -diagonal, 0, 0, true, 2, 3, 0, 1},
      {"supplementary, both undecided", x, x, diagonal, -diagonal, 1, 1, true, 2, 3, 0, 1},
      {"same, second unset", x, x, diagonal, diagonal, 3, 0, true, 3, 3, 1, 0},
      {"same, against each other", x, x, diagonal, diagonal, 2, 3, false, 2, 3, 1, 0},
      // Right angles on both sides: the angles tell nothing, the dot products decide.
      {"right angles", x, -x, y, y, 0, 0, true, 3, 2, 1, 1},
      {"right angles, given against", x, -x, y, y, 2, 2, true, 2, 2, 1, 1},
      // Neither relation: the alignments stay as they were.
      {"unrelated angles", x, x, diagonal, y, 1, 0, false, 1, 0, 0, 0},
  };
  for (Case const& c : cases) {
    QNTAlignment al1 = c.al1, al2 = c.al2;
    // Start values outside the possible results, so an output left unwritten fails the checks,
    // also in rows that return false.
    double angle1 = -1, angle2 = -1;
    unsigned char same = 9, supplementary = 9;
    EXPECT_EQ(QNT3DCalcAlignmentsForTwoParallelisms(c.a1, c.b1, c.a2, c.b2, al1, al2, t, angle1, angle2, same,
                                                    supplementary),
              c.consistent)
        << c.name;
    EXPECT_EQ(al1, c.expected1) << c.name;
    EXPECT_EQ(al2, c.expected2) << c.name;
    EXPECT_EQ(same, c.same) << c.name;
    EXPECT_EQ(supplementary, c.supplementary) << c.name;
    // The arc cosine of the plain dot product is the angle only because the table's vectors have
    // unit length.
    EXPECT_NEAR(angle1, std::acos(c.a1 * c.a2), 1e-12) << c.name;
    EXPECT_NEAR(angle2, std::acos(c.b1 * c.b2), 1e-12) << c.name;
  }
}

}  // namespace
