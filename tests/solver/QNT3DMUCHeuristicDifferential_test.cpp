#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SolverTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "solver/QNT3DMUCHeuristicDifferential.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSolution.h"

namespace {

typedef QNT3DMUCHeuristicDifferential Differential;

QNT3DTransformation shifted(double x, double y, double z) {
  QNT3DTransformation t;
  t.setVector(x, y, z);
  return t;
}

// A turn by angle about the line through (x, 0, 0) along z.
QNT3DTransformation turned(double angle, double x) {
  double const c = std::cos(angle), s = std::sin(angle);
  double const m[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  double const t[3] = {x - c * x, -s * x, 0};
  return QNT3DTransformation(m, t, QNTString());
}

class DifferentialFixture : public ::testing::Test, public SolverGeometry {
protected:
  DifferentialFixture() : process(options), heuristic(options, process) {}
  ~DifferentialFixture() override { delete process.replaceSolutions(nullptr); }
  // The heuristic's answer on the geometry, written into a working solution of the process.
  int move(int item, QNT3DTransformation const& motion, unsigned char centres = 0) {
    QNT3DSolution* working = new QNT3DSolution();
    working->Init(&geometry);
    delete process.replaceSolutions(working);
    heuristic.SetConvRotToTransMode(centres);
    return heuristic.SolveMUC(&geometry, static_cast<unsigned int>(item), &motion);
  }
  QNT3DGeometryCM moved() {
    QNT3DGeometryCM copy(geometry);
    EXPECT_NE(copy.applySolution(*process.getSolution()), 0);
    return copy;
  }
  int rigidSetItem(int r) const { return static_cast<int>(geometry.getNbOfObjects()) + r; }

  QNT3DMUCProcess process;
  Differential heuristic;
};

TEST_F(DifferentialFixture, APointDraggedOnItsCircleKeepsItsDistance) {
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(), 1.0);
  distance(a, b, 1.0);
  ASSERT_EQ(move(b, shifted(0.0, 0.5, 0.0)), 0);
  QNT3DGeometryCM const after = moved();
  Math3Point const p = after.getObjectInt(static_cast<unsigned int>(b))->point();
  EXPECT_NEAR(distanceBetween(after, a, b), 1.0, 1e-6);
  // Along the circle towards the wanted place: up, and so in from x = 1.
  EXPECT_GT(p.getCoord(1), 0.3);
  EXPECT_LT(p.getCoord(0), 0.95);
  EXPECT_NEAR(p.getCoord(2), 0.0, 1e-9);
}

TEST_F(DifferentialFixture, ASetThatTheConstraintsHoldIsNotMoved) {
  // Six distances to three fixed points hold the two-point body: the kernel is empty.
  int const a = point(rigidSet(true), 0.0);
  int const b = point(rigidSet(true), 4.0);
  int const d = point(rigidSet(true), 0.0, 4.0);
  int const body = rigidSet();
  int const c1 = point(body, 1.0, 1.0, 1.0);
  int const c2 = point(body, 2.0, 1.0, 1.5);
  int const c3 = point(body, 1.0, 2.0, 1.2);  // off the line c1 c2, so the body cannot spin about it
  for (int fixed : {a, b, d})
    for (int member : {c1, c2, c3}) distance(fixed, member, distanceBetween(geometry, fixed, member));
  EXPECT_EQ(move(rigidSetItem(body), shifted(0.3, 0.0, 0.0)), 5);
}

TEST_F(DifferentialFixture, ConvertedRotationsOnlyMatchTheCentresTranslation) {
  int const free = rigidSet();
  point(free, 10.0);
  point(free, 12.0);
  int const q = point(rigidSet(true), 0.0, 5.0);
  int const r = point(rigidSet(), 1.0, 5.0);
  distance(q, r, 1.0);
  // A turn about the body's own centre (11, 0, 0) turns it, unless rotations count by what
  // they do to the centre, which is nothing (to second order, well below the tolerance).
  ASSERT_EQ(move(rigidSetItem(free), turned(1e-4, 11.0)), 0);
  EXPECT_FALSE((*process.getSolution())[static_cast<unsigned int>(free)].isMatrixIdentical());
  EXPECT_EQ(move(rigidSetItem(free), turned(1e-4, 11.0), 1), 5);
  // A turn about the origin does move the centre: then the body moves.
  EXPECT_EQ(move(rigidSetItem(free), turned(1e-4, 0.0), 1), 0);
}

TEST_F(DifferentialFixture, BadCallsAreErrorsAndTheListsStay) {
  int const a = point(rigidSet(), 0.0);
  CVectorImp_int items(10, 10, 1);
  QNT3DTransformations motions(10);
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, &motions), 1);  // no item
  ASSERT_TRUE(items.Add(a));
  ASSERT_TRUE(motions.Add(shifted(1, 0, 0)));
  EXPECT_EQ(heuristic.SolveMUC(nullptr, items, &motions), 1);
  EXPECT_EQ(heuristic.SolveMUC(&geometry, items, nullptr), 1);
  EXPECT_EQ(items.Count(), 1u);
  EXPECT_EQ(motions.Count(), 1u);
}

