/*
 * Checks the radius of an external circle and how it carries over to the internal circle made by
 * getInternalObject. The fixed flag decides whether that twin has a free parameter, and the two
 * classes count their instances separately.
 */
#include "model/QNT3DObjExtCircle.h"

#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DObjIntCircle.h"

namespace {

class ObjExtCircleTest : public ::testing::Test {
protected:
  QNT3DContextOptions options_;
};

TEST_F(ObjExtCircleTest, ANewCircleAndItsInternalTwinHaveAFixedRadius) {
  QNT3DObjExtCircle circle(options_);
  EXPECT_EQ(circle.point(), Math3Point(0, 0, 0));
  EXPECT_EQ(circle.vector(), Math3Vector(0, 0, 0));
  EXPECT_EQ(circle.radius(), 0.0);
  EXPECT_TRUE(circle.isRadiusFixed());
  // The caller owns the returned object, here and in the tests below.
  std::unique_ptr<QNT3DGeomIntObject> internal(circle.getInternalObject());
  ASSERT_NE(internal, nullptr);
  EXPECT_TRUE(internal->isRadiusFixed());
  EXPECT_EQ(internal->getNbOfObjectParams(), 0u);
}

TEST_F(ObjExtCircleTest, ParameterSixIsTheRadiusAndSevenIsNothing) {
  QNT3DObjExtCircle circle(options_);
  circle.setRadius(4.0);
  EXPECT_EQ(circle.getParam(6), 4.0);
  EXPECT_EQ(circle.getParam(7), 0.0);
  circle.setParam(6, -2.0);  // stored as given
  EXPECT_EQ(circle.radius(), -2.0);
  // Freeing the radius must come before the twin is made, which then lists parameter 6, the
  // radius, as its first free one.
  circle.fixRadius(0);
  std::unique_ptr<QNT3DGeomIntObject> internal(circle.getInternalObject());
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->getFreeFormParameter(0), 6);
  EXPECT_EQ(internal->radius(), -2.0);
}

TEST_F(ObjExtCircleTest, CounterIgnoresInternalCircles) {
  int const external = QNT3DObjExtCircle::_nCircles;
  int const internal = QNT3DObjIntCircle::_nCircles;
  {
    QNT3DObjExtCircle circle(options_);
    QNT3DObjExtCircle copy(circle);
    std::unique_ptr<QNT3DGeomIntObject> twin(circle.getInternalObject());
    // The circle and its copy make 2; the twin adds 1 to the internal counter alone.
    EXPECT_EQ(circle.nObjects() - external, 2);
    EXPECT_EQ(QNT3DObjIntCircle::_nCircles - internal, 1);
  }
  EXPECT_EQ(QNT3DObjExtCircle::_nCircles, external);
  EXPECT_EQ(QNT3DObjIntCircle::_nCircles, internal);
}

}  // namespace
