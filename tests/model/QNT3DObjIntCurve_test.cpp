/*
 * Checks that an internal curve takes its placement from a black box and has no own variables in
 * the equation system. Without a box, generating equations fails, while motions and copies still
 * work. With one, generation succeeds but leaves the system as it was, and code that walks own
 * variables recognises the all-bits-set count and skips the curve. The fixture attaches the curve
 * to a rigid set before a test body runs.
 */
#include "model/QNT3DObjIntCurve.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "FreeFormBoxes.h"
#include "ObjectTestSupport.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

class ObjIntCurveTest : public SystemFixture {
protected:
  ObjIntCurveTest() : curve_(options_), set_(options_, 0, QNTString("r1"), 0, -1, nullptr) {
    curve_.setRigidSet(&set_);
  }

  QNT3DObjIntCurve curve_;
  QNT3DGeoRigidSet set_;
};

QNT3DTransformation shift(double x, double y, double z) { return motion(QNT3x3Matrix(), Math3Vector(x, y, z)); }

TEST_F(ObjIntCurveTest, WithoutABoxTheModelCannotUseIt) {
  EXPECT_EQ(curve_.blackBox(), nullptr);
  EXPECT_TRUE(curve_.applyTransfo(shift(1, 2, 3)));
  EXPECT_FALSE(curve_.CMGenEquations(false, false, system(), tolerances_, true));
  std::unique_ptr<QNT3DGeomIntObject> copy(curve_.cloneInt());
  EXPECT_EQ(copy->blackBox(), nullptr);
}

// The curve adds no variable, equation or start value, and keeps no first variable.
TEST_F(ObjIntCurveTest, WithABoxItStaysOutOfTheObjectEquations) {
  curve_.setBlackBox(freeform::flatBox(false).release());
  // Counts are read before generating, so the comparison holds whatever the fixture has already
  // put into the system.
  unsigned int const variables = system().getNumberOfVars();
  unsigned int const starts = system().getStartPointsCount();
  for (bool translationOnly : {false, true}) {
    EXPECT_TRUE(curve_.CMGenEquations(translationOnly, false, system(), tolerances_, true));
    // 0xFFFFFFFF is -1 as an unsigned 32-bit value; used as a loop bound without a check, it would
    // run far past the variables.
    EXPECT_EQ(curve_.CMGetVarNum(translationOnly), 0xFFFFFFFFu);
  }
  EXPECT_EQ(curve_.getEquationFirstVarIdx(), -1);
  EXPECT_EQ(equations(), 0);
  EXPECT_EQ(system().getNumberOfVars(), variables);
  EXPECT_EQ(system().getStartPointsCount(), starts);
}

// All bits set is "no own variables" to every caller that walks them.
TEST_F(ObjIntCurveTest, CallersWalkingOwnVariablesSkipIt) {
  unsigned int const starts = system().getStartPointsCount();
  EXPECT_TRUE(curve_.fillStartPoints(false, system()));
  EXPECT_EQ(system().getStartPointsCount(), starts);
  set_.setFixed(1);
  Math3Point const origin;
  EXPECT_TRUE(curve_.CMGenCommonEquations(false, false, system(), &origin, nullptr, tolerances_, false));
  EXPECT_EQ(system().getNumberOfVars(), 5u);
  EXPECT_EQ(system().getStartPointsCount(), starts);
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(8));
  // None of the targets is zero, so terms built from them by mistake would show in the constant.
  double const targets[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(curve_.CMGenObjFunction(false, objective.get(), targets, 0));
  EXPECT_EQ(objective->getConstant(), 0.0);
  EXPECT_EQ(objective->getQuadratic(0, 0), 0.0);
}

TEST_F(ObjIntCurveTest, AFixedCurveHasNoFixationOfItsOwn) {
  // Marker values: a refusing call must leave both bounds untouched.
  unsigned int first = 7, last = 8;
  EXPECT_FALSE(curve_.CMGetFixedVars(false, first, last));
  EXPECT_FALSE(curve_.CMGetFixedVars(true, first, last));
  EXPECT_EQ(first, 7u);
  EXPECT_EQ(last, 8u);
  EXPECT_FALSE(curve_.CMGenFixation(system(), 0));
  EXPECT_EQ(equations(), 0);
}

TEST_F(ObjIntCurveTest, MotionMovesTheBoxPlacement) {
  curve_.setBlackBox(freeform::flatBox(false).release());
  ASSERT_TRUE(curve_.applyTransfo(motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector())));
  // The second motion builds on the first: (2, 0, 0) turns to (0, 2, 0) and then rises to (0, 2,
  // 5).
  ASSERT_TRUE(curve_.applyTransfo(shift(0, 0, 5)));
  EXPECT_EQ(curve_.blackBox()->evalPointOnSurface(Math3Point(2, 0, 0)), Math3Point(0, 2, 5));
  QNT3DObjIntCurve const& constCurve = curve_;
  EXPECT_EQ(constCurve.blackBox(), curve_.blackBox());
}

TEST_F(ObjIntCurveTest, KindDefaultsAndConstants) {
  EXPECT_EQ(curve_.type(), QNT3DGeomObject::OBJ_INT_CURVE);
  EXPECT_EQ(curve_.getNbOfParameters(), 0u);
  EXPECT_FALSE(curve_.isFreeFormObject());
  EXPECT_EQ(curve_.DOFRRGetVarNum(), 0u);
  EXPECT_EQ(curve_.getParam(0), 0.0);
  std::istringstream in("(1)");
  // Success here means there was no tail to read, and the text stays for the caller.
  EXPECT_TRUE(curve_.readAddParameters(in));
  EXPECT_EQ(in.get(), '(');  // reads nothing
}

}  // namespace
