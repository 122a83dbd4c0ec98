/*
 * Checks the small view through which equation generators see a geometric object: where its
 * unknowns start, whether it can move, and its radius. One test builds views directly and as a
 * help point. The other lets line, circle and sphere objects produce their own view, so the index,
 * rigid-set and radius settings made beforehand must show up in it.
 */
#include "constraints/QNT3DConGenEqObject.h"

#include <gtest/gtest.h>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNTString.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DObjIntCircle.h"
#include "model/QNT3DObjIntLine.h"
#include "model/QNT3DObjIntSphere.h"

namespace {

TEST(ConGenEqObject, HoldsWhereTheUnknownsLie) {
  // The arguments are first index, fixation, radius, radius fixation and radius index. The vector
  // starts three after the point, so 7 gives 10.
  QNT3DConGenEqObject const view(QNT3DEquationVariable(7), 1, 2.5, 0, QNT3DEquationVariable(30));
  EXPECT_EQ(view.firstVarIdx(), 7);
  EXPECT_EQ(view.vectorVarIdx(), 10);
  EXPECT_EQ(view.radiusVarIdx(), 30);
  EXPECT_EQ(view.radius(), 2.5);
  EXPECT_TRUE(view.isFixed());
  EXPECT_FALSE(view.isRadiusFixed());
  // The copy starts as a help point, whose radius index is -1, so reading 30 afterwards proves
  // that assignment replaced it.
  QNT3DConGenEqObject copy = QNT3DConGenEqObject::helpPoint(3);
  copy = view;
  EXPECT_EQ(copy.radiusVarIdx(), 30);

  QNT3DConGenEqObject const help = QNT3DConGenEqObject::helpPoint(41);
  EXPECT_EQ(help.firstVarIdx(), 41);
  EXPECT_EQ(help.vectorVarIdx(), 44);
  EXPECT_FALSE(help.isFixed());
  EXPECT_EQ(help.radius(), 0.0);
  EXPECT_TRUE(help.isRadiusFixed());
  EXPECT_EQ(help.radiusVarIdx(), -1);
}

class ObjectViewTest : public ::testing::Test {
 protected:
  QNT3DContextOptions options_;
};

TEST_F(ObjectViewTest, ObjectsHandOutTheirUnknownsFixationAndRadius) {
  QNT3DGeoRigidSet fixedSet(options_, 0, QNTString("r"), 1, -1, nullptr);
  QNT3DObjIntLine line(options_);
  line.setEquationFirstVarIdx(QNT3DEquationVariable(12));
  line.setRigidSet(&fixedSet);
  QNT3DConGenEqObject const lineView = line.CMGetEquationObject();
  EXPECT_EQ(lineView.firstVarIdx(), 12);
  EXPECT_EQ(lineView.vectorVarIdx(), 15);
  EXPECT_TRUE(lineView.isFixed());
  EXPECT_TRUE(lineView.isRadiusFixed());
  EXPECT_EQ(lineView.radiusVarIdx(), -1);

  QNT3DObjIntCircle circle(options_);
  circle.setRadius(1.5);
  // Releasing the radius makes it an unknown, so the view reports index 20; 1.5 stays as its
  // value.
  circle.fixRadius(0);
  circle.setEquationFirstVarIdx(QNT3DEquationVariable(3));
  circle.setEquationFirstParIdx(QNT3DEquationVariable(20));
  QNT3DConGenEqObject const circleView = circle.CMGetEquationObject();
  EXPECT_EQ(circleView.firstVarIdx(), 3);
  EXPECT_FALSE(circleView.isFixed());
  EXPECT_EQ(circleView.radius(), 1.5);
  EXPECT_FALSE(circleView.isRadiusFixed());
  EXPECT_EQ(circleView.radiusVarIdx(), 20);

  QNT3DObjIntSphere sphere(options_);
  sphere.setRadius(4.0);
  QNT3DConGenEqObject const sphereView = sphere.CMGetEquationObject();
  EXPECT_EQ(sphereView.firstVarIdx(), -1);  // no unknowns before a build
  EXPECT_EQ(sphereView.radius(), 4.0);
  EXPECT_TRUE(sphereView.isRadiusFixed());
}

}  // namespace
