/*
 * Evaluates the direction equations (angle, planar angle, parallelism and plane-circle tangency)
 * at configurations whose results can be worked out by hand. The fixture tests use identity
 * placements: a test writes directions and targets into the context c and variables into t.x(),
 * then reads results through t.value, t.first and t.second. The tests without the fixture build
 * placed rigid sets from a seed and judge derivatives against the table's own derivative vectors
 * or a derivative checker. Results carry the context multiplier, so expected numbers are scaled by
 * m.
 */
#include "modelisation/QNT3DDOFRREvalProc.h"

#include "foundation/QNTMath.h"

#include "ReducedModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using reducedtest::PlacedTable;
using reducedtest::Procedure;
namespace Proc = QNT3DDOFRREvalProc;

double const m = reducedtest::multiplier;

// With N1 on the x axis, the dot product with this vector is cos(angle) and the cross product has
// length |sin(angle)|.
Math3Vector inPlane(double angle) { return Math3Vector(std::cos(angle), std::sin(angle), 0.0); }

class DirectionsTest : public reducedtest::IdentityContextTest {
protected:
  // N1 along x and N3 along y are starting values that a test may replace; the signed-angle test
  // needs N3 on z, square to the plane in which N2 turns.
  void SetUp() override {
    IdentityContextTest::SetUp();
    c.setNorm1(Math3Vector(1, 0, 0));
    c.setNorm3(Math3Vector(0, 1, 0));
  }
};

TEST_F(DirectionsTest, AngleWithValueVariableHoldsItsCosine) {
  c.setNorm2(inPlane(0.5));
  c.setWBvar(0);
  // x_0 holds the target angle itself, not its cosine. The equation is cos(0.5) - cos(x_0), hence
  // the derivatives +sin(x_0) and +cos(x_0).
  t.x()[0] = 0.8;
  EXPECT_DOUBLE_EQ(t.value(Proc::Angle, c), (std::cos(0.5) - std::cos(0.8)) * m);
  EXPECT_DOUBLE_EQ(t.first(Proc::Angle, c, 0), std::sin(0.8) * m);
  EXPECT_DOUBLE_EQ(t.second(Proc::Angle, c, 0, 0), std::cos(0.8) * m);
}

// At equal directions the dot product's derivative vanishes: the first derivative is that of a
// cross-product component along the reference vector less aligned with N1.
TEST(QNT3DDOFRREvalProcAnglesTest, AngleOfEqualDirectionsTakesTheCrossProductDerivative) {
  Math3Vector const A(0.59545465, 0.46520453, 0.65499504), B(0.19542252, 0.85425666, 0.48172149);
  for (unsigned int seed = 1; seed <= 6; ++seed) {
    PlacedTable t(1, seed);
    QNT3DDOFRRContext c;
    t.attach(c);
    c.setMultiplier(m);
    c.setRS(1, 2, 0);
    c.setCos(1.0);
    Math3Vector const local = t.randomUnit();
    c.setNorm1(local);
    QNT3DCMRigidSets& table = t.table();
    // The table must be brought up to x before getVector can read the placement.
    ASSERT_TRUE(table.recalculateRStransformations(t.x().data()));
    Math3Vector const N = table.getVector(1, c.norm1(), t.x().data());
    c.setNorm2(t.localVector(2, N));
    EXPECT_NEAR(t.value(Proc::Angle, c, t.x()), 0.0, 1e-14);
    // The smaller of |N·A| and |N·B| decides, and a tie goes to A.
    Math3Vector const X = std::fabs(N * B) >= std::fabs(N * A) ? A : B;
    for (unsigned int i = 0; i < t.nVars(); ++i) {
      ASSERT_TRUE(table.recalculateRStransformations(t.x().data()));
      Math3Vector const d1 = table.getDerivVector(1, i, c.norm1(), t.x().data());
      Math3Vector const d2 = table.getDerivVector(2, i, c.norm2(), t.x().data());
      // Product rule for N1 ^ N2 with both factors equal to N, projected on X.
      double const expected = ((N ^ d2) + (d1 ^ N)) * X * m;
      EXPECT_NEAR(t.first(Proc::Angle, c, t.x(), i), expected, 1e-12) << "seed " << seed << ", x" << i;
    }
  }
}

TEST_F(DirectionsTest, PlanarAngleTargetOfNegativeCosineLiesBeyondAQuarterTurn) {
  c.setNorm3(Math3Vector(0, 0, 1));
  c.setSin(0.8);
  c.setCos(-0.6);
  // The sine alone leaves two angles open, 0.927 and pi - 0.927 = 2.214; the negative cosine
  // selects the second.
  double const theta = QNTPI - std::asin(0.8);
  c.setNorm2(inPlane(theta));
  EXPECT_NEAR(t.value(Proc::PlanarAngle, c), 0.0, 1e-12);
  // Measured -2.5 against asin(0.8): -3.427, brought into range by a whole turn.
  c.setCos(0.6);
  c.setNorm2(inPlane(-2.5));
  EXPECT_NEAR(t.value(Proc::PlanarAngle, c), (-2.5 - std::asin(0.8) + 2 * QNTPI) * m, 1e-12);
  EXPECT_NEAR(t.value(Proc::PlanarAngle, c) / m, 2.856, 1e-3);
}

