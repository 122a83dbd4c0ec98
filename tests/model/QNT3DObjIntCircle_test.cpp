/*
 * Drives an internal circle with centre (1, 2, 3), normal (0, 0, 2) and radius 1.5 through
 * copying, motion, normalising, reading and fixation. Each test starts from a fresh circle, as
 * gtest builds a new fixture per test. Fixation is judged by two results together: the range of
 * own variables reported as fixed and the number of equations added to the system.
 */
#include "model/QNT3DObjIntCircle.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "ObjectTestSupport.h"
#include "foundation/QNT3DTransformation.h"

namespace {

class ObjIntCircleTest : public SystemFixture {
protected:
  ObjIntCircleTest() : circle_(options_) {
    circle_.setPoint(1, 2, 3);
    circle_.setVector(0, 0, 2);
    circle_.setRadius(1.5);
  }

  QNT3DObjIntCircle circle_;
};

TEST_F(ObjIntCircleTest, CounterIsTheCirclesOwn) {
  int const circles = QNT3DObjIntCircle::_nCircles;
  {
    // One object from the copy constructor and one from cloneInt() give the difference of 2; both
    // die at the end of the block, before the counter is compared again.
    QNT3DObjIntCircle copy(circle_);
    std::unique_ptr<QNT3DGeomIntObject> clone(circle_.cloneInt());
    EXPECT_EQ(circle_.nObjects() - circles, 2);
  }
  EXPECT_EQ(QNT3DObjIntCircle::_nCircles, circles);
}

TEST_F(ObjIntCircleTest, ParametersAreCentreNormalThenRadius) {
  circle_.setParam(4, -1.0);
  circle_.setParam(6, 2.5);
  circle_.setParam(7, 9.0);
  const double expected[] = {1, 2, 3, 0, -1, 2, 2.5, 0};
  for (unsigned int i = 0; i < 8; ++i) EXPECT_EQ(circle_.getParam(i), expected[i]) << i;
  EXPECT_EQ(circle_.radius(), 2.5);
  circle_.setRadius(-1.0);  // stored as given
  EXPECT_EQ(circle_.getParam(6), -1.0);
}

TEST_F(ObjIntCircleTest, CopiesKeepGeometryAndTheFreeRadius) {
  circle_.fixRadius(0);
  circle_.setEquationFirstParIdx(QNT3DEquationVariable(8));
  std::unique_ptr<QNT3DGeomIntObject> copy(circle_.cloneInt());
  ASSERT_EQ(copy->type(), QNT3DGeomObject::OBJ_INT_CIRCLE);
  EXPECT_EQ(copy->point(), Math3Point(1, 2, 3));
  EXPECT_EQ(copy->vector(), Math3Vector(0, 0, 2));
  EXPECT_EQ(copy->radius(), 1.5);
  EXPECT_FALSE(copy->isRadiusFixed());
  EXPECT_EQ(copy->getEquationFirstParIdx(), 8);
  circle_.fixRadius(1);
  EXPECT_FALSE(copy->isRadiusFixed());
}

TEST_F(ObjIntCircleTest, MotionMovesCentreAndTurnsNormalOnly) {
  // A normal along z would not change under a turn about z, so it is laid along x first and must
  // end up along y.
  circle_.setVector(1, 0, 0);
  ASSERT_TRUE(circle_.applyTransfo(motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector(1, 0, 0))));
  EXPECT_EQ(circle_.point(), Math3Point(-1, 1, 3));
  EXPECT_EQ(circle_.vector(), Math3Vector(0, 1, 0));
  EXPECT_EQ(circle_.radius(), 1.5);
  // Circles count as moved by any motion and offer no free degrees.
  EXPECT_TRUE(circle_.isObjectMoved(QNT3DTransformation(), tolerances_));
  EXPECT_EQ(circle_.getNbDOF(1), 0u);
}

TEST_F(ObjIntCircleTest, NormalisingRefusesNormalsShorterThanTheThreshold) {
  EXPECT_TRUE(circle_.normalizeVector(10.0));
  EXPECT_EQ(circle_.vector(), Math3Vector(0, 0, 1));
  circle_.setVector(Math3Vector(1e-9, 0, 0));
  EXPECT_FALSE(circle_.normalizeVector(0.0));
  EXPECT_EQ(circle_.vector(), Math3Vector());
}

// Centre and normal are held; no equation is needed.
TEST_F(ObjIntCircleTest, FixationHoldsTheOwnVariables) {
  struct Case {
    bool translationOnly;
    unsigned int last;
  };
  // The held range starts at variable 0: up to 5 for centre and normal, up to 2 in the
  // translation-only case.
  const Case cases[] = {{false, 5}, {true, 2}};
  for (Case const& c : cases) EXPECT_TRUE(fixesVariables(circle_, c.translationOnly, 0, c.last));
  circle_.setVector(0, 0, 0);
  ASSERT_TRUE(circle_.CMGenFixation(system(), 5));
  EXPECT_EQ(equations(), 0);
}

TEST_F(ObjIntCircleTest, TextTailIsTheRadius) {
  std::istringstream in("( 2.5 )");
  ASSERT_TRUE(circle_.readAddParameters(in));
  EXPECT_EQ(circle_.radius(), 2.5);
  std::istringstream letters("(abc)");
  EXPECT_FALSE(circle_.readAddParameters(letters));
  // A failed read does not restore the former 2.5; the radius ends as 0.0.
  EXPECT_EQ(circle_.radius(), 0.0);
}

}  // namespace
