#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../modelisation/CartesianTestSupport.h"
#include "SolverTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "numerics/QNTEPProcessor.h"
#include "solver/QNT3DSolver.h"

namespace {

typedef QNT3DSolver S;

class SolverFixture : public ::testing::Test, public SolverGeometry {
protected:
  SolverFixture() : solver(options, nullptr) {}
  // The caller's geometry after the last solution, checked against every constraint.
  double solvedDiscrepancy() {
    QNT3DGeometryCM copy(geometry);
    EXPECT_TRUE(solver.updateGeometry(&copy));
    return copy.calcDiscrepancy(0);
  }
  // A free point pulled from 3 to 5 away from a fixed one.
  void pulledPoint() {
    fixedPoint = point(rigidSet(true), 0.0);
    freePoint = point(rigidSet(), 3.0);
    distance(fixedPoint, freePoint, 5.0);
  }
  // A free line at a right angle to a fixed one that must turn to 60 degrees.
  void turnedLine() {
    fixedLine = line(rigidSet(true), Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
    freeLine = line(rigidSet(), Math3Point(0.0, 1.0, 0.0), Math3Vector(0.0, 1.0, 0.0));
    angle(fixedLine, freeLine, M_PI / 3.0);
  }
  S solver;
  int fixedPoint = -1, freePoint = -1, fixedLine = -1, freeLine = -1;
};

TEST_F(SolverFixture, APointPulledByADistanceIsSolvedByTranslationOnly) {
  pulledPoint();
  ASSERT_EQ(solver.solveGeometry(&geometry), QNT3D_OK);
  EXPECT_EQ(solver.getSolutionBranch(), unsigned(S::BRANCH_TRANSLATION));
  EXPECT_LE(solvedDiscrepancy(), 1.0);
  EXPECT_TRUE(solver.getSolution()[0].isVectorNull());
  EXPECT_TRUE(solver.getSolution()[1].isMatrixIdentical());
  EXPECT_EQ(solver.getSolution()[1].getName(), geometry.getRigidSet(1)->name());
}

// Two fixed sets are merged before the solve, so the motions come back through the simplifier's
// map, each still named after its own set.
TEST_F(SolverFixture, MotionsOfAMergedGeometryKeepTheirSetsNames) {
  int const left = point(rigidSet(true), 0.0);
  int const right = point(rigidSet(true), 6.0);
  int const free = point(rigidSet(), 3.0, 1.0);
  distance(left, free, 5.0);
  distance(right, free, 5.0);
  ASSERT_EQ(solver.solveGeometry(&geometry), QNT3D_OK);
  EXPECT_LE(solvedDiscrepancy(), 1.0);
  QNT3DSolution const& solution = solver.getSolution();
  ASSERT_EQ(solution.getNbTransfo(), 3u);
  EXPECT_FALSE(solution[2].isVectorNull());
  for (unsigned int k = 0; k < 3; ++k) EXPECT_EQ(solution[k].getName(), geometry.getRigidSet(k)->name()) << k;
}

TEST_F(SolverFixture, ARotationNeedsARotatingBranch) {
  turnedLine();
  ASSERT_EQ(solver.solveGeometry(&geometry), QNT3D_OK);
  unsigned int const branch = solver.getSolutionBranch();
  EXPECT_TRUE(branch == S::BRANCH_DOF || branch == S::BRANCH_12VARS) << branch;
  EXPECT_FALSE(solver.getSolution()[1].isMatrixIdentical());
  EXPECT_LE(solvedDiscrepancy(), 1.0);
}

// The branch mask switches methods off; the cascade takes the next one in its order.
TEST_F(SolverFixture, TheBranchMaskSkipsMethodsInCascadeOrder) {
  pulledPoint();
  struct Case {
    unsigned char mask;
    int result;
    unsigned int branch;
  };
  const Case cases[] = {
      {0, QNT3D_OK, S::BRANCH_TRANSLATION},
      {2, QNT3D_OK, S::BRANCH_TRANSLATION},
      {3, QNT3D_OK, S::BRANCH_12VARS},
      {6, QNT3D_OK, S::BRANCH_TRANSLATION},
      // Every method off: nothing solved it.
      {7, QNT3D_NOT_SOLVED, S::BRANCH_NONE},
  };
  for (Case const& c : cases) {
    options.setBranchMask(c.mask);
    EXPECT_EQ(solver.solveGeometry(&geometry), c.result) << int(c.mask);
    EXPECT_EQ(solver.getSolutionBranch(), c.branch) << int(c.mask);
  }
  // Translation only alone: a line that must turn refuses to be modelled that way, and that
  // failure is what the cascade reports.
  options.setBranchMask(6);
  turnedLine();
  EXPECT_EQ(solver.solveGeometry(&geometry), QNT3D_ERROR);
  EXPECT_DOUBLE_EQ(solver.getDiscrepancy(), 0.0);
}

// A free body of two points kept on the unit sphere around a fixed point must turn to meet a
// third distance: translation only cannot, the reduced model can. It comes before the full
// model, and left alone (mask 5) it solves with full runs.
TEST_F(SolverFixture, TheReducedModelSolvesATurnBeforeTheFullOne) {
  int const origin = point(rigidSet(true), 0.0);
  int const far = point(0, 0.0, 2.0);
  int const body = rigidSet();
  int const a = point(body, 1.0);
  int const b = point(body, -1.0);
  distance(origin, a, 1.0);
  distance(origin, b, 1.0);
  distance(far, a, 2.0);
  struct Case {
    unsigned char mask;
    unsigned int branch;
  };
  const Case cases[] = {{0, S::BRANCH_DOF}, {1, S::BRANCH_DOF}, {5, S::BRANCH_DOF}, {3, S::BRANCH_12VARS}};
  for (Case const& c : cases) {
    options.setBranchMask(c.mask);
    ASSERT_EQ(solver.solveGeometry(&geometry), QNT3D_OK) << int(c.mask);
    EXPECT_EQ(solver.getSolutionBranch(), c.branch) << int(c.mask);
    EXPECT_FALSE(solver.getSolution()[1].isMatrixIdentical()) << int(c.mask);
    EXPECT_LE(solvedDiscrepancy(), 1.0) << int(c.mask);
  }
  options.setBranchMask(6);
  EXPECT_NE(solver.solveGeometry(&geometry), QNT3D_OK);
}

TEST_F(SolverFixture, ASatisfiedGeometryIsSolvedWithoutAModel) {
  fixedPoint = point(rigidSet(true), 0.0);
  freePoint = point(rigidSet(), 3.0);
  distance(fixedPoint, freePoint, 3.0);
  options.setBranchMask(7);
  EXPECT_EQ(solver.solveGeometry(&geometry), QNT3D_OK);
  EXPECT_EQ(solver.getSolutionBranch(), 0u);
  EXPECT_TRUE(solver.getSolution()[1].isVectorNull());
  EXPECT_EQ(solver.solveGeometry(nullptr), QNT3D_ERROR);
  QNT3DGeometryCM empty(QNT3DTolerances(), options);
  EXPECT_EQ(solver.solveGeometry(&empty), QNT3D_ERROR);
}

TEST_F(SolverFixture, TheCascadeStopsAtAnInterrupt) {
  pulledPoint();
  int calls = 0;
  solver.setInterruptProc(
      [](void* data) {
        ++*static_cast<int*>(data);
        return 1;
      },
      &calls);
  EXPECT_EQ(solver.solveGeometry(&geometry), QNT3D_INTERRUPTED_CALCULATION);
  EXPECT_EQ(solver.getSolutionBranch(), 0u);
  EXPECT_GE(calls, 1);
  EXPECT_NE(solver.setInterruptProc(nullptr, nullptr), nullptr);
}

// Translation only and the reduced model skip the pass with the processor's decomposition
// under the default mask (but for a well-constrained system: the pulled point is not one); the
// twelve-variable method tries it first and keeps its result.
TEST_F(SolverFixture, DecompositionPassesFollowTheMask) {
  pulledPoint();
  S::SolverSettings settings;
  double discrepancy = 0.0;
  QNT3DSolution solution;
  EXPECT_EQ(solver.solveByTranslationOnly(&geometry, settings, discrepancy, solution), QNT3D_OK);
  EXPECT_EQ(settings.useDecomposition, QNTEP_DECOMP_WHEN_WELL_CONSTRAINED);
  EXPECT_EQ(settings.decompositionSolved, 0);
  EXPECT_EQ(settings.translationOnly, 1);
  EXPECT_EQ(solver.solveBy12vars(&geometry, settings, discrepancy, solution), QNT3D_OK);
  EXPECT_EQ(settings.useDecomposition, 1);
  EXPECT_EQ(settings.translationOnly, 0);
  EXPECT_EQ(settings.dofBranch, 0);
  options.setBranchMask(7);
  EXPECT_EQ(solver.solveByTranslationOnly(&geometry, settings, discrepancy, solution), S::SWITCHED_OFF);
  EXPECT_EQ(solver.solveByDOFRR(&geometry, settings, discrepancy, solution), S::SWITCHED_OFF);
  EXPECT_EQ(solver.solveBy12vars(&geometry, settings, discrepancy, solution), S::SWITCHED_OFF);
  EXPECT_EQ(solver.solveBy12vars(nullptr, settings, discrepancy, solution), QNT3D_ERROR);
  EXPECT_EQ(solver.solveByStrongHR(nullptr, settings, discrepancy, solution), QNT3D_ERROR);
}

// A rigid truss (three fixed points, every further point held by its distances to the three
// before it) is well-constrained: translation only solves it block by block, point after point.
// Without the last distance the system is under-determined and is solved in one piece, as the
// default mask asks, so that nothing drifts farther than one minimum-norm solve moves it.
TEST_F(SolverFixture, TranslationOnlyDecomposesOnlyAWellConstrainedSystem) {
  struct Case {
    char const* name;
    bool lastDistance;
    unsigned char decompositionSolved;
  };
  const Case cases[] = {{"rigid", true, 1}, {"one distance short", false, 0}};
  for (Case const& c : cases) {
    SolverGeometry truss;
    std::vector<int> points;
    std::vector<Math3Point> answer;
    for (int i = 0; i < 8; ++i) {
      double const t = 1.9 * i;
      answer.push_back(Math3Point(std::cos(t), std::sin(t), 0.45 * i));
      double const shake = i < 3 ? 0.0 : 0.02 * std::sin(7.0 * i);
      points.push_back(truss.point(truss.rigidSet(i < 3), answer[i].getX() + shake, answer[i].getY() - shake,
                                   answer[i].getZ() + 0.5 * shake));
      for (int k = 1; k <= 3 && i >= 3; ++k)
        if (c.lastDistance || i < 7 || k < 3)
          truss.distance(points[i - k], points[i], (answer[i] - answer[i - k]).getNorm());
    }
    S trussSolver(truss.options, nullptr);
    S::SolverSettings settings;
    double discrepancy = 0.0;
    QNT3DSolution solution;
    EXPECT_EQ(trussSolver.solveByTranslationOnly(&truss.geometry, settings, discrepancy, solution), QNT3D_OK)
        << c.name;
    EXPECT_EQ(settings.decompositionSolved, c.decompositionSolved) << c.name;
    QNT3DGeometryCM solved(truss.geometry);
    ASSERT_TRUE(trussSolver.updateGeometry(&solved, solution)) << c.name;
    EXPECT_LE(solved.calcDiscrepancy(0), 1.0) << c.name;
  }
}

// A translation-only pass on a turned line converges nowhere; the solution it leaves exceeds
// the limit and the pass says "not solved", so the cascade goes on.
TEST_F(SolverFixture, AFailedValidationIsNotSolved) {
  turnedLine();
  S::SolverSettings settings;
  settings.translationOnly = 1;
  double discrepancy = 0.0;
  QNT3DSolution solution;
  int const result = solver.runDoSolveGeometry(&geometry, settings, discrepancy, solution);
  EXPECT_TRUE(result == QNT3D_NOT_SOLVED || result == S::NOT_VALIDATED || result == QNT3D_ERROR) << result;
  EXPECT_NE(result, QNT3D_OK);
}

// Chain fixed - free - free - fixed, the middle distance violated. Rigidification freezes each
// free set onto its fixed neighbour, so the reduced system cannot move and fails validation;
// the same pass solves the part again without rigidification.
TEST_F(SolverFixture, ARigidifiedSolveThatFailsValidationIsRetriedWithout) {
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  int const c = point(rigidSet(), 2.0);
  int const d = point(rigidSet(true), 3.0);
  distance(a, b, 1.0);
  distance(b, c, 3.0);
  distance(c, d, 1.0);
  S::SolverSettings settings;
  settings.translationOnly = 1;
  settings.useHR = 1;
  double discrepancy = 0.0;
  QNT3DSolution solution;
  unsigned char converged = 1;
  solver.doSolveGeometry(&geometry, settings, discrepancy, solution, converged);
  EXPECT_EQ(settings.hrApplied, 1);
  {
    QNT3DGeometryCM copy(geometry);
    if (solver.updateGeometry(&copy, solution)) {
      EXPECT_GT(copy.calcDiscrepancy(0), 1.0);
    }
  }
  ASSERT_EQ(solver.runDoSolveGeometry(&geometry, settings, discrepancy, solution), QNT3D_OK);
  EXPECT_EQ(settings.hrApplied, 0);
  QNT3DGeometryCM copy(geometry);
  ASSERT_TRUE(solver.updateGeometry(&copy, solution));
  EXPECT_LE(copy.calcDiscrepancy(0), 1.0);
  EXPECT_NEAR(distanceBetween(copy, b, c), 3.0, 1e-6);
}

// A satisfied, rigidifiable part is solved on the rigidified copy and mapped back to the part's
// own rigid sets.
TEST_F(SolverFixture, ARigidifiedSolveIsMappedBackToThePart) {
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  int const c = point(rigidSet(), 2.0);
  distance(a, b, 1.0);
  distance(b, c, 2.0);
  S::SolverSettings settings;
  settings.translationOnly = 1;
  double discrepancy = 0.0;
  QNT3DSolution solution;
  ASSERT_EQ(solver.runDoSolveGeometry(&geometry, settings, discrepancy, solution), QNT3D_OK);
  EXPECT_EQ(settings.hrApplied, 1);
  ASSERT_EQ(solution.getNbTransfo(), 3u);
  EXPECT_TRUE(solution[1].isVectorNull());
  QNT3DGeometryCM copy(geometry);
  ASSERT_TRUE(solver.updateGeometry(&copy, solution));
  EXPECT_LE(copy.calcDiscrepancy(0), 1.0);
}

// Two biconnected parts (triangles meeting at p, one on the fixed set) and a cut-off point s:
// every solved motion lands on its own rigid set of the caller's geometry, and the fixed set
// stays.
TEST_F(SolverFixture, PartsSolutionsAreMappedOntoTheWholeGeometry) {
  int const origin = point(rigidSet(true), 0.0);
  int const far = point(0, 10.0);
  int const p = point(rigidSet(), 2.0);
  int const q = point(rigidSet(), 0.0, 3.0);
  int const r = point(rigidSet(), 0.0, 0.0, 4.0);
  int const t = point(rigidSet(), 3.0, 3.0, 3.0);
  int const s = point(rigidSet(), 1.0, 1.0, 1.0);
  distance(origin, p, 2.5);
  distance(p, q, 4.0);
  distance(q, origin, 3.0);
  distance(far, q, 10.0);
  distance(p, r, 5.0);
  distance(r, t, 4.0);
  distance(t, p, 4.0);
  distance(far, s, 9.0);
  ASSERT_EQ(solver.solveGeometry(&geometry), QNT3D_OK);
  EXPECT_LE(solvedDiscrepancy(), 1.0);
  QNT3DSolution const& solution = solver.getSolution();
  ASSERT_EQ(solution.getNbTransfo(), 6u);
  EXPECT_TRUE(solution[0].isVectorNull() && solution[0].isMatrixIdentical());
  for (unsigned int k = 1; k < 6; ++k) EXPECT_FALSE(solution[k].isVectorNull()) << k;
  for (unsigned int k = 0; k < 6; ++k) EXPECT_EQ(solution[k].getName(), geometry.getRigidSet(k)->name()) << k;
  EXPECT_GT(solver.getDiscrepancy(), 0.0);
}

TEST_F(SolverFixture, ValidationMarksSatisfiedConstraints) {
  pulledPoint();
  distance(fixedPoint, freePoint, 3.0);
  double values[2] = {-1.0, -1.0};
  EXPECT_FALSE(solver.validateGeometry(geometry, 1.0, values));
  EXPECT_GT(values[0], 1.0);
  EXPECT_DOUBLE_EQ(values[1], 0.0);
  EXPECT_EQ(geometry.getConstraintInt(0)->status() & 4u, 0u);
  EXPECT_EQ(geometry.getConstraintInt(1)->status() & 4u, 4u);
  EXPECT_TRUE(solver.validateGeometry(geometry, 1e12, nullptr));
  EXPECT_EQ(geometry.getConstraintInt(0)->status() & 4u, 4u);
  QNT3DGeometryCM empty(QNT3DTolerances(), options);
  EXPECT_TRUE(solver.validateGeometry(empty, 1.0, values));
  EXPECT_FALSE(solver.updateGeometry(nullptr));
}

}  // namespace

namespace {

// Strong rigidification freezes the satisfied tie of a fixed and a free set and hands the rest
// to the rotating methods of its mask (6 by default); the motions come back for every set.
TEST_F(SolverFixture, StrongRigidificationSolvesTheActiveSetsAndMapsBack) {
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  int const c = point(rigidSet(), 2.0);
  int const d = point(rigidSet(), 0.0, 5.0);
  distance(a, b, 1.0);
  distance(b, c, 3.0);
  distance(a, d, 5.0);
  S::SolverSettings settings;
  double discrepancy = 0.0;
  QNT3DSolution solution;
  ASSERT_EQ(solver.solveByStrongHR(&geometry, settings, discrepancy, solution), QNT3D_OK);
  unsigned int const branch = solver.getSolutionBranch();
  EXPECT_TRUE(branch == S::BRANCH_DOF || branch == S::BRANCH_12VARS) << branch;
  ASSERT_EQ(solution.getNbTransfo(), 4u);
  EXPECT_TRUE(solution[0].isVectorNull() && solution[0].isMatrixIdentical());
  EXPECT_TRUE(solution[3].isVectorNull() && solution[3].isMatrixIdentical());
  QNT3DGeometryCM copy(geometry);
  ASSERT_TRUE(solver.updateGeometry(&copy, solution));
  EXPECT_LE(copy.calcDiscrepancy(0), 1.0);
}

TEST_F(SolverFixture, AMoveIsValidWhenItsSolutionHolds) {
  pulledPoint();
  ASSERT_EQ(solver.solveGeometry(&geometry), QNT3D_OK);
  CVectorImp_int items(4, 4, 1);
  QNT3DTransformations motions(1);
  EXPECT_TRUE(solver.validateMUCsolution(&geometry, items, motions, solver.getSolution()));
  QNT3DSolution unsolved;
  unsolved.Init(&geometry);
  EXPECT_FALSE(solver.validateMUCsolution(&geometry, items, motions, unsolved));
  EXPECT_FALSE(solver.validateMUCsolution(nullptr, items, motions, unsolved));
}

}  // namespace

namespace {

// Equations that converge, judged violated whatever the geometry: each pass builds the model
// once, so the builds count the passes.
class NeverValidDistance : public cartesiantest::TestCMDistance {
public:
  using TestCMDistance::TestCMDistance;
  QNT3DGeomIntConstraint* cloneInt() const override { return new NeverValidDistance(*this); }
  double calcDiscrepancy(QNT3DTolerances const&) const override { return 5.0; }
};

class PassFixture : public ::testing::Test, public cartesiantest::GeometryFixture {
protected:
  PassFixture() : solver(options, nullptr) {
    addSet(true);
    addSet();
    unsigned int const a = addPoint(0, Math3Point(0.0, 0.0, 0.0));
    unsigned int const b = addPoint(1, Math3Point(3.0, 0.0, 0.0));
    constraint = distance<NeverValidDistance>(a, b, 5.0);
  }
  S solver;
  NeverValidDistance* constraint = nullptr;
};

// A converged solve that fails validation is 8. The twelve-variable method tries the pass with
// the processor's decomposition first and repeats without it only when the decomposition
// itself reached the precision; translation only goes straight to the pass without it.
TEST_F(PassFixture, AConvergedInvalidSolveIsRetriedWithoutDecompositionWhenItDecomposed) {
  S::SolverSettings settings;
  double discrepancy = 0.0;
  QNT3DSolution solution;
  int const before12 = constraint->built;
  EXPECT_EQ(solver.solveBy12vars(&geometry, settings, discrepancy, solution), S::NOT_VALIDATED);
  EXPECT_EQ(constraint->built - before12, 2);
  EXPECT_EQ(settings.useDecomposition, 0);
  int const beforeTranslation = constraint->built;
  EXPECT_EQ(solver.solveByTranslationOnly(&geometry, settings, discrepancy, solution), S::NOT_VALIDATED);
  EXPECT_EQ(constraint->built - beforeTranslation, 1);
}

}  // namespace
