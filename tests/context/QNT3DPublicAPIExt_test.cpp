#include "context/QNT3DPublicAPIExt.h"

#include <gtest/gtest.h>

#include <limits>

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
  // Two free lines at an angle of 0 want an angle of 0.5: the apply solves it.
  EXPECT_EQ(QNT3DApplyChanges(ctx), 0u);
  EXPECT_EQ(QNT3DRemoveContext(ctx), 0u);
}

TEST(PublicFunctions, BadTolerancesGiveNoContext) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  // Above one length unit, or 0.1 rad, a tolerance would let contradictory constraints pass.
  double const cases[][2] = {{nan, 1e-6}, {1e-4, nan}, {inf, 1e-6}, {1e-4, -inf}, {0.0, 1e-6},
                             {1e-4, -1e-6}, {1.5, 1e-6}, {1e300, 1e-6}, {1e-4, 0.2}};
  for (auto const& c : cases) EXPECT_EQ(QNT3DCreateContext(c[0], c[1]), nullptr) << c[0] << " " << c[1];
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(QNT3DSetLinearTolerance(ctx, nan), 4u);
  EXPECT_EQ(QNT3DSetAngularTolerance(ctx, -inf), 4u);
  EXPECT_EQ(QNT3DSetLinearTolerance(ctx, 1e300), 4u);
  EXPECT_EQ(QNT3DSetAngularTolerance(ctx, 0.5), 4u);
  EXPECT_EQ(ctx->getLinearTolerance(), 1e-4);
  EXPECT_EQ(ctx->getAngularTolerance(), 1e-6);
  QNT3DRemoveContext(ctx);
}

// Bad handles and values are refused with their codes, leave every record as it was, and a
// later apply still solves.
TEST(PublicFunctions, BadHandlesAndValuesChangeNothing) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  double const o[3] = {0, 0, 0};
  double const x[3] = {1, 0, 0};
  double const bad[3] = {0, nan, 0};
  double const far[3] = {inf, 0, 0};
  QNT3DObject const a = QNT3DCreatePoint(ctx, o);
  QNT3DObject const b = QNT3DCreatePoint(ctx, x);
  QNT3DObject const gone = QNT3DCreatePoint(ctx, x);
  QNT3DObject const d = QNT3DCreateDistance(ctx, 1.0, a, b);
  QNT3DVariable const v = QNT3DCreateVariable(ctx, 1.0);
  ASSERT_EQ(QNT3DRemoveObject(ctx, gone), 0u);
  unsigned int const records = ctx->getObjectsCount(0xFFFFFFFFu, 0);
  double r[3][3];
  double t[3];
  double value = 0;
  struct Case {
    char const* name;
    unsigned int result;
    unsigned int expected;
  };
  Case const cases[] = {
      {"point with NaN", QNT3DCreatePoint(ctx, bad), 0},
      {"line with infinity", QNT3DCreateLine(ctx, far, x), 0},
      {"plane with NaN normal", QNT3DCreatePlane(ctx, o, bad), 0},
      {"distance of NaN", QNT3DCreateDistance(ctx, nan, a, b), 0},
      {"angle of infinity", QNT3DCreateAngle(ctx, inf, a, b), 0},
      {"variable of NaN", QNT3DCreateVariable(ctx, nan), 0},
      {"distance to a removed point", QNT3DCreateDistance(ctx, 1.0, a, gone), 0},
      {"distance to an unknown handle", QNT3DCreateDistance(ctx, 1.0, a, 999), 0},
      {"distance to a variable", QNT3DCreateDistance(ctx, 1.0, a, v), 0},
      {"coincidence with a constraint", QNT3DCreateCoincidence(ctx, a, d), 0},
      {"fixation of nothing", QNT3DCreateFixation(ctx, gone), 0},
      {"rigid set of a constraint", QNT3DCreateRigidSet(ctx, 1, &d), 0},
      {"planar angle about a point", QNT3DCreatePlanarAngle(ctx, a, 1.0, a, b), 0},
      {"white box over a point", QNT3DCreateWhiteBoxEquation(ctx, 1, &a, "x1 = 1"), 0},
      {"remove an unknown handle", QNT3DRemoveObject(ctx, 999), 3},
      {"remove a removed handle", QNT3DRemoveObject(ctx, gone), 3},
      {"read a removed handle", QNT3DGetObjectParamValue(ctx, gone, 0, &value), 3},
      {"read past the parameters", QNT3DGetObjectParamValue(ctx, a, 6, &value), 4},
      {"write NaN", QNT3DModifyObjectParamValue(ctx, a, 0, nan), 4},
      {"write infinity", QNT3DModifyObjectParamValue(ctx, d, 0, -inf), 4},
      {"write a removed handle", QNT3DModifyObjectParamValue(ctx, gone, 0, 1.0), 3},
      {"fix a point as a variable", QNT3DFixVariable(ctx, a, 1), 3},
      {"bind a point as a variable", QNT3DSetConstraintParameter(ctx, d, a), 1},
      {"bind a variable to a point", QNT3DSetConstraintParameter(ctx, a, v), 1},
      {"add to a point as a rigid set", QNT3DAddObjectsToRigidSet(ctx, a, 1, &b), 1},
      {"motion of a constraint", QNT3DGetTransformations(ctx, d, r, t), 3},
      {"state of a removed handle", QNT3DGetObjectState(ctx, gone), 0},
  };
  for (Case const& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  EXPECT_EQ(ctx->getObjectsCount(0xFFFFFFFFu, 0), records);
  ASSERT_EQ(QNT3DGetObjectParamValue(ctx, a, 0, &value), 0u);
  EXPECT_EQ(value, 0.0);
  ASSERT_EQ(QNT3DGetObjectParamValue(ctx, d, 0, &value), 0u);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(QNT3DApplyChanges(ctx), 0u);
  QNT3DRemoveContext(ctx);
}

}  // namespace
