#include "context/QNT3DPublicAPIExt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "context/QNT3DExtContext.h"

namespace {

// One call of a table: its name, what it answered and what it must answer.
struct Case {
  char const* name;
  unsigned int result;
  unsigned int expected;
};

// Every live record's handle, type, parameters and arguments, in handle order: what a refused
// call must leave exactly as it was.
std::vector<double> everyRecord(QNT3DContext ctx) {
  std::vector<double> all;
  for (QNT3DObject h = ctx->getFirstObject(0xFFFFFFFFu, 0); h != 0; h = ctx->getNextObject(0xFFFFFFFFu, 0, h)) {
    all.push_back(h);
    all.push_back(ctx->getObjectType(h));
    for (unsigned int i = 0; i < ctx->getObjectParamsCount(h); ++i) {
      double v = std::nan("");
      ctx->getObjectParamValue(h, i, &v);
      all.push_back(v);
    }
    for (unsigned int i = 0; i < ctx->getObjectArgsCount(h); ++i) all.push_back(ctx->getObjectArg(h, i));
  }
  return all;
}

TEST(PublicFunctions, ANullContextGivesTheListedResults) {
  double const p[3] = {0, 0, 0};
  double r[3][3];
  double t[3];
  double v = 0;
  QNT3DObject const handles[1] = {1};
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

// Calls that would store nonsense, or move by what is no motion, are refused with their codes;
// nothing changes, and the model still solves afterwards.
TEST(PublicFunctions, NonsenseIsRefusedAndChangesNothing) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  double const o[3] = {0, 0, 0};
  double const x[3] = {1, 0, 0};
  double const z[3] = {0, 0, 1};
  double const none[3] = {0, 0, 0};
  double const tiny[3] = {1e-9, 0, 0};
  double const huge[3] = {0.3, 1e200, 0.9};
  double const at[3] = {1, 2, 3};
  double const above[3] = {1, 2, 4};
  QNT3DObject const a = QNT3DCreatePoint(ctx, at);
  QNT3DObject const b = QNT3DCreatePoint(ctx, above);
  QNT3DObject const l = QNT3DCreateLine(ctx, o, x);
  QNT3DObject const gone = QNT3DCreateLine(ctx, o, z);
  QNT3DObject const circle = QNT3DCreateCircle(ctx, o, z, 1.0);
  QNT3DObject const cylinder = QNT3DCreateCylinder(ctx, x, z, 0.5);
  QNT3DObject const sphere = QNT3DCreateSphere(ctx, at, 2.0);
  QNT3DObject const d = QNT3DCreateDistance(ctx, 1.0, a, b);
  QNT3DObject const rc = QNT3DCreateRadius(ctx, 1.0, circle);
  QNT3DVariable const v = QNT3DCreateVariable(ctx, 1.0);
  QNT3DObject const pair[2] = {a, b};
  QNT3DObject const set = QNT3DCreateRigidSet(ctx, 2, pair);
  ASSERT_NE(set, 0u);
  ASSERT_EQ(QNT3DRemoveObject(ctx, gone), 0u);
  std::vector<double> const before = everyRecord(ctx);
  double const circleParams[7] = {0, 0, 0, 0, 0, 1, -1};
  double const noNormal[7] = {0, 0, 0, 0, 0, 0, 1};
  double const minusFive = -5, minusThree = -3, value = 0.5;
  QNT3DObject const toCircle[1] = {circle};
  QNT3DObject const lineAndLine[2] = {l, l};
  QNT3DObject const pointAndLine[2] = {a, l};
  QNT3DObject const twice[2] = {a, a};
  double const zero[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  double const scaled[3][3] = {{1e6, 0, 0}, {0, 1e6, 0}, {0, 0, 1e6}};
  double const mirrored[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  double const shift[3] = {0.5, 0, 0};
  QNT3DMoveRotateTransfo const squashed[1] = {{{1, 0, 0}, {0, 0.5, 0}, {0, 0, 1}, {0, 0, 0}}};
  Case const cases[] = {
      {"radius constraint of NaN", QNT3DCreateRadius(ctx, nan, circle), 0},
      {"radius constraint of infinity", QNT3DCreateRadius(ctx, inf, circle), 0},
      {"circle of radius 0", QNT3DCreateCircle(ctx, o, z, 0.0), 0},
      {"circle of radius -1", QNT3DCreateCircle(ctx, o, z, -1.0), 0},
      {"cylinder of radius -1", QNT3DCreateCylinder(ctx, o, z, -1.0), 0},
      {"sphere of radius 0", QNT3DCreateSphere(ctx, o, 0.0), 0},
      {"line without direction", QNT3DCreateLine(ctx, o, none), 0},
      {"line with a direction too short to normalise", QNT3DCreateLine(ctx, o, tiny), 0},
      {"plane without normal", QNT3DCreatePlane(ctx, o, none), 0},
      {"plane of a normal whose squared length overflows", QNT3DCreatePlane(ctx, o, huge), 0},
      {"line of such a direction", QNT3DCreateLine(ctx, o, huge), 0},
      {"cylinder of such an axis", QNT3DCreateCylinder(ctx, o, huge, 1.0), 0},
      {"circle without normal", QNT3DCreateCircle(ctx, o, none, 1.0), 0},
      {"cylinder without axis", QNT3DCreateCylinder(ctx, o, none, 1.0), 0},
      {"set a circle's radius to 0", QNT3DSetRadius(ctx, circle, 0.0), 4},
      {"set a sphere's radius to -1", QNT3DSetRadius(ctx, sphere, -1.0), 4},
      {"set a radius of NaN", QNT3DSetRadius(ctx, cylinder, nan), 4},
      {"set the radius of a point", QNT3DSetRadius(ctx, a, 2.0), 3},
      {"set the radius of a distance", QNT3DSetRadius(ctx, d, 2.0), 3},
      {"set the radius of a variable", QNT3DSetRadius(ctx, v, 2.0), 3},
      {"write a circle's radius of -1", QNT3DModifyObjectParamValue(ctx, circle, 6, -1.0), 4},
      {"write a cylinder's radius of 0", QNT3DModifyObjectParamValue(ctx, cylinder, 6, 0.0), 4},
      {"write a sphere's radius of -2", QNT3DModifyObjectParamValue(ctx, sphere, 3, -2.0), 4},
      {"write a radius constraint's value of -1", QNT3DModifyObjectParamValue(ctx, rc, 0, -1.0), 4},
      {"write a line's direction to nothing", QNT3DModifyObjectParamValue(ctx, l, 3, 0.0), 4},
      {"write a circle's normal to nothing", QNT3DModifyObjectParamValue(ctx, circle, 5, 0.0), 4},
      {"write a cylinder's axis whose squared length overflows", QNT3DModifyObjectParamValue(ctx, cylinder, 4, 1e200),
       4},
      {"linear tolerance of 1e300", QNT3DSetLinearTolerance(ctx, 1e300), 4},
      {"angular tolerance of 1 rad", QNT3DSetAngularTolerance(ctx, 1.0), 4},
      {"generic variable of NaN", QNT3DCreateObject(ctx, 0x100000, 0, 0, 1, &nan, 0, nullptr, 0, nullptr), 0},
      {"generic distance of -5", QNT3DCreateObject(ctx, 0x800, 0, 0, 1, &minusFive, 2, pair, 0, nullptr), 0},
      {"generic radius of -3", QNT3DCreateObject(ctx, 0x80000, 0, 0, 1, &minusThree, 1, toCircle, 0, nullptr), 0},
      {"generic circle of radius -1", QNT3DCreateObject(ctx, 0x20, 0, 0, 7, circleParams, 0, nullptr, 0, nullptr), 0},
      {"generic circle without normal", QNT3DCreateObject(ctx, 0x20, 0, 0, 7, noNormal, 0, nullptr, 0, nullptr), 0},
      {"generic planar angle about a removed line",
       QNT3DCreateObject(ctx, 0x2000, 0, gone, 1, &value, 2, lineAndLine, 0, nullptr), 0},
      {"generic perpendicularity of a point",
       QNT3DCreateObject(ctx, 0x4000, 0, 0, 0, nullptr, 2, pointAndLine, 0, nullptr), 0},
      {"generic point over a live point", QNT3DCreateObject(ctx, 0x1, a, 0, 3, o, 0, nullptr, 0, nullptr), 0},
      {"generic point over a live rigid set", QNT3DCreateObject(ctx, 0x1, set, 0, 3, o, 0, nullptr, 0, nullptr), 0},
      {"generic variable over a live variable",
       QNT3DCreateObject(ctx, 0x100000, v, 0, 1, &value, 0, nullptr, 0, nullptr), 0},
      {"generic point with 4294967295 parameters",
       QNT3DCreateObject(ctx, 0x1, 0, 0, 0xFFFFFFFFu, o, 0, nullptr, 0, nullptr), 0},
      {"rigid set of 5 members not given", QNT3DCreateRigidSet(ctx, 5, nullptr), 0},
      {"rigid set of more members than records", QNT3DCreateRigidSet(ctx, 0xFFFFFFFFu, pair), 0},
      {"remove a member listed twice", QNT3DRemoveObjectsFromRigidSet(ctx, set, 2, twice), 1},
      {"move by a zero matrix", QNT3DMoveRotate(ctx, 1, &a, zero, shift), 1},
      {"move by a scaling", QNT3DMoveRotate(ctx, 1, &a, scaled, shift), 1},
      {"move by a mirror", QNT3DMoveRotate(ctx, 1, &a, mirrored, shift), 1},
      {"move by a squashing", QNT3DMoveRotateEx(ctx, 1, &a, squashed), 1},
      {"move 4294967295 items given by null arrays", QNT3DMoveRotateEx(ctx, 0xFFFFFFFFu, nullptr, nullptr), 1},
      // Counts beyond the one-element array given, and beyond the table's records.
      {"white box over more variables than records", QNT3DCreateWhiteBoxEquation(ctx, 0xFFFFFFFFu, &v, "x0 - 1"), 0},
      {"white box over 2147483647 variables", QNT3DCreateWhiteBoxEquation(ctx, 0x7FFFFFFFu, &v, "x0 - 1"), 0},
  };
  for (Case const& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  EXPECT_EQ(everyRecord(ctx), before);
  EXPECT_EQ(ctx->getLinearTolerance(), 1e-4);
  EXPECT_EQ(ctx->getAngularTolerance(), 1e-6);
  EXPECT_EQ(ctx->getTopParentRigidSet(b), set);  // the member not listed stays in the set
  EXPECT_EQ(QNT3DApplyChanges(ctx), 0u);
  // What is sound still passes: a rotation of a quarter turn moves the set.
  double const quarter[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(QNT3DMoveRotate(ctx, 1, &set, quarter, shift), 0u);
  QNT3DRemoveContext(ctx);
}

// Two distances of 2 and 3 between the same points contradict each other whatever the
// tolerance asked for: one so large that everything would pass is not taken.
TEST(PublicFunctions, AToleranceThatWouldHideAContradictionIsNotTaken) {
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  double const o[3] = {0, 0, 0};
  double const x[3] = {2.5, 0, 0};
  QNT3DObject const a = QNT3DCreatePoint(ctx, o);
  QNT3DObject const b = QNT3DCreatePoint(ctx, x);
  QNT3DCreateFixation(ctx, a);
  QNT3DCreateDistance(ctx, 2.0, a, b);
  QNT3DCreateDistance(ctx, 3.0, a, b);
  EXPECT_EQ(QNT3DSetLinearTolerance(ctx, 1e300), 4u);
  EXPECT_EQ(QNT3DSetLinearTolerance(ctx, 1e-3), 0u);
  EXPECT_NE(QNT3DApplyChanges(ctx), 0u);
  QNT3DRemoveContext(ctx);
}

}  // namespace
