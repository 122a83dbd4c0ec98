/*
 * Checks the state that heuristics share through one process object: the enabled mask, the
 * accepted branches, the translation-only mode, the solver and the lent solution. Changing the
 * mask, the mode or the solution answers the previous value, so a caller can put it back
 * afterwards. Preprocessing may swap the geometry for a reduced one, rewriting the item numbers in
 * place and fitting the solution to it; postprocessing then maps that solution back, so it relies
 * on the reduced geometry still being there.
 */
#include "solver/QNT3DMUCProcess.h"

#include <gtest/gtest.h>

#include "MUCTestSupport.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

int MUCStopNever(void*) { return 0; }

class MUCProcess : public ::testing::Test, public MUCGeometry {};

TEST_F(MUCProcess, StartsUndecidedWithEveryHeuristicEnabled) {
  EXPECT_EQ(options.getMUCHeuristicMask(), 0u);
  EXPECT_EQ(process.getMask(), 0x7Fu);
  EXPECT_EQ(process.getOKBranches(), 0u);
  EXPECT_EQ(process.useTranslationOnly(2), -1);
  EXPECT_EQ(process.getSolution(), nullptr);
  EXPECT_EQ(process.getSolver(), nullptr);
  EXPECT_EQ(process.getInterruptProc(), nullptr);
  EXPECT_EQ(process.forHeuristicTree(), 0u);
  EXPECT_EQ(&process.getContextOptions(), &options);
}

TEST(MUCProcessMask, ASetOptionBitSwitchesOneHeuristicOff) {
  struct Case {
    unsigned int options;
    unsigned int enabled;
  };
  // The low seven bits are inverted and bit 0x80 has no effect: 0x81 leaves 0x7F without 0x01,
  // which is 0x7E.
  Case const cases[] = {{0x00, 0x7F}, {0x80, 0x7F}, {0x81, 0x7E}, {0x04, 0x7B}, {0x7F, 0x00}, {0xFF, 0x00}};
  for (Case const& c : cases) EXPECT_EQ(QNT3DMUCProcess::enabledHeuristics(c.options), c.enabled) << c.options;
}

TEST_F(MUCProcess, TranslationOnlyModeTakesOnlyItsThreeValues) {
  struct Case {
    int mode;
    int answered;
    int after;
  };
  // The rows run in turn on one process, so each answer is the mode left by the row before. Only
  // -1, 0 and 1 are stored; 2, 7 and -2 leave the mode alone, which lets 2 serve as a plain query.
  Case const cases[] = {{2, -1, -1}, {1, -1, 1}, {7, 1, 1}, {-2, 1, 1}, {0, 1, 0}, {2, 0, 0}, {-1, 0, -1}};
  for (Case const& c : cases) {
    EXPECT_EQ(process.useTranslationOnly(c.mode), c.answered) << c.mode;
    EXPECT_EQ(process.useTranslationOnly(2), c.after) << c.mode;
  }
}

TEST_F(MUCProcess, MasksAndAcceptedBranches) {
  EXPECT_EQ(process.useMask(0x12u), 0x7Fu);
  EXPECT_EQ(process.useMask(0x12u), 0x12u);
  process.addOKBranch(QNT3D_MUC_HEURISTIC_RS);
  process.addOKBranch(QNT3D_MUC_HEURISTIC_0);
  EXPECT_EQ(process.getOKBranches(), 0x11u);
  // The value is taken as a set of bits to clear: 0x11 without the bits of 0x7E leaves 0x01.
  process.resetOKBranch(static_cast<QNT3DMUCBranch>(0x7Eu));
  EXPECT_EQ(process.getOKBranches(), 0x01u);
}

