// The eight external kinds side by side: what each stores, moves, reads and hands to the
// internal object it makes.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "ObjectTestSupport.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DGeomIntObject.h"

namespace {

typedef QNT3DGeomObject::ObjectType ObjectType;

// One row of expectations. The tests take what differs between the kinds from here, so a new kind
// is covered by adding its row.
struct Kind {
  ObjectType external, internal;
  unsigned int parameters;
  bool hasVector;
  bool hasRadius;  // a radius of the text tail and of the fixed flag; the line's is apart
};

// The count is 3 for a point, plus 3 for a vector, plus 1 for a radius: 3 + 3 + 1 = 7 for the
// circle, 3 + 1 = 4 for the sphere. Curve and surface have 0, as their shape lives in a black box.
const Kind KINDS[] = {
    {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_INT_POINT, 3, false, false},
    {QNT3DGeomObject::OBJ_EXT_LINE, QNT3DGeomObject::OBJ_INT_LINE, 6, true, false},
    {QNT3DGeomObject::OBJ_EXT_PLANE, QNT3DGeomObject::OBJ_INT_PLANE, 6, true, false},
    {QNT3DGeomObject::OBJ_EXT_CURVE, QNT3DGeomObject::OBJ_INT_CURVE, 0, false, false},
    {QNT3DGeomObject::OBJ_EXT_SURFACE, QNT3DGeomObject::OBJ_INT_SURFACE, 0, false, false},
    {QNT3DGeomObject::OBJ_EXT_CIRCLE, QNT3DGeomObject::OBJ_INT_CIRCLE, 7, true, true},
    {QNT3DGeomObject::OBJ_EXT_CYLINDER, QNT3DGeomObject::OBJ_INT_CYLINDER, 7, true, true},
    {QNT3DGeomObject::OBJ_EXT_SPHERE, QNT3DGeomObject::OBJ_INT_SPHERE, 4, false, true},
};

// The line stores a radius too, for its internal line, though no parameter shows it.
bool storesRadius(Kind const& kind) { return kind.hasRadius || kind.external == QNT3DGeomObject::OBJ_EXT_LINE; }

class ObjExtKindsTest : public ::testing::Test {
protected:
  // The caller owns the object. EXPECT is used because gtest's ASSERT macros cannot stand in a
  // function that returns a value, so callers repeat the null check with ASSERT.
  std::unique_ptr<QNT3DGeomExtObject> make(Kind const& kind) {
    std::unique_ptr<QNT3DGeomExtObject> object(QNT3DCreateGeomExtObject(kind.external, options_));
    EXPECT_NE(object, nullptr) << kind.external;
    return object;
  }
  // Distinct values in every parameter the kind has.
  static void fill(QNT3DGeomExtObject& object) {
    // Parameter 0 gets 0.5, parameter 6 gets 6.5. None is 0.0, so a lost value cannot pass for a
    // stored one.
    for (unsigned int i = 0; i < object.getNbOfParameters(); ++i) object.setParam(i, 0.5 + i);
  }

  QNT3DContextOptions options_;
  QNT3DTolerances tolerances_;
};

TEST_F(ObjExtKindsTest, NewObjectsStartEmptyWithAFixedRadius) {
  for (Kind const& kind : KINDS) {
    std::unique_ptr<QNT3DGeomExtObject> object = make(kind);
    ASSERT_NE(object, nullptr);
    for (unsigned int i = 0; i < 8; ++i) EXPECT_EQ(object->getParam(i), 0.0) << kind.external << " " << i;
    EXPECT_EQ(object->radius(), 0.0);
    EXPECT_TRUE(object->isRadiusFixed()) << kind.external;
    EXPECT_EQ(object->blackBox(), nullptr);
    std::unique_ptr<QNT3DGeomIntObject> internal(object->getInternalObject());
    ASSERT_NE(internal, nullptr) << kind.external;
    EXPECT_TRUE(internal->isRadiusFixed()) << kind.external;
  }
}

// Parameters beyond the layout read 0.0 and take nothing; the internal object gets the same
// geometry, radius and radius state, and keeps it when the external object changes.
TEST_F(ObjExtKindsTest, InternalObjectsCarryTheGeometry) {
  for (Kind const& kind : KINDS) {
    std::unique_ptr<QNT3DGeomExtObject> object = make(kind);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->getNbOfParameters(), kind.parameters);
    fill(*object);
    // The first index past the layout. For the line this is 6, where a circle keeps its radius, so
    // the line must not take it for its own radius either.
    object->setParam(kind.parameters, 9.0);
    EXPECT_EQ(object->getParam(kind.parameters), 0.0) << kind.external;
    // Must follow fill(), which has already written a radius through the last parameter of circle,
    // cylinder and sphere, for instance 6.5 for the circle.
    object->setRadius(2.5);
    object->fixRadius(0);
    std::unique_ptr<QNT3DGeomIntObject> internal(object->getInternalObject());
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->type(), kind.internal);
    for (unsigned int i = 0; i < kind.parameters; ++i)
      EXPECT_EQ(internal->getParam(i), object->getParam(i)) << kind.external << " " << i;
    bool const radiusKept = storesRadius(kind);
    EXPECT_EQ(internal->radius(), radiusKept ? 2.5 : 0.0) << kind.external;
    EXPECT_EQ(object->isRadiusFixed(), !kind.hasRadius) << kind.external;
    EXPECT_EQ(internal->isRadiusFixed(), !kind.hasRadius) << kind.external;
    // Changes the source after the internal object exists: parameter 0 of a point becomes 40 here
    // but must stay 0.5 in the internal one.
    object->setPoint(40, 41, 42);
    object->setRadius(8.0);
    EXPECT_EQ(internal->radius(), radiusKept ? 2.5 : 0.0);
    EXPECT_EQ(internal->getParam(0), kind.parameters > 0 ? 0.5 : 0.0);
  }
}