TEST_F(DirectionsTest, PlanarAngleDotProductEquationsPairTheDirectionsInTurn) {
  c.setNorm1(Math3Vector(1, 0, 0));
  c.setNorm2(Math3Vector(0.6, 0.8, 0));
  c.setNorm3(Math3Vector(0, 0.5, 0.5));
  // N3 has length 0.707 and enters unnormalised: 0.8 * 0.5 = 0.4.
  double const expected[3] = {0.4, 0.0, 0.6};  // coord 1: V1·V2, 2: V2·V0, 3: V0·V1
  for (unsigned int coord = 1; coord <= 3; ++coord) {
    c.setCoord(coord);
    EXPECT_DOUBLE_EQ(t.value(Proc::PlanarAngle, c), expected[coord - 1] * m) << coord;
  }
}

TEST_F(DirectionsTest, ParallelismWeighsThePerpendicularComponentByTheAngle) {
  c.setNorm2(inPlane(0.3));
  EXPECT_NEAR(t.value(Proc::Parallelism, c), 0.3 * m, 1e-14);
  // The perpendicular component vanishes here just as it does at angle 0, yet the value is pi, so
  // opposite directions do not pass for parallel.
  c.setNorm2(Math3Vector(-1, 0, 0));
  EXPECT_DOUBLE_EQ(t.value(Proc::Parallelism, c), QNTPI * m);
}

TEST_F(DirectionsTest, ParallelismForDiffMUCKeepsTheComponentWithinSixtyDegrees) {
  // The two angles lie on either side of 60 degrees: 30 gives the bare component 0.5, 70 falls
  // back to Parallelism and gives the angle 1.222.
  double const near = 30 * QNTPI / 180, far = 70 * QNTPI / 180;
  c.setNorm2(inPlane(near));
  EXPECT_DOUBLE_EQ(t.value(Proc::ParallelismForDiffMUC, c), std::sin(near) * m);
  c.setNorm2(inPlane(far));
  unsigned int const n = static_cast<unsigned int>(t.x().size());
  // Mode 0 is the value, 1 and 3 are first derivatives, and n + 1 is the first of the second
  // derivatives.
  for (int mode : {0, 1, 3, static_cast<int>(n + 1)})
    EXPECT_EQ(t.call(Proc::ParallelismForDiffMUC, c, mode), t.call(Proc::Parallelism, c, mode)) << mode;
  EXPECT_NEAR(t.value(Proc::ParallelismForDiffMUC, c), far * m, 1e-14);
}

TEST_F(DirectionsTest, ParallelismOldOfOppositeDirectionsWithNegativeSignVanishes) {
  c.setNorm1(Math3Vector(0.36, 0.48, 0.8));
  c.setNorm2(Math3Vector(-0.36, -0.48, -0.8));
  // With sign -1, N1 is compared with -N2. Negation is exact in floating point, so the zeros need
  // no tolerance.
  c.setSign(-1.0);
  for (unsigned int coord = 0; coord < 3; ++coord) {
    c.setCoord(coord);
    EXPECT_EQ(t.value(Proc::ParallelismOld, c), 0.0) << coord;
  }
}

TEST_F(DirectionsTest, PlaneCircleTangencyComparesTheCentreDistanceWithTheRadiusTimesTheSine) {
  struct Case {
    double centreHeight;
    double expected;
  };
  // The normals are perpendicular, so the sine is 1 and the value is 0.5² - height²: 0 at 0.5 and
  // 0.16 at 0.3.
  Case const cases[] = {{0.5, 0.0}, {0.3, 0.25 - 0.09}};
  c.setPlane1(Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  c.setDist(0.5);
  for (Case const& test : cases) {
    c.setPlane2(Math3Point(0, 0, test.centreHeight), Math3Vector(1, 0, 0));
    EXPECT_NEAR(t.value(Proc::PlaneCircleTangency, c), test.expected * m, 1e-15) << test.centreHeight;
  }
}

// These three once reported the multiplier, or nothing, as their second derivatives.
TEST(QNT3DDOFRREvalProcAnglesTest, SecondDerivativesOfParallelismPlanarAngleAndTangencyAreComputed) {
  struct Case {
    char const* name;
    Procedure procedure;
    unsigned int rs2;
  };
  // For Parallelism the third direction rides on set 1 together with N1, so the two stay
  // perpendicular however the sets move.
  Case const cases[] = {{"Parallelism", Proc::Parallelism, 1},
                        {"PlanarAngle", Proc::PlanarAngle, 0},
                        {"PlaneCircleTangency", Proc::PlaneCircleTangency, 0}};
  for (Case const& test : cases) {
    PlacedTable t(1, 21);
    QNT3DDOFRRContext c;
    t.attach(c);
    c.setMultiplier(m);
    c.setRS(1, 2, test.rs2);
    Math3Vector const a(0.6, 0.8, 0), perpendicular(-0.8, 0.6, 0);
    c.setNorm1(a);
    c.setNorm2(t.randomUnit());
    c.setNorm3(test.rs2 == 1 ? perpendicular : t.randomUnit());
    c.setPlane1(t.randomPoint(), t.randomUnit());
    c.setPlane2(t.randomPoint(), t.randomUnit());
    c.setDist(0.7);
    // Counts entries that are neither the multiplier nor zero, so constant or missing second
    // derivatives cannot reach the required number.
    unsigned int differentFromMultiplier = 0;
    for (unsigned int i = 1; i < t.nVars(); ++i)
      for (unsigned int j = 1; j < t.nVars(); ++j) {
        double const d = t.second(test.procedure, c, t.x(), i, j);
        if (std::fabs(d - m) > 1e-6 && std::fabs(d) > 1e-6) ++differentFromMultiplier;
      }
    EXPECT_GT(differentFromMultiplier, 10u) << test.name;
    EXPECT_TRUE(t.checkDerivatives(test.procedure, c, t.x())) << test.name;
  }
}

}  // namespace
