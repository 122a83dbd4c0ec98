/*
 * Checks that a part lying far out is presented for solving near the origin, and that the solution
 * found there fits the part where it really stands. The frame chooses an origin from the part's
 * positions, offers either the part itself or a moved copy, and converts solutions back with that
 * origin. A part of plain points is moved in place, so it has to be restored, by a call or by the
 * end of the frame. A solution is to be applied to the shifted geometry before its conversion and
 * to the part after it, since the conversion overwrites it.
 */
#include "solver/QNT3DLocalFrame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SolverTestSupport.h"
#include "constraints/QNT3DConCircleCircleDistance.h"
#include "foundation/QNT3DTransformation.h"
#include "solver/QNT3DSolution.h"

namespace {

double const kFar = 1e6;

class LocalFrame : public ::testing::Test, public SolverGeometry {
protected:
  int circle(int rigidSet, Math3Point const& centre, double radius) {
    int const c = object(QNT3DGeomObject::OBJ_INT_CIRCLE, rigidSet, centre, Math3Vector(0.0, 0.0, 1.0));
    geometry.getObjectInt(static_cast<unsigned int>(c))->setRadius(radius);
    return c;
  }
  // Two circles far out, 0.5 apart, the first fixed; the distance uses a help point on the
  // first and carries both auxiliary points.
  QNT3DConCircleCircleDistance* farCircles() {
    // The centres are 2.5 apart along x and both radii are 1, which leaves the gap of 0.5 that the
    // constraint asks for.
    Math3Point const c0(kFar + 1.0, kFar, kFar), c1(kFar + 3.5, kFar, kFar);
    int const a = circle(rigidSet(true), c0, 1.0), b = circle(rigidSet(), c1, 1.0);
    auto* c = static_cast<QNT3DConCircleCircleDistance*>(bind(new QNT3DConCircleCircleDistance(options, 0.5), a, b));
    c->setUseHelpPoint(0, 1);
    c->setHelpPoint(0, Math3Point(kFar + 2.0, kFar, kFar));
    // Only help point 0 is switched on. This one holds values near the origin, so that a shift
    // applied to it by mistake would show.
    c->setHelpPoint(1, Math3Point(7.0, 8.0, 9.0));
    // Two points of three coordinates each: the facing points of the circles, at x = kFar + 2 and
    // kFar + 2.5.
    double aux[6] = {kFar + 2.0, kFar, kFar, kFar + 2.5, kFar, kFar};
    c->updateHelpPoints(QNT3DHelpAuxValue(nullptr, aux));
    return c;
  }
  QNT3DGeomObject const* shiftedObject(QNT3DLocalFrame const& frame, int i) const {
    return frame.geometry()->getObject(static_cast<unsigned int>(i));
  }
};

TEST_F(LocalFrame, TheOriginIsTheMiddleOfTheSpanOnlyAlongCoordinatesFarBeyondTheExtent) {
  struct Case {
    char const* name;
    Math3Point a, b;
    Math3Vector origin;
  };
  // Each axis is decided on its own, as the case far along x shows. In the last two cases the
  // extent is 2, so four extents are 8: the span 9 to 11 lies beyond that and gives its middle 10,
  // while 7 to 9 starts below it and gives 0.
  Case const cases[] = {
      {"at the origin", {0, 0, 0}, {2, 1, 0}, {0, 0, 0}},
      {"next to the origin", {3, 0, 0}, {5, 1, 0}, {0, 0, 0}},
      {"far along x only", {kFar, -1, 0}, {kFar + 2, 1, 0}, {kFar + 1, 0, 0}},
      {"far along every axis", {kFar, kFar, -kFar}, {kFar + 2, kFar + 1, -kFar}, {kFar + 1, kFar + 0.5, -kFar}},
      {"beyond four extents", {9, 9, 9}, {11, 11, 11}, {10, 10, 10}},
      {"within four extents", {7, 7, 7}, {9, 9, 9}, {0, 0, 0}},
  };
  for (Case const& c : cases) {
    SolverGeometry g;
    int const r = g.rigidSet();
    g.point(r, c.a.getX(), c.a.getY(), c.a.getZ());
    g.point(r, c.b.getX(), c.b.getY(), c.b.getZ());
    EXPECT_EQ(QNT3DLocalFrame::chooseOrigin(g.geometry), c.origin) << c.name;
  }
}

// The caller's callbacks give world coordinates: a part with a curve stays where it is.
TEST_F(LocalFrame, APartWithAFreeFormObjectOrWithoutObjectsStays) {
  EXPECT_TRUE(QNT3DLocalFrame::chooseOrigin(geometry).isNull());
  int const r = rigidSet();
  point(r, kFar, kFar, kFar);
  // The point alone would be shifted, so it is the curve added next that keeps the part in place.
  EXPECT_FALSE(QNT3DLocalFrame::chooseOrigin(geometry).isNull());
  object(QNT3DGeomObject::OBJ_INT_CURVE, r, Math3Point(kFar, kFar, kFar), Math3Vector());
  QNT3DLocalFrame const frame(&geometry);
  EXPECT_FALSE(frame.isShifted());
  EXPECT_EQ(frame.geometry(), &geometry);
}

TEST_F(LocalFrame, TheCopyHoldsEveryPositionMovedAndThePartIsUntouched) {
  QNT3DConCircleCircleDistance* c = farCircles();
  int const l = line(rigidSet(), Math3Point(kFar + 1.25, kFar - 0.75, kFar + 0.5), Math3Vector(0.0, 1.0, 0.0));
  QNT3DLocalFrame const frame(&geometry);
  ASSERT_TRUE(frame.isShifted());
  ASSERT_NE(frame.geometry(), &geometry);
  Math3Vector const o = frame.origin();
  // The middle of the span of both circle centres and the line's point: x runs from +1 to +3.5, y
  // from -0.75 to 0 and z from 0 to +0.5, each relative to kFar.
  EXPECT_EQ(o, Math3Vector(kFar + 2.25, kFar - 0.375, kFar + 0.25));
  for (int i = 0; i < 3; ++i) {
    QNT3DGeomObject const* part = geometry.getObject(static_cast<unsigned int>(i));
    QNT3DGeomObject const* local = shiftedObject(frame, i);
    // Exactly: each coordinate lies within a factor 2 of the origin's.
    EXPECT_EQ(local->point(), part->point() - o) << i;
    // Directions and radii are not positions, so the shift must not touch them.
    EXPECT_EQ(local->vector(), part->vector()) << i;
    EXPECT_EQ(local->radius(), part->radius()) << i;
  }
  EXPECT_EQ(geometry.getObject(static_cast<unsigned int>(l))->point(), Math3Point(kFar + 1.25, kFar - 0.75, kFar + 0.5));
  auto const* local = static_cast<QNT3DConCircleCircleDistance const*>(frame.geometry()->getConstraintInt(0));
  EXPECT_EQ(local->getHelpPoint(0), c->getHelpPoint(0) - o);
  // Not in use: no position.
  EXPECT_EQ(local->getHelpPoint(1), c->getHelpPoint(1));
  ASSERT_TRUE(local->areAuxPointsInitialised());
  EXPECT_EQ(local->getAuxPoint(0), c->getAuxPoint(0) - o);
  EXPECT_EQ(local->getAuxPoint(1), c->getAuxPoint(1) - o);
  // The shift stored in a rigid set is a position too and has to follow its objects.
  EXPECT_EQ(frame.geometry()->getRigidSet(1)->getShift(), geometry.getRigidSet(1)->getShift() - o);
  // The shifted part measures as the part does.
  EXPECT_NEAR(frame.geometry()->calcDiscrepancy(0), geometry.calcDiscrepancy(0), 1e-3);
}

TEST_F(LocalFrame, AuxiliaryPointsNotYetFilledStayUnfilled) {
  int const a = circle(rigidSet(true), Math3Point(kFar, kFar, kFar), 1.0);
  int const b = circle(rigidSet(), Math3Point(kFar + 3.0, kFar, kFar), 1.0);
  // Nothing fills the auxiliary points here, so the copy must not turn their unset values into
  // positions that look valid.
  bind(new QNT3DConCircleCircleDistance(options, 0.5), a, b);
  QNT3DLocalFrame const frame(&geometry);
  ASSERT_TRUE(frame.isShifted());
  auto const* local = static_cast<QNT3DConCircleCircleDistance const*>(frame.geometry()->getConstraintInt(0));
  EXPECT_FALSE(local->areAuxPointsInitialised());
}

// A motion found in the copy, applied there and moved back, puts every object where the
// converted motion puts it in the part.
TEST_F(LocalFrame, ASolutionOfTheCopyMovesThePartAlike) {
  farCircles();
  QNT3DLocalFrame const frame(&geometry);
  ASSERT_TRUE(frame.isShifted());
  QNT3DSolution solution;
  solution.Init(frame.geometry());
  double const turn = 0.3;
  QNT3x3Matrix const rotation(std::cos(turn), -std::sin(turn), 0.0, std::sin(turn), std::cos(turn), 0.0, 0.0, 0.0,
                              1.0);
  solution[1] = QNT3DTransformation(rotation, Math3Vector(0.5, -0.25, 0.125), QNTString("r2"));
  QNT3DHelpAuxValue* values = solution.HelpPoint(0);
  // Entry 3 is the x coordinate of the second auxiliary point. Both local values are read now
  // because the conversion below overwrites them through the same pointer.
  values->second[3] = -0.5;
  double const localHelp = values->first[0], localAux = values->second[3];
  QNT3DGeometryCM local(*frame.geometry());
  ASSERT_TRUE(local.applySolution(solution));

  // With rotation R, translation t and origin o, the motion in the part needs the translation t +
  // o - R·o. Converting only the points and leaving t as it is would put the turned set in the
  // wrong place.
  frame.toPart(solution);
  QNT3DGeometryCM part(geometry);
  ASSERT_TRUE(part.applySolution(solution));
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i) {
    Math3Vector const offset = part.getObject(i)->point() - (local.getObject(i)->point() + frame.origin());
    // Near 1e6 neighbouring doubles are about 1.2e-10 apart, so this bound leaves room for a few
    // roundings but not for a wrong origin.
    EXPECT_LE(offset.getNorm(), 1e-9) << i;
  }
  // The fixed set keeps exactly the identity, the name stays.
  EXPECT_TRUE(solution[0].isVectorNull());
  // For an identity rotation o - R·o vanishes, so a set that did not move must not pick up even a
  // rounding error.
  EXPECT_TRUE(solution[0].isMatrixIdentical());
  EXPECT_EQ(solution[1].getName(), QNTString("r2"));
  EXPECT_EQ(values->first[0], localHelp + frame.origin().getX());
  EXPECT_EQ(values->second[3], localAux + frame.origin().getX());
}

