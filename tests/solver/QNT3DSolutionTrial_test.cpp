#include "solver/QNT3DSolutionTrial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SolverTestSupport.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3x3Matrix.h"
#include "solver/QNT3DSolution.h"

namespace {

// Every parameter of every object and every set's centre, as exact numbers.
std::vector<double> stateOf(QNT3DGeometryCM const& g) {
  std::vector<double> state;
  for (unsigned int i = 0; i < g.getNbOfObjects(); ++i)
    for (unsigned int k = 0; k < 6; ++k) state.push_back(g.getObjectInt(i)->getParam(k));
  for (unsigned int r = 0; r < g.getNbOfRigidSets(); ++r)
    for (int k = 0; k < 3; ++k) state.push_back(g.getRigidSet(r)->getShift().getCoord(k));
  return state;
}

// A fixed point, a free point and a free line tied by a distance.
class SolutionTrial : public ::testing::Test, protected SolverGeometry {
protected:
  SolutionTrial() {
    point(rigidSet(true), 0.5, 0.25);
    moving = point(rigidSet(), 10.1, -3.3, 7.7);
    line(rigidSet(), Math3Point(1.0 / 3.0, 4.0, 0.1), Math3Vector(0.6, 0.8, 0.0));
    distance(0, moving, 12.0);
  }
  int moving = 0;
};

// Parts whose state under a solution is only their points, vectors and centres.
TEST_F(SolutionTrial, FitsPartsOfPointsLinesAndPlanesWithoutVariables) {
  EXPECT_TRUE(QNT3DSolutionTrial::fits(geometry));
  object(QNT3DGeomObject::OBJ_INT_PLANE, rigidSet(), Math3Point(0, 0, 6), Math3Vector(0, 0, 1));
  EXPECT_TRUE(QNT3DSolutionTrial::fits(geometry));
  SolverGeometry withSphere;
  withSphere.object(QNT3DGeomObject::OBJ_INT_SPHERE, withSphere.rigidSet(), Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  EXPECT_FALSE(QNT3DSolutionTrial::fits(withSphere.geometry));
  geometry.addVariable(1.0, 0);
  EXPECT_FALSE(QNT3DSolutionTrial::fits(geometry));
}

// While the trial lasts the part shows the solution; afterwards it is exactly as before, for
// a small part and for one whose state exceeds the trial's own room.
TEST_F(SolutionTrial, PutsThePartBackExactly) {
  struct Case {
    unsigned int extraPoints;
  };
  Case const cases[] = {{0}, {6}};
  for (Case const& c : cases) {
    for (unsigned int i = 0; i < c.extraPoints; ++i) point(2, 1.0 + i, 2.0 / (i + 1), -3.0 * i);
    std::vector<double> const before = stateOf(geometry);
    QNT3DSolution solution;
    solution.Init(&geometry);
    double const a = 0.3;
    QNT3x3Matrix const turn(std::cos(a), -std::sin(a), 0.0, std::sin(a), std::cos(a), 0.0, 0.0, 0.0, 1.0);
    solution[1] = QNT3DTransformation(QNT3x3Matrix(1.0), Math3Vector(0.7, -0.1, 0.3), QNTString());
    solution[2] = QNT3DTransformation(turn, Math3Vector(1e-3, 2.0, -0.5), QNTString());
    {
      QNT3DSolutionTrial const trial(geometry);
      ASSERT_NE(geometry.applySolution(solution), 0) << c.extraPoints;
      EXPECT_NE(stateOf(geometry), before) << c.extraPoints;
      EXPECT_NEAR(geometry.getObjectInt(static_cast<unsigned int>(moving))->point().getX(), 10.8, 1e-12);
    }
    EXPECT_EQ(stateOf(geometry), before) << c.extraPoints;
  }
}

}  // namespace
