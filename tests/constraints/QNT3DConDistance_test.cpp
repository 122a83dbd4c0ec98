/*
 * Tests the distance as a caller states it, between two external objects, and its conversion into
 * an internal constraint. The conversion picks the internal type from the kinds of the two
 * objects, their modes, the value and whether a variable is bound. The fixture owns the objects,
 * so they outlive the constraints that point to them.
 */
#include "constraints/QNT3DConDistance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DIntVariable.h"

namespace {

typedef QNT3DGeomObject::ObjectType Kind;

class CallerDistance : public ::testing::Test {
protected:
  // The first number is the linear tolerance, the one that decides below whether a distance is
  // small enough to become a coincidence.
  CallerDistance() : tolerances(1e-4, 1e-6) {}

  QNT3DGeomExtObject* object(Kind kind, Math3Point const& p = Math3Point(0.0)) {
    objects.emplace_back(QNT3DCreateGeomExtObject(kind, options));
    // The index is the object's position in the vector, hence the size minus one after insertion.
    // The vector holds pointers, so objects handed out earlier stay where they are when it grows.
    objects.back()->setIdx(static_cast<int>(objects.size()) - 1);
    objects.back()->setPoint(p);
    objects.back()->setVector(Math3Vector(0.0, 0.0, 1.0));
    return objects.back().get();
  }

  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  std::vector<std::unique_ptr<QNT3DGeomExtObject>> objects;
};

TEST_F(CallerDistance, ASmallFixedDistanceBecomesACoincidenceWhereThePairAllowsIt) {
  struct Case {
    Kind first, second;
    double value;
    bool variable;
    int mode0, mode1;
    int code;
  };
  // The limit is strict: -0.9e-4 becomes the coincidence 57, while exactly 1e-4 stays the distance
  // 11. A bound variable prevents the change even at 0.0, since its value may move later. A point
  // and a circle need mode 1 on the circle's side, in either order of arguments; a point and a
  // plane stay a distance whatever the value. A pair without an internal counterpart, such as
  // point and curve, yields 0.
  const Case cases[] = {
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_POINT, 0.0, false, 0, 0, 57},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_POINT, -0.9e-4, false, 0, 0, 57},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_POINT, 1e-4, false, 0, 0, 11},  // strict
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_POINT, 0.0, true, 0, 0, 11},
      {QNT3DGeomObject::OBJ_EXT_LINE, QNT3DGeomObject::OBJ_EXT_POINT, 0.0, false, 0, 0, 58},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_CIRCLE, 0.0, false, 0, 0, 14},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_CIRCLE, 0.0, false, 0, 1, 59},
      {QNT3DGeomObject::OBJ_EXT_CIRCLE, QNT3DGeomObject::OBJ_EXT_POINT, 0.0, false, 1, 0, 59},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_CIRCLE, 0.0, false, 2, 3, 14},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_CIRCLE, 0.0, true, 1, 1, 14},
      {QNT3DGeomObject::OBJ_EXT_PLANE, QNT3DGeomObject::OBJ_EXT_CIRCLE, 0.0, false, 1, 0, 35},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_PLANE, 0.0, false, 1, 1, 13},
      {QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_CURVE, 1.0, false, 0, 0, 0},
  };
  QNT3DIntVariable variable(options, 0.0, 1, -1);
  for (Case const& c : cases) {
    QNT3DConDistance distance(options, c.value);
    distance.setArg(0, object(c.first));
    distance.setArg(1, object(c.second));
    distance.setMMode(0, c.mode0);
    distance.setMMode(1, c.mode1);
    // The variable is bound only where the row asks for it; its current value of 0.0 would
    // otherwise pass as a small distance.
    if (c.variable) distance.setVariable(0, &variable);
    EXPECT_EQ(c.code, static_cast<int>(distance.internalType(tolerances)))
        << c.first << "-" << c.second << " " << c.value << " " << c.variable << " " << c.mode0 << c.mode1;
  }
}

TEST_F(CallerDistance, HandsOverTheStoredValue) {
  QNT3DIntVariable variable(options, 7.0, 0, -1);
  QNT3DConDistance distance(options, 5.0);
  distance.setArg(0, object(QNT3DGeomObject::OBJ_EXT_POINT));
  distance.setArg(1, object(QNT3DGeomObject::OBJ_EXT_POINT, Math3Point(5.0, 0.0, 0.0)));
  // The points are 5.0 apart and the stored value is 5.0. This is measured before binding, after
  // which the parameter reads 7.0.
  EXPECT_EQ(0.0, distance.calcDiscrepancy(tolerances));
  distance.setVariable(0, &variable);
  EXPECT_EQ(7.0, distance.getParam(0)) << "a bound variable's value";
  // The caller owns the new constraint. It must bind the variable itself if the internal
  // constraint is to follow it.
  std::unique_ptr<QNT3DGeomIntConstraint> internal(distance.getInternalConstraint(tolerances));
  ASSERT_NE(nullptr, internal);
  EXPECT_EQ(5.0, internal->getParam(0)) << "the conversion hands over the stored value and binds nothing";
  EXPECT_EQ(nullptr, internal->getVariable(0));
  // With a variable bound, setting slot 0 writes through to it, so the caller's variable changes
  // from 7.0 to 6.0.
  EXPECT_TRUE(distance.setParam(0, 6.0));
  EXPECT_EQ(6.0, variable.value());
  EXPECT_FALSE(distance.setParam(1, 1.0));
  EXPECT_EQ(0.0, distance.getParam(1));
  EXPECT_EQ(1u, distance.getVarsCount());
  EXPECT_EQ(nullptr, distance.getVariable(1));
}

TEST_F(CallerDistance, KeepsNoHelpPoints) {
  QNT3DConDistance distance(options, 1.0);
  // The setters report refusal through their return value, and the getters then answer as if
  // nothing had been set: no use, a count of zero and a default point.
  EXPECT_FALSE(distance.setUseHelpPoint(0, 1));
  EXPECT_FALSE(distance.setHelpPoint(0, Math3Point(1.0, 2.0, 3.0)));
  EXPECT_EQ(0u, distance.getNbOfHelpPoints());
  EXPECT_FALSE(distance.useHelpPoint(0));
  EXPECT_EQ(Math3Point(), distance.getHelpPoint(0));
  EXPECT_TRUE(distance.supportsMeasureMode());
  EXPECT_TRUE(distance.isDimensional());
  EXPECT_EQ(-1, distance.idxAngle());
  EXPECT_EQ(nullptr, distance.axis());
}

}  // namespace
