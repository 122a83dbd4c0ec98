/*
 * Covers an internal plane from storage to equations. A motion counts as a move if it shifts the
 * plane along its normal or flips it, while sliding or turning within the plane does not. In
 * fixation the normal n is held as a range of variables and the point by the single equation n . x
 * - n . p = 0, with p the present point. A zero normal widens the range to the point as well.
 */
#include "model/QNT3DObjIntPlane.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ObjectTestSupport.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

constexpr unsigned int F = 3;  // the first own variable handed to the fixation

class ObjIntPlaneTest : public SystemFixture {
protected:
  ObjIntPlaneTest() : plane_(options_) {
    plane_.setPoint(1, 0, 0);
    plane_.setVector(1, 0, 0);
  }
  void SetUp() override { makeSystem(10); }


  QNT3DObjIntPlane plane_;
};

TEST_F(ObjIntPlaneTest, CounterIsThePlanesOwn) {
  int const planes = QNT3DObjIntPlane::_nPlanes;
  std::unique_ptr<QNT3DGeomIntObject> copy(plane_.cloneInt());
  EXPECT_EQ(copy->nObjects() - planes, 1);
  EXPECT_EQ(copy->vector(), Math3Vector(1, 0, 0));
  copy.reset();
  EXPECT_EQ(QNT3DObjIntPlane::_nPlanes, planes);
}

TEST_F(ObjIntPlaneTest, ParametersArePointThenNormal) {
  plane_.setParam(5, 4.0);
  plane_.setParam(1, -2.0);
  plane_.setParam(7, 1.0);
  const double expected[] = {1, -2, 0, 1, 0, 4, 0};
  for (unsigned int i = 0; i < 7; ++i) EXPECT_EQ(plane_.getParam(i), expected[i]) << i;
  EXPECT_EQ(plane_.radius(), 0.0);
}

TEST_F(ObjIntPlaneTest, QuarterTurnAboutZAndAShiftMoveThePlane) {
  // The point (1, 0, 0) turns to (0, 1, 0) and shifts to (1, 1, 0); the normal turns without the
  // shift.
  ASSERT_TRUE(plane_.applyTransfo(motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector(1, 0, 0))));
  EXPECT_EQ(plane_.point(), Math3Point(1, 1, 0));
  EXPECT_EQ(plane_.vector(), Math3Vector(0, 1, 0));
  plane_.setVector(0, 0, 5e-9);
  EXPECT_FALSE(plane_.normalizeVector(1.0));
  EXPECT_EQ(plane_.vector(), Math3Vector());
}

TEST_F(ObjIntPlaneTest, SlidingWithinIsNoMoveButLeavingOrFlippingIs) {
  double const tol = tolerances_.getLinearTolerance();
  QNT3x3Matrix const identity;
  QNT3x3Matrix aboutX, aboutZ;
  aboutX.setRotation(0.7, 0.0, 0.0);
  aboutZ.setRotation(0.0, 0.0, QNTPI);
  struct Case {
    char const* what;
    QNT3DTransformation t;
    bool moved;
  };
  // The normal lies along x, so the shift (0, 3, -4) has no part across the plane. The last case
  // turns the point (1, 0, 0) to (-1, 0, 0) and shifts it back by 2, so the reversed normal alone
  // makes it a move.
  const Case cases[] = {
      {"within the plane", motion(identity, Math3Vector(0, 3, -4)), false},
      {"along the normal, below the tolerance", motion(identity, Math3Vector(0.5 * tol, 0, 0)), false},
      {"along the normal, by twice the tolerance", motion(identity, Math3Vector(-2 * tol, 0, 0)), true},
      {"about the normal", motion(aboutX, Math3Vector()), false},
      {"flipped in place", motion(aboutZ, Math3Vector(2, 0, 0)), true},
  };
  for (Case const& c : cases) EXPECT_EQ(plane_.isObjectMoved(c.t, tolerances_), c.moved) << c.what;
  // A distance of exactly the tolerance counts as a move.
  plane_.setPoint(0, 0, 0);
  // From the origin the shifted point lies at exactly tol; from x = 1 the sum 1 + tol could be
  // rounded.
  EXPECT_TRUE(plane_.isObjectMoved(motion(identity, Math3Vector(tol, 0, 0)), tolerances_));
  plane_.setVector(Math3Vector());
  EXPECT_TRUE(plane_.isObjectMoved(identityTransformation(), tolerances_));
}

TEST_F(ObjIntPlaneTest, FixationKeepsThePointInThePresentPlane) {
  plane_.setPoint(1, 2, 3);
  plane_.setVector(0, 2, -1);
  EXPECT_TRUE(fixesVariables(plane_, false, 3, 5));
  EXPECT_TRUE(fixesVariables(plane_, true, 3, 2));
  ASSERT_TRUE(plane_.CMGenFixation(system(), F));
  ASSERT_EQ(equations(), 1);
  QNT3DEquationQuadratic const* q = quadratic(0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->getLinear(F), 0.0);
  EXPECT_EQ(q->getLinear(F + 1), 2.0);
  EXPECT_EQ(q->getLinear(F + 2), -1.0);
  EXPECT_EQ(q->getConstant(), -1.0);  // -(0*1 + 2*2 - 1*3)
  // 2*3 - 1*5 - 1 = 0: the point has moved within the plane. At (1, 2, 4) below, 2*2 - 1*4 - 1 =
  // -1.
  EXPECT_EQ(residual(0, withOwnPoint(10, F, Math3Point(-7, 3, 5))), 0.0);
  EXPECT_EQ(residual(0, withOwnPoint(10, F, Math3Point(1, 2, 4))), -1.0);
}

TEST_F(ObjIntPlaneTest, ZeroNormalStillGetsItsEquationAndIsFixedWhole) {
  plane_.setVector(0, 0, 0);
  EXPECT_TRUE(fixesVariables(plane_, false, 0, 5));
  EXPECT_TRUE(fixesVariables(plane_, true, 0, 2));
  ASSERT_TRUE(plane_.CMGenFixation(system(), F));
  ASSERT_EQ(equations(), 1);
  // With zero coefficients the equation reads 0 = 0 and holds for any point, unlike a line or
  // cylinder with a zero direction, which gets no equation.
  EXPECT_EQ(residual(0, withOwnPoint(10, F, Math3Point(5, 6, 7))), 0.0);
}

TEST_F(ObjIntPlaneTest, FreeDegreesAreTheTurnAboutXAndTheSlidesAlongYAndZ) {
  EXPECT_EQ(dofList(plane_, 1), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(dofList(plane_, 0), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_FALSE(plane_.getDOFVars(0, nullptr));
}

TEST_F(ObjIntPlaneTest, EquationsInAFixedSetOnlyStartAtThePlane) {
  makeSystem(0);
  QNT3DGeoRigidSet set(options_, 0, QNTString("r1"), 1, -1, nullptr);
  plane_.setRigidSet(&set);
  ASSERT_TRUE(set.CMGenEquations(false, false, system(), tolerances_, true));
  ASSERT_TRUE(plane_.CMGenEquations(false, false, system(), tolerances_, true));
  // A fixed set and its plane add no equation, yet the plane still has start values from variable
  // 12 on, taken from its present geometry.
  EXPECT_EQ(equations(), 0);
  EXPECT_EQ(startValuesFrom(12), (std::vector<double>{1, 0, 0, 1, 0, 0}));
}

}  // namespace
