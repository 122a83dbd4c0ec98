/*
 * Checks how QNT3DMUCHeuristic0 sorts requested motions: those it can write straight into the lent
 * solution, and those tied by a constraint, which it must leave to others. The fixture builds five
 * rigid sets with one distance among them and lends the solution last. A test then queues items
 * with motions, calls SolveMUC, and reads back the return code, the shrunken lists and the motion
 * stored per set. The last test uses its own geometry without constraints, where the overload for
 * one item settles a real motion.
 */
#include "solver/QNT3DMUCHeuristic0.h"

#include <gtest/gtest.h>

#include "MUCTestSupport.h"

namespace {

// Rigid sets: 0 fixed with a point, 1 free-standing point, 2 a point tied by a distance to
// set 3's point, 4 without objects.
class MUCHeuristic0 : public ::testing::Test, public MUCGeometry {
protected:
  MUCHeuristic0() : heuristic(options, process) {
    fixedPoint = point(rigidSet(true), 0.0);
    loosePoint = point(rigidSet(), 1.0);
    tiedPoint = point(rigidSet(), 2.0);
    otherPoint = point(rigidSet(), 3.0);
    emptySet = rigidSet();
    distance(tiedPoint, otherPoint, 1.0);
    lendSolution();
  }
  QNT3DMUCHeuristic0 heuristic;
  int fixedPoint, loosePoint, tiedPoint, otherPoint, emptySet;
};

TEST_F(MUCHeuristic0, SettlesWhatNeedsNoSolvingAndLeavesTheRest) {
  // Set 4 starts with a recognisable motion, so the final check can tell an entry left alone from
  // one overwritten with the identity.
  QNT3DTransformation const marker = shift(9.0, 9.0, 9.0);
  process.setTransformation(geometry.getRigidSet(4), &marker);
  request(fixedPoint, shift(1.0, 0.0, 0.0));
  request(tiedPoint, shift(0.0, 1.0, 0.0));
  request(setItem(emptySet), identityTransformation());
  request(loosePoint, quarterTurn());
  request(setItem(3), shift(0.0, 0.0, 2.0));
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::NOT_SETTLED);
  // The constrained items stay in both lists, paired as they were.
  ASSERT_EQ(items.Count(), 2u);
  ASSERT_EQ(motions.Count(), 2u);
  // Of the five requests, the second and the fifth remain. Removing the settled ones must take the
  // same positions out of both lists, or an item would end up with another item's motion.
  EXPECT_EQ(items[0], tiedPoint);
  EXPECT_TRUE(MUCSameMotion(motions[0], shift(0.0, 1.0, 0.0)));
  EXPECT_EQ(items[1], setItem(3));
  EXPECT_TRUE(MUCSameMotion(motions[1], shift(0.0, 0.0, 2.0)));
  EXPECT_TRUE(MUCSameMotion(motionOf(0), identityTransformation()));  // fixed: stays
  EXPECT_TRUE(MUCSameMotion(motionOf(1), quarterTurn()));
  EXPECT_TRUE(MUCSameMotion(motionOf(2), identityTransformation()));
  EXPECT_TRUE(MUCSameMotion(motionOf(4), marker)) << "asked to stay: nothing written";
}

TEST_F(MUCHeuristic0, FreeStandingItemsAloneAreSettled) {
  request(loosePoint, shift(1.0, 2.0, 3.0));
  // A distance elsewhere in the geometry does not matter to the list overload: sets 1 and 4 take
  // no part in it, so both motions are written and both lists emptied.
  request(setItem(emptySet), shift(0.0, 0.0, 1.0));
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(items.Count(), 0u);
  EXPECT_EQ(motions.Count(), 0u);
  EXPECT_TRUE(MUCSameMotion(motionOf(1), shift(1.0, 2.0, 3.0)));
  EXPECT_TRUE(MUCSameMotion(motionOf(4), shift(0.0, 0.0, 1.0)));
}

TEST_F(MUCHeuristic0, AnItemWithoutRigidSetIsAnError) {
  request(loosePoint, shift(1.0, 0.0, 0.0));
  // The fixture creates sets 0 to 4, so 7 names no rigid set, and one such item makes the whole
  // call fail.
  request(setItem(7), shift(1.0, 0.0, 0.0));
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::FAILED);
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, nullptr), QNT3DMUCHeuristic::FAILED);
}

// The third row is the contrast with the list overload: the same loose point with a real motion is
// settled from a list, but refused here because the geometry holds a constraint.
TEST_F(MUCHeuristic0, OneItemIsRefusedOnlyInAConstrainedGeometry) {
  struct Case {
    int item;
    QNT3DTransformation motion;
    int result;
    int rigidSet;
    QNT3DTransformation written;
  };
  Case const cases[] = {
      {fixedPoint, shift(1.0, 0.0, 0.0), QNT3DMUCHeuristic::SETTLED, 0, identityTransformation()},
      {loosePoint, identityTransformation(), QNT3DMUCHeuristic::SETTLED, 1, identityTransformation()},
      {loosePoint, shift(1.0, 0.0, 0.0), QNT3DMUCHeuristic::NOT_SETTLED, 1, shift(5.0, 5.0, 5.0)},
  };
  for (Case const& c : cases) {
    // The marker is set anew for each row. Rows one and two expect it replaced by the identity, so
    // settling writes even when nothing moves; row three expects it untouched after the refusal.
    QNT3DTransformation const marker = shift(5.0, 5.0, 5.0);
    process.setTransformation(geometry.getRigidSet(static_cast<unsigned int>(c.rigidSet)), &marker);
    EXPECT_EQ(heuristic.SolveMUC(&geometry, static_cast<unsigned int>(c.item), &c.motion), c.result) << c.item;
    EXPECT_TRUE(MUCSameMotion(motionOf(c.rigidSet), c.written)) << c.item;
  }
}

TEST(MUCHeuristic0Alone, OneItemInAnUnconstrainedGeometryTakesItsMotion) {
  MUCGeometry g;
  int const p = g.point(g.rigidSet(), 1.0);
  g.lendSolution();
  QNT3DMUCHeuristic0 heuristic(g.options, g.process);
  QNT3DTransformation const motion = MUCGeometry::quarterTurn();
  EXPECT_EQ(heuristic.SolveMUC(&g.geometry, static_cast<unsigned int>(p), &motion), QNT3DMUCHeuristic::SETTLED);
  EXPECT_TRUE(MUCSameMotion(g.motionOf(0), motion));
  EXPECT_EQ(heuristic.GetID(), 0x01u);
  EXPECT_EQ(heuristic.CheckUsability(&g.geometry), 1u);
  QNT3DMUCHeuristic* clone = heuristic.Clone();
  EXPECT_EQ(clone->GetID(), 0x01u);
  EXPECT_EQ(&clone->getMUCProcess(), &g.process);
  EXPECT_EQ(&clone->getContextOptions(), &g.options);
  // Equality separates the two objects although they share ID, process and options. The clone
  // belongs to the caller, hence the delete below.
  EXPECT_FALSE(*clone == heuristic);
  EXPECT_TRUE(heuristic == heuristic);
  delete clone;
}

}  // namespace
