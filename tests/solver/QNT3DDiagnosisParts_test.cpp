#include <gtest/gtest.h>

#include <vector>

#include "SolverTestSupport.h"
#include "solver/QNT3DSolver.h"

// Diagnostics over the biconnected parts of a geometry: a part that meets the rest only at a
// body is judged with that body held when an earlier part found it well-defined, and members
// of a body that no constraint uses are judged with their body.
namespace {

constexpr unsigned int kDefinition = 1u | 32u | 64u;

class DiagnosisParts : public ::testing::Test, public SolverGeometry {
protected:
  DiagnosisParts() : solver(options, nullptr) {
    fixedSet = rigidSet(true);
    anchors = {point(fixedSet, 0.0), point(fixedSet, 10.0), point(fixedSet, 0.0, 10.0)};
  }
  void tie(int a, int b) { distance(a, b, distanceBetween(geometry, a, b)); }
  unsigned int verdict(int object) const {
    return geometry.getObjectInt(static_cast<unsigned int>(object))->status() & kDefinition;
  }
  unsigned int constraintMark(unsigned int c) const { return geometry.getConstraintInt(c)->status() & 1u; }
  // A body of three points held to the anchors by six distances (three, two and one).
  std::vector<int> heldBody() {
    int const body = rigidSet();
    std::vector<int> const points = {point(body, 1, 2, 5), point(body, 7, 1, 6), point(body, 2, 8, 7)};
    for (unsigned int k = 0; k < 3; ++k) tie(points[0], anchors[k]);
    for (unsigned int k = 0; k < 2; ++k) tie(points[1], anchors[k]);
    tie(points[2], anchors[0]);
    return points;
  }

  QNT3DSolver solver;
  QNT3DSolver::StateNumber counters;
  int fixedSet = -1;
  std::vector<int> anchors;
};

TEST_F(DiagnosisParts, APointHeldByAWellDefinedBodyIsWellDefined) {
  std::vector<int> const body = heldBody();
  int const beyond = point(rigidSet(), 4, 4, 12);
  for (int p : body) tie(beyond, p);
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  for (int p : body) EXPECT_EQ(verdict(p), 64u) << p;
  EXPECT_EQ(verdict(beyond), 64u);
  EXPECT_EQ(counters.underdefinedObjects, 0u);
  EXPECT_EQ(counters.overdefinedConstraints, 0u);
}

// With the body held, a fourth distance to the point beyond it depends on the other three:
// those four are over-defined, the body's own six are not.
TEST_F(DiagnosisParts, AnExtraDistanceBeyondAHeldBodyIsOverDefinedThere) {
  std::vector<int> body = heldBody();
  body.push_back(point(geometry.getObjectInt(static_cast<unsigned int>(body[0]))->idxRigidSet(), 5, 5, 9));
  int const beyond = point(rigidSet(), 4, 4, 12);
  for (int p : body) tie(beyond, p);
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  for (unsigned int c = 0; c < 6; ++c) EXPECT_EQ(constraintMark(c), 0u) << c;
  for (unsigned int c = 6; c < 10; ++c) EXPECT_EQ(constraintMark(c), 1u) << c;
}

// A body held at one point still turns about it, which moves its member that no constraint
// uses; a second part (a point held by three distances) makes the geometry split.
TEST_F(DiagnosisParts, AMemberNoConstraintUsesMovesWithItsBody) {
  int const body = rigidSet();
  int const pivot = point(body, 1, 1, 1);
  int const member = point(body, 6, 1, 2);
  int const apart = point(rigidSet(), 3, 3, 3);
  for (int anchor : anchors) {
    tie(pivot, anchor);
    tie(apart, anchor);
  }
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  EXPECT_EQ(verdict(pivot), 64u);
  EXPECT_EQ(verdict(member), 32u);
  EXPECT_EQ(verdict(apart), 64u);
  EXPECT_EQ(geometry.getRigidSet(static_cast<unsigned int>(body))->status() & kDefinition, 32u);
}

TEST_F(DiagnosisParts, AnObjectInNoPartIsFreeUnlessItsBodyIsFixed) {
  int const held = point(rigidSet(), 3, 3, 3);
  for (int anchor : anchors) tie(held, anchor);
  int const loose = point(rigidSet(), 9, 9, 9);
  ASSERT_TRUE(solver.runDiagnostics(geometry, &counters));
  EXPECT_EQ(verdict(held), 64u);
  EXPECT_EQ(verdict(loose), 32u);
  for (int anchor : anchors) EXPECT_EQ(verdict(anchor), 64u);
}

}  // namespace
