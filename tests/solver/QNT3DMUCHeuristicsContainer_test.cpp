/*
 * Steps through the container's heuristics with a cursor made of the previous heuristic and a
 * position, and compares the identifiers and positions that come out. The fixture's two points at
 * distance 1 make all eight entries usable, so a gap in the sequence comes from the process mask
 * or from a second constraint. A heuristic passed back in is deleted by the container, so it must
 * not be used after that call.
 */
#include "solver/QNT3DMUCHeuristicsContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "MUCTestSupport.h"

namespace {

class MUCContainer : public ::testing::Test, public MUCGeometry {
protected:
  MUCContainer() : container(options, process) {
    a = point(rigidSet(), 0.0);
    b = point(rigidSet(), 1.0);
    distance(a, b, 1.0);
  }
  // Identifiers and positions of every heuristic the container hands out from position 0.
  void walk(std::vector<unsigned int>& ids, std::vector<unsigned int>& positions) {
    // A null previous heuristic makes the search begin at the position itself, a non-null one just
    // after it.
    unsigned int position = 0;
    QNT3DMUCHeuristic* h = nullptr;
    while ((h = container.getNextHeuristic(&geometry, h, position)) != nullptr) {
      ids.push_back(h->GetID());
      positions.push_back(position);
    }
    ids.push_back(position);  // the position once nothing is left
  }
  QNT3DMUCHeuristicsContainer container;
  int a, b;
};

TEST_F(MUCContainer, HandsOutClonesInTheFixedOrder) {
  std::vector<unsigned int> ids, positions;
  walk(ids, positions);
  EXPECT_EQ(ids, (std::vector<unsigned int>{0x01, 0x02, 0x20, 0x04, 0x10, 0x08, 0x40, 0x08, 8}));
  EXPECT_EQ(positions, (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(container.getCount(), 8u);
  // Positions 5 and 7 hold one object: the container deletes seven.
  EXPECT_EQ(container.getEntry(5), container.getEntry(7));
  EXPECT_EQ(container.getEntry(8), nullptr);
  EXPECT_EQ(&container.getMUCProcess(), &process);
}

TEST_F(MUCContainer, SkipsDisabledAndUnusableHeuristics) {
  struct Case {
    unsigned int mask;
    bool twoConstraints;
    std::vector<unsigned int> ids;
  };
  // 0x7B is 0x7F without bit 0x04, so only that identifier drops out. The last row enables every
  // bit, yet 0x02 is passed over because the geometry then has two constraints; the added one
  // stays, so that row has to come last.
  Case const cases[] = {
      {0x00, false, {8}},
      {0x7B, false, {0x01, 0x02, 0x20, 0x10, 0x08, 0x40, 0x08, 8}},
      {0x10, false, {0x10, 8}},
      {0x7F, true, {0x01, 0x20, 0x04, 0x10, 0x08, 0x40, 0x08, 8}},
  };
  for (Case const& c : cases) {
    if (c.twoConstraints && geometry.getNbOfConstraints() == 1) distance(a, b, 1.0);
    process.useMask(c.mask);
    std::vector<unsigned int> ids, positions;
    walk(ids, positions);
    EXPECT_EQ(ids, c.ids) << c.mask;
  }
}

TEST_F(MUCContainer, ThePreviousHeuristicIsDeletedAndPassed) {
  unsigned int position = 4;
  QNT3DMUCHeuristic* rs = container.getNextHeuristic(&geometry, nullptr, position);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->GetID(), 0x10u);
  EXPECT_EQ(position, 4u);
  EXPECT_NE(rs, container.getEntry(4)) << "a clone, not the entry";
  QNT3DMUCHeuristic* main = container.getNextHeuristic(&geometry, rs, position);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(position, 5u);
  EXPECT_EQ(main->GetConvRotToTransMode(), 0u);
  EXPECT_EQ(main->SetConvRotToTransMode(1), 1u);
  EXPECT_EQ(main->GetConvRotToTransMode(), 1u);
  // No later call takes this clone back, so the test has to delete it.
  delete main;
  position = 12;
  EXPECT_EQ(container.getNextHeuristic(&geometry, nullptr, position), nullptr);
  EXPECT_EQ(position, 8u);
}

}  // namespace
