/*
 * Checks that a surface passes its black box, with the motion applied so far, to both its internal
 * surface and its clone, and that the two boxes are separate objects.
 */
#include "model/QNT3DObjExtSurface.h"

#include <gtest/gtest.h>

#include <memory>

#include "FreeFormBoxes.h"
#include "ObjectTestSupport.h"

namespace {

TEST(ObjExtSurface, TheInternalSurfaceAndCopiesKeepTheBoxWithItsBounds) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DObjExtSurface> surface(new QNT3DObjExtSurface(options));
  surface->setBlackBox(freeform::flatBox(true).release());
  surface->applyTransfo(motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector()));
  std::unique_ptr<QNT3DGeomIntObject> internal(surface->getInternalObject());
  std::unique_ptr<QNT3DGeomExtObject> copy(surface->cloneExt());
  // The source goes first, so the boxes read below have to live without it.
  surface.reset();
  for (QNT3DGeomObject const* object :
       {static_cast<QNT3DGeomObject const*>(internal.get()), static_cast<QNT3DGeomObject const*>(copy.get())}) {
    ASSERT_NE(object, nullptr);
    QNT3DBlackBox const* box = object->blackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSurface());
    // The quarter turn about z takes (1, 2, 0) to (-2, 1, 0) and leaves the normal along z.
    EXPECT_EQ(box->evalPointOnSurface(Math3Point(1, 2, 0)), Math3Point(-2, 1, 0));
    EXPECT_EQ(box->evalNormalOnSurface(Math3Point(1, 2, 0)), Math3Vector(0, 0, 1));
    EXPECT_EQ(box->getMinBound()[1], -2.0);
    EXPECT_EQ(box->getMaxBound()[1], 3.0);
  }
  EXPECT_EQ(internal->type(), QNT3DGeomObject::OBJ_INT_SURFACE);
  EXPECT_NE(internal->blackBox(), copy->blackBox());
}

}  // namespace
