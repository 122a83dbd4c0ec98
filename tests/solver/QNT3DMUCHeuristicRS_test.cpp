#include "solver/QNT3DMUCHeuristicRS.h"

#include <gtest/gtest.h>

#include "MUCTestSupport.h"

namespace {

// A fixed anchor point (set 0) at the origin, a dragged point (set 1) at x = 2 and a follower
// point (set 2) at x = 1, tied by distances anchor-follower 1 and follower-dragged 1.
class MUCHeuristicRS : public ::testing::Test, public MUCGeometry {
protected:
  MUCHeuristicRS() : heuristic(options, process), solver(options, &process) {
    anchor = point(rigidSet(true), 0.0);
    dragged = point(rigidSet(), 2.0);
    follower = point(rigidSet(), 1.0);
    distance(anchor, follower, 1.0);
    distance(follower, dragged, 1.0);
    process.setSolver(&solver);
  }
  int solve() {
    lendSolution();
    return heuristic.SolveMUC(&geometry, items, &motions);
  }
  QNT3DMUCHeuristicRS heuristic;
  QNT3DSolver solver;
  int anchor, dragged, follower;
};

TEST_F(MUCHeuristicRS, MovedSetsReachTheirTargetsAndTheRestIsSolved) {
  options.setNormScale(3);
  options.setBranchMask(1);
  QNT3DTransformation const drag = shift(-0.5, 1.0, 0.0);
  request(dragged, drag);
  ASSERT_EQ(solve(), QNT3DMUCHeuristic::SETTLED);
  EXPECT_TRUE(MUCSameMotion(motionOf(1), drag));
  EXPECT_LT(discrepancyAfterMove(), 1.0);
  EXPECT_FALSE(geometry.getRigidSet(1)->isFixed()) << "only the copy is fixed";
  EXPECT_EQ(options.getNormScale(), 3u);
  EXPECT_EQ(options.getBranchMask(), 1u);
}

TEST_F(MUCHeuristicRS, ViolatedConstraintsBetweenPlacedItemsAreRefused) {
  request(follower, shift(0.0, 5.0, 0.0));  // the follower can no longer reach the anchor
  EXPECT_EQ(solve(), QNT3DMUCHeuristic::NOT_SETTLED);
}

TEST_F(MUCHeuristicRS, ASetMovedTwiceIsAnError) {
  request(dragged, shift(0.0, 1.0, 0.0));
  request(setItem(1), shift(0.0, 1.0, 0.0));
  EXPECT_EQ(solve(), QNT3DMUCHeuristic::FAILED);
  items.Flush();
  motions.Flush();
  request(anchor, shift(0.0, 1.0, 0.0));  // the fixed set cannot be moved by a list
  EXPECT_EQ(solve(), QNT3DMUCHeuristic::FAILED);
}

TEST_F(MUCHeuristicRS, OneItemMayMoveAFixedSet) {
  lendSolution();
  QNT3DTransformation const drag = shift(0.5, 0.0, 0.0);
  ASSERT_EQ(heuristic.SolveMUC(&geometry, static_cast<unsigned int>(anchor), &drag), QNT3DMUCHeuristic::SETTLED);
  EXPECT_TRUE(MUCSameMotion(motionOf(0), drag));
  EXPECT_LT(discrepancyAfterMove(), 1.0);
}

TEST_F(MUCHeuristicRS, NeedsASolverAndAWorkingSolution) {
  request(dragged, shift(0.0, 1.0, 0.0));
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::NOT_SETTLED);  // no solution lent
  process.setSolver(nullptr);
  EXPECT_EQ(solve(), QNT3DMUCHeuristic::NOT_SETTLED);
}

TEST_F(MUCHeuristicRS, InsideAPartAtMostOneFixedItemIsAccepted) {
  EXPECT_EQ(heuristic.CheckUsability(&geometry), 1u);
  process.setForHeuristicTree(1);
  EXPECT_EQ(heuristic.CheckUsability(&geometry), 0u);  // the fixed set and its point
  geometry.getRigidSet(0)->setFixed(0);
  EXPECT_EQ(heuristic.CheckUsability(&geometry), 1u);
  EXPECT_EQ(heuristic.GetID(), 0x10u);
}

}  // namespace
