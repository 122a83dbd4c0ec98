#include "solver/QNT3DMUCHeuristicTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MUCTestSupport.h"
#include "solver/QNT3DMUCHeuristicsContainer.h"

namespace {

// A chain of n rigid sets, one point each at x = set index, neighbours at distance 1: every
// distance is a biconnected part of its own. The first point is dragged.
class MUCTree : public ::testing::Test, public MUCGeometry {
protected:
  MUCTree() : container(options, process), tree(options, process, container), solver(options, &process) {
    process.setSolver(&solver);
  }
  void chain(int n) {
    for (int k = 0; k < n; ++k) point(rigidSet(), static_cast<double>(k));
    for (int k = 1; k < n; ++k) distance(k - 1, k, 1.0);
  }
  QNT3DMUCHeuristicsContainer container;
  QNT3DMUCHeuristicTree tree;
  QNT3DSolver solver;
};

TEST_F(MUCTree, TooFewOrTooCoarsePartsAreLeftAlone) {
  struct Case {
    int chainLength;
    int looseSets;
    int result;
  };
  // Two parts; three parts over six rigid sets; three parts over seven.
  Case const cases[] = {{3, 0, QNT3DMUCHeuristic::NOT_SETTLED}, {4, 2, QNT3DMUCHeuristic::SETTLED},
                        {4, 3, QNT3DMUCHeuristic::NOT_SETTLED}};
  for (Case const& c : cases) {
    MUCGeometry g;
    for (int k = 0; k < c.chainLength; ++k) g.point(g.rigidSet(), static_cast<double>(k));
    for (int k = 1; k < c.chainLength; ++k) g.distance(k - 1, k, 1.0);
    for (int k = 0; k < c.looseSets; ++k) g.rigidSet();
    QNT3DSolution* lent = &g.lendSolution();
    g.process.useMask(0x7F);
    QNT3DMUCHeuristicsContainer heuristics(g.options, g.process);
    QNT3DMUCHeuristicTree heuristic(g.options, g.process, heuristics);
    g.request(0, MUCGeometry::shift(0.0, 0.5, 0.0));
    EXPECT_EQ(heuristic.SolveMUC(&g.geometry, g.items, &g.motions), c.result) << c.looseSets;
    EXPECT_EQ(g.process.getSolution(), lent) << "the process keeps or gets back its solution";
    EXPECT_EQ(g.process.getMask(), 0x7Fu);
    EXPECT_EQ(heuristic.getGeoCount(), 0u);
  }
}

TEST_F(MUCTree, TheChainFollowsItsDraggedEnd) {
  chain(5);  // four parts over five rigid sets
  QNT3DSolution* lent = &lendSolution();
  process.useMask(0x7F);
  QNT3DTransformation const drag = shift(0.0, 0.5, 0.0);
  request(0, drag);
  ASSERT_EQ(tree.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(process.getSolution(), lent) << "the global solution is handed back";
  EXPECT_TRUE(MUCSameMotion(motionOf(0), drag));
  EXPECT_LT(discrepancyAfterMove(), 1.0);
  EXPECT_FALSE(MUCSameMotion(motionOf(4), identityTransformation())) << "the far end moved too";
  // The process is as it was, and the network is gone.
  EXPECT_EQ(process.getMask(), 0x7Fu);
  EXPECT_EQ(process.useTranslationOnly(2), -1);
  EXPECT_EQ(tree.getGeoCount(), 0u);
  EXPECT_EQ(tree.getMainGeometry(), nullptr);
  EXPECT_EQ(items.Count(), 1u);
}

TEST_F(MUCTree, TheOrderVisitsEveryPartOnceAlongTheChain) {
  chain(5);
  lendSolution();
  ASSERT_EQ(tree.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(process.getSolution(), nullptr) << "the global solution is held by the network";
  ASSERT_EQ(tree.getGeoCount(), 4u);
  std::vector<int> order = tree.getOrder();
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  // Neighbours in the order share a rigid set: the order walks the tree of parts.
  for (unsigned int p = 1; p < order.size(); ++p) {
    bool shared = false;
    for (unsigned int s = 0; s < tree.getGeo(static_cast<unsigned int>(order[p]))->getNbOfRigidSets(); ++s) {
      int const global = tree.getRSidx(static_cast<unsigned int>(order[p]), s);
      shared = shared || tree.FindFirstGeoByRS(global) < p;
    }
    EXPECT_TRUE(shared) << p;
  }
  // Dragging the last set makes the first pass reach the place of its part.
  ASSERT_EQ(tree.InitRS(static_cast<unsigned int>(setItem(4)), shift(0.0, 1.0, 0.0)), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(tree.getMovedCount(), tree.FindFirstGeoByRS(4) + 1);
  EXPECT_TRUE(MUCSameMotion((*tree.getGlobalSolution())[4], shift(0.0, 1.0, 0.0)));
  EXPECT_EQ(tree.InitRS(static_cast<unsigned int>(setItem(9)), shift(0.0, 1.0, 0.0)), QNT3DMUCHeuristic::FAILED);
  tree.DestroyNetwork();
  EXPECT_NE(process.getSolution(), nullptr);
}

TEST_F(MUCTree, APartThatFollowsAlreadyRunsNoHeuristic) {
  chain(5);
  lendSolution();
  ASSERT_EQ(tree.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  QNT3DGeometryCM const before(*tree.getGeo(0));
  EXPECT_EQ(tree.MoveGeometry(0), QNT3DMUCHeuristic::SETTLED);
  EXPECT_TRUE(MUCSameMotion((*tree.getCurrentSolution(0))[0], identityTransformation()));
  EXPECT_EQ(tree.getGeo(0)->getObject(0)->point().getCoord(1), before.getObject(0)->point().getCoord(1));
  EXPECT_EQ(tree.MoveGeometry(9), QNT3DMUCHeuristic::FAILED);
  tree.DestroyNetwork();
}

TEST_F(MUCTree, WithoutWorkingSolutionTheNetworkCannotBeBuilt) {
  chain(5);
  request(0, shift(0.0, 0.5, 0.0));
  EXPECT_EQ(tree.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::FAILED);
  EXPECT_EQ(tree.SolveMUC(nullptr, items, &motions), QNT3DMUCHeuristic::FAILED);
  EXPECT_EQ(tree.GetID(), 0x20u);
  EXPECT_EQ(tree.CheckUsability(&geometry), 1u);
}

// Three branches of two sets each hang on one hub set: the parts meet at the hub and at
// the branches' middle sets.
TEST_F(MUCTree, AStarOfPartsIsOrderedWithoutRepeats) {
  int const hub = point(rigidSet(), 0.0);
  double const directions[3][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}};
  for (auto const& d : directions) {
    int const middle = object(QNT3DGeomObject::OBJ_INT_POINT, rigidSet(), Math3Point(d[0], d[1], 0.0),
                              Math3Vector(0.0, 0.0, 1.0));
    int const end = object(QNT3DGeomObject::OBJ_INT_POINT, rigidSet(), Math3Point(2.0 * d[0], 2.0 * d[1], 0.0),
                           Math3Vector(0.0, 0.0, 1.0));
    distance(hub, middle, 1.0);
    distance(middle, end, 1.0);
  }
  lendSolution();
  ASSERT_EQ(tree.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  std::vector<int> sorted = tree.getOrder();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  tree.DestroyNetwork();
  request(6, shift(0.0, 0.0, 0.5));
  ASSERT_EQ(tree.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  EXPECT_LT(discrepancyAfterMove(), 1.0);
}

}  // namespace

namespace {

// Two separate chains of three sets: the second chain's first record finds neither of its
// parts placed, and both must still get a place.
TEST_F(MUCTree, SeparateChainsAllGetAPlace) {
  for (int k = 0; k < 6; ++k) point(rigidSet(), static_cast<double>(k % 3), k < 3 ? 0.0 : 5.0);
  distance(0, 1, 1.0);
  distance(1, 2, 1.0);
  distance(3, 4, 1.0);
  distance(4, 5, 1.0);
  lendSolution();
  ASSERT_EQ(tree.CreateNetwork(&geometry), QNT3DMUCHeuristic::SETTLED);
  std::vector<int> sorted = tree.getOrder();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  tree.DestroyNetwork();
  request(5, shift(0.0, 0.0, 0.5));
  ASSERT_EQ(tree.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  EXPECT_LT(discrepancyAfterMove(), 1.0);
  EXPECT_FALSE(MUCSameMotion(motionOf(3), identityTransformation()));
}

}  // namespace

namespace {

// Notes what the process allows while each part is moved: the end of every part's move
// deactivates it, with the part's heuristics just run.
class MUCTreeProbe : public QNT3DMUCHeuristicTree {
public:
  using QNT3DMUCHeuristicTree::QNT3DMUCHeuristicTree;
  void DeactivateGeo(unsigned int part) override {
    masks.push_back(getMUCProcess().getMask());
    modes.push_back(getMUCProcess().useTranslationOnly(2));
    QNT3DMUCHeuristicTree::DeactivateGeo(part);
  }
  std::vector<unsigned int> masks;
  std::vector<int> modes;
};

TEST_F(MUCTree, PartsAreMovedWithRotationsAndWithoutTheNetworkHeuristics) {
  chain(5);
  lendSolution();
  process.useMask(0x7F);
  process.useTranslationOnly(1);
  MUCTreeProbe probe(options, process, container);
  request(0, shift(0.0, 0.5, 0.0));
  ASSERT_EQ(probe.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  ASSERT_FALSE(probe.masks.empty());
  for (unsigned int mask : probe.masks) EXPECT_EQ(mask, 0x5Bu);
  for (int mode : probe.modes) EXPECT_EQ(mode, 0);
  EXPECT_EQ(process.getMask(), 0x7Fu);
  EXPECT_EQ(process.useTranslationOnly(2), 1);
}

}  // namespace
