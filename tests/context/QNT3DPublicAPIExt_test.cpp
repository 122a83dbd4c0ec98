#include "context/QNT3DPublicAPIExt.h"

#include <gtest/gtest.h>

#include "context/QNT3DExtContext.h"

namespace {

TEST(PublicFunctions, ANullContextGivesTheListedResults) {
  double const p[3] = {0, 0, 0};
  double r[3][3];
  double t[3];
  double v = 0;
  QNT3DObject const handles[1] = {1};
  struct Case {
    char const* name;
    unsigned int result;
    unsigned int expected;
  };
  Case const cases[] = {
      {"RemoveContext", QNT3DRemoveContext(nullptr), 0},
      {"RemoveObject", QNT3DRemoveObject(nullptr, 1), 1},
      {"GetObjectParamValue", QNT3DGetObjectParamValue(nullptr, 1, 0, &v), 1},
      {"CreatePoint", QNT3DCreatePoint(nullptr, p), 0},
      {"CreateLine", QNT3DCreateLine(nullptr, p, p), 0},
      {"CreatePlane", QNT3DCreatePlane(nullptr, p, p), 0},
      {"CreateFixation", QNT3DCreateFixation(nullptr, 1), 0},
      {"CreateDistance", QNT3DCreateDistance(nullptr, 1.0, 1, 2), 0},
      {"CreateCoincidence", QNT3DCreateCoincidence(nullptr, 1, 2), 0},
      {"CreateAngle", QNT3DCreateAngle(nullptr, 1.0, 1, 2), 0},
      {"CreatePlanarAngle", QNT3DCreatePlanarAngle(nullptr, 3, 1.0, 1, 2), 0},
      {"CreatePerpendicularity", QNT3DCreatePerpendicularity(nullptr, 1, 2), 0},
      {"CreateParallelism", QNT3DCreateParallelism(nullptr, 1, 2), 0},
      {"CreateRigidSet", QNT3DCreateRigidSet(nullptr, 1, handles), 0},
      {"AddObjectsToRigidSet", QNT3DAddObjectsToRigidSet(nullptr, 1, 1, handles), 1},
      {"CreateVariable", QNT3DCreateVariable(nullptr, 1.0), 0},
      {"FixVariable", QNT3DFixVariable(nullptr, 1, 1), 1},
      {"SetConstraintParameter", QNT3DSetConstraintParameter(nullptr, 1, 2), 1},
      {"CreateWhiteBoxEquation", QNT3DCreateWhiteBoxEquation(nullptr, 1, handles, "x1 = 1"), 0},
      {"ApplyChanges", QNT3DApplyChanges(nullptr), 1},
      {"GetObjectState", QNT3DGetObjectState(nullptr, 1), 0},
      {"ModifyObjectParamValue", QNT3DModifyObjectParamValue(nullptr, 1, 0, 1.0), 1},
      {"GetTransformations", QNT3DGetTransformations(nullptr, 1, r, t), 1},
      {"CreateObject", QNT3DCreateObject(nullptr, 1, 0, 0, 3, p, 0, nullptr, 0, nullptr), 0},
      {"SetObjectAttribute", QNT3DSetObjectAttribute(nullptr, 1, 0, 0), 1},
      {"SetLinearTolerance", QNT3DSetLinearTolerance(nullptr, 1e-3), 1},
      {"SetAngleAxis", QNT3DSetAngleAxis(nullptr, 1, 2), 1},
  };
  for (Case const& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(PublicFunctions, ForwardToTheContext) {
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->getLinearTolerance(), 1e-4);
  double const o[3] = {0, 0, 0};
  double const x[3] = {1, 0, 0};
  QNT3DObject const l1 = QNT3DCreateLine(ctx, o, x);
  QNT3DObject const l2 = QNT3DCreateLine(ctx, o, x);
  QNT3DObject const angle = QNT3DCreateAngle(ctx, 0.5, l1, l2);
  EXPECT_NE(angle, 0u);
  EXPECT_EQ(ctx->getObjectType(angle), 0x1000u);
  EXPECT_EQ(ctx->getAxis(angle), 0u);
  EXPECT_EQ(QNT3DCreatePlanarAngle(ctx, 99, 0.5, l1, l2), 0u);
  QNT3DObject const planar = QNT3DCreatePlanarAngle(ctx, l1, 0.5, l1, l2);
  EXPECT_EQ(ctx->getObjectType(planar), 0x2000u);
  EXPECT_EQ(QNT3DRemoveObject(ctx, 0), 3u);
  EXPECT_EQ(QNT3DGetObjectState(ctx, 99), 0u);
  EXPECT_EQ(QNT3DApplyChanges(ctx), 1u);
  EXPECT_EQ(QNT3DRemoveContext(ctx), 0u);
}

}  // namespace