TEST_F(MUCProcess, ReleasingReturnsToTheConstructedState) {
  // The solver is a local object that the process merely points to, so releasing has to forget it
  // without deleting it, unlike the lent solution.
  QNT3DSolver solver(options, &process);
  QNT3DSolver* const solverInUse = &solver;
  int data = 0;
  rigidSet();
  lendSolution();
  process.setSolver(solverInUse);
  process.setInterruptProc(MUCStopNever, &data);
  process.setForHeuristicTree(1);
  process.useTranslationOnly(1);
  process.useMask(3);
  process.addOKBranch(QNT3D_MUC_HEURISTIC_MAIN);
  EXPECT_EQ(process.getSolver(), solverInUse);
  EXPECT_EQ(process.getInterruptData(), &data);
  process.releaseDatas();  // deletes the lent solution
  EXPECT_EQ(process.getSolution(), nullptr);
  EXPECT_EQ(process.getSolver(), nullptr);
  EXPECT_EQ(process.getInterruptProc(), nullptr);
  EXPECT_EQ(process.getInterruptData(), nullptr);
  EXPECT_EQ(process.forHeuristicTree(), 0u);
  EXPECT_EQ(process.useTranslationOnly(2), -1);
  EXPECT_EQ(process.getMask(), 0x7Fu);
  EXPECT_EQ(process.getOKBranches(), 0u);
}

TEST_F(MUCProcess, ItemsNameObjectsFirstThenRigidSets) {
  int const r0 = rigidSet();
  int const r1 = rigidSet();
  int const p = point(r1, 1.0);
  point(r0, 2.0);
  // With two points in the geometry, items 0 and 1 are points and 2 and 3 are the rigid sets;
  // setItem(2) is 4, past the end, and gives null.
  EXPECT_EQ(process.isRS(&geometry, static_cast<unsigned int>(p)), 0u);
  EXPECT_EQ(process.getRS(&geometry, static_cast<unsigned int>(p)), geometry.getRigidSet(1));
  EXPECT_EQ(process.isRS(&geometry, static_cast<unsigned int>(setItem(r0))), 1u);
  EXPECT_EQ(process.getRS(&geometry, static_cast<unsigned int>(setItem(r0))), geometry.getRigidSet(0));
  EXPECT_EQ(process.getRS(&geometry, static_cast<unsigned int>(setItem(2))), nullptr);
  EXPECT_EQ(process.getRS(nullptr, 0), nullptr);
}

TEST_F(MUCProcess, SetTransformationWritesOnlyInsideTheSolution) {
  int const r0 = rigidSet();
  point(r0, 0.0);
  QNT3DTransformation named = shift(1.0, 2.0, 3.0);
  named.setName("moved");
  process.setTransformation(geometry.getRigidSet(0), &named);  // no solution yet: nothing
  QNT3DSolution& solution = lendSolution();
  int const r1 = rigidSet();  // beyond the solution's transformations
  process.setTransformation(geometry.getRigidSet(static_cast<unsigned int>(r1)), &named);
  process.setTransformation(nullptr, &named);
  process.setTransformation(geometry.getRigidSet(0), nullptr);
  EXPECT_EQ(solution.getNbTransfo(), 1u);
  EXPECT_TRUE(MUCSameMotion(solution[0], identityTransformation()));
  process.setTransformation(geometry.getRigidSet(0), &named);
  EXPECT_TRUE(MUCSameMotion(solution[0], named));
  EXPECT_EQ(solution[0].getName(), QNTString("moved"));
}

TEST_F(MUCProcess, ReplaceSolutionsAnswersThePreviousOne) {
  QNT3DSolution* first = new QNT3DSolution();
  // The process does not delete the solution it gives up here: the previous pointer goes back to
  // the caller, who has to delete it.
  EXPECT_EQ(process.replaceSolutions(first), nullptr);
  EXPECT_EQ(process.replaceSolutions(nullptr), first);
  delete first;
}

