/*
 * Edits objects through the context and checks the returned code together with what the edit left
 * behind: the value read back, the object's state, the geometry flag and, in places, the record
 * itself. Code 0 means the edit was taken; 1, 3 and 4 are refusals, which must leave the old value
 * standing. Several tests then run applyChanges, to show that the solve holds the same value the
 * getters answer. Tests that watch the geometry flag clear it first, so that what they see comes
 * from the edit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"

namespace {

double const kOrigin[3] = {0, 0, 0};
double const kX[3] = {1, 0, 0};
double const kZ[3] = {0, 0, 1};

// Registered by the tests that create curves and surfaces. It answers 1 to whatever it is asked
// and writes nothing through its pointers.
int declineAll(void*, unsigned int, int, void*, void*) { return 1; }

// The test framework builds a new fixture for each test, so every test starts with an empty
// context and handles do not carry over. The first tolerance, 1e-4, is the linear one that decides
// which negative distances are accepted.
class ContextEdits : public ::testing::Test {
protected:
  ContextEdits() : ctx(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6)) {}
  QNT3DObject point(double x = 0) {
    double const p[3] = {x, 0, 0};
    return ctx->createPoint(p);
  }
  std::unique_ptr<QNT3DExtContextImp> ctx;
};

TEST_F(ContextEdits, ATinyChangeChangesNothingButStillFlagsTheGeometry) {
  QNT3DObject const p = point();
  ctx->clearGeometryChanged();
  EXPECT_EQ(ctx->modifyObjectParamValue(p, 0, 1e-16), 0u);
  // Starts away from the expected 0, so a read that wrote nothing would show.
  double v = 1;
  ctx->getObjectParamValue(p, 0, &v);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(ctx->getObjectState(p), 0u);
  EXPECT_TRUE(ctx->isGeometryChanged());
  // The contrast to the tiny edit: a change of real size leaves the mark 16 on the point, where
  // 1e-16 was answered with 0 but neither stored nor marked.
  EXPECT_EQ(ctx->modifyObjectParamValue(p, 1, 2.0), 0u);
  EXPECT_EQ(ctx->getObjectState(p), 16u);
}

TEST_F(ContextEdits, ParameterResults) {
  QNT3DObject const p = point();
  QNT3DObject const set = ctx->createRigidSet(0, nullptr);
  double v = 0;
  struct Case {
    char const* name;
    unsigned int result;
    unsigned int expected;
  };
  // The calls run here, in row order, while the table is being filled; the loop below merely
  // compares. A rigid set refuses a read with 4 but a write with 3. The count for an invalid
  // handle is all ones because 0 is a genuine count, as a coincidence of a point and a line shows
  // further down.
  Case const cases[] = {
      {"invalid handle", ctx->getObjectParamValue(99, 0, &v), 3},
      {"null output", ctx->getObjectParamValue(p, 0, nullptr), 1},
      {"index beyond", ctx->getObjectParamValue(p, 6, &v), 4},
      {"rigid set read", ctx->getObjectParamValue(set, 0, &v), 4},
      {"rigid set write", ctx->modifyObjectParamValue(set, 0, 1.0), 3},
      {"write beyond", ctx->modifyObjectParamValue(p, 6, 1.0), 4},
      {"count of invalid", ctx->getObjectParamsCount(99), 0xFFFFFFFFu},
  };
  for (Case const& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

// A bound distance and its variable must agree whichever of the two is edited: 2.5 is written
// through the distance and must reach the variable, then 4.0 through the variable and must be read
// from the distance.
TEST_F(ContextEdits, ABoundDistanceChangesItsVariableAndItself) {
  QNT3DObject const p = point();
  QNT3DObject const q = point(1);
  QNT3DVariable const var = ctx->createVariable(1.0);
  QNT3DObject const d = ctx->createDistance(1.0, p, q);
  ctx->setConstraintParameter(d, var);
  EXPECT_EQ(ctx->modifyObjectParamValue(d, 0, 2.5), 0u);
  double v = 0;
  ctx->getObjectParamValue(var, 0, &v);
  EXPECT_EQ(v, 2.5);
  // Looks into the record directly, so that a getter answering from the variable could not hide an
  // old value left in the constraint.
  EXPECT_EQ(ctx->record(d)->getParams()[0], 2.5);
  EXPECT_EQ(ctx->getObjectState(var), 16u);
  EXPECT_EQ(ctx->getObjectState(d), 16u);
  ctx->modifyObjectParamValue(var, 0, 4.0);
  ctx->getObjectParamValue(d, 0, &v);
  EXPECT_EQ(v, 4.0);
}

// A perpendicularity's and a parallelism's angle is their own: neither an edit nor a bound
// variable may make either hold another angle (both used to, and the solve then answered
// success with the lines 0.3 rad apart). Writing the angle they hold changes nothing.
TEST_F(ContextEdits, AFixedAngleTakesNoOtherValueNorAVariable) {
  QNT3DObject const a = ctx->createLine(kOrigin, kZ);
  double const elsewhere[3] = {5, 0, 0};
  // At about 55 degrees to the z axis, so the lines start out neither parallel nor perpendicular
  // and the angle held cannot have been taken from them.
  double const skew[3] = {1, 1, 1};
  QNT3DObject const b = ctx->createLine(elsewhere, skew);
  QNT3DVariable const v = ctx->createVariable(0.3);
  // Both constraints exist on the same pair of lines before the first pass begins. They contradict
  // each other, which does no harm here since nothing is applied.
  for (QNT3DObject const c : {ctx->createPerpendicularity(a, b), ctx->createParallelism(a, b)}) {
    double angle = -1;
    ASSERT_EQ(ctx->getObjectParamValue(c, 0, &angle), 0u);
    EXPECT_EQ(ctx->modifyObjectParamValue(c, 0, 0.3), 4u);
    EXPECT_EQ(ctx->modifyObjectParamValue(c, 0, angle), 0u);
    // A refused binding answers 1 where a refused edit answers 4, and it must leave the constraint
    // without a variable, which reads as handle 0.
    EXPECT_EQ(ctx->setConstraintParameter(c, v), 1u);
    EXPECT_EQ(ctx->getConstraintParameterVariable(c), 0u);
    double now = -1;
    ASSERT_EQ(ctx->getObjectParamValue(c, 0, &now), 0u);
    EXPECT_EQ(now, angle);
  }
}

// Made through the generic creator, which takes no angle for them, they hold the angle the
// specific creators give them, and the apply turns the lines so.
TEST_F(ContextEdits, AGenericPerpendicularityOrParallelismHoldsItsOwnAngle) {
  double const elsewhere[3] = {5, 0, 0};
  double const skew[3] = {1, 1, 1};
  for (unsigned int const type : {QNT3D_PERPENDICULARITY, QNT3D_PARALLELISM}) {
    // A context of its own for each type, so that the apply below solves one constraint at a time
    // and the fixture's lines stay out of it.
    std::unique_ptr<QNT3DExtContextImp> made(QNT3DCreateExtContextImp(nullptr, 1e-4, 1e-6));
    QNT3DObject const a = made->createLine(kOrigin, kZ);
    // Holds the first line in place, so the apply has to turn b, whose direction is measured
    // afterwards.
    QNT3DObject const fixation = made->createFixation(a);
    QNT3DObject const b = made->createLine(elsewhere, skew);
    QNT3DObject const lines[2] = {a, b};
    QNT3DObject const generic = made->createObject(type, 0, 0, 0, nullptr, 2, lines, 0, nullptr);
    ASSERT_NE(generic, 0u) << type;
    ASSERT_NE(fixation, 0u);
    // These lines serve to obtain the angle the specific creator gives. They are perpendicular for
    // both types, so for a parallelism the angle cannot come from the lines.
    QNT3DObject const z = ctx->createLine(kOrigin, kZ);
    QNT3DObject const x = ctx->createLine(kOrigin, kX);
    QNT3DObject const specific =
        type == QNT3D_PERPENDICULARITY ? ctx->createPerpendicularity(z, x) : ctx->createParallelism(z, x);
    // The two start values differ, so angles that were never written could not pass as equal.
    double angle = -1;
    double expected = -2;
    ASSERT_EQ(made->getObjectParamValue(generic, 0, &angle), 0u) << type;
    ASSERT_EQ(ctx->getObjectParamValue(specific, 0, &expected), 0u) << type;
    EXPECT_EQ(angle, expected) << type;
    ASSERT_EQ(made->applyChanges(), 0u) << type;
    double d[3];
    for (unsigned int i = 0; i < 3; ++i) made->getObjectParamValue(b, 3 + i, &d[i]);
    // The fixed line runs along z, so the z component over the length is the cosine between the
    // lines. It starts at 1/sqrt(3), about 0.577, which fails both expectations unless b is
    // turned. The absolute value accepts a parallel line pointing the opposite way.
    double const cosine = d[2] / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    EXPECT_NEAR(std::fabs(cosine), type == QNT3D_PERPENDICULARITY ? 0.0 : 1.0, 1e-6) << type;
  }
}

// What the creators refuse of a distance (below minus the linear tolerance) or a radius (no
// positive length), an edit or a bound variable's value does not bring in.
TEST_F(ContextEdits, AValueTheCreatorRefusesComesInNoOtherWay) {
  QNT3DObject const circle = ctx->createCircle(kOrigin, kZ, 1.0);
  EXPECT_EQ(ctx->createRadius(0.0, circle), 0u);
  // Within the linear tolerance of zero, yet refused: unlike a distance, a radius gets no
  // allowance below zero.
  EXPECT_EQ(ctx->createRadius(-1e-5, circle), 0u);
  QNT3DObject const twoPoints[2] = {point(), ctx->createPoint(kX)};
  QNT3DObject const d = ctx->createDistance(1.0, twoPoints[0], twoPoints[1]);
  QNT3DObject const r = ctx->createRadius(2.0, circle);
  double const zero = 0.0;
  EXPECT_EQ(ctx->createObject(QNT3D_RADIUS, 0, 0, 1, &zero, 1, &circle, 0, nullptr), 0u);
  struct Case {
    QNT3DObject constraint;
    double value;
    bool taken;
  };
  // With the linear tolerance at 1e-4, -5e-5 is still a distance and -2e-4 is not, while a radius
  // may be as small as 1e-9. For each constraint the refused rows must come before the taken ones:
  // a taken row leaves a variable bound, and a refused row expects to find none.
  Case const cases[] = {{d, -5.0, false}, {d, -2e-4, false}, {d, -5e-5, true}, {d, 0.0, true},
                        {r, 0.0, false},  {r, -1.0, false},  {r, 1e-9, true}};
  for (Case const& c : cases) {
    // Read afresh in each pass because taken rows change it: the distance is still 1.0 when -2e-4
    // is refused, but -5e-5 when the row for 0.0 begins.
    double before = -9;
    ASSERT_EQ(ctx->getObjectParamValue(c.constraint, 0, &before), 0u);
    EXPECT_EQ(ctx->modifyObjectParamValue(c.constraint, 0, c.value), c.taken ? 0u : 4u) << c.value;
    double after = -9;
    ctx->getObjectParamValue(c.constraint, 0, &after);
    EXPECT_EQ(after, c.taken ? c.value : before) << c.value;
    QNT3DVariable const v = ctx->createVariable(c.value);
    EXPECT_EQ(ctx->setConstraintParameter(c.constraint, v), c.taken ? 0u : 1u) << c.value;
    EXPECT_EQ(ctx->getConstraintParameterVariable(c.constraint), c.taken ? v : 0u) << c.value;
  }
  // Nor through an edit of a variable bound to the constraint.
  for (Case const& c : cases) {
    // Starts at 1.0, valid for a distance and a radius alike, so the binding succeeds and replaces
    // the one left by an earlier row. A refused edit must then leave the constraint at 1.0.
    QNT3DVariable const v = ctx->createVariable(1.0);
    ASSERT_EQ(ctx->setConstraintParameter(c.constraint, v), 0u);
    EXPECT_EQ(ctx->modifyObjectParamValue(v, 0, c.value), c.taken ? 0u : 4u) << c.value;
    double held = -9;
    ctx->getObjectParamValue(c.constraint, 0, &held);
    EXPECT_EQ(held, c.taken ? c.value : 1.0) << c.value;
  }
}

// Set on a radius constraint bound to a variable, a radius reaches the variable, as an edit of
// the value does: what is read back is what the apply holds.
TEST_F(ContextEdits, ARadiusSetOnABoundRadiusConstraintReachesItsVariable) {
  QNT3DObject const sphere = ctx->createSphere(kOrigin, 1.0);
  // Attribute 5 set to 1 frees the sphere's radius, so the apply can bring it to the constraint's
  // value.
  ASSERT_EQ(ctx->setObjectAttribute(sphere, 5, 1), 0u);
  QNT3DObject const r = ctx->createRadius(3.0, sphere);
  QNT3DVariable const v = ctx->createVariable(3.0);
  ASSERT_EQ(ctx->setConstraintParameter(r, v), 0u);
  // The sphere starts at 1, the constraint and its variable at 3, and the new radius is 6, so a
  // value left behind anywhere would show which of them was missed.
  ASSERT_EQ(ctx->setRadius(r, 6.0), 0u);
  double value = 0;
  ASSERT_EQ(ctx->getObjectParamValue(r, 0, &value), 0u);
  EXPECT_EQ(value, 6.0);
  ASSERT_EQ(ctx->applyChanges(), 0u);
  double radius = 0;
  double held = 0;
  // A sphere's radius follows its three centre coordinates, hence index 3.
  ASSERT_EQ(ctx->getObjectParamValue(sphere, 3, &radius), 0u);
  ASSERT_EQ(ctx->getObjectParamValue(v, 0, &held), 0u);
  EXPECT_NEAR(radius, 6.0, 1e-9);
  EXPECT_NEAR(held, 6.0, 1e-9);
}

// A generic radius constraint may hold more parameters than its value, which is the first.
TEST_F(ContextEdits, ARadiusSetOnAGenericRadiusConstraintIsItsValue) {
  QNT3DObject const sphere = ctx->createSphere(kOrigin, 2.0);
  ASSERT_EQ(ctx->setObjectAttribute(sphere, 5, 1), 0u);
  // The sphere already has radius 2.0, so the later 3.0 can come from setRadius alone. The 7.0
  // behind it must survive the edit and have no effect on the radius.
  double const params[2] = {2.0, 7.0};
  QNT3DObject const r = ctx->createObject(QNT3D_RADIUS, 0, 0, 2, params, 1, &sphere, 0, nullptr);
  ASSERT_NE(r, 0u);
  ASSERT_EQ(ctx->setRadius(r, 3.0), 0u);
  double value = 0;
  double other = 0;
  ASSERT_EQ(ctx->getObjectParamValue(r, 0, &value), 0u);
  ASSERT_EQ(ctx->getObjectParamValue(r, 1, &other), 0u);
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(other, 7.0);
  ASSERT_EQ(ctx->applyChanges(), 0u);
  double radius = 0;
  ASSERT_EQ(ctx->getObjectParamValue(sphere, 3, &radius), 0u);
  EXPECT_NEAR(radius, 3.0, 1e-9);
}

// A coincidence has as parameters the help parameters of its arguments: two for the surface and
// none for the point, so index 2 is already beyond the end.
TEST_F(ContextEdits, CoincidenceHelpParametersAreItsParameters) {
  ctx->setCB(declineAll, nullptr);
  QNT3DObject const s = ctx->createSurface(kOrigin, kX, kZ);
  QNT3DObject const p = point();
  QNT3DObject const c = ctx->createCoincidence(s, p);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(ctx->getObjectParamsCount(c), 2u);
  double v = 5;
  EXPECT_EQ(ctx->getObjectParamValue(c, 1, &v), 0u);
  EXPECT_EQ(v, 0.0);  // not in use yet
  EXPECT_EQ(ctx->getObjectParamValue(c, 2, &v), 4u);
  EXPECT_EQ(ctx->modifyObjectParamValue(c, 1, 0.75), 0u);
  // Writing a help parameter is accepted without leaving the mark 16, unlike an edit of a
  // coordinate or a distance.
  EXPECT_EQ(ctx->getObjectState(c), 0u);
  double hp[3] = {0, 0, 0};
  // Parameter 1 of the constraint is the second coordinate of the surface's help point, so the
  // 0.75 written above turns up in hp[1].
  ASSERT_EQ(ctx->getHelpPoint(c, 0, hp), 0u);  // the surface is argument 0
  EXPECT_EQ(hp[1], 0.75);
  EXPECT_EQ(ctx->getHelpPointsCount(c), 1u);
  QNT3DObject const l = ctx->createLine(kOrigin, kX);
  // Neither a point nor a line brings help parameters, so the count is 0 and even index 0 is out
  // of range.
  QNT3DObject const plain = ctx->createCoincidence(p, l);
  EXPECT_EQ(ctx->getObjectParamsCount(plain), 0u);
  EXPECT_EQ(ctx->modifyObjectParamValue(plain, 0, 1.0), 4u);
}

TEST_F(ContextEdits, AttributesAreStoredInSwappedSlots) {
  QNT3DObject const plane = ctx->createPlane(kOrigin, kZ);
  QNT3DObject const p = point();
  QNT3DObject const d = ctx->createDistance(1.0, plane, p);
  ctx->clearGeometryChanged();
  EXPECT_EQ(ctx->setObjectAttribute(d, 0, 2), 0u);
  EXPECT_EQ(ctx->getObjectAttribute(d, 0), 2u);
  // Number 0 of the interface lies in slot 1 of the record. Code that reads the record directly
  // has to allow for this, while setObjectAttribute and getObjectAttribute agree on the number.
  EXPECT_EQ(ctx->record(d)->getAttribute(1), 2);
  EXPECT_EQ(ctx->getObjectState(d), 16u);
  EXPECT_TRUE(ctx->isGeometryChanged());
  struct Case {
    char const* name;
    QNT3DObject h;
    unsigned int number;
    unsigned int value;
    unsigned int expected;
  };
  QNT3DObject const circle = ctx->createCircle(kOrigin, kZ, 1.0);
  // These rows hold arguments, not results: the calls are made in the loop, in this order. An
  // in-range value the side cannot use gives 1, a value or number out of range 4, and an invalid
  // handle or an object without attributes 3.
  Case const cases[] = {
      {"orientation of the point side", d, 1, 1, 1},
      {"orientation out of range", d, 0, 4, 4},
      {"absent alignment", d, 2, 1, 1},
      {"invalid handle", 99, 0, 1, 3},
      {"number above 5", d, 6, 0, 4},
      {"point has no attributes", p, 5, 1, 3},
      {"circle radius free", circle, 5, 1, 0},
      {"circle radius out of range", circle, 5, 2, 4},
  };
  for (Case const& c : cases) EXPECT_EQ(ctx->setObjectAttribute(c.h, c.number, c.value), c.expected) << c.name;
  EXPECT_EQ(ctx->getObjectAttribute(d, 7), QNT3D_BAD_ATTRIBUTE);
  // The row with value 2 ran after the one with value 1, so reading 1 shows that the refused value
  // was not stored.
  EXPECT_EQ(ctx->getObjectAttribute(circle, 5), 1u);
}

TEST_F(ContextEdits, HelpPointsOfATangencyMarkBothArguments) {
  QNT3DObject const circle = ctx->createCircle(kOrigin, kZ, 1.0);
  QNT3DObject const plane = ctx->createPlane(kOrigin, kZ);
  QNT3DObject const t = ctx->createTangency(circle, plane);
  double const hp[3] = {1, 0, 0};
  ctx->clearGeometryChanged();
  EXPECT_EQ(ctx->modifyHelpPoint(t, 0, hp), 0u);
  EXPECT_EQ(ctx->getObjectState(t), 16u);
  EXPECT_TRUE(ctx->isGeometryChanged());
  // Whether a help point is in use is kept on the records of the arguments, not on the tangency.
  // Setting the circle's marks the plane as well, although the plane refuses a help point of its
  // own.
  EXPECT_EQ(ctx->record(circle)->getUseHP(0), 1);
  EXPECT_EQ(ctx->record(plane)->getUseHP(0), 1);
  EXPECT_EQ(ctx->modifyHelpPoint(t, 1, hp), 4u);  // the plane cannot hold one
  EXPECT_EQ(ctx->modifyHelpPoint(t, 2, hp), 4u);
  EXPECT_EQ(ctx->modifyHelpPoint(t, 0, nullptr), 1u);
  EXPECT_EQ(ctx->modifyHelpPoint(circle, 0, hp), 3u);
  // Once removed, the help point can no longer be read: the getter answers 4, as for an argument
  // that cannot have one.
  EXPECT_EQ(ctx->removeHelpPoint(t, 0), 0u);
  EXPECT_EQ(ctx->record(circle)->getUseHP(0), 0);
  double out[3];
  EXPECT_EQ(ctx->getHelpPoint(t, 0, out), 4u);
}

TEST_F(ContextEdits, RemovingAnUnusedHelpPointLeavesTheState) {
  ctx->setCB(declineAll, nullptr);
  QNT3DObject const curve = ctx->createCurve(kOrigin, kX, kZ);
  QNT3DObject const p = point();
  QNT3DObject const d = ctx->createCoincidence(curve, p);
  ASSERT_NE(d, 0u);
  // No help point was set on the curve, so the removal succeeds with nothing to do and must not
  // mark the constraint as changed.
  EXPECT_EQ(ctx->removeHelpPoint(d, 0), 0u);
  EXPECT_EQ(ctx->getObjectState(d), 0u);
  EXPECT_EQ(ctx->removeHelpPoint(d, 1), 4u);  // the point takes no help parameter
}

TEST_F(ContextEdits, AxisRadiusAndIdentifiers) {
  QNT3DObject const l1 = ctx->createLine(kOrigin, kX);
  QNT3DObject const l2 = ctx->createLine(kOrigin, kZ);
  QNT3DObject const plane = ctx->createPlane(kOrigin, kZ);
  QNT3DObject const angle = ctx->createAngle(QNT3D_ANGLE, 0, 0.5, l1, l2);
  EXPECT_EQ(ctx->getAxis(angle), 0u);
  ctx->clearGeometryChanged();
  // Giving an angle an axis also changes its type to a planar angle, so a type read before this
  // call no longer holds.
  EXPECT_EQ(ctx->setAxis(angle, plane), 0u);
  EXPECT_EQ(ctx->getObjectType(angle), QNT3D_PLANAR_ANGLE);
  EXPECT_EQ(ctx->getAxis(angle), plane);
  EXPECT_TRUE(ctx->isGeometryChanged());
  // Refused because a line is not an angle; the point below is refused because it cannot serve as
  // an axis.
  EXPECT_EQ(ctx->setAxis(l1, plane), 3u);
  QNT3DObject const p = ctx->createPoint(kOrigin);
  EXPECT_EQ(ctx->setAxis(angle, p), 3u);
  // A radius is a circle's, cylinder's or sphere's, or a radius constraint's value, and a
  // positive length either way.
  QNT3DObject const circle = ctx->createCircle(kOrigin, kZ, 1.0);
  QNT3DObject const radius = ctx->createRadius(1.0, circle);
  QNT3DObject const d = ctx->createDistance(1.0, p, plane);
  struct Case {
    QNT3DObject h;
    double value;
    unsigned int result;
    double stored;
  };
  // Rows run in order and share objects, so the refused 0.0 and -2.0 must leave the circle at the
  // 3.0 set just before. The circle ends at 3.0 and its radius constraint at 2.5, which can stand
  // because nothing is applied here.
  Case const cases[] = {{circle, 3.0, 0, 3.0}, {circle, 0.0, 4, 3.0},  {circle, -2.0, 4, 3.0},
                        {radius, 2.5, 0, 2.5}, {radius, 0.0, 4, 2.5},  {radius, -1.0, 4, 2.5},
                        {d, 3.0, 3, 1.0},      {p, 3.0, 3, 0.0}};
  for (Case const& c : cases) {
    EXPECT_EQ(ctx->setRadius(c.h, c.value), c.result) << c.h << " " << c.value;
    double v = -9;
    // A circle's radius comes after its centre and normal, at index 6. For the others index 0 is
    // read: the value of a constraint, or the x coordinate of the point.
    ctx->getObjectParamValue(c.h, c.h == circle ? 6 : 0, &v);
    EXPECT_EQ(v, c.stored) << c.h << " " << c.value;
  }
  QNT3DObject const set = ctx->createRigidSet(0, nullptr);
  EXPECT_EQ(ctx->setRadius(set, 3.0), 3u);
  EXPECT_EQ(ctx->setObjectID(p, 42), 0u);
  EXPECT_EQ(ctx->getObjectID(p), 42u);
  EXPECT_EQ(ctx->setObjectID(99, 42), 3u);
  // An invalid handle reads as identifier 0, so the getter gives no error code where the setter
  // answers 3.
  EXPECT_EQ(ctx->getObjectID(99), 0u);
}

TEST_F(ContextEdits, MotionsAreReadOnlyAfterOneWasLeft) {
  QNT3DObject const p = point();
  double rotation[3][3];
  double translation[3];
  EXPECT_EQ(ctx->getTransformations(p, rotation, translation), 3u);
  QNT3DTransformation t;
  t.setVector(1, 2, 3);
  // Puts the motion on the record by hand instead of running a solve. Just the vector was set, so
  // the rotation read back is the identity and translation[2] is 3.
  ctx->record(p)->setLastTransfo(&t);
  ASSERT_EQ(ctx->getTransformations(p, rotation, translation), 0u);
  EXPECT_EQ(rotation[1][1], 1.0);
  EXPECT_EQ(translation[2], 3.0);
  QNT3DVariable const var = ctx->createVariable(1.0);
  ctx->record(var)->setLastTransfo(&t);
  // A variable is refused even with a motion on its record, so the kind of object counts here and
  // not just the presence of a motion.
  EXPECT_EQ(ctx->getTransformations(var, rotation, translation), 3u);
}

}  // namespace
