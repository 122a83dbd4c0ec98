/*
 * Drives solveMUC with requested motions and checks what comes back: the motion of each rigid set,
 * the result code, and the mask and accepted bits left in the moving process. A test builds its
 * geometry first, then queues requests as parallel entries of ids and motions, solves, and reads
 * the solver's last solution. Positions are checked on a copy of the geometry to which that
 * solution has been applied, so the order is build, request, move, then moved. The later tests
 * call the subgeometry solve and the item translation directly, and check what the solver's
 * destruction does to the process.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SolverTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSolver.h"

namespace {

QNT3DTransformation shiftBy(double x, double y, double z) {
  QNT3DTransformation t;
  t.setVector(x, y, z);
  return t;
}

class SolverMUCFixture : public ::testing::Test, public SolverGeometry {
protected:
  SolverMUCFixture() : process(options), solver(options, &process), ids(10, 10, 1), motions(10) {}
  void request(int item, QNT3DTransformation const& motion) {
    ids.Add(item);
    motions.Add(motion);
  }
  // Items are numbered with objects first and rigid sets after them: with 2 objects, rigid set 1
  // is item 3. Call it only once all the objects are in, as each further object shifts these
  // numbers.
  int rigidSetItem(int r) const { return static_cast<int>(geometry.getNbOfObjects()) + r; }
  int move(unsigned char convRotToTrans = 0) { return solver.solveMUC(&geometry, ids, &motions, convRotToTrans); }
  // Works on a copy, so geometry itself is not updated here and can still be compared with the
  // result. A failed update is reported but does not stop the test, and the copy is returned all
  // the same.
  QNT3DGeometryCM moved() {
    QNT3DGeometryCM copy(geometry);
    EXPECT_TRUE(solver.updateGeometry(&copy));
    return copy;
  }
  Math3Point at(QNT3DGeometryCM const& g, int object) const { return g.getObjectInt(static_cast<unsigned int>(object))->point(); }
  // Fixed point 0 and free points 1, 2, 3 one apart on the x axis, each in its own rigid set,
  // held in a chain by distances of 1.
  void chain() {
    int previous = point(rigidSet(true), 0.0);
    for (int k = 1; k <= 3; ++k) {
      int const next = point(rigidSet(), k);
      distance(previous, next, 1.0);
      previous = next;
    }
  }

  // Declared before solver, which is given its address: the process is built first and is still
  // alive when the solver's destructor runs.
  QNT3DMUCProcess process;
  QNT3DSolver solver;
  CVectorImp_int ids;
  QNT3DTransformations motions;
};

TEST_F(SolverMUCFixture, AnUnconstrainedPointTakesItsMotionExactly) {
  point(rigidSet(true), 0.0);
  int const p = point(rigidSet(), 3.0);
  request(p, shiftBy(1.0, 2.0, 0.5));
  ASSERT_EQ(move(), QNT3D_OK);
  QNT3DTransformation const& t = solver.getSolution()[1];
  EXPECT_DOUBLE_EQ(t.getVector().getCoord(0), 1.0);
  EXPECT_DOUBLE_EQ(t.getVector().getCoord(1), 2.0);
  EXPECT_TRUE(t.isMatrixIdentical());
  EXPECT_EQ(t.getName(), geometry.getRigidSet(1)->name());
  EXPECT_EQ(process.getOKBranches(), unsigned(QNT3D_MUC_HEURISTIC_0));
  // The request comes back as it was given.
  ASSERT_EQ(ids.Count(), 1u);
  EXPECT_EQ(ids[0], p);
  EXPECT_EQ(motions.Count(), 1u);
}

TEST_F(SolverMUCFixture, ADraggedPointKeepsItsDistance) {
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  distance(a, b, 1.0);
  // Taken exactly, the motion would put b at (1, 1, 0), about 1.414 from a, so the solver has to
  // compromise: b must stay at distance 1 yet still follow the request upwards.
  request(b, shiftBy(0.0, 1.0, 0.0));
  ASSERT_EQ(move(), QNT3D_OK);
  QNT3DGeometryCM const after = moved();
  EXPECT_NEAR(distanceBetween(after, a, b), 1.0, 1e-6);
  EXPECT_GT(at(after, b).getCoord(1), 0.5);
  EXPECT_NE(process.getOKBranches(), 0u);
  // One part: every heuristic but DC was on offer.
  EXPECT_EQ(process.getMask(), 123u);
}

// What the heuristics see of the norm flags while they run.
struct SolverMUCNormProbe {
  QNT3DContextOptions const* options;
  unsigned int calls;
  uint32_t seen;
};

// Keeps only the flags of the latest call. Returning 0 lets the calculation go on; a nonzero value
// would interrupt it.
int solverMUCRecordNormFlags(void* data) {
  SolverMUCNormProbe& probe = *static_cast<SolverMUCNormProbe*>(data);
  ++probe.calls;
  probe.seen = probe.options->getNormScale();
  return 0;
}

TEST_F(SolverMUCFixture, MovingEquationsAreNotNormalisedUnlessAsked) {
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  distance(a, b, 1.0);
  request(b, shiftBy(0.0, 1.0, 0.0));
  options.setNormScale(1);  // normalise solves, but not moves
  SolverMUCNormProbe probe{&options, 0, 0};
  solver.setInterruptProc(solverMUCRecordNormFlags, &probe);
  ASSERT_EQ(move(), QNT3D_OK);
  // Without this check the next one could pass for nothing, because seen starts at 0 even if the
  // callback never runs.
  ASSERT_GT(probe.calls, 0u);
  EXPECT_EQ(probe.seen & 1u, 0u) << "normalisation is off while moving";
  EXPECT_EQ(options.getNormScale(), 1u) << "and back afterwards";
}

TEST_F(SolverMUCFixture, AFreeItemKeepsItsMotionWhenAnotherHeuristicMovesTheRest) {
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  distance(a, b, 1.0);
  int const free = point(rigidSet(), 5.0);
  request(b, shiftBy(0.0, 0.5, 0.0));
  // No constraint touches this point, so its result is compared exactly, while b, asked to go to a
  // distance of about 1.118 from a, is only held to tolerances.
  request(free, shiftBy(0.0, 0.0, 2.0));
  ASSERT_EQ(move(), QNT3D_OK);
  QNT3DGeometryCM const after = moved();
  EXPECT_NEAR(distanceBetween(after, a, b), 1.0, 1e-6);
  EXPECT_GT(at(after, b).getCoord(1), 0.3);
  EXPECT_DOUBLE_EQ(at(after, free).getCoord(2), 2.0) << "settled first, and not undone by the heuristic that moved b";
  EXPECT_DOUBLE_EQ(at(after, free).getCoord(0), 5.0);
}

TEST_F(SolverMUCFixture, AHeldItemAskedToStayIsLeftToTheHeuristicThatMovesTheRest) {
  point(rigidSet(true), 10.0);
  int const a = point(rigidSet(), 0.0);
  int const b = point(rigidSet(), 1.0);
  distance(a, b, 1.0);
  // A default transformation is a request to stay put. If it pinned a at 0, b could reach x = 1 at
  // most, so the check for more than 2 proves that a moved too.
  request(a, QNT3DTransformation());
  request(b, shiftBy(3.0, 0.0, 0.0));
  ASSERT_EQ(move(), QNT3D_OK);
  QNT3DGeometryCM const after = moved();
  EXPECT_NEAR(distanceBetween(after, a, b), 1.0, 1e-6);
  EXPECT_GT(at(after, b).getCoord(0), 2.0) << "a follows b rather than pinning it";
}

TEST_F(SolverMUCFixture, AChainIsMovedPartByPart) {
  chain();
  request(1, shiftBy(0.0, 0.5, 0.0));
  ASSERT_EQ(move(), QNT3D_OK);
  QNT3DGeometryCM const after = moved();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(distanceBetween(after, k, k + 1), 1.0, 1e-5) << k;
  EXPECT_NEAR(at(after, 0).getCoord(0), 0.0, 1e-12);
  EXPECT_GT(at(after, 1).getCoord(1), 0.2);
  // The part dragged along by the moved point's set was moved by RS alone.
  EXPECT_EQ(process.getMask(), unsigned(QNT3D_MUC_HEURISTIC_RS));
  // Only the RS bit is tested, so bits accepted for other parts of the chain do not matter.
  EXPECT_EQ(process.getOKBranches() & QNT3D_MUC_HEURISTIC_RS, unsigned(QNT3D_MUC_HEURISTIC_RS));
}

TEST_F(SolverMUCFixture, BadRequestsAreErrorsAndClearTheAcceptedBits) {
  QNT3DSolver alone(options, nullptr);
  point(rigidSet(), 0.0);
  request(0, shiftBy(1, 0, 0));
  EXPECT_EQ(alone.solveMUC(&geometry, ids, &motions, 0), QNT3D_ERROR) << "no moving process";
  // Sets the bits beforehand, so that the next call, which fails on its null geometry, can be seen
  // to clear them.
  process.addOKBranch(static_cast<QNT3DMUCBranch>(QNT3D_MUC_ALL_HEURISTICS));
  EXPECT_EQ(solver.solveMUC(nullptr, ids, &motions, 0), QNT3D_ERROR);
  EXPECT_EQ(process.getOKBranches(), 0u) << "the enabled heuristics' bits go first";
  QNT3DGeometryCM empty(QNT3DTolerances(), options);
  EXPECT_EQ(solver.solveMUC(&empty, ids, &motions, 0), QNT3D_ERROR) << "no rigid set";
}

TEST_F(SolverMUCFixture, AMoveThatBreaksAConstraintIsNotValid) {
  // Both ends are asked to move apart: no heuristic can keep the distance, and every result
  // is refused.
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  distance(a, b, 1.0);
  // The request would take b to x = 6, while a is fixed at 0 and the distance must stay 1.
  request(b, shiftBy(5.0, 0.0, 0.0));
  int const result = move();
  EXPECT_NE(result, QNT3D_OK);
  EXPECT_TRUE(result == QNT3D_NOT_SOLVED || result == QNT3DSolver::NOT_VALIDATED) << result;
}

TEST_F(SolverMUCFixture, AnEmptyRequestLeavesTheSolutionAlone) {
  int const r = rigidSet();
  point(r, 0.0);
  QNT3DSolution solution;
  solution.Init(&geometry);
  // The name is a marker: if the solve rewrote this entry despite the empty request, the name
  // would show it.
  solution.SetTransfoName(0, QNTString("kept"));
  EXPECT_EQ(solver.solveMUCsubgeometry(&geometry, ids, &motions, QNT3D_MUC_ALL_HEURISTICS, 0, solution), QNT3D_OK);
  EXPECT_EQ(solution[0].getName(), QNTString("kept"));
}

TEST_F(SolverMUCFixture, ItemsLeftOutOfAPartLeaveWithTheirMotions) {
  int const r0 = rigidSet();
  int const r1 = rigidSet();
  int const a = point(r0, 0.0);
  int const b = point(r1, 1.0);
  // The part holds a copy of b's rigid set only.
  QNT3DGeometryCM part(QNT3DTolerances(), options);
  // The global index ties the part's rigid set 0 to set r1 of the whole geometry; the object below
  // is tied to b in the same way. The translation needs these links to find the items.
  part.addRigidSet()->setIdxGlobal(r1);
  double const p[6] = {1, 0, 0, 0, 0, 1};
  part.addObject(QNT3DGeomObject::OBJ_INT_POINT, 0, p, nullptr)->setIdxGlobal(b);
  request(a, shiftBy(1, 0, 0));
  // Item 3 of the whole geometry: two objects, then set 1. In the part, with its single object,
  // the same set becomes item 1.
  request(rigidSetItem(r1), shiftBy(0, 2, 0));
  request(b, shiftBy(0, 0, 3));
  CVectorImp_int partIds(10, 10, 1), itemSets(10, 10, 1), partSets(10, 10, 1);
  QNT3DTransformations partMotions(10);
  ASSERT_TRUE(QNT3DSolver::translateItemsIntoPart(geometry, part, ids, motions, partIds, partMotions, itemSets,
                                                  partSets));
  // Three requests went in and two remain: a is not in the part, so its entry is dropped from both
  // lists and the others keep their order and their own motions.
  ASSERT_EQ(partIds.Count(), 2u);
  ASSERT_EQ(partMotions.Count(), 2u);
  EXPECT_EQ(partIds[0], 1);  // the part's one object, then its rigid set 0
  EXPECT_DOUBLE_EQ(partMotions[0].getVector().getCoord(1), 2.0);
  EXPECT_EQ(partIds[1], 0);
  EXPECT_DOUBLE_EQ(partMotions[1].getVector().getCoord(2), 3.0);
  // itemSets holds set indices of the whole geometry, partSets those of the part, so b's set is r1
  // in one and 0 in the other.
  EXPECT_EQ(itemSets[0], r1);
  EXPECT_EQ(partSets[1], 0);
}

TEST(SolverMUCLifetime, TheSolverReleasesTheProcessData) {
  QNT3DContextOptions options;
  QNT3DMUCProcess process(options);
  {
    // The inner block ends the solver's life before the process's. The values set inside it differ
    // from those expected afterwards, so the checks show that the destructor reset them.
    QNT3DSolver solver(options, &process);
    process.useMask(0);
    process.addOKBranch(QNT3D_MUC_HEURISTIC_RS);
    process.useTranslationOnly(1);
  }
  EXPECT_EQ(process.getMask(), unsigned(QNT3D_MUC_ALL_HEURISTICS));
  EXPECT_EQ(process.getOKBranches(), 0u);
  EXPECT_EQ(process.useTranslationOnly(2), -1);
}

}  // namespace
