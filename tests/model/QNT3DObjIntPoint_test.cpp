/*
 * Checks a solver point alone and inside a rigid set: its coordinates, its motion, the variables a
 * fixation holds and the equations that place it. The fixture puts point_ at (1, 2, 3) before a
 * test body runs and inherits the equation system and tolerances from SystemFixture. Where
 * equations are generated, the rigid set must go before the point.
 */
#include "model/QNT3DObjIntPoint.h"

#include <gtest/gtest.h>

#include <memory>

#include "ObjectTestSupport.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

class ObjIntPointTest : public SystemFixture {
protected:
  ObjIntPointTest() : point_(options_) { point_.setPoint(1, 2, 3); }
  QNT3DObjIntPoint point_;
};

QNT3DTransformation translation(double x, double y, double z) {
  QNT3DTransformation t;
  t.setVector(x, y, z);
  return t;
}

TEST_F(ObjIntPointTest, CounterFollowsConstructionCopyAndDeletion) {
  // The fixture's point_ is already counted here, so only differences from this baseline are
  // checked.
  int const before = QNT3DObjIntPoint::_nPoints;
  std::unique_ptr<QNT3DObjIntPoint> point(new QNT3DObjIntPoint(options_));
  std::unique_ptr<QNT3DGeomIntObject> copy(point->cloneInt());
  EXPECT_EQ(point->nObjects() - before, 2);
  point.reset();
  EXPECT_EQ(copy->nObjects() - before, 1);
}

TEST_F(ObjIntPointTest, ParametersAreTheCoordinates) {
  // Only 0 to 2 are coordinates: the write to 3 is dropped, and reading 3 gives 0.
  point_.setParam(1, 7.5);
  point_.setParam(3, 9.0);
  EXPECT_EQ(point_.point(), Math3Point(1, 7.5, 3));
  EXPECT_EQ(point_.getParam(2), 3.0);
  EXPECT_EQ(point_.getParam(3), 0.0);
  EXPECT_EQ(point_.vector(), Math3Vector());
  point_.setPoint(Math3Point(4, 5, 6));
  std::unique_ptr<QNT3DGeomIntObject> copy(point_.cloneInt());
  EXPECT_EQ(copy->point(), Math3Point(4, 5, 6));
}

TEST_F(ObjIntPointTest, ApplyTransfoMovesThePoint) {
  QNT3DTransformation t = translation(1, 0, -1);
  // The turn acts before the shift: (1, 2, 3) becomes (-2, 1, 3) and then (-1, 1, 2).
  t.setMatrix(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), 0);
  ASSERT_TRUE(point_.applyTransfo(t));
  EXPECT_EQ(point_.point(), Math3Point(-1, 1, 2));
}

TEST_F(ObjIntPointTest, MovedOnlyBeyondTheLinearTolerance) {
  struct Case {
    double dx;
    bool moved;
  };
  const Case cases[] = {{0.0, false}, {0.5e-6, false}, {1e-6, false}, {2e-6, true}, {-3.0, true}};
  point_.setPoint(0, 0, 0);  // distances from the origin are exact
  for (Case const& c : cases)
    EXPECT_EQ(point_.isObjectMoved(translation(0, c.dx, 0), tolerances_), c.moved) << c.dx;
  point_.setPoint(1, 2, 3);
  EXPECT_FALSE(point_.isObjectMoved(identityTransformation(), tolerances_));
  // A distance of exactly the tolerance is no move.
  QNT3DTransformation const shift = translation(0.3, 0.4, 0);
  // Taking the tolerance from the distance function itself gives a value that can be met exactly,
  // despite the rounding of 0.3 and 0.4. The factor 1 - 1e-15 below lowers it by only a few
  // rounding steps, enough to make the same shift a move.
  tolerances_.setLinearTolerance(QNT3DCalcPointPointDistance(point_.point(), shift * point_.point()));
  EXPECT_FALSE(point_.isObjectMoved(shift, tolerances_));
  tolerances_.setLinearTolerance(tolerances_.getLinearTolerance() * (1 - 1e-15));
  EXPECT_TRUE(point_.isObjectMoved(shift, tolerances_));
  QNT3DTransformation turn;
  turn.setMatrix(QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), 0);
  EXPECT_TRUE(point_.isObjectMoved(turn, tolerances_));
}

TEST_F(ObjIntPointTest, EveryRotationLeavesThePointInTheOrigin) {
  // Variables 0 to 2 are in neither list, since a shift would carry the point away; a null list is
  // refused with false.
  EXPECT_EQ(dofList(point_, 1), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(dofList(point_, 0), (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(point_.getDOFVars(0, nullptr));
}

TEST_F(ObjIntPointTest, FixationHoldsTheThreeCoordinatesWithoutEquation) {
  EXPECT_TRUE(fixesVariables(point_, false, 0, 2));
  EXPECT_TRUE(fixesVariables(point_, true, 0, 2));
  EXPECT_TRUE(point_.CMGenFixation(system(), 5));
  EXPECT_EQ(equations(), 0);
}

TEST_F(ObjIntPointTest, EquationsPlaceThePointAndStartAtIt) {
  QNT3DGeoRigidSet set(options_, 0, QNTString("r1"), 0, -1, nullptr);
  point_.setRigidSet(&set);
  // The set's three variables must exist first, because the point's own are appended after them: 5
  // + 3 = 8.
  ASSERT_TRUE(set.CMGenEquations(false, false, system(), tolerances_, false));
  ASSERT_TRUE(point_.CMGenEquations(false, false, system(), tolerances_, false));
  EXPECT_EQ(point_.getEquationFirstVarIdx(), 8);  // a single point's set has three variables
  EXPECT_EQ(equations(), 3);
  EXPECT_EQ(startValuesFrom(8), (std::vector<double>{1, 2, 3}));
}

}  // namespace
