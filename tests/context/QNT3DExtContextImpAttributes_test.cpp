/*
 * Asks isSupportAttribute, on a context that holds no objects, whether an attribute value suits a
 * given combination of types. A single table pairs each query with its answer, and one loop puts
 * the queries to the same context. A suitable value is answered 0, one in range that the object
 * cannot use 1, and a value or slot out of range 4.
 */
#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"

namespace {

TEST(ContextAttributes, SupportDependsOnTheKeyTheSlotAndTheObjectConcerned) {
  std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
  struct Case {
    char const* name;
    // For two-sided types, slots 0 and 4 concern the second type and slots 1 and 3 the first: with
    // point and cylinder, slot 1 asks about the point and gives 1, slot 0 about the cylinder and
    // gives 0.
    unsigned int type, first, second, slot, value, expected;
  };
  Case const cases[] = {
      {"point-cylinder distance, orientation of the point", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CYLINDER, 1, 0, 1},
      {"point-cylinder distance, orientation of the cylinder", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CYLINDER, 0, 0, 0},
      {"orientation out of range", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CYLINDER, 0, 4, 4},
      {"measure mode of the point", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CYLINDER, 3, 0, 1},
      {"measure mode 2 of a cylinder", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CYLINDER, 4, 2, 1},
      {"measure mode 1 of a cylinder", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CYLINDER, 4, 1, 0},
      {"measure mode 2 of a circle", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CIRCLE, 4, 2, 0},
      {"measure mode out of range", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CIRCLE, 4, 3, 4},
      {"concentricity measure mode 1", QNT3D_CONCENTRICITY, QNT3D_POINT, QNT3D_CIRCLE, 4, 1, 1},
      {"concentricity measure mode 0", QNT3D_CONCENTRICITY, QNT3D_POINT, QNT3D_CIRCLE, 4, 0, 0},
      {"plane-plane distance alignment", QNT3D_DISTANCE, QNT3D_PLANE, 0, 2, 3, 0},
      {"point-point distance alignment", QNT3D_DISTANCE, QNT3D_POINT, 0, 2, 0, 1},
      {"alignment out of range", QNT3D_PARALLELISM, QNT3D_LINE, 0, 2, 4, 4},
      {"tangency plane-sphere, sphere side", QNT3D_TANGENCY, QNT3D_PLANE, QNT3D_SPHERE, 0, 3, 0},
      {"tangency plane-circle, circle side", QNT3D_TANGENCY, QNT3D_PLANE, QNT3D_CIRCLE, 0, 1, 1},
      {"radius mode of a circle", QNT3D_CIRCLE, 0, 0, 5, 1, 0},
      {"radius mode of a sphere", QNT3D_SPHERE, 0, 0, 5, 0, 0},
      {"radius mode of a point", QNT3D_POINT, 0, 0, 5, 1, 1},
      {"radius mode out of range", QNT3D_CIRCLE, 0, 0, 5, 2, 4},
      {"slot 6", QNT3D_DISTANCE, QNT3D_POINT, QNT3D_CYLINDER, 6, 0, 4},
  };
  // EXPECT rather than ASSERT, so a failing row is reported by name and the rows after it still
  // run.
  for (Case const& c : cases)
    EXPECT_EQ(ctx->isSupportAttribute(c.type, c.first, c.second, c.slot, c.value), c.expected) << c.name;
}

}  // namespace
