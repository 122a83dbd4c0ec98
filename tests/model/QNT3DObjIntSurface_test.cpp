/*
 * Checks that a free-form surface owns its black box and that internal and external surfaces are
 * counted separately. A copy gets a box of its own, so it stays usable after the original is
 * deleted.
 */
#include "model/QNT3DObjIntSurface.h"

#include <gtest/gtest.h>

#include <memory>

#include "FreeFormBoxes.h"
#include "context/QNT3DContextOptions.h"
#include "model/QNT3DObjExtSurface.h"

namespace {

TEST(ObjIntSurface, ACopyOutlivesTheOriginalWithItsOwnBox) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DObjIntSurface> original(new QNT3DObjIntSurface(options));
  original->setBlackBox(freeform::flatBox(true).release());
  // The surface is moved before it is copied, so the copy must take over the motion as well: the
  // flat box then answers with z = 1 for a point given at z = 0.
  original->applyTransfo(QNT3DTransformation(QNT3x3Matrix(), Math3Vector(0, 0, 1), QNTString()));
  std::unique_ptr<QNT3DGeomIntObject> copy(original->cloneInt());
  ASSERT_NE(copy->blackBox(), nullptr);
  EXPECT_NE(copy->blackBox(), original->blackBox());
  original.reset();
  QNT3DBlackBox const& box = *copy->blackBox();
  EXPECT_TRUE(box.isSurface());
  EXPECT_EQ(box.evalPointOnSurface(Math3Point(0.5, -1, 0)), Math3Point(0.5, -1, 1));
  EXPECT_EQ(box.getMinBound()[1], -2.0);
  EXPECT_EQ(box.getMaxBound()[0], 3.0);
  EXPECT_EQ(box.getBounded(1), 1);
}

TEST(ObjIntSurface, CountersOfTheTwoLayersMoveApart) {
  QNT3DContextOptions options;
  int const internal = QNT3DObjIntSurface::_nSurfaces;
  int const external = QNT3DObjExtSurface::_nSurfaces;
  {
    QNT3DObjIntSurface surface(options);
    QNT3DObjIntSurface copy(surface);
    EXPECT_EQ(QNT3DObjIntSurface::_nSurfaces - internal, 2);
    EXPECT_EQ(copy.nObjects(), QNT3DObjIntSurface::_nSurfaces);
    EXPECT_EQ(QNT3DObjExtSurface::_nSurfaces, external);
    QNT3DObjExtSurface outer(options);
    EXPECT_EQ(QNT3DObjIntSurface::_nSurfaces - internal, 2);
    EXPECT_EQ(outer.nObjects() - external, 1);
  }
  // The inner scope has destroyed all three surfaces, so both counters must be back at their
  // baselines.
  EXPECT_EQ(QNT3DObjIntSurface::_nSurfaces, internal);
  EXPECT_EQ(QNT3DObjExtSurface::_nSurfaces, external);
}

}  // namespace
