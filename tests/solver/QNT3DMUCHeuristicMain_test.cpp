/*
 * Tests QNT3DMUCHeuristicMain, which moves a dragged item as near to its request as the
 * constraints allow by minimising over a model of the geometry. The mode set on the process
 * decides whether that model covers translations alone or the full motion, and the size of the
 * model picks the method. Tests read the outcome from the return code, isCalculated, lastMethod
 * and the moved points. Each heuristic object serves a single SolveMUC call, so every solving test
 * starts from a fresh one.
 */
#include "solver/QNT3DMUCHeuristicMain.h"

#include <gtest/gtest.h>

#include "MUCTestSupport.h"

namespace {

// A fixed anchor point at the origin and a free point at x = 1 held at distance 1 from it; the
// free point is dragged.
class MUCHeuristicMain : public ::testing::Test, public MUCGeometry {
protected:
  MUCHeuristicMain() : heuristic(options, process) {
    anchor = point(rigidSet(true), 0.0);
    dragged = point(rigidSet(), 1.0);
    distance(anchor, dragged, 1.0);
    lendSolution();
  }
  QNT3DMUCHeuristicMain heuristic;
  int anchor, dragged;
};

TEST_F(MUCHeuristicMain, UndecidedModeGivesUpOnARotationWithoutAModel) {
  request(dragged, quarterTurn());
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::NOT_SETTLED);
  // A method of -1 together with isCalculated at 0 shows that the call gave up before any
  // minimisation ran.
  EXPECT_EQ(heuristic.lastMethod(), -1);
  EXPECT_EQ(heuristic.isCalculated(), 0u);
  // A clone serves one call.
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::FAILED);
}

TEST_F(MUCHeuristicMain, TranslationsPullTheItemAlongTheConstraint) {
  request(dragged, shift(0.0, 1.0, 0.0));
  ASSERT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(heuristic.isTranslationOnly(), 1u);
  EXPECT_EQ(heuristic.isCalculated(), 1u);
  EXPECT_EQ(heuristic.lastMethod(), static_cast<int>(QNT3DMUCHeuristicMain::QNT3D_LAGRANGE));
  EXPECT_LT(discrepancyAfterMove(), 1.0);
  // The nearest place on the circle of radius 1 to the target (1, 1, 0).
  Math3Point const reached = movedPoint(dragged);
  // The nearest place is about (0.707, 0.707, 0), hence equal coordinates. The bound on y rules
  // out the opposite point of the circle, where they are equal too.
  EXPECT_NEAR(reached.getCoord(0), reached.getCoord(1), 1e-3);
  EXPECT_GT(reached.getCoord(1), 0.5);
}

TEST_F(MUCHeuristicMain, ModeZeroBuildsTheFullModel) {
  // Must precede SolveMUC: in the undecided mode the same quarter turn is given up, as the first
  // test shows.
  process.useTranslationOnly(0);
  QNT3DTransformation const turn = quarterTurn();
  ASSERT_EQ(heuristic.SolveMUC(&geometry, static_cast<unsigned int>(dragged), &turn), QNT3DMUCHeuristic::SETTLED);
  EXPECT_EQ(heuristic.isTranslationOnly(), 0u);
  EXPECT_EQ(heuristic.isCalculated(), 1u);
  // The quarter turn about the anchor keeps the distance: the point reaches (0, 1, 0).
  Math3Point const reached = movedPoint(dragged);
  EXPECT_NEAR(reached.getCoord(0), 0.0, 1e-3);
  EXPECT_NEAR(reached.getCoord(1), 1.0, 1e-3);
  EXPECT_LT(discrepancyAfterMove(), 1.0);
}

TEST_F(MUCHeuristicMain, ARequestThatAsksForNothingIsNotSettledInTranslationMode) {
  request(dragged, identityTransformation());
  // Nothing moves, so the check of the solution fails and the next heuristic may try.
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), QNT3DMUCHeuristic::NOT_SETTLED);
  // Unlike the rotation given up in the first test, here the calculation did run, and it is its
  // result that was rejected.
  EXPECT_EQ(heuristic.isCalculated(), 1u);
}

TEST(MUCHeuristicMainSize, MethodFollowsTheSizeOfTheFullModel) {
  struct Case {
    unsigned int size;
    unsigned int calcBig;
    unsigned char translationOnly;
    int method;
  };
  int const lagrange = static_cast<int>(QNT3DMUCHeuristicMain::QNT3D_LAGRANGE);
  int const gradient = static_cast<int>(QNT3DMUCHeuristicMain::QNT3D_GRADIENT);
  // The rows sit on the limits: 100 still takes Lagrange, 101 to 2000 the gradient, and 2001 no
  // method unless calcBig is set. A model of translations alone keeps Lagrange even at 5000.
  Case const cases[] = {{100, 0, 0, lagrange}, {101, 0, 0, gradient}, {2000, 0, 0, gradient},
                        {2001, 0, 0, -1},      {2001, 1, 0, lagrange}, {5000, 0, 1, lagrange}};
  for (Case const& c : cases)
    EXPECT_EQ(QNT3DMUCHeuristicMain::methodForSize(c.size, c.calcBig, c.translationOnly), c.method) << c.size;
}

}  // namespace

namespace {

TEST(MUCHeuristicMainSize, ABigFullModelIsMinimisedByProjectedGradient) {
  MUCGeometry g;
  int previous = g.point(g.rigidSet(true), 0.0);
  for (int k = 1; k <= 8; ++k) {
    int const r = g.rigidSet();
    int const p = g.point(r, static_cast<double>(k));
    // No constraint refers to this line; it gives each of the eight free sets a second object
    // besides its point.
    g.line(r, Math3Point(static_cast<double>(k), 1.0, 0.0), Math3Vector(0.0, 0.0, 1.0));
    g.distance(previous, p, 1.0);
    previous = p;
  }
  g.lendSolution();
  g.process.useTranslationOnly(0);
  QNT3DMUCHeuristicMain heuristic(g.options, g.process);
  QNT3DTransformation const drag = MUCGeometry::shift(0.0, 0.5, 0.0);
  // After the loop, previous is the far end of the chain. The return code is left unchecked
  // because the test is about which method was chosen, not whether the drag settles.
  heuristic.SolveMUC(&g.geometry, static_cast<unsigned int>(previous), &drag);
  EXPECT_EQ(heuristic.lastMethod(), static_cast<int>(QNT3DMUCHeuristicMain::QNT3D_GRADIENT));
}

}  // namespace
