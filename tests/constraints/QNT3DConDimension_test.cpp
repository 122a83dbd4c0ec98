/*
 * Covers the value behind a dimensional constraint: a stored number that a bound variable replaces
 * for as long as it is bound. The first test drives the dimension on its own; the others create
 * the distance classes of points, lines and planes through the factory and expect identical
 * behaviour from each. The variable is referenced and not owned, so its changes show at once in
 * the constraint and in its copies.
 */
#include "constraints/QNT3DConDimension.h"

#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "model/QNT3DIntVariable.h"

namespace {

// The distance classes of points, lines and planes.
QNT3DGeomConstraint::ConstraintType const DISTANCES[] = {
    QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE,
    QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, QNT3DGeomConstraint::CON_LINE_LINE_DISTANCE,
    QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE,  QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE};

TEST(QNT3DConDimension, TheTargetIsABoundVariablesCurrentValue) {
  QNT3DContextOptions options;
  QNT3DConDimension dimension(5.0);
  EXPECT_EQ(5.0, dimension.target());
  EXPECT_EQ(-1, dimension.equationIndex());
  // Without a variable the index is -1 and yet hasUnknown() is true; only a bound variable that
  // lacks an unknown makes it false.
  EXPECT_TRUE(dimension.hasUnknown());

  QNT3DIntVariable w(options, 2.5, 0, -1);
  dimension.setVariable(0, &w);
  // Binding does not touch the stored 5.0. That is why target() can return to it once the variable
  // is taken away.
  EXPECT_EQ(5.0, dimension.value());
  EXPECT_EQ(2.5, dimension.target());
  // Bound, but without an unknown in the system.
  EXPECT_FALSE(dimension.hasUnknown());
  w.setEquationFirstVarIdx(QNT3DEquationVariable(9));
  EXPECT_EQ(9, dimension.equationIndex());
  EXPECT_TRUE(dimension.hasUnknown());
  w.setValue(4.0);
  EXPECT_EQ(4.0, dimension.target());
  dimension.setVariable(0, nullptr);
  EXPECT_EQ(5.0, dimension.target());
}

// The dimensional classes hand their parameter and variable slots to the dimension: only slot 0 exists, a bound variable is read at every call, setting slot 0
// writes both, and a copy shares the variable.
TEST(QNT3DConDimension, DimensionalClassesShareTheirSlots) {
  QNT3DContextOptions options;
  for (QNT3DGeomConstraint::ConstraintType code : DISTANCES) {
    std::unique_ptr<QNT3DGeomIntConstraint> c(QNT3DCreateGeomIntConstraint(code, options));
    ASSERT_NE(nullptr, c) << code;
    // Constness selects the overload: the bound variable is reachable only through the constant
    // reference, while the modifiable getVariable(0) still returns null after binding.
    QNT3DGeomIntConstraint const& constant = *c;
    EXPECT_TRUE(c->isDimensional()) << code;
    EXPECT_TRUE(c->whiteBoxVariableIsPositive()) << code;
    EXPECT_EQ(1u, c->getNbOfParameters()) << code;
    EXPECT_EQ(0.0, c->getParam(0)) << code;
    EXPECT_TRUE(c->setParam(0, 7.0)) << code;
    EXPECT_FALSE(c->setParam(1, 8.0)) << code;
    EXPECT_EQ(7.0, c->getParam(0)) << code;
    EXPECT_EQ(0.0, c->getParam(1)) << code;
    EXPECT_EQ(0u, c->getVarsCount()) << code;
    EXPECT_EQ(-1, c->getVariableIdx(0)) << code;
    EXPECT_EQ(nullptr, constant.getVariable(0)) << code;

    QNT3DIntVariable w(options, 2.5, 0, -1);
    // This is the variable's own index, which getVariableIdx() reports; it is separate from the
    // index of its unknown in an equation system.
    w.setIdx(4);
    c->setVariable(1, &w);
    EXPECT_EQ(0u, c->getVarsCount()) << code;
    c->setVariable(0, &w);
    EXPECT_EQ(1u, c->getVarsCount()) << code;
    EXPECT_EQ(4, c->getVariableIdx(0)) << code;
    EXPECT_EQ(-1, c->getVariableIdx(1)) << code;
    EXPECT_EQ(&w, constant.getVariable(0)) << code;
    EXPECT_EQ(nullptr, constant.getVariable(1)) << code;
    // The modifiable slot stays the base's.
    EXPECT_EQ(nullptr, c->getVariable(0)) << code;
    EXPECT_EQ(2.5, c->getParam(0)) << code;
    w.setValue(3.0);
    EXPECT_EQ(3.0, c->getParam(0)) << code;
    EXPECT_TRUE(c->setParam(0, 6.0)) << code;
    EXPECT_EQ(6.0, w.value()) << code;

    std::unique_ptr<QNT3DGeomIntConstraint> copy(c->cloneInt());
    QNT3DGeomIntConstraint const& copied = *copy;
    EXPECT_EQ(&w, copied.getVariable(0)) << code;
    // Unbinding shows that setParam() had also stored 6.0 in the constraint, replacing the earlier
    // 7.0. It also drops the pointer before w goes out of scope, since c was declared earlier and
    // lives longer; the copy is destroyed before w.
    c->setVariable(0, nullptr);
    EXPECT_EQ(6.0, c->getParam(0)) << code;
  }
}

// A distance is no angle: bringing angles into range leaves it alone.
TEST(QNT3DConDimension, DistancesAreNotBroughtIntoAnAngleRange) {
  QNT3DContextOptions options;
  for (QNT3DGeomConstraint::ConstraintType code : DISTANCES) {
    std::unique_ptr<QNT3DGeomIntConstraint> c(QNT3DCreateGeomIntConstraint(code, options));
    ASSERT_NE(nullptr, c) << code;
    EXPECT_EQ(-1, c->idxAngle()) << code;
    // The value 10.0 lies beyond a full turn of about 6.283, so a reduction by whole turns would
    // visibly change it to about 3.717.
    c->setParam(0, 10.0);
    c->normalizeAngle(1e-6);
    EXPECT_EQ(10.0, c->getParam(0)) << code;
  }
}

}  // namespace
