/*
 * Checks what the common base of external and internal objects answers by itself: defaults,
 * membership in a rigid set, copying and equality. An object points to its set and takes its set
 * index and fixed state from it, while the set counts the objects attached to it. That count grows
 * on attaching but does not shrink when an object leaves. Bare test kinds show the defaults, and
 * internal points show the behaviour that needs a real kind.
 */
#include "model/QNT3DGeomObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "BareObjects.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DObjIntPoint.h"

namespace {

class GeomObjectTest : public ::testing::Test {
protected:
  QNT3DGeoRigidSet makeSet(int index, unsigned char fixed = 0) {
    return QNT3DGeoRigidSet(options_, index, QNTString("r"), fixed, -1, nullptr);
  }
  QNT3DContextOptions options_;
};

TEST_F(GeomObjectTest, KindWithoutOverridesAnswersTheNeutralDefaults) {
  BareIntObject object(options_);
  // The setters are called with telling values first, so the neutral answers below prove that a
  // kind without these properties ignores them. The radius reads as fixed even after fixRadius(0).
  object.setRadius(4.0);
  object.fixRadius(0);
  object.setPoint(1, 2, 3);
  object.setVector(Math3Vector(1, 0, 0));
  object.setParam(0, 5.0);
  object.setBlackBox(nullptr);
  EXPECT_EQ(object.radius(), 0.0);
  EXPECT_TRUE(object.isRadiusFixed());
  EXPECT_EQ(object.point(), Math3Point());
  EXPECT_EQ(object.vector(), Math3Vector());
  EXPECT_EQ(object.getParam(0), 0.0);
  EXPECT_EQ(object.getParam(6), 0.0);
  EXPECT_TRUE(object.normalizeVector(1e-8));
  EXPECT_EQ(object.blackBox(), nullptr);
  EXPECT_EQ(static_cast<BareIntObject const&>(object).blackBox(), nullptr);
  EXPECT_TRUE(object.isObjectMoved(identityTransformation(), QNT3DTolerances()));
  EXPECT_EQ(object.getNbDOF(1), 0u);
  EXPECT_EQ(object.getNbDOF(0), 0u);
  // Filled beforehand with a value that can be recognised, so that a write made despite the false
  // answer would show.
  QNT3DDOFRRVariables slots[6] = {DOFRR_R8, DOFRR_R8, DOFRR_R8, DOFRR_R8, DOFRR_R8, DOFRR_R8};
  EXPECT_FALSE(object.getDOFVars(1, slots));
  EXPECT_EQ(slots[0], DOFRR_R8);
  // The internal layer's own defaults.
  EXPECT_STREQ(object.prefix(), "o");
  EXPECT_EQ(object.getInternalObject(), nullptr);
  EXPECT_EQ(object.getNbOfObjectParams(), 0u);
  EXPECT_FALSE(object.isFreeFormObject());
  EXPECT_EQ(object.DOFRRGetVarNum(), 0u);
}

TEST_F(GeomObjectTest, NewObjectsBelongToNothing) {
  BareIntObject internal(options_);
  BareExtObject external(options_);
  // Both layers are read through the base type, so one loop covers the shared defaults. An index
  // of -1 stands for none.
  for (QNT3DGeomObject const* object : {static_cast<QNT3DGeomObject const*>(&internal),
                                        static_cast<QNT3DGeomObject const*>(&external)}) {
    EXPECT_EQ(object->idx(), -1);
    EXPECT_EQ(object->idxGlobal(), -1);
    EXPECT_TRUE(object->name().isEmpty());
    EXPECT_EQ(object->getRigidSet(), nullptr);
    EXPECT_EQ(object->idxRigidSet(), -1);
    EXPECT_FALSE(object->isFixed());
    EXPECT_EQ(object->status(), 0u);
    EXPECT_EQ(object->getNbOfConstraints(), 0u);
  }
  EXPECT_EQ(external.idxInternal(), -1);
  EXPECT_EQ(internal.getEquationFirstVarIdx(), -1);
  EXPECT_EQ(internal.getEquationFirstParIdx(), -1);
}

TEST_F(GeomObjectTest, SettingARigidSetAttachesTheObjectOnce) {
  QNT3DGeoRigidSet first = makeSet(2, 1);
  QNT3DGeoRigidSet second = makeSet(5);
  QNT3DObjIntPoint point(options_);
  point.setPoint(1, 2, 3);
  point.setRigidSet(&first);
  // Setting the same set again must not attach the point twice, so the count stays at 1.
  point.setRigidSet(&first);
  EXPECT_EQ(first.getNbOfObjects(), 1u);
  EXPECT_EQ(first.getItemType(), 1u);
  // With the point as its single member, the set's shift equals the point's position.
  EXPECT_EQ(first.getShift(), Math3Vector(1, 2, 3));
  EXPECT_EQ(point.getRigidSet(), &first);
  EXPECT_EQ(point.idxRigidSet(), 2);
  // The point holds no flag of its own here: it reads as fixed because its set was made with fixed
  // = 1, and stops being so in the second set.
  EXPECT_TRUE(point.isFixed());

  // Moving to another set does not update the one left behind.
  point.setRigidSet(&second);
  EXPECT_EQ(second.getNbOfObjects(), 1u);
  EXPECT_EQ(first.getNbOfObjects(), 1u);
  EXPECT_EQ(point.idxRigidSet(), 5);
  EXPECT_FALSE(point.isFixed());

  point.setRigidSet(nullptr);
  EXPECT_EQ(point.idxRigidSet(), -1);
  EXPECT_FALSE(point.isFixed());
  EXPECT_EQ(second.getNbOfObjects(), 1u);
}

TEST_F(GeomObjectTest, CopiesKeepSetAndStatusButCountConstraintsAfresh) {
  QNT3DGeoRigidSet set = makeSet(3);
  QNT3DObjIntPoint point(options_);
  point.setRigidSet(&set);
  point.setIdxGlobal(12);
  // 0x31 with bit 0x1 cleared leaves 0x30, so resetting removes the given bits and keeps the
  // others.
  point.addStatus(0x31);
  point.resetStatus(0x1);
  point.AddConstraint();
  point.AddConstraint();
  EXPECT_EQ(point.getNbOfConstraints(), 2u);
  EXPECT_EQ(point.status(), 0x30u);

  std::unique_ptr<QNT3DGeomObject> copy(point.clone());
  EXPECT_EQ(copy->idxGlobal(), 12);
  EXPECT_EQ(copy->getRigidSet(), &set);
  EXPECT_EQ(copy->status(), 0x30u);
  // The constraints counted on the original refer to the original, so the copy starts at zero
  // until something is bound to it.
  EXPECT_EQ(copy->getNbOfConstraints(), 0u);
  EXPECT_EQ(set.getNbOfObjects(), 1u);  // a copy is not attached again
}

TEST_F(GeomObjectTest, EqualityIsSameKindInTheSameRigidSet) {
  QNT3DGeoRigidSet set = makeSet(3);
  // A different set with the same index 3 but another fixed flag: equality goes by the set's
  // index, not by its address or state.
  QNT3DGeoRigidSet sameIndex = makeSet(3, 1);
  QNT3DObjIntPoint a(options_), b(options_);
  BareIntObject other(options_);
  a.setPoint(1, 1, 1);
  EXPECT_TRUE(a == b);  // both without set, different points
  a.setRigidSet(&set);
  EXPECT_FALSE(a == b);
  b.setRigidSet(&sameIndex);
  EXPECT_TRUE(a == b);
  other.setRigidSet(&set);
  EXPECT_FALSE(a == other);
}

}  // namespace