// A part of points far out is moved in place, not copied, and comes back exactly: when the
// frame restores it, and when a frame that was never restored ends.
TEST_F(LocalFrame, APlainPartFarOutIsMovedInPlaceAndPutBackExactly) {
  // Values such as kFar + 0.1 and kFar / 3 are rounded already, and subtracting the origin and
  // adding it again could change their last bits. The comparisons at the end demand the very same
  // values.
  int const a = point(rigidSet(true), kFar + 0.1, kFar / 3.0, -kFar);
  int const b = point(rigidSet(), kFar + 3.0, kFar / 3.0 + 1.0, -kFar);
  distance(a, b, 5.0);
  Math3Point const pa = geometry.getObject(0)->point(), pb = geometry.getObject(1)->point();
  Math3Vector const centre = geometry.getRigidSet(1)->getShift();
  // The first pass restores by the call, the second leaves it to the end of the inner block, where
  // the frame is destroyed before the part is checked.
  for (bool explicitRestore : {true, false}) {
    {
      QNT3DLocalFrame frame(&geometry);
      ASSERT_TRUE(frame.isShifted());
      // The caller's own geometry is the shifted one, so while the frame holds it, its positions
      // are not those of the real part.
      EXPECT_EQ(frame.geometry(), &geometry);
      EXPECT_EQ(geometry.getObject(1)->point(), pb - frame.origin());
      EXPECT_EQ(geometry.getRigidSet(1)->getShift(), centre - frame.origin());
      QNT3DSolution solution;
      solution.Init(frame.geometry());
      solution[1].setVector(1.0, 2.0, 3.0);
      if (explicitRestore) frame.restore();
      frame.toPart(solution);
      // The motion is a pure translation, which is the same in both frames, and converting it
      // still works after the part has been restored.
      EXPECT_EQ(solution[1].getVector(), Math3Vector(1.0, 2.0, 3.0));
    }
    EXPECT_EQ(geometry.getObject(0)->point(), pa) << explicitRestore;
    EXPECT_EQ(geometry.getObject(1)->point(), pb) << explicitRestore;
    EXPECT_EQ(geometry.getRigidSet(1)->getShift(), centre) << explicitRestore;
  }
}

TEST_F(LocalFrame, APartAtTheOriginIsSolvedAsItIs) {
  int const a = point(rigidSet(true), 0.0), b = point(rigidSet(), 3.0, 1.0);
  distance(a, b, 5.0);
  QNT3DLocalFrame const frame(&geometry);
  EXPECT_FALSE(frame.isShifted());
  EXPECT_EQ(frame.geometry(), &geometry);
  QNT3DSolution solution;
  solution.Init(&geometry);
  // Without a shift the conversion has nothing to add and must return the solution unchanged.
  solution[1].setVector(1.0, 2.0, 3.0);
  frame.toPart(solution);
  EXPECT_EQ(solution[1].getVector(), Math3Vector(1.0, 2.0, 3.0));
}

}  // namespace
