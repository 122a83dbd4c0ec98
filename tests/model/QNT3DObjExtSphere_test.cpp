/*
 * Checks that a sphere lays out its centre and then its radius, drops writes beyond index 3 and
 * passes its geometry to the internal sphere.
 */
#include "model/QNT3DObjExtSphere.h"

#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeomIntObject.h"

namespace {

TEST(ObjExtSphere, ParameterThreeIsTheRadius) {
  QNT3DContextOptions options;
  QNT3DObjExtSphere sphere(options);
  sphere.setPoint(1, 2, 3);
  sphere.setParam(3, 2.0);
  sphere.setParam(4, 7.0);
  sphere.setParam(5, 7.0);
  EXPECT_EQ(sphere.radius(), 2.0);
  const double expected[] = {1, 2, 3, 2, 0, 0, 0};
  for (unsigned int i = 0; i < 7; ++i) EXPECT_EQ(sphere.getParam(i), expected[i]) << i;
  sphere.fixRadius(0);
  std::unique_ptr<QNT3DGeomIntObject> internal(sphere.getInternalObject());
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->type(), QNT3DGeomObject::OBJ_INT_SPHERE);
  // The first free-form parameter names index 3, which getParam() reads as the radius 2.0.
  EXPECT_EQ(internal->getFreeFormParameter(0), 3);
  EXPECT_EQ(internal->getParam(3), 2.0);
  EXPECT_EQ(internal->point(), Math3Point(1, 2, 3));
}

}  // namespace
