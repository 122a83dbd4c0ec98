/*
 * Checks a solver sphere, which behaves like a point with a radius as a fourth parameter. The
 * fixture gives it the centre (1, 2, 3) and radius 4, and the tests follow these values through
 * parameter access, motion, fixation, equation generation and reading from text. A free radius
 * adds two variables and one equation to those of the centre.
 */
#include "model/QNT3DObjIntSphere.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "ObjectTestSupport.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

class ObjIntSphereTest : public SystemFixture {
protected:
  ObjIntSphereTest() : sphere_(options_) {
    sphere_.setPoint(1, 2, 3);
    sphere_.setRadius(4.0);
  }

  QNT3DObjIntSphere sphere_;
};

TEST_F(ObjIntSphereTest, RadiusIsParameterThreeAndThereIsNoVector) {
  sphere_.setParam(3, 2.0);
  // Writes to 4 and 5 are dropped. With no direction to scale, normalizeVector succeeds even for a
  // tolerance of 0.
  sphere_.setParam(4, 9.0);
  sphere_.setParam(5, 9.0);
  sphere_.setParam(1, -2.0);
  const double expected[] = {1, -2, 3, 2, 0, 0, 0};
  for (unsigned int i = 0; i < 7; ++i) EXPECT_EQ(sphere_.getParam(i), expected[i]) << i;
  EXPECT_EQ(sphere_.radius(), 2.0);
  EXPECT_EQ(sphere_.vector(), Math3Vector());
  EXPECT_TRUE(sphere_.normalizeVector(0.0));
  EXPECT_EQ(sphere_.GetMaxVectorCoord(), 0u);
}

TEST_F(ObjIntSphereTest, MotionMovesTheCentreOnly) {
  // The centre is turned to (-2, 1, 3) and then shifted by 1 in x; a rigid motion leaves the
  // radius alone.
  ASSERT_TRUE(sphere_.applyTransfo(motion(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), Math3Vector(1, 0, 0))));
  EXPECT_EQ(sphere_.point(), Math3Point(-1, 1, 3));
  EXPECT_EQ(sphere_.radius(), 4.0);
  std::unique_ptr<QNT3DGeomIntObject> copy(sphere_.cloneInt());
  EXPECT_EQ(copy->point(), Math3Point(-1, 1, 3));
  EXPECT_EQ(copy->radius(), 4.0);
}

TEST_F(ObjIntSphereTest, FixationHoldsTheCentreInBothModels) {
  for (bool translationOnly : {false, true}) EXPECT_TRUE(fixesVariables(sphere_, translationOnly, 0, 2));
  ASSERT_TRUE(sphere_.CMGenFixation(system(), 2));
  EXPECT_EQ(equations(), 0);
}

// Alone in its set, a sphere with free radius 4 over N earlier variables: centre N..N+2,
// r = N+3, s = N+4, the tie -x_(N+4)^2 + x_(N+3) = 0 and the starts 4 and 2 after the centre.
TEST_F(ObjIntSphereTest, FreeRadiusInATwelveVariableModel) {
  makeSystem(0);
  QNT3DGeoRigidSet set(options_, 0, QNTString("r1"), 0, -1, nullptr);
  sphere_.setRigidSet(&set);
  // Zero frees the radius, which makes it an unknown. Tying r to the square of s keeps r from
  // going negative, and s starts at 2 because 2 * 2 = 4.
  sphere_.fixRadius(0);
  ASSERT_TRUE(set.CMGenEquations(false, false, system(), tolerances_, false));
  // Read between the two generating calls: the set's variables are included, the sphere's are not
  // yet.
  unsigned int const n = system().getNumberOfVars();
  int const before = equations();
  ASSERT_TRUE(sphere_.CMGenEquations(false, false, system(), tolerances_, false));
  EXPECT_EQ(sphere_.getEquationFirstVarIdx(), static_cast<long>(n));
  EXPECT_EQ(sphere_.getEquationFirstParIdx(), static_cast<long>(n + 3));
  ASSERT_EQ(equations(), before + 3 + 1);
  QNT3DEquationQuadratic const* tie = quadratic(static_cast<unsigned int>(equations() - 1));
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->getQuadratic(n + 4, n + 4), -1.0);
  EXPECT_EQ(tie->getLinear(n + 3), 1.0);
  EXPECT_EQ(startValuesFrom(n), (std::vector<double>{1, 2, 3, 4, 2}));
}

TEST_F(ObjIntSphereTest, TextTailAndConstants) {
  std::istringstream in("(7.25)");
  ASSERT_TRUE(sphere_.readAddParameters(in));
  EXPECT_EQ(sphere_.radius(), 7.25);
  // A failed read does not keep the old 7.25 but leaves the radius at 0.
  std::istringstream bad("(x)");
  EXPECT_FALSE(sphere_.readAddParameters(bad));
  EXPECT_EQ(sphere_.radius(), 0.0);
  EXPECT_EQ(sphere_.CMGetVarNum(false), 3u);
  EXPECT_EQ(sphere_.getNbOfParameters(), 4u);
  EXPECT_TRUE(sphere_.supportsMeasureMode());
}

}  // namespace
