/*
 * Merges the rigid sets of small geometries into groups, then checks which constraints survive in
 * the reduced geometry and how a solution of it maps back. A run answers 0 when it has built a
 * reduced geometry and 1 when it refuses, and it needs a geometry set beforehand. The strong
 * method groups sets through satisfied constraints, away from the sets it holds active, while the
 * well-defined method goes by status marks. Reduced constraints remember their initial index,
 * which the origin lists compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RigidificationTestSupport.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DRigidificationStrong.h"
#include "solver/QNT3DSolution.h"

namespace {

typedef QNT3DHeuristicRigidification HR;

class StrongRigidification : public ::testing::Test, public RigidificationGeometry {
protected:
  StrongRigidification() : strong(options, HR::STRONG) {}
  // Entry i is the reduced rigid set that initial set i went into, so equal entries mean merged
  // sets.
  std::vector<int> groups() const {
    std::vector<int> out;
    for (unsigned int i = 0; i < geometry.getNbOfRigidSets(); ++i) out.push_back(strong.getRigidSetIdx(static_cast<int>(i)));
    return out;
  }
  QNT3DRigidificationStrong strong;
};

TEST_F(StrongRigidification, EverythingSatisfiedMergesAllTiedSets) {
  sets(4);
  tie(0, 1);
  tie(1, 2);
  QNT3DGeometryCM const* reduced = runHR(&geometry, &strong);
  EXPECT_EQ(reduced, strong.getReducedGeometry());
  ASSERT_NE(reduced, nullptr);
  // Sets 0 to 2 share group 0 and both ties lie inside it, so no constraint is left; set 3 has no
  // tie and forms group 1.
  EXPECT_EQ(groups(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(reduced->getNbOfRigidSets(), 2u);
  EXPECT_EQ(reduced->getNbOfConstraints(), 0u);
  EXPECT_EQ(objectOrigins(*reduced), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(reduced->getObjectInt(2)->idxRigidSet(), 0);
  EXPECT_EQ(reduced->getObjectInt(3)->idxRigidSet(), 1);
}

// Lists of equal length: the lower set becomes active first, and covers what it carries.
TEST_F(StrongRigidification, ChoosesTheLowerOfEqualListsAndKeepsWhatTouchesIt) {
  sets(5);
  tie(0, 1, false);
  tie(2, 3, false);
  tie(1, 4);
  tie(0, 2);
  ASSERT_EQ(strong.run(), 1);  // no geometry yet
  strong.setGeometry(&geometry);
  ASSERT_EQ(strong.run(), 0);
  std::vector<int> const g = groups();
  EXPECT_EQ(g[1], g[4]);
  EXPECT_NE(g[0], g[1]);
  EXPECT_NE(g[2], g[3]);
  // Constraint 2 vanishes inside the group of 1 and 4. Constraint 3 is satisfied as well, but it
  // touches active set 0 and therefore stays beside the violated 0 and 1.
  EXPECT_EQ(constraintOrigins(*strong.getReducedGeometry()), (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(boundToOwnCopies(*strong.getReducedGeometry(), geometry));
}

TEST_F(StrongRigidification, AVariableBoundConstraintIsNeverAbsorbed) {
  sets(3);
  tie(0, 1);
  tie(1, 2);
  QNT3DIntVariable* v = geometry.addVariable(1.0, 0);
  v->setIdx(0);
  // Constraint 0 is satisfied, but the bound variable keeps it out of any group, so only
  // constraint 1 is absorbed. Its copy must point at the reduced geometry's own variable.
  geometry.getConstraintInt(0)->setVariable(0, v);
  strong.setGeometry(&geometry);
  ASSERT_EQ(strong.run(), 0);
  QNT3DGeometryCM const* reduced = strong.getReducedGeometry();
  ASSERT_EQ(reduced->getNbOfConstraints(), 1u);
  EXPECT_EQ(reduced->getConstraintInt(0)->idxGlobal(), 0);
  EXPECT_EQ(reduced->getNbOfVariables(), 1u);
  EXPECT_EQ(reduced->getConstraintInt(0)->getVariable(0), reduced->getVariable(0));
}

// Fixed set 0 merges with free set 1; the motions mapped back are relative to that group, so
// the fixed set keeps the identity whatever the reduced solve did with it, and the others move
// relative to it.
TEST_F(StrongRigidification, MapsBackRelativeToTheFixedGroup) {
  point(rigidSet(true), 0.0);
  point(rigidSet(), 1.0);
  point(rigidSet(), 2.0);
  point(rigidSet(), 3.0);
  tie(1, 0);
  tie(2, 3, false);
  strong.setGeometry(&geometry);
  ASSERT_EQ(strong.run(), 0);
  EXPECT_EQ(strong.getFixedReference(), 1u);
  QNT3DGeometryCM const* reduced = strong.getReducedGeometry();
  ASSERT_EQ(reduced->getNbOfRigidSets(), 3u);
  EXPECT_TRUE(reduced->getRigidSet(0)->isFixed());
  QNT3DSolution solution;
  solution.Init(reduced);
  // The motion (1, 0, 0) of the fixed group is taken out of the others: set 2 gets (1, 5, 0) - (1,
  // 0, 0) = (0, 5, 0), and set 3, left at zero here, gets (-1, 0, 0).
  solution[0].setVector(1.0, 0.0, 0.0);
  solution[1].setVector(1.0, 5.0, 0.0);
  strong.getSolutionForInitGeometry(solution);
  ASSERT_EQ(solution.getNbTransfo(), 4u);
  EXPECT_TRUE(solution[0].isVectorNull());
  EXPECT_TRUE(solution[1].isVectorNull());
  EXPECT_DOUBLE_EQ(solution[2].getVector().getCoord(1), 5.0);
  EXPECT_DOUBLE_EQ(solution[2].getVector().getCoord(0), 0.0);
  EXPECT_DOUBLE_EQ(solution[3].getVector().getCoord(0), -1.0);
}

TEST_F(StrongRigidification, RefusesWhatItCannotReduce) {
  sets(2);
  tie(0, 1);
  strong.setGeometry(&geometry);
  EXPECT_EQ(strong.run(), 1);
  point(rigidSet(), 2.0);
  // The new value violates constraint 0, which was satisfied in the first run. The geometry is not
  // set again, as the next run reads the changes through the pointer it already holds.
  geometry.getConstraintInt(0)->setParam(0, 2.0);
  tie(0, 2);
  EXPECT_EQ(strong.run(), 1);  // the satisfied constraint touches the active set
  strong.setMethod(HR::WELL_DEFINED);
  EXPECT_EQ(strong.run(), 1);
}

TEST(WellDefinedRigidification, MergesOnlyFreeWellDefinedSets) {
  RigidificationGeometry g;
  g.point(g.rigidSet(true), 0.0);
  g.sets(3);
  g.tie(1, 2);
  g.tie(2, 3);
  g.tie(0, 1);
  QNT3DRigidificationWellDefined well(g.options, HR::WELL_DEFINED);
  well.setGeometry(&g.geometry);
  EXPECT_EQ(well.run(), 1);  // no diagnostics yet
  // Sets 0 to 2 get the mark. Set 0 is fixed and set 3 unmarked, so constraint 0 falls inside the
  // group of 1 and 2, while constraints 1 and 2 cross its border and stay.
  for (unsigned int r = 0; r < 3; ++r) g.geometry.getRigidSet(r)->addStatus(64);
  ASSERT_EQ(well.run(), 0);
  EXPECT_EQ(well.getRigidSetIdx(1), well.getRigidSetIdx(2));
  EXPECT_NE(well.getRigidSetIdx(2), well.getRigidSetIdx(3));
  EXPECT_NE(well.getRigidSetIdx(0), well.getRigidSetIdx(1));
  EXPECT_EQ(constraintOrigins(*well.getReducedGeometry()), (std::vector<int>{1, 2}));
}

}  // namespace
