/*
 * Exercises QNT3DMUCHeuristicDC, which splits a geometry into parts and reconciles the motions
 * they propose for the rigid sets they share. CreateNetwork has to come first, since it builds the
 * records and takes the solution over from the process. Parts then propose motions through
 * AddDelayedSolution, and ApplyDelayedTransformation merges them into the global solution and
 * wakes the parts that must solve again. DestroyNetwork, or the destructor, hands the solution
 * back. Most tests drive these steps by hand; one runs SolveMUC from start to end.
 */
#include "solver/QNT3DMUCHeuristicDC.h"

#include <gtest/gtest.h>

#include <vector>

#include "MUCTestSupport.h"
#include "solver/QNT3DMUCHeuristicsContainer.h"

namespace {

// A chain of five rigid sets, one point each at x = set index, neighbours at distance 1: four
// parts, the middle sets shared by two parts each.
class MUCDC : public ::testing::Test, public MUCGeometry {
protected:
  MUCDC() : container(options, process), dc(options, process, container), solver(options, &process) {
    process.setSolver(&solver);
    // One point per set makes point k and set k share an index, so the tests can use the same
    // small numbers for items and for records.
    for (int k = 0; k < 5; ++k) point(rigidSet(), static_cast<double>(k));
    for (int k = 1; k < 5; ++k) distance(k - 1, k, 1.0);
    lendSolution();
  }
  // The parts that hold global rigid set r.
  std::vector<int> partsOf(unsigned int r) const {
    std::vector<int> parts;
    CVectorImp_int const& list = dc.getRecords()[r].parts;
    for (unsigned int i = 0; i < list.Count(); ++i) parts.push_back(list[i]);
    return parts;
  }
  // The container must stay declared before dc: members are initialised in declaration order, and
  // dc is constructed with a reference to it.
  QNT3DMUCHeuristicsContainer container;
  QNT3DMUCHeuristicDC dc;
  QNT3DSolver solver;
};

TEST_F(MUCDC, RecordsListThePartsOfEverySharedSet) {
  ASSERT_EQ(dc.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  ASSERT_EQ(dc.getRecords().size(), 5u);
  EXPECT_EQ(partsOf(0).size(), 1u);
  EXPECT_EQ(partsOf(2).size(), 2u);
  EXPECT_EQ(partsOf(4).size(), 1u);
  EXPECT_EQ(dc.getActiveCount(), 0u);
  // Most shared sets first, the order of equals kept.
  dc.SortRSs();
  // Sets 1, 2 and 3 lie in two parts each, sets 0 and 4 in one, which gives 1, 2, 3, 0, 4 when
  // ties keep their index order.
  EXPECT_EQ(dc.getRSOrder(), (std::vector<unsigned int>{1, 2, 3, 0, 4}));
  ASSERT_EQ(dc.InitRS(static_cast<unsigned int>(setItem(2)), shift(0.0, 1.0, 0.0)), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(dc.getActiveCount(), 2u);
  for (int part : partsOf(2)) EXPECT_TRUE(dc.isActive(static_cast<unsigned int>(part)));
  dc.DeactivateGeo(static_cast<unsigned int>(partsOf(2)[0]));
  // Deactivating a part that already rests must not lower the count again: it goes from 2 to 1,
  // not to 0.
  dc.DeactivateGeo(static_cast<unsigned int>(partsOf(2)[0]));
  EXPECT_EQ(dc.getActiveCount(), 1u);
  EXPECT_EQ(dc.InitRS(99, shift(0.0, 1.0, 0.0)), QNT3DMUCHeuristic::FAILED);
}

TEST_F(MUCDC, ASingleProposalIsTakenAndItsPartLeftAlone) {
  ASSERT_EQ(dc.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  std::vector<int> const parts = partsOf(2);
  ASSERT_EQ(parts.size(), 2u);
  dc.AddDelayedSolution(2, static_cast<unsigned int>(parts[0]), shift(0.0, 3.0, 0.0));
  dc.AddDelayedSolution(2, static_cast<unsigned int>(parts[0]), shift(0.0, 2.0, 0.0));  // replaces its own
  dc.AddDelayedSolution(2, 99, shift(0.0, 9.0, 0.0));  // no such part
  EXPECT_EQ(dc.FindRSTransfo(2, static_cast<unsigned int>(parts[0])), 0);
  EXPECT_EQ(dc.FindRSTransfo(2, static_cast<unsigned int>(parts[1])), -1);
  // A lone proposal is taken as it stands. Its proposer already agrees with it and rests, while
  // the other part holding set 2 has to solve again; the proposal list is then cleared.
  dc.ApplyDelayedTransformation(geometry.getTolerances());
  EXPECT_TRUE(MUCSameMotion((*dc.getGlobalSolution())[2], shift(0.0, 2.0, 0.0)));
  EXPECT_FALSE(dc.isActive(static_cast<unsigned int>(parts[0])));
  EXPECT_TRUE(dc.isActive(static_cast<unsigned int>(parts[1])));
  EXPECT_EQ(dc.getRecords()[2].proposingParts.Count(), 0u);
}

TEST_F(MUCDC, SeveralProposalsGiveTheirMean) {
  ASSERT_EQ(dc.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  dc.AddDelayedSolution(3, 0, shift(1.0, 0.0, 0.0));
  dc.AddDelayedSolution(3, 1, shift(2.0, 0.0, 0.0));
  dc.AddDelayedSolution(3, 2, shift(6.0, 0.0, 3.0));
  dc.ApplyDelayedTransformation(geometry.getTolerances());
  // The mean is taken per coordinate: x = (1 + 2 + 6) / 3 = 3 and z = (0 + 0 + 3) / 3 = 1. It may
  // match none of the proposals, so both holders of set 3 are woken, proposers included.
  EXPECT_TRUE(MUCSameMotion((*dc.getGlobalSolution())[3], shift(3.0, 0.0, 1.0)));
  EXPECT_EQ(dc.getActiveCount(), 2u);  // the two parts that hold set 3
}

TEST_F(MUCDC, AProposalEqualToTheGlobalMotionChangesNothing) {
  ASSERT_EQ(dc.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  dc.AddDelayedSolution(1, 0, identityTransformation());
  dc.AddDelayedSolution(0, 0, identityTransformation());
  dc.ApplyDelayedTransformation(geometry.getTolerances());
  EXPECT_EQ(dc.getActiveCount(), 0u);
  // With no part moving again, every proposal is taken in the same call.
  EXPECT_EQ(dc.getRecords()[1].proposingParts.Count(), 0u);
  EXPECT_EQ(dc.getRecords()[0].proposingParts.Count(), 0u);
}

TEST_F(MUCDC, OneProposalIsAppliedPerCallWhileAPartIsActive) {
  ASSERT_EQ(dc.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  // Keeps the two parts around set 2 active, which is what stops the call after one proposal. In
  // the test above no part is active, and both proposals go in one call.
  dc.ActivateRS(2);
  dc.AddDelayedSolution(0, static_cast<unsigned int>(partsOf(0)[0]), shift(0.0, 1.0, 0.0));
  dc.AddDelayedSolution(4, static_cast<unsigned int>(partsOf(4)[0]), shift(0.0, 1.0, 0.0));
  dc.SortRSs();  // set 4 comes last: its proposal goes first
  dc.ApplyDelayedTransformation(geometry.getTolerances());
  EXPECT_EQ(dc.getRecords()[4].proposingParts.Count(), 0u);
  EXPECT_EQ(dc.getRecords()[0].proposingParts.Count(), 1u);
  EXPECT_EQ(dc.getActiveCount(), 2u);  // the parts of set 2; set 4's only proposer rests
}

TEST_F(MUCDC, IterationsAreBoundedByTenPerPart) {
  ASSERT_EQ(dc.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  // Four parts at ten iterations each give 40 successful checks. The cap of 1000 ends the loop
  // even if the budget never runs out.
  unsigned int allowed = 0;
  while (dc.CheckIterations() != 0 && allowed < 1000) ++allowed;
  EXPECT_EQ(allowed, 40u);
}

TEST_F(MUCDC, TheChainSettlesByIteration) {
  process.useMask(0x7F);
  QNT3DTransformation const drag = shift(0.0, 0.5, 0.0);
  request(0, drag);
  QNT3DSolution* lent = process.getSolution();
  ASSERT_EQ(dc.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  // SolveMUC borrows the process while it works: afterwards the same solution object is in place,
  // the mask reads as before and the records are empty.
  EXPECT_EQ(process.getSolution(), lent);
  EXPECT_TRUE(MUCSameMotion(motionOf(0), drag));
  EXPECT_LT(discrepancyAfterMove(), 1.0);
  EXPECT_EQ(process.getMask(), 0x7Fu);
  EXPECT_EQ(process.useTranslationOnly(2), -1);
  EXPECT_EQ(dc.getRecords().size(), 0u);
  EXPECT_EQ(dc.GetID(), 0x04u);
}

TEST_F(MUCDC, ClonesStartWithoutNetwork) {
  ASSERT_EQ(dc.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  QNT3DMUCHeuristic* clone = dc.Clone();
  QNT3DMUCHeuristicDC* copy = dynamic_cast<QNT3DMUCHeuristicDC*>(clone);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getGeoCount(), 0u);
  EXPECT_EQ(&copy->getHeurContainer(), &container);
  delete clone;
  // Destroying a heuristic that still holds its network hands the solution back.
  QNT3DMUCHeuristicDC* holder = new QNT3DMUCHeuristicDC(options, process, container);
  // The pointer is fetched while dc still holds the network. dc must then let go of the solution
  // before holder can take it, as the process has none to lend while a network stands.
  QNT3DSolution* global = dc.getGlobalSolution();
  dc.DestroyNetwork();
  EXPECT_EQ(process.getSolution(), global);
  ASSERT_EQ(holder->CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(process.getSolution(), nullptr);
  delete holder;
  EXPECT_EQ(process.getSolution(), global);
}

}  // namespace
