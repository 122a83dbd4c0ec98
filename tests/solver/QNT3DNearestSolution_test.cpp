#include "solver/QNT3DNearestSolution.h"

#include <gtest/gtest.h>

#include "SolverTestSupport.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3x3Matrix.h"
#include "solver/QNT3DSolution.h"

namespace {

QNT3DTransformation moveBy(double x, double y, double z) {
  return QNT3DTransformation(QNT3x3Matrix(1.0), Math3Vector(x, y, z), QNTString());
}

// A point 6 from a fixed point wants to be 5 from it: a solution that put it at (0, 5, 0)
// meets the distance but moves it 7.8; carried along the sphere towards the start it ends at
// (5, 0, 0), 1 from where it started.
TEST(NearestSolution, CarriesASolutionAlongTheConstraintsTowardsTheStart) {
  SolverGeometry g;
  int const centre = g.point(g.rigidSet(true), 0.0);
  int const moving = g.point(g.rigidSet(), 6.0);
  g.distance(centre, moving, 5.0);
  QNT3DSolution far;
  far.Init(&g.geometry);
  far[1] = moveBy(-6.0, 5.0, 0.0);
  QNT3DNearestSolution const carrier(g.options, nullptr, nullptr);
  QNT3DSolution nearer;
  ASSERT_TRUE(carrier.carry(g.geometry, far, 3.0, nearer));
  QNT3DGeometryCM after(g.geometry);
  ASSERT_NE(after.applySolution(nearer), 0);
  Math3Point const p = after.getObject(static_cast<unsigned int>(moving))->point();
  EXPECT_NEAR(p.getDistanceTo(Math3Point(5.0, 0.0, 0.0)), 0.0, 1e-3);
  EXPECT_NEAR(p.getDistanceTo(Math3Point(0.0, 0.0, 0.0)), 5.0, 1e-4);
  EXPECT_TRUE(nearer[0].isMatrixIdentical() && nearer[0].isVectorNull()) << "the fixed set stays";
}

// Only points, lines and planes are carried.
TEST(NearestSolution, LeavesOtherObjectsAlone) {
  SolverGeometry g;
  g.point(g.rigidSet(true), 0.0);
  // A sphere's parameters are its centre and radius.
  g.object(QNT3DGeomObject::OBJ_INT_SPHERE, g.rigidSet(), Math3Point(6, 0, 0), Math3Vector(2, 0, 0));
  QNT3DSolution solution;
  solution.Init(&g.geometry);
  QNT3DSolution nearer;
  EXPECT_FALSE(QNT3DNearestSolution(g.options, nullptr, nullptr).carry(g.geometry, solution, 3.0, nearer));
}

}  // namespace
