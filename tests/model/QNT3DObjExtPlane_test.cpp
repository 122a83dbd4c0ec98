#include "model/QNT3DObjExtPlane.h"

#include <gtest/gtest.h>

#include <memory>

#include "ObjectTestSupport.h"

namespace {

// A quarter turn about z and the shift (1, 0, 0) take the plane through (1, 0, 0) with normal
// (1, 0, 0) to the plane through (1, 1, 0) with normal (0, 1, 0), also inside the model.
TEST(ObjExtPlane, AMotionMovesThePlaneAndItsInternalTwinAlike) {
  QNT3DContextOptions options;
  QNT3DObjExtPlane plane(options);
  plane.setPoint(Math3Point(1, 0, 0));
  plane.setVector(Math3Vector(1, 0, 0));
  std::unique_ptr<QNT3DGeomIntObject> internal(plane.getInternalObject());
  ASSERT_NE(internal, nullptr);
  QNT3DTransformation const turn = motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector(1, 0, 0));
  ASSERT_TRUE(plane.applyTransfo(turn));
  ASSERT_TRUE(internal->applyTransfo(turn));
  EXPECT_EQ(plane.point(), Math3Point(1, 1, 0));
  EXPECT_EQ(plane.vector(), Math3Vector(0, 1, 0));
  EXPECT_EQ(internal->point(), plane.point());
  EXPECT_EQ(internal->vector(), plane.vector());
  // The vector is turned, never rescaled.
  plane.setVector(0, 0, 3);
  ASSERT_TRUE(plane.applyTransfo(turn));
  EXPECT_EQ(plane.vector(), Math3Vector(0, 0, 3));
}

}  // namespace
