/*
 * Checks how a caller-level object produces its internal counterpart and how it is cloned. The
 * internal object is made by kind and then takes over options, indices and name, while a clone
 * keeps the internal index but starts its own constraint count.
 */
#include "model/QNT3DGeomExtObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "BareObjects.h"
#include "context/QNT3DContextOptions.h"

namespace {

class GeomExtObjectTest : public ::testing::Test {
protected:
  QNT3DContextOptions options_;
};

TEST_F(GeomExtObjectTest, InternalObjectTakesOptionsIndicesAndName) {
  BareExtObject external(options_);
  external.setIdx(4);
  external.setIdxGlobal(21);
  external.setName(QNTString("pt7"));
  std::unique_ptr<QNT3DGeomIntObject> internal(external.getInternalObject());
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->type(), QNT3DGeomObject::OBJ_INT_POINT);
  // The addresses are compared: the internal object refers to the same options, so these must
  // outlive both objects.
  EXPECT_EQ(&internal->getContextOptions(), &options_);
  EXPECT_EQ(internal->idx(), 4);
  EXPECT_EQ(internal->idxGlobal(), 21);
  EXPECT_TRUE(internal->name() == "pt7");
  EXPECT_EQ(internal->getRigidSet(), nullptr);
}

TEST_F(GeomExtObjectTest, InternalObjectOfAnUnknownKindIsNull) {
  BareExtObject external(options_);
  // A caller-level kind is not a valid request here; only an internal kind such as OBJ_INT_POINT
  // can yield an object.
  EXPECT_EQ(external.createInternalObject(QNT3DGeomObject::OBJ_EXT_POINT), nullptr);
  EXPECT_EQ(external.createInternalObject(QNT3DGeomObject::OBJ_NONE), nullptr);
}

TEST_F(GeomExtObjectTest, CloneCopiesTheInternalIndex) {
  BareExtObject external(options_);
  external.setIdxInternal(6);
  // Raises the original's count to make the 0 expected of the copy meaningful: no constraint
  // refers to the copy yet.
  external.AddConstraint();
  std::unique_ptr<QNT3DGeomObject> copy(external.clone());
  QNT3DGeomExtObject const* typed = dynamic_cast<QNT3DGeomExtObject const*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->idxInternal(), 6);
  EXPECT_EQ(typed->getNbOfConstraints(), 0u);
}

}  // namespace