TEST_F(ObjExtKindsTest, CopiesAreWholeAndCounted) {
  for (Kind const& kind : KINDS) {
    std::unique_ptr<QNT3DGeomExtObject> object = make(kind);
    ASSERT_NE(object, nullptr);
    fill(*object);
    object->setRadius(3.0);
    object->fixRadius(0);
    object->setIdxInternal(5);
    // Taken with the original alive, so the checks rest on the difference and not on how many
    // objects of the kind exist elsewhere.
    int const count = object->nObjects();
    std::unique_ptr<QNT3DGeomExtObject> copy(object->cloneExt());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->nObjects() - count, 1) << kind.external;
    EXPECT_EQ(copy->type(), kind.external);
    EXPECT_EQ(copy->idxInternal(), 5);
    for (unsigned int i = 0; i < kind.parameters; ++i) EXPECT_EQ(copy->getParam(i), object->getParam(i));
    EXPECT_EQ(copy->radius(), object->radius());
    EXPECT_EQ(copy->isRadiusFixed(), object->isRadiusFixed());
    copy.reset();
    EXPECT_EQ(object->nObjects(), count) << kind.external;
  }
}

// p -> M p + t, v -> M v; the radius stays.
TEST_F(ObjExtKindsTest, MotionsMovePointsAndTurnVectors) {
  // The matrix takes (x, y, z) to (-y, x, z). The point (1, 2, 3) turns to (-2, 1, 3) and shifts
  // to (-1, 1, 3); the vector (0, 1, 2) turns to (-1, 0, 2) and ignores the shift.
  QNT3DTransformation const turn = motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector(1, 0, 0));
  for (Kind const& kind : KINDS) {
    std::unique_ptr<QNT3DGeomExtObject> object = make(kind);
    ASSERT_NE(object, nullptr);
    object->setPoint(1, 2, 3);
    object->setVector(Math3Vector(0, 1, 2));
    object->setRadius(1.5);
    ASSERT_TRUE(object->applyTransfo(turn));
    // Curve and surface hold no point, vector or radius; for them the motion merely has to succeed
    // without a box.
    if (kind.parameters == 0) continue;
    EXPECT_EQ(object->point(), Math3Point(-1, 1, 3)) << kind.external;
    EXPECT_EQ(object->vector(), kind.hasVector ? Math3Vector(-1, 0, 2) : Math3Vector()) << kind.external;
    EXPECT_EQ(object->radius(), storesRadius(kind) ? 1.5 : 0.0) << kind.external;
  }
}

TEST_F(ObjExtKindsTest, OnlyVectorsShorterThanTheThresholdFailToNormalise) {
  for (Kind const& kind : KINDS) {
    std::unique_ptr<QNT3DGeomExtObject> object = make(kind);
    ASSERT_NE(object, nullptr);
    object->setVector(0, 3, 4);
    EXPECT_TRUE(object->normalizeVector(1.0));
    EXPECT_EQ(object->vector(), kind.hasVector ? Math3Vector(0, 0.6, 0.8) : Math3Vector());
    // An argument of 0.0 does not switch the refusal off: 1e-9 is still too short, and the failed
    // call leaves a zero vector behind. Kinds without a vector have nothing to refuse and report
    // success.
    object->setVector(0, 0, 1e-9);
    EXPECT_EQ(object->normalizeVector(0.0), !kind.hasVector) << kind.external;
    EXPECT_EQ(object->vector(), Math3Vector());
  }
}

// Only the kinds with a radius have a text tail; the others leave the text to their caller.
TEST_F(ObjExtKindsTest, TextTailsAreTheRadius) {
  for (Kind const& kind : KINDS) {
    std::unique_ptr<QNT3DGeomExtObject> object = make(kind);
    ASSERT_NE(object, nullptr);
    // Reading stops after the closing bracket, so the next word is intact. Kinds without a radius
    // consume nothing and leave the opening bracket as the next word.
    std::istringstream in("( 2.5 ) next");
    EXPECT_TRUE(object->readAddParameters(in));
    EXPECT_EQ(object->radius(), kind.hasRadius ? 2.5 : 0.0) << kind.external;
    std::string next;
    in >> next;
    EXPECT_EQ(next, kind.hasRadius ? "next" : "(") << kind.external;
    EXPECT_TRUE(object->isRadiusFixed());
    // No number follows the bracket, so kinds that expect a radius must fail; the others succeed
    // because they read nothing.
    std::istringstream letters("(abc)");
    EXPECT_EQ(object->readAddParameters(letters), !kind.hasRadius) << kind.external;
  }
}

}  // namespace
