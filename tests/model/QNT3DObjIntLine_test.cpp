/*
 * Covers an internal line from plain storage up to the equations that hold it. The move test
 * treats the line as endless but directed: sliding along or spinning about itself is no move,
 * leaving or reversing it is. The fixation tests pair the fixed range of own variables with the
 * equations that keep the point on the line. The last test generates the rigid set's equations
 * before the line's, since the line's variables follow the set's.
 */
#include "model/QNT3DObjIntLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ObjectTestSupport.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

constexpr unsigned int F = 4;  // the first own variable handed to the fixation

class ObjIntLineTest : public SystemFixture {
protected:
  ObjIntLineTest() : line_(options_) {
    line_.setPoint(1, 2, 3);
    line_.setVector(0, 0, 2);
  }
  void SetUp() override { makeSystem(12); }


  QNT3DObjIntLine line_;
};

TEST_F(ObjIntLineTest, CounterIsTheLinesOwn) {
  int const lines = QNT3DObjIntLine::_nLines;
  {
    QNT3DObjIntLine other(options_);
    QNT3DObjIntLine copy(other);
    EXPECT_EQ(other.nObjects() - lines, 2);
  }
  EXPECT_EQ(QNT3DObjIntLine::_nLines, lines);
}

TEST_F(ObjIntLineTest, ParametersArePointThenDirectionAndTheRadiusIsApart) {
  line_.setRadius(2.5);
  line_.setParam(4, -1.0);
  // Index 6 is beyond the layout: neither parameter 6 nor the radius of 2.5 takes the 8.0.
  line_.setParam(6, 8.0);
  const double expected[] = {1, 2, 3, 0, -1, 2, 0, 0};
  for (unsigned int i = 0; i < 8; ++i) EXPECT_EQ(line_.getParam(i), expected[i]) << i;
  EXPECT_EQ(line_.radius(), 2.5);
  EXPECT_TRUE(line_.isRadiusFixed());
  std::unique_ptr<QNT3DGeomIntObject> copy(line_.cloneInt());
  EXPECT_EQ(copy->radius(), 2.5);
  EXPECT_EQ(copy->vector(), Math3Vector(0, -1, 2));
}

TEST_F(ObjIntLineTest, NormalisingRefusesDirectionsShorterThanTheThreshold) {
  line_.setVector(0, 3, 4);
  EXPECT_TRUE(line_.normalizeVector(0.5));
  EXPECT_EQ(line_.vector(), Math3Vector(0, 0.6, 0.8));
  line_.setVector(Math3Vector(0, 0, 1e-9));
  EXPECT_FALSE(line_.normalizeVector(0.0));
  EXPECT_EQ(line_.vector(), Math3Vector());
}

TEST_F(ObjIntLineTest, ApplyTransfoMovesThePointAndTurnsTheDirection) {
  ASSERT_TRUE(line_.applyTransfo(motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector(1, 0, 0))));
  EXPECT_EQ(line_.point(), Math3Point(-1, 1, 3));
  EXPECT_EQ(line_.vector(), Math3Vector(0, 0, 2));
  // The first turn is about z and cannot change a direction along z; this quarter turn about x
  // takes (0, 0, 2) to (0, -2, 0).
  ASSERT_TRUE(line_.applyTransfo(motion(QNT3x3Matrix(1, 0, 0, 0, 0, -1, 0, 1, 0), Math3Vector())));
  EXPECT_EQ(line_.vector(), Math3Vector(0, -2, 0));
}

TEST_F(ObjIntLineTest, SlidingAlongIsNoMoveButLeavingOrReversingIs) {
  double const tol = tolerances_.getLinearTolerance();
  QNT3x3Matrix const identity;
  QNT3x3Matrix aboutZ, aboutX;
  aboutZ.setRotation(0.0, 0.0, 1.3);
  aboutX.setRotation(QNTPI, 0.0, 0.0);
  // Turning about the line itself: the point (1, 2, 3) stays on it.
  QNT3DTransformation const spin = motion(aboutZ, Math3Vector(1, 2, 0) - aboutZ * Math3Vector(1, 2, 0));
  // The half turn about the x axis through the line's point reverses the direction.
  QNT3DTransformation const halfTurn = motion(aboutX, Math3Vector(1, 2, 3) - aboutX * Math3Vector(1, 2, 3));
  // Both shifts above have the form c - M c, which keeps the point c in place. In the half turn
  // the line's point therefore does not move, and the reversed direction alone must be noticed.
  struct Case {
    char const* what;
    QNT3DTransformation t;
    bool moved;
  };
  const Case cases[] = {
      {"identity", motion(identity, Math3Vector()), false},
      {"along the line", motion(identity, Math3Vector(0, 0, 50)), false},
      {"across by half the tolerance", motion(identity, Math3Vector(0.5 * tol, 0, 0)), false},
      {"across by twice the tolerance", motion(identity, Math3Vector(2 * tol, 0, 0)), true},
      {"about the line", spin, false},
      {"half turn across", halfTurn, true},
  };
  for (Case const& c : cases) EXPECT_EQ(line_.isObjectMoved(c.t, tolerances_), c.moved) << c.what;
  // A distance of exactly the tolerance counts as a move.
  QNT3DTransformation const across = motion(identity, Math3Vector(0.3, 0.4, 0));
  // The distance is about 0.5, but it is computed by the library function so that the tolerance
  // equals it to the last bit; a typed 0.5 could land on either side.
  tolerances_.setLinearTolerance(QNT3DCalcPointLineDistance(across * line_.point(), line_.point(), line_.vector()));
  EXPECT_TRUE(line_.isObjectMoved(across, tolerances_));
  tolerances_.setLinearTolerance(tolerances_.getLinearTolerance() * (1 + 1e-15));
  EXPECT_FALSE(line_.isObjectMoved(across, tolerances_));
  // So does a turn by exactly the angular tolerance, about an axis through the line's point.
  QNT3x3Matrix tilt;
  tilt.setRotation(1e-3, 0.0, 0.0);
  QNT3DTransformation const turn = motion(tilt, Math3Vector(1, 2, 3) - tilt * Math3Vector(1, 2, 3));
  // The turn keeps the line's point in place, so the angle decides. It is measured and not written
  // as 1e-3, as rounding could put that on either side.
  tolerances_.setAngularTolerance(QNT3DCalcAngle(line_.vector(), tilt * line_.vector(), 1e-6));
  EXPECT_TRUE(line_.isObjectMoved(turn, tolerances_));
  tolerances_.setAngularTolerance(tolerances_.getAngularTolerance() * (1 + 1e-12));
  EXPECT_FALSE(line_.isObjectMoved(turn, tolerances_));
  // Without a direction there is no line to compare, so even the identity is reported as a move.
  line_.setVector(Math3Vector());
  EXPECT_TRUE(line_.isObjectMoved(identityTransformation(), tolerances_));
}