TEST_F(DifferentialFixture, IdentityAndClone) {
  EXPECT_EQ(heuristic.GetID(), 0x40u);
  EXPECT_EQ(heuristic.CheckUsability(&geometry), 1);
  EXPECT_EQ(heuristic.solveBranch(), QNT3DSolver::BRANCH_DOF);
  heuristic.SetConvRotToTransMode(1);
  std::unique_ptr<QNT3DMUCHeuristic> clone(heuristic.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetID(), 0x40u);
  EXPECT_EQ(clone->GetConvRotToTransMode(), 0);  // nothing but the options and process is copied
  EXPECT_EQ(&clone->getMUCProcess(), &process);
  std::unique_ptr<QNT3DMUCHeuristic> made(QNT3DCreateMUCHeuristicDifferential(options, process));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetID(), 0x40u);
}

TEST(DifferentialWeights, TheProblemSizeWeighsRotations) {
  struct Case {
    double target;  // the item's translation target, the largest size here
    double linear;
    double angular;
    double weight;
  };
  Case const cases[] = {
      {1000.0, 1e-6, 1e-6, 1000.0},  // far beyond the tolerances' ratio 1: the size
      {5.0, 1e-6, 1e-6, 1.0},        // within a factor 10 of the ratio: the ratio
      {5.0, 2e-6, 1e-6, 2.0},
      {0.05, 1e-6, 1e-6, 0.05},      // far below the ratio: the size again
      {0.0, 1e-4, 1e-6, 1e-4},       // nothing at all: at least the linear tolerance
  };
  QNT3DContextOptions options;
  QNT3DMUCProcess process(options);
  Differential heuristic(options, process);
  CVectorImp_int items(10, 10, 1);
  ASSERT_TRUE(items.Add(0));
  for (Case const& c : cases) {
    double const target[6] = {0.0, -c.target, 0.0, 7.0, 7.0, 7.0};  // rotations do not count
    EXPECT_DOUBLE_EQ(heuristic.calculateProblemSize(items, target, c.linear, c.angular), c.weight) << c.target;
  }
}

TEST(DifferentialProducts, WeightedProductsAndSuspiciousDirections) {
  CVectorImp_int T(10, 10, 1), R(10, 10, 1), A(10, 10, 1);
  ASSERT_TRUE(T.Add(0) && T.Add(1) && R.Add(2) && A.Add(0) && A.Add(1) && A.Add(2));
  CVectorImp_QNTBool types(10, 10, 1);
  ASSERT_TRUE(types.Add(0) && types.Add(0) && types.Add(1) && types.Add(0));
  double const a[4] = {1, 2, 3, 4};
  double const b[4] = {5, 6, 7, 8};
  EXPECT_DOUBLE_EQ(Differential::scalarProduct(a, b, T, R, 2.0), 5 + 12 + 4 * 21);
  EXPECT_DOUBLE_EQ(Differential::scalarProductFull(a, b, 4, types, 2.0), 5 + 12 + 4 * 21 + 32);
  double const v[4] = {1.0, 0.0, 0.0, 0.0};
  EXPECT_FALSE(Differential::isVectorSuspicious(v, 4, 5.0, A, types, nullptr, 0, 5.0));
  EXPECT_TRUE(Differential::isVectorSuspicious(v, 4, 5.1, A, types, nullptr, 0, 5.0));
  double const turn[4] = {0.0, 0.0, 1.0, 0.0};  // angles are limited by 100, not by the size
  EXPECT_FALSE(Differential::isVectorSuspicious(turn, 4, 99.0, A, types, nullptr, 0, 5.0));
  EXPECT_TRUE(Differential::isVectorSuspicious(turn, 4, 101.0, A, types, nullptr, 0, 5.0));
  double const companion[3] = {0.0, 9.0, 0.0};
  EXPECT_TRUE(Differential::isVectorSuspicious(v, 4, 1.0, A, types, companion, 3, 5.0));
}

TEST(DifferentialOrthonormalisation, PivotsOnTheLargestAndDropsDependentVectors) {
  CVectorImp_int T(10, 10, 1), R(10, 10, 1), A(10, 10, 1);
  ASSERT_TRUE(T.Add(0) && T.Add(1) && A.Add(0) && A.Add(1));
  CVectorImp_QNTBool types(10, 10, 1);
  ASSERT_TRUE(types.Add(0) && types.Add(0) && types.Add(0));
  double v0[3] = {1, 0, 5};  // the third variable is outside T and R: it follows, it does not count
  double v1[3] = {3, 4, 0};
  double v2[3] = {2, 0, 10};  // twice v0
  double* vectors[3] = {v0, v1, v2};
  unsigned int kept = 99;
  ASSERT_TRUE(Differential::createOrthonormedVectorSystem(vectors, 3, 3, kept, A, T, R, nullptr, 1.0, 1e-8, false,
                                                          types));
  ASSERT_EQ(kept, 2u);
  EXPECT_EQ(vectors[0], v1);  // the largest on T first
  EXPECT_DOUBLE_EQ(v1[0], 0.6);
  EXPECT_DOUBLE_EQ(v1[1], 0.8);
  double const* second = vectors[1];
  EXPECT_NEAR(second[0] * 0.6 + second[1] * 0.8, 0.0, 1e-12);
  EXPECT_NEAR(second[0] * second[0] + second[1] * second[1], 1.0, 1e-12);
  CVectorImp_int none(1, 1, 1);
  EXPECT_FALSE(Differential::createOrthonormedVectorSystem(vectors, 3, 3, kept, A, none, none, nullptr, 1.0, 1e-8,
                                                           false, types));
}

}  // namespace
