/*
 * Checks that an external line hands its radius to the internal line without showing it as a
 * parameter, and how it treats very short directions.
 */
#include "model/QNT3DObjExtLine.h"

#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeomIntObject.h"

namespace {

TEST(ObjExtLine, TheRadiusReachesTheInternalLineButIsNoParameter) {
  QNT3DContextOptions options;
  QNT3DObjExtLine line(options);
  line.setPoint(1, 2, 3);
  line.setVector(0, 0, 1);
  line.setRadius(-0.75);  // stored as given
  line.fixRadius(0);      // a line has no radius state
  for (unsigned int i = 6; i < 8; ++i) EXPECT_EQ(line.getParam(i), 0.0);
  // Index 6 is one past point and direction, so the 5.0 is dropped and the radius keeps -0.75.
  line.setParam(6, 5.0);
  EXPECT_EQ(line.radius(), -0.75);
  EXPECT_TRUE(line.isRadiusFixed());
  std::unique_ptr<QNT3DGeomIntObject> internal(line.getInternalObject());
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->radius(), -0.75);
  EXPECT_EQ(internal->getParam(6), 0.0);
  EXPECT_FALSE(internal->isFreeFormObject());
}

TEST(ObjExtLine, ATooShortDirectionBecomesZero) {
  QNT3DContextOptions options;
  QNT3DObjExtLine line(options);
  line.setVector(0, 0, 1e-9);
  EXPECT_FALSE(line.normalizeVector(1.0));
  EXPECT_EQ(line.vector(), Math3Vector(0, 0, 0));
  // A length of 2e-8 is enough although the argument is 1.0, so the argument does not raise the
  // threshold.
  line.setVector(0, 0, 2e-8);
  EXPECT_TRUE(line.normalizeVector(1.0));
  EXPECT_EQ(line.vector(), Math3Vector(0, 0, 1));
}

}  // namespace