TEST_F(ObjIntLineTest, FixationAlongZKeepsXAndY) {
  // Direction variables 3 to 5 are held as a range; the point is left to the two equations, which
  // let it slide along z.
  EXPECT_TRUE(fixesVariables(line_, false, 3, 5));
  ASSERT_TRUE(line_.CMGenFixation(system(), F));
  ASSERT_EQ(equations(), 2);
  const double constants[2] = {-1.0, -2.0};
  for (unsigned int k = 0; k < 2; ++k) {
    QNT3DEquationQuadratic const* q = quadratic(k);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getLinear(F + k), 1.0);
    EXPECT_EQ(q->getLinear(F + 2), 0.0);
    EXPECT_EQ(q->getConstant(), constants[k]);
  }
  EXPECT_EQ(residual(0, withOwnPoint(12, F, Math3Point(1, 2, -40))), 0.0);
  EXPECT_EQ(residual(1, withOwnPoint(12, F, Math3Point(1, 2, -40))), 0.0);
}

TEST_F(ObjIntLineTest, FixationEquationsHoldExactlyOnThePresentLine) {
  Math3Vector const d(1, -2, 0.5);
  line_.setVector(d);  // pivot y
  ASSERT_TRUE(line_.CMGenFixation(system(), F));
  ASSERT_EQ(equations(), 2);
  for (double t : {0.0, 1.0, -3.5}) {
    Math3Point const onLine = Math3Point(1, 2, 3) + t * d;
    for (unsigned int k = 0; k < 2; ++k) EXPECT_NEAR(residual(k, withOwnPoint(12, F, onLine)), 0.0, 1e-15) << t;
  }
  // Off the line by 0.1 in x while y, the pivot, stays; the first equation must then fail to hold.
  Math3Point const off = Math3Point(1, 2, 3) + Math3Vector(0.1, 0, 0);
  EXPECT_NE(residual(0, withOwnPoint(12, F, off)), 0.0);
}

TEST_F(ObjIntLineTest, DegenerateDirectionFixesTheWholeLineWithoutEquation) {
  struct Case {
    Math3Vector direction;
    bool translationOnly;
    unsigned int first, last;
  };
  const Case cases[] = {
      {Math3Vector(1e-9, 0, 0), false, 0, 5}, {Math3Vector(1e-9, 0, 0), true, 0, 2},
      {Math3Vector(0, 0, 0), false, 0, 5},    {Math3Vector(0, 0, 2), true, 3, 2},
  };
  for (Case const& c : cases) {
    line_.setVector(c.direction);
    EXPECT_TRUE(fixesVariables(line_, c.translationOnly, c.first, c.last));
  }
  // The range already holds all six own variables, so no equation is left to add.
  line_.setVector(1e-9, 0, 0);
  ASSERT_TRUE(line_.CMGenFixation(system(), F));
  EXPECT_EQ(equations(), 0);
}

TEST_F(ObjIntLineTest, FreeDegreesAreTheTurnAboutAndTheSlideAlongX) {
  // Slides have indices 0 to 2 and the turn about x has index 3. Asking with 0 instead of 1 adds
  // index 4.
  EXPECT_EQ(dofList(line_, 1), (std::vector<int>{3, 0}));
  EXPECT_EQ(dofList(line_, 0), (std::vector<int>{3, 4, 0}));
  EXPECT_FALSE(line_.getDOFVars(1, nullptr));
}

TEST_F(ObjIntLineTest, EquationsPlacePointAndDirection) {
  // Replaces the system of twelve variables from SetUp(), so that the set's variables start at 0
  // and the line's at 12.
  makeSystem(0);
  QNT3DGeoRigidSet set(options_, 0, QNTString("r1"), 0, -1, nullptr);
  line_.setRigidSet(&set);
  ASSERT_TRUE(set.CMGenEquations(false, false, system(), tolerances_, false));
  ASSERT_TRUE(line_.CMGenEquations(false, false, system(), tolerances_, false));
  EXPECT_EQ(line_.getEquationFirstVarIdx(), 12);
  EXPECT_EQ(equations(), 7 + 6);
  EXPECT_EQ(startValuesFrom(12), (std::vector<double>{1, 2, 3, 0, 0, 2}));
}

}  // namespace
