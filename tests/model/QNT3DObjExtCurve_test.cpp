/*
 * Checks who owns a curve's black box. Copies and internal curves must receive a box of their own,
 * carrying the motion and bounds of the original at that moment, so the tests destroy or move the
 * original before they evaluate the copy.
 */
#include "model/QNT3DObjExtCurve.h"

#include <gtest/gtest.h>

#include <memory>

#include "FreeFormBoxes.h"
#include "ObjectTestSupport.h"

namespace {

class ObjExtCurveTest : public ::testing::Test {
protected:
  ObjExtCurveTest() : curve_(new QNT3DObjExtCurve(options_)) {}

  // The curve with a flat box moved up by 1 and bounded to [-2, 3].
  void giveBox() {
    // release() gives up the test's ownership, so the curve is now responsible for the box.
    curve_->setBlackBox(freeform::flatBox(false).release());
    curve_->applyTransfo(motion(QNT3x3Matrix(), Math3Vector(0, 0, 1)));
  }

  static void expectTheBox(QNT3DBlackBox const* box) {
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSurface());
    // Parameter 2.5 maps to x, and z = 1 comes from the motion, so a copy that lost the motion
    // would return z = 0.
    EXPECT_EQ(box->evalPointOnSurface(Math3Point(2.5, 0, 0)), Math3Point(2.5, 0, 1));
    EXPECT_EQ(box->getMinBound()[0], -2.0);
    EXPECT_EQ(box->getMaxBound()[0], 3.0);
    EXPECT_EQ(box->getBounded(0), 1);
  }

  QNT3DContextOptions options_;
  std::unique_ptr<QNT3DObjExtCurve> curve_;
};

TEST_F(ObjExtCurveTest, ACopyHasItsOwnBoxThatOutlivesTheOriginal) {
  giveBox();
  std::unique_ptr<QNT3DGeomExtObject> copy(curve_->cloneExt());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->blackBox(), curve_->blackBox());
  curve_.reset();
  expectTheBox(copy->blackBox());
}

TEST_F(ObjExtCurveTest, TheInternalCurveGetsACopyOfTheBox) {
  giveBox();
  std::unique_ptr<QNT3DGeomIntObject> internal(curve_->getInternalObject());
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->type(), QNT3DGeomObject::OBJ_INT_CURVE);
  EXPECT_NE(internal->blackBox(), curve_->blackBox());
  // Moving the original after the copy was made exposes a shared motion: the point would then be
  // at x = 7.5 instead of 2.5.
  curve_->applyTransfo(motion(QNT3x3Matrix(), Math3Vector(5, 0, 0)));
  curve_.reset();
  expectTheBox(internal->blackBox());
}

TEST_F(ObjExtCurveTest, WithoutABoxThereIsNothingToMoveOrCopy) {
  // Having no box counts as success, not as a failed motion.
  ASSERT_TRUE(curve_->applyTransfo(motion(QNT3x3Matrix(), Math3Vector(5, 0, 0))));
  std::unique_ptr<QNT3DGeomExtObject> copy(curve_->cloneExt());
  EXPECT_EQ(copy->blackBox(), nullptr);
  std::unique_ptr<QNT3DGeomIntObject> internal(curve_->getInternalObject());
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->blackBox(), nullptr);
}

}  // namespace
