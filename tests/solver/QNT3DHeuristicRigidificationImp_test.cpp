/*
 * Checks the reduction of a geometry by merging rigid sets that satisfied constraints already hold
 * together. A run gives 0 when it reduced the geometry and 1 when it refused; after a successful
 * one, maps lead from the original sets and constraints to the reduced ones. The tests compare
 * these maps with groupings worked out by hand and carry a solution of the reduced geometry back
 * to the original sets. The last tests call the direction flip on its own, without a run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RigidificationTestSupport.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DHeuristicRigidificationImp.h"
#include "solver/QNT3DRigidificationStrong.h"
#include "solver/QNT3DSolution.h"

namespace {

typedef QNT3DHeuristicRigidification HR;

class HeuristicRigidification : public ::testing::Test, public RigidificationGeometry {
protected:
  // Each call makes a new object, so the maps and the reduced geometry of the previous run are
  // gone afterwards.
  int run(int method) {
    hr.reset(new QNT3DHeuristicRigidificationImp(options, method));
    hr->setGeometry(&geometry);
    return hr->run();
  }
  // Entry i is the reduced set that original set i went into: {0, 0, 1} means that sets 0 and 1
  // were merged and set 2 stayed alone.
  std::vector<int> groups() const {
    std::vector<int> out;
    for (unsigned int i = 0; i < geometry.getNbOfRigidSets(); ++i) out.push_back(hr->getRigidSetIdx(static_cast<int>(i)));
    return out;
  }
  std::unique_ptr<QNT3DHeuristicRigidificationImp> hr;
};

TEST(HeuristicRigidificationFactory, MakesTheClassOfEachMethod) {
  QNT3DContextOptions options;
  struct Case {
    int method;
    bool made;
  };
  // Methods 1 to 4 give an object; the numbers on either side give null.
  const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, false}};
  for (Case const& c : cases) {
    std::unique_ptr<HR> hr(QNT3DCreateHeuristicRigidification(options, c.method));
    EXPECT_EQ(hr != nullptr, c.made) << c.method;
  }
  std::unique_ptr<HR> strong(QNT3DCreateHeuristicRigidification(options, HR::STRONG));
  EXPECT_NE(dynamic_cast<QNT3DRigidificationStrong*>(strong.get()), nullptr);
  std::unique_ptr<HR> well(QNT3DCreateHeuristicRigidification(options, HR::WELL_DEFINED));
  EXPECT_EQ(dynamic_cast<QNT3DRigidificationStrong*>(well.get()), nullptr);
  EXPECT_EQ(runHR(nullptr, nullptr), nullptr);
}

TEST_F(HeuristicRigidification, CyclesMergesTheSatisfiedEndOfAChain) {
  sets(3);
  tie(0, 1);
  tie(1, 2, false);
  ASSERT_EQ(run(HR::CYCLES), 0);
  QNT3DGeometryCM const* reduced = hr->getReducedGeometry();
  ASSERT_NE(reduced, nullptr);
  EXPECT_EQ(reduced->getNbOfRigidSets(), 2u);
  ASSERT_EQ(reduced->getNbOfConstraints(), 1u);
  EXPECT_EQ(reduced->getConstraintInt(0)->idxGlobal(), 1);
  EXPECT_EQ(objectOrigins(*reduced), (std::vector<int>{1, 2}));
  EXPECT_TRUE(boundToOwnCopies(*reduced, geometry));
  EXPECT_EQ(groups(), (std::vector<int>{0, 0, 1}));
  // The satisfied constraint now lies inside a merged set and is dropped, shown as -1; the
  // violated one becomes constraint 0 of the reduced geometry.
  EXPECT_EQ(hr->constraintMap(), (std::vector<int>{-1, 0}));
  EXPECT_EQ(hr->objectMap(), (std::vector<int>{0, 1, 2}));
}

TEST_F(HeuristicRigidification, RefusesSmallOrVariableBoundGeometries) {
  // The solver skips copying a part for both methods where the predicate says they refuse it.
  sets(2);
  tie(0, 1, false);
  EXPECT_FALSE(QNT3DHRMayReduce(geometry));
  EXPECT_EQ(run(HR::CYCLES), 1);
  EXPECT_EQ(run(HR::TWO_STEP), 1);
  EXPECT_EQ(hr->getReducedGeometry(), nullptr);
  point(rigidSet(), 2.0);
  tie(1, 2);
  // The geometry now has three sets and a satisfied tie, yet one constraint bound to a variable is
  // enough for both methods to refuse. Unbinding it below, with nothing else changed, lifts the
  // refusal.
  QNT3DIntVariable* v = geometry.addVariable(1.0, 0);
  v->setIdx(0);
  geometry.getConstraintInt(1)->setVariable(0, v);
  EXPECT_FALSE(QNT3DHRMayReduce(geometry));
  EXPECT_EQ(run(HR::CYCLES), 1);
  EXPECT_EQ(run(HR::TWO_STEP), 1);
  geometry.getConstraintInt(1)->setVariable(0, nullptr);
  EXPECT_TRUE(QNT3DHRMayReduce(geometry));
  EXPECT_EQ(run(HR::CYCLES), 0);
  // This class refuses the strong method even on a geometry that it can reduce by cycles; the
  // factory makes a different class for that method.
  EXPECT_EQ(run(HR::STRONG), 1);
}

TEST_F(HeuristicRigidification, TwoStepNeedsAFewViolatedConstraints) {
  struct Case {
    unsigned int violated;
    int result;
  };
  // The chain has ten constraints, for which three violated ones are allowed: none at all is
  // refused, three are accepted and four are refused.
  const Case cases[] = {{0, 1}, {3, 0}, {4, 1}};
  for (Case const& c : cases) {
    RigidificationGeometry g;
    g.sets(11);
    for (unsigned int i = 0; i < 10; ++i) g.tie(static_cast<int>(i), static_cast<int>(i) + 1, i >= c.violated);
    QNT3DHeuristicRigidificationImp twoStep(g.options, HR::TWO_STEP);
    twoStep.setGeometry(&g.geometry);
    EXPECT_EQ(twoStep.run(), c.result) << c.violated;
  }
  struct Level {
    int n;
    int allowed;
  };
  // The limit does not simply grow with the size: it is 8 at 30 but only 5 from 45 on.
  const Level levels[] = {{10, 3}, {29, 8}, {30, 8}, {45, 5}, {49, 5}, {50, 5}, {100, 5}};
  for (Level const& l : levels) EXPECT_EQ(QNT3DHeuristicRigidificationImp::maxUnsatisfiedLevel(l.n), l.allowed) << l.n;
}

// Sets 1 and 2 each carry a violated constraint to sets 0 and 3; the satisfied one between them
// stays after the first step. Set 4, tied to 2 alone, joins it in two-step's
// second step.
TEST_F(HeuristicRigidification, SatisfiedConstraintBetweenActiveSetsIsKept) {
  sets(8);
  tie(0, 1, false);
  tie(2, 3, false);
  tie(1, 2);
  tie(2, 4);
  // A satisfied triangle apart, so that two violated constraints are few enough.
  tie(5, 6);
  tie(6, 7);
  tie(5, 7);
  ASSERT_EQ(run(HR::TWO_STEP), 0);
  // Sets 0 to 3 stay apart, set 4 shares the number of set 2, and the triangle 5, 6, 7 collapses
  // into the last group.
  EXPECT_EQ(groups(), (std::vector<int>{0, 1, 2, 3, 2, 4, 4, 4}));
  EXPECT_EQ(hr->constraintMap(), (std::vector<int>{1, 2, 0, -1, -1, -1, -1}));
  // This is the constraint map read the other way: the satisfied constraint 2 comes first,
  // followed by the violated constraints 0 and 1.
  EXPECT_EQ(constraintOrigins(*hr->getReducedGeometry()), (std::vector<int>{2, 0, 1}));
}

TEST_F(HeuristicRigidification, ViolatedConstraintInsideASetKeepsItApart) {
  sets(4);
  int const inner = point(1, 5.0);
  // Both points belong to set 1, so no motion of the sets can change this distance.
  distance(1, inner, 1.0);
  tie(0, 1);
  tie(2, 3);
  tie(1, 2);
  for (int method : {HR::TWO_STEP, HR::CYCLES}) {
    ASSERT_EQ(run(method), 0) << method;
    // Only equality of group numbers is compared, so the two methods are free to number their
    // groups differently.
    std::vector<int> const g = groups();
    EXPECT_NE(g[0], g[1]) << method;
    EXPECT_EQ(g[2], g[3]) << method;
  }
}

TEST_F(HeuristicRigidification, MapsSolutionsBackByGroup) {
  sets(3);
  tie(0, 1);
  tie(1, 2, false);
  ASSERT_EQ(run(HR::CYCLES), 0);
  QNT3DSolution reduced;
  reduced.Init(hr->getReducedGeometry());
  reduced[0].setVector(1.0, 0.0, 0.0);
  reduced[1].setVector(0.0, 2.0, 0.0);
  // The solution is expanded in place from two motions to three: sets 0 and 1 both take the motion
  // of group 0, and set 2 takes that of group 1.
  hr->getSolutionForInitGeometry(reduced);
  ASSERT_EQ(reduced.getNbTransfo(), 3u);
  EXPECT_DOUBLE_EQ(reduced[0].getVector().getCoord(0), 1.0);
  EXPECT_DOUBLE_EQ(reduced[1].getVector().getCoord(0), 1.0);
  EXPECT_DOUBLE_EQ(reduced[2].getVector().getCoord(1), 2.0);

  QNT3DSolution mismatched;
  // This solution already has three motions where the reduced geometry has two sets, so the
  // mapping must leave it alone.
  mismatched.Init(&geometry);
  mismatched[2].setVector(0.0, 0.0, 3.0);
  hr->getSolutionForInitGeometry(mismatched);
  EXPECT_DOUBLE_EQ(mismatched[2].getVector().getCoord(2), 3.0);
}

// A set whose direction is opposite to what a lone violated parallelism asks is flipped by
// rewriting the alignments of its line-line coincidences: at most two of them.
class FlipFixture : public HeuristicRigidification {
protected:
  void build(unsigned int coincidences) {
    int const fixedSet = rigidSet(true);
    int const near = line(fixedSet);
    point(fixedSet);
    int const flipped = rigidSet();
    int const turned = line(flipped);
    geometry.getObject(static_cast<unsigned int>(turned))->setVector(0.0, 0.0, -1.0);
    parallelism = constrain(QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, near, turned);
    parallelism->setAlignment(2);
    for (unsigned int k = 0; k < coincidences; ++k)
      coincidences_.push_back(constrain(QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, near, turned));
    // The object gets the finished geometry, but no run follows: the tests call the flip step
    // directly.
    hr.reset(new QNT3DHeuristicRigidificationImp(options, HR::TWO_STEP));
    hr->setGeometry(&geometry);
  }
  DecomposerTestConstraint* parallelism = nullptr;
  std::vector<DecomposerTestConstraint*> coincidences_;
};

TEST_F(FlipFixture, TwoCoincidencesGetTheFlippedAlignment) {
  build(2);
  EXPECT_EQ(hr->heuristicRigidificationSolution(*parallelism), 1);
  for (DecomposerTestConstraint const* c : coincidences_) EXPECT_EQ(c->alignment(), 2);
}

TEST_F(FlipFixture, MoreCoincidencesThanRoomLeaveEverythingAsItWas) {
  // One coincidence more than can be handled makes the whole step fail with 0, and none may be
  // left half rewritten.
  build(3);
  EXPECT_EQ(hr->heuristicRigidificationSolution(*parallelism), 0);
  for (DecomposerTestConstraint const* c : coincidences_) EXPECT_EQ(c->alignment(), 0);
}

TEST_F(FlipFixture, OnlyAnOppositeDirectionIsFlipped) {
  build(1);
  // The lines are the same as in the flipping case; only the alignment asked for changes from 2 to
  // 3, and the direction then needs no flip.
  parallelism->setAlignment(3);
  EXPECT_EQ(hr->heuristicRigidificationSolution(*parallelism), 0);
  EXPECT_EQ(coincidences_[0]->alignment(), 0);
}

}  // namespace
