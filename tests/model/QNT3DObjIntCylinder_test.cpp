/*
 * Checks mainly how an internal cylinder is fixed: part of its own variables is reported as a
 * fixed range, and the rest is tied by equations. A usable axis holds the direction variables by
 * range and leaves two equations to keep the axis point on the axis. A degenerate axis holds the
 * whole range and adds no equation, so the two results must be read together.
 */
#include "model/QNT3DObjIntCylinder.h"

#include <gtest/gtest.h>

#include <vector>

#include "ObjectTestSupport.h"
#include "equations/QNTEPEquation.h"
#include "support/EquationDerivativeChecker.h"

namespace {

constexpr unsigned int F = 4;  // the first own variable handed to the fixation

class ObjIntCylinderTest : public SystemFixture {
protected:
  ObjIntCylinderTest() : cylinder_(options_) {
    cylinder_.setPoint(1, 2, 3);
    cylinder_.setRadius(0.5);
  }
  // Twelve variables leave room for the six own ones at F = 4 to 9.
  void SetUp() override { makeSystem(12); }

  static std::vector<double> ownPoint(Math3Point const& q) { return withOwnPoint(12, F, q); }

  QNT3DObjIntCylinder cylinder_;
};

TEST_F(ObjIntCylinderTest, FixedVariablesFollowTheAxis) {
  struct Case {
    Math3Vector axis;
    bool translationOnly;
    unsigned int first, last;
  };
  // The last index is inclusive: 3 to 5 covers three variables, while 3 to 2 is an empty range. An
  // axis of length 5e-9 is treated like a zero one.
  const Case cases[] = {
      {Math3Vector(0, 3, 0), false, 3, 5}, {Math3Vector(0, 3, 0), true, 3, 2},  // nothing held
      {Math3Vector(0, 0, 0), false, 0, 5}, {Math3Vector(0, 0, 0), true, 0, 2}, {Math3Vector(0, 0, 5e-9), false, 0, 5},
  };
  for (Case const& c : cases) {
    cylinder_.setVector(c.axis);
    EXPECT_TRUE(fixesVariables(cylinder_, c.translationOnly, c.first, c.last));
  }
}

// With the axis along y the equations hold x and z: x_f - 1 = 0 and x_(f+2) - 3 = 0.
TEST_F(ObjIntCylinderTest, FixationKeepsTheAxisPointOnTheAxis) {
  cylinder_.setVector(0, 3, 0);
  ASSERT_TRUE(cylinder_.CMGenFixation(system(), F));
  ASSERT_EQ(equations(), 2);
  const unsigned int held[2] = {F, F + 2};
  const double constants[2] = {-1.0, -3.0};
  for (unsigned int k = 0; k < 2; ++k) {
    QNT3DEquationQuadratic const* q = quadratic(k);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getLinear(held[k]), 1.0);
    EXPECT_EQ(q->getLinear(F + 1), 0.0);
    EXPECT_EQ(q->getConstant(), constants[k]);
    // Moving along y to -40 satisfies both equations, as y has no share in them.
    EXPECT_EQ(residual(k, ownPoint(Math3Point(1, -40, 3))), 0.0);
  }
  EXPECT_NE(residual(0, ownPoint(Math3Point(1.5, 2, 3))), 0.0);
}

TEST_F(ObjIntCylinderTest, FixationOfASlantedAxisHoldsAlongItAndHasExactDerivatives) {
  // The two equations tie x and z to y. On this axis t = 1 gives the point (2, 0, 3.5).
  Math3Vector const axis(1, -2, 0.5);  // pivot y
  cylinder_.setVector(axis);
  ASSERT_TRUE(cylinder_.CMGenFixation(system(), F));
  ASSERT_EQ(equations(), 2);
  for (double t : {0.0, 1.0, -3.5}) {
    Math3Point const onAxis = Math3Point(1, 2, 3) + t * axis;
    for (unsigned int k = 0; k < 2; ++k) EXPECT_NEAR(residual(k, ownPoint(onAxis)), 0.0, 1e-15) << t;
  }
  // Both points lie off the axis, as the derivatives must be right away from the solution too.
  for (unsigned int k = 0; k < 2; ++k) {
    QNTEPEquation const* below = processorEquation<QNTEPEquation>(system().getEquation(k));
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(CheckEquationDerivativesAt(*below, {ownPoint(Math3Point(0, 0, 0)), ownPoint(Math3Point(2, -1, 7))}));
  }
}

TEST_F(ObjIntCylinderTest, DegenerateAxisGetsNoEquation) {
  for (Math3Vector const& axis : {Math3Vector(0, 0, 0), Math3Vector(1e-9, -1e-9, 0)}) {
    cylinder_.setVector(axis);
    ASSERT_TRUE(cylinder_.CMGenFixation(system(), F));
    EXPECT_EQ(equations(), 0);
  }
}

TEST_F(ObjIntCylinderTest, ParametersAndConstantsAreTheCylinders) {
  cylinder_.setVector(0, 0, 1);
  cylinder_.setParam(6, 2.0);
  EXPECT_EQ(cylinder_.radius(), 2.0);
  EXPECT_EQ(cylinder_.getParam(5), 1.0);
  EXPECT_EQ(cylinder_.getParam(7), 0.0);
  EXPECT_EQ(cylinder_.type(), QNT3DGeomObject::OBJ_INT_CYLINDER);
  // The count stays at six even when asked for translation only.
  EXPECT_EQ(cylinder_.CMGetVarNum(true), 6u);
  int const cylinders = QNT3DObjIntCylinder::_nCylinders;
  {
    QNT3DObjIntCylinder copy(cylinder_);
    EXPECT_EQ(copy.getParam(6), 2.0);
    EXPECT_EQ(copy.nObjects() - cylinders, 1);
  }
  EXPECT_EQ(QNT3DObjIntCylinder::_nCylinders, cylinders);
}

}  // namespace
