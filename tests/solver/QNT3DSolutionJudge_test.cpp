#include "solver/QNT3DSolutionJudge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SolverTestSupport.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3x3Matrix.h"
#include "solver/QNT3DSolution.h"

namespace {

double const kPi = 3.141592653589793;

QNT3DTransformation moveBy(double x, double y, double z) {
  return QNT3DTransformation(QNT3x3Matrix(1.0), Math3Vector(x, y, z), QNTString());
}

// A turn by angle about the z axis through c.
QNT3DTransformation turnAbout(Math3Point const& c, double angle) {
  QNT3x3Matrix const R(std::cos(angle), -std::sin(angle), 0.0, std::sin(angle), std::cos(angle), 0.0, 0.0, 0.0, 1.0);
  Math3Vector const cv = c - Math3Point();
  return QNT3DTransformation(R, cv - R * cv, QNTString());
}

class SolutionJudge : public ::testing::Test, protected SolverGeometry {
protected:
  // A fixed point at the origin, a point 10 along x (set 1), a line through (0, 4, 0) along x
  // (set 2) and a plane through (0, 0, 6) across z (set 3): the extent is (10, 4, 6).
  SolutionJudge() {
    point(rigidSet(true), 0.0);
    moving = point(rigidSet(), 10.0);
    line(rigidSet(), Math3Point(0.0, 4.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
    object(QNT3DGeomObject::OBJ_INT_PLANE, rigidSet(), Math3Point(0.0, 0.0, 6.0), Math3Vector(0.0, 0.0, 1.0));
  }
  QNT3DSolution still() {
    QNT3DSolution s;
    s.Init(&geometry);
    return s;
  }
  double lever() const { return std::sqrt(100.0 + 16.0 + 36.0) / 2.0; }

  int moving = 0;
};

// A point counts by its distance; a line or plane by points at the lever, across itself, so
// that sliding along or within itself costs nothing.
TEST_F(SolutionJudge, MovesCountAcrossLinesAndPlanes) {
  QNT3DSolutionJudge const judge(geometry);
  EXPECT_DOUBLE_EQ(judge.lever(), lever());
  struct Case {
    char const* name;
    unsigned int set;
    QNT3DTransformation motion;
    double move;
  };
  double const h = lever();
  Case const cases[] = {
      {"nothing moves", 1, moveBy(0, 0, 0), 0.0},
      {"the point moves", 1, moveBy(3, 4, 0), 5.0},
      {"the line slides along itself", 2, moveBy(7, 0, 0), 0.0},
      {"the line moves across", 2, moveBy(0, 0, 2), 2.0},
      {"the line turns about its point", 2, turnAbout(Math3Point(0, 4, 0), 0.1), h * std::sin(0.1)},
      {"the plane slides within itself", 3, moveBy(5, -3, 0), 0.0},
      {"the plane turns about its point", 3, QNT3DTransformation(QNT3x3Matrix(1, 0, 0, 0, std::cos(0.1), -std::sin(0.1), 0,
                                                                               std::sin(0.1), std::cos(0.1)),
                                                                  Math3Vector(0, 6 * std::sin(0.1), 6 - 6 * std::cos(0.1)),
                                                                  QNTString()),
       h * std::sin(0.1)},
  };
  for (Case const& c : cases) {
    QNT3DSolution s = still();
    s[c.set] = c.motion;
    EXPECT_NEAR(judge.moveOf(s), c.move, 1e-9) << c.name;
  }
}

// Without variables each object is moved alone; with one the part is copied. Both measure
// alike, and a solution for another geometry does not apply.
TEST_F(SolutionJudge, MeasuresAlikeOnTheObjectsAndOnACopy) {
  auto motion = [](QNT3DSolution& s) {
    s[1] = moveBy(0.25, -1.0, 0.5);
    s[2] = turnAbout(Math3Point(1, 2, 0), 0.2);
    s[3] = moveBy(0, 0.1, 0.3);
  };
  QNT3DSolution s = still();
  motion(s);
  double const alone = QNT3DSolutionJudge(geometry).moveOf(s);
  EXPECT_GT(alone, 0.0);
  SolverGeometry other;
  other.point(other.rigidSet(), 1.0);
  QNT3DSolution foreign;
  foreign.Init(&other.geometry);
  EXPECT_LT(QNT3DSolutionJudge(geometry).moveOf(foreign), 0.0);
  geometry.addVariable(1.0, 0);
  QNT3DSolution withVariable = still();
  motion(withVariable);
  EXPECT_EQ(QNT3DSolutionJudge(geometry).moveOf(withVariable), alone);
  EXPECT_LT(QNT3DSolutionJudge(geometry).moveOf(foreign), 0.0);
}

// The warranted move is the largest violation as a length, an angle counting at the lever.
TEST_F(SolutionJudge, WarrantsTheLargestViolationAsALength) {
  distance(0, moving, 10.5);
  EXPECT_NEAR(QNT3DSolutionJudge(geometry).warranted(), 0.5, 1e-9);
  int const a = line(rigidSet(), Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  int const b = line(rigidSet(), Math3Point(0, 0, 0), Math3Vector(std::cos(0.4), std::sin(0.4), 0));
  angle(a, b, 0.4 + 0.2);
  QNT3DSolutionJudge const judge(geometry);
  EXPECT_NEAR(judge.warranted(), 0.2 * judge.lever(), 1e-6);
}

// Near enough within the factor; the nearest kept is the one of the smallest largest move, of
// the smallest sum of squares where the largest moves are about the same.
TEST_F(SolutionJudge, KeepsTheNearestSolution) {
  distance(0, moving, 11.0);
  QNT3DSolutionJudge judge(geometry);
  QNT3DSolution near = still(), far = still(), spread = still();
  near[1] = moveBy(1.4, 0, 0);
  far[1] = moveBy(1.6, 0, 0);
  spread[1] = moveBy(1.4, 0, 0);
  spread[2] = moveBy(0, 0, 1.4);
  EXPECT_TRUE(judge.nearEnough(near));
  EXPECT_FALSE(judge.nearEnough(far));
  EXPECT_FALSE(judge.nearEnough(near, QNT3DSolutionJudge::TRANSLATION_FACTOR));
  EXPECT_FALSE(judge.holds());
  judge.keep(far, 0.5, 4);
  EXPECT_TRUE(judge.holds());
  EXPECT_FALSE(judge.nearestIsNearEnough());
  judge.keep(spread, 0.25, 2);
  EXPECT_EQ(judge.nearestBranch(), 2u);
  judge.keep(near, 0.125, 1);
  EXPECT_EQ(judge.nearestBranch(), 1u);
  EXPECT_EQ(judge.nearestDiscrepancy(), 0.125);
  EXPECT_TRUE(judge.nearestIsNearEnough());
  judge.keep(spread, 0.25, 2);
  EXPECT_EQ(judge.nearestBranch(), 1u) << "the same largest move and more moved";
  EXPECT_DOUBLE_EQ(judge.nearest()[1].getVector().getX(), 1.4);
}

// Only a free object with a direction can turn.
TEST(SolutionJudgeTurning, NeedsAFreeDirectedObject) {
  struct Case {
    char const* name;
    bool lineFixed;
    bool withLine;
    bool turnable;
  };
  Case const cases[] = {
      {"points only", false, false, false},
      {"a free line", false, true, true},
      {"a fixed line", true, true, false},
  };
  for (Case const& c : cases) {
    SolverGeometry g;
    g.point(g.rigidSet(), 1.0);
    if (c.withLine) g.line(g.rigidSet(c.lineFixed), Math3Point(0, 0, 0), Math3Vector(0, 1, 0));
    EXPECT_EQ(QNT3DSolutionJudge(g.geometry).turnable(), c.turnable) << c.name;
  }
}

}  // namespace
