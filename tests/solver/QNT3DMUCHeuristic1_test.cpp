#include "solver/QNT3DMUCHeuristic1.h"

#include <gtest/gtest.h>

#include "MUCTestSupport.h"

namespace {

// One distance of 1 between a dragged point at the origin (set 0) and a point at x = 1 (set 1)
// whose set also carries a point at x = 3, so that the set is a rod that can turn.
class MUCHeuristic1 : public ::testing::Test, public MUCGeometry {
protected:
  MUCHeuristic1() : heuristic(options, process) {
    dragged = point(rigidSet(), 0.0);
    follower = point(rigidSet(), 1.0);
    rodEnd = point(1, 3.0);
    distance(dragged, follower, 1.0);
  }
  int solve(int item, QNT3DTransformation const& motion) {
    lendSolution();
    return heuristic.SolveMUC(&geometry, static_cast<unsigned int>(item), &motion);
  }
  QNT3DMUCHeuristic1 heuristic;
  int dragged, follower, rodEnd;
};

TEST_F(MUCHeuristic1, OffersItselfForExactlyOneConstraint) {
  EXPECT_EQ(heuristic.CheckUsability(&geometry), 1u);
  distance(follower, rodEnd, 2.0);
  EXPECT_EQ(heuristic.CheckUsability(&geometry), 0u);
  EXPECT_EQ(heuristic.GetID(), 0x02u);
}

TEST_F(MUCHeuristic1, TheOtherSetFollowsTheDraggedPoint) {
  QNT3DTransformation const drag = shift(0.0, 2.0, 0.0);
  ASSERT_EQ(solve(dragged, drag), QNT3DMUCHeuristic::SETTLED);
  EXPECT_TRUE(MUCSameMotion(motionOf(0), drag));
  EXPECT_NEAR((movedPoint(follower) - movedPoint(dragged)).getNorm(), 1.0, 1e-9);
  // Undecided mode corrects the follower's motion: the rod turns towards the drag.
  EXPECT_FALSE(motionOf(1).isMatrixIdentical());
  EXPECT_LT(discrepancyAfterMove(), 1.0);
}

TEST_F(MUCHeuristic1, TranslationOnlyModeSkipsTheCorrection) {
  process.useTranslationOnly(1);
  ASSERT_EQ(solve(dragged, shift(0.0, 2.0, 0.0)), QNT3DMUCHeuristic::SETTLED);
  EXPECT_TRUE(motionOf(1).isMatrixIdentical());
  EXPECT_NEAR((movedPoint(follower) - movedPoint(dragged)).getNorm(), 1.0, 1e-9);
}

TEST_F(MUCHeuristic1, ListsOfOneSetMoveItOnce) {
  request(follower, shift(0.0, 0.0, 1.0));
  request(rodEnd, shift(0.0, 0.0, 5.0));
  lendSolution();
  ASSERT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  EXPECT_TRUE(MUCSameMotion(motionOf(1), shift(0.0, 0.0, 1.0)));  // the first motion
  EXPECT_NEAR((movedPoint(follower) - movedPoint(dragged)).getNorm(), 1.0, 1e-9);
  EXPECT_EQ(items.Count(), 2u);
}

TEST_F(MUCHeuristic1, ListsOfTwoSetsAreLeftToOthers) {
  request(follower, shift(0.0, 0.0, 1.0));
  request(dragged, shift(0.0, 0.0, 1.0));
  lendSolution();
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::NOT_SETTLED);
  items.Flush();
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::FAILED);
}

TEST_F(MUCHeuristic1, RefusesWhatCannotFollow) {
  int const stranger = point(rigidSet(), 7.0);
  // The moved set is neither argument's: the constraint has no argument to move.
  EXPECT_EQ(solve(stranger, shift(1.0, 0.0, 0.0)), QNT3DMUCHeuristic::NOT_SETTLED);
  EXPECT_TRUE(MUCSameMotion(motionOf(2), identityTransformation()));
  EXPECT_EQ(solve(setItem(5), shift(1.0, 0.0, 0.0)), QNT3DMUCHeuristic::FAILED);
  geometry.getRigidSet(1)->setFixed(1);
  EXPECT_EQ(solve(dragged, shift(1.0, 0.0, 0.0)), QNT3DMUCHeuristic::NOT_SETTLED);
  EXPECT_TRUE(MUCSameMotion(motionOf(0), identityTransformation()));
}

TEST(MUCHeuristic1Alone, WithoutConstraintItIsAnError) {
  MUCGeometry g;
  int const p = g.point(g.rigidSet(), 1.0);
  g.lendSolution();
  QNT3DMUCHeuristic1 heuristic(g.options, g.process);
  QNT3DTransformation const motion = MUCGeometry::shift(1.0, 0.0, 0.0);
  EXPECT_EQ(heuristic.SolveMUC(&g.geometry, static_cast<unsigned int>(p), &motion), QNT3DMUCHeuristic::FAILED);
}

}  // namespace