// Rigid sets 0 (fixed), 1, 2 and 3 with a point each, 3 also with a second point; distances
// 1-2, 2-3 and 0-1. Marked well-defined, sets 1 and 2 merge.
class MUCPreprocessing : public MUCProcess {
protected:
  MUCPreprocessing() {
    for (int r = 0; r < 4; ++r) point(rigidSet(r == 0), static_cast<double>(r));
    point(3, 5.0);
    distance(1, 2, 1.0);
    distance(2, 3, 1.0);
    distance(0, 1, 1.0);
    // Set items are numbered from the object count, so they are requested after the last point:
    // with five points, sets 1 and 3 are items 6 and 8. A point added later would make these
    // numbers name something else.
    request(setItem(1), shift(0.0, 1.0, 0.0));
    request(setItem(3), shift(0.0, 1.0, 0.0));
    request(2, shift(0.0, 1.0, 0.0));
  }
  void markWellDefined() {
    // Set 3 stays unmarked and set 0 is fixed, which leaves 1 and 2 as the only pair that can
    // merge.
    for (unsigned int r = 0; r < 3; ++r) geometry.getRigidSet(r)->addStatus(64);
  }
};

TEST_F(MUCPreprocessing, FailingRigidificationKeepsGeometryAndItems) {
  EXPECT_EQ(process.preprocessGeometry(nullptr, items), nullptr);
  EXPECT_EQ(process.preprocessGeometry(&geometry, items), &geometry);  // nothing marked well-defined
  EXPECT_EQ(process.getReducedGeometry(), nullptr);
  EXPECT_EQ(process.getInitialGeometry(), &geometry);
  ASSERT_EQ(items.Count(), 3u);
  EXPECT_EQ(items[0], setItem(1));
  EXPECT_EQ(items[1], setItem(3));
  EXPECT_EQ(items[2], 2);
}

TEST_F(MUCPreprocessing, RenumbersItemsIntoTheReducedGeometry) {
  markWellDefined();
  QNT3DSolution& solution = lendSolution();
  QNT3DGeometryCM* reduced = process.preprocessGeometry(&geometry, items);
  ASSERT_NE(reduced, nullptr);
  ASSERT_NE(reduced, &geometry);
  EXPECT_EQ(process.getReducedGeometry(), reduced);
  EXPECT_EQ(reduced->getNbOfRigidSets(), 3u);
  EXPECT_EQ(reduced->getNbOfObjects(), 5u);
  // The set of one point becomes that point; the set of two keeps a set item, renumbered.
  EXPECT_EQ(items[0], 1);
  // Initial set 3 becomes reduced set 2, because 1 and 2 now share one place; all five objects are
  // kept, so item 8 turns into 7.
  EXPECT_EQ(items[1], 5 + 2);
  EXPECT_EQ(items[2], 2);
  EXPECT_EQ(solution.getNbTransfo(), 3u);  // re-initialised on the reduced geometry
  // The first argument asks for the mapping back, the second for dropping the reduced geometry.
  // The mapping needs that geometry, so it must not be dropped earlier.
  process.postprocessSolution(1, 0);
  EXPECT_EQ(solution.getNbTransfo(), 4u);  // mapped back onto the initial geometry
  EXPECT_EQ(process.getReducedGeometry(), reduced);
  process.postprocessSolution(0, 1);
  EXPECT_EQ(process.getReducedGeometry(), nullptr);
}

TEST_F(MUCPreprocessing, DiagnosticsOfTheSolverReplaceStaleMarks) {
  // The solver's diagnostics find nothing well-defined here, whatever the sets carried before.
  markWellDefined();
  QNT3DSolver solver(options, &process);
  // With a solver set, preprocessing runs its diagnostics first and these clear the marks, so
  // nothing merges and the items keep their numbers. The tests above set no solver and therefore
  // work on the marks made by hand.
  process.setSolver(&solver);
  EXPECT_EQ(process.preprocessGeometry(&geometry, items), &geometry);
  EXPECT_EQ(geometry.getRigidSet(1)->status() & 64u, 0u);
  EXPECT_EQ(items[0], setItem(1));
}

}  // namespace
