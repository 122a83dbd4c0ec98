// A point on a curve (a circle of radius 2 as a black box) in the twelve-variable model, its
// foot-point solve and its single-constraint move.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConPointCurveCoincidence.h"

using namespace constrainttest;

namespace {

freeformshapes::Shape const kCircle = freeformshapes::circle;

class PointOnCurve : public PointOnShapeFixture {
protected:
  void place(Math3Point const& p, double t, bool curveFixed = false) {
    PointOnShapeFixture::place(constraint, kCircle, p, t, 0.0, false, false, curveFixed);
  }
  // The distance from the point to the circle in world coordinates.
  double offCircle(Math3Point const& p) const {
    QNT3DTransformation back;
    EXPECT_TRUE(world().inverse(back));
    Math3Point const l = back * p;
    return std::hypot(std::hypot(l.getX(), l.getY()) - freeformshapes::radius, l.getZ());
  }

  QNT3DConPointCurveCoincidence constraint{options};
};

TEST_F(PointOnCurve, ReservesSevenUsesAllOfThemAndAddsNineSoundEquations) {
  for (PointOnShapeModel const& m : kPointOnShapeModels) {
    SCOPED_TRACE(m.name);
    shapes.clear();
    place(at(kCircle, 0.7), 0.3, m.shapeFixed);
    ASSERT_TRUE(generateModel(constraint, m.translationOnly));
    EXPECT_EQ(reserved, 7u);
    EXPECT_EQ(constraint.getCMHelpPointShift(), 3u);
    EXPECT_EQ(added, 9);
    EXPECT_EQ(usedReserved(), 7u);
    std::vector<double> const x = startPoint();
    EXPECT_TRUE(keepsToItsReservation(x));
    // The point is on the curve: the start values satisfy every equation, with the parameter
    // at the foot point rather than where the help parameter stood.
    EXPECT_LT(largestResidual(x), 1e-9);
    EXPECT_NEAR(x[firstReserved + 3], 0.7, 1e-7);
    EXPECT_TRUE(constraintDerivativesHold(x));
    std::vector<double> y(x);
    for (unsigned int v = 0; v < y.size(); ++v) y[v] += 0.05 * std::sin(1.0 + v);
    EXPECT_TRUE(constraintDerivativesHold(y));
  }
}

TEST_F(PointOnCurve, AFixedCurvePutsThePointOnTheCurvePointDirectly) {
  place(at(kCircle, 0.7), 0.7, true);
  ASSERT_TRUE(generateModel(constraint));
  std::vector<double> x = startPoint();
  long const p = pointObject->getEquationFirstVarIdx();
  // -x_p + Y_0 = 0 reads neither the rigid set's unknowns nor anything but x_p and Y_0.
  x[p] += 0.25;
  EXPECT_NEAR(constraintResidual(0, x), -0.25, 1e-12);
  x[firstReserved + 4] += 0.25;
  EXPECT_NEAR(constraintResidual(0, x), 0.0, 1e-12);
  unsigned int const s = static_cast<unsigned int>(shapeObject->getRigidSet()->getEquationFirstVarIdx());
  x[s + 9] += 1.0;
  EXPECT_NEAR(constraintResidual(0, x), 0.0, 1e-12);
}

TEST_F(PointOnCurve, TheModelMovesAnOffCurvePointOntoTheCurve) {
  for (PointOnShapeModel const& m : kPointOnShapeModels) {
    SCOPED_TRACE(m.name);
    shapes.clear();
    place(at(kCircle, 0.7) + Math3Vector(0.3, -0.2, 0.4), 0.0, m.shapeFixed);
    ASSERT_TRUE(generateModel(constraint, m.translationOnly));
    EXPECT_GT(constraint.calcDiscrepancy(tolerances), 1.0);
    ASSERT_EQ(solveAndMove(constraint, m.translationOnly), 0);
    // The help parameter read back from c + 3 places the curve point on the point.
    EXPECT_LT(constraint.calcDiscrepancy(tolerances), 1.0);
  }
}

TEST_F(PointOnCurve, WithoutBlackBoxOrWithOneVariableEquationsTheModelFails) {
  place(at(kCircle, 0.7), 0.7);
  shapeObject->setBlackBox(nullptr);
  EXPECT_FALSE(generateModel(constraint));
  EXPECT_EQ(added, 0);
  // The curves of the free-form procedure tests have one variable: the model wants two.
  std::unique_ptr<QNT3DBlackBox> oneVariable = freeformshapes::box(kCircle);
  oneVariable->setTransformation(world());
  shapeObject->setBlackBox(oneVariable.release());
  EXPECT_FALSE(generateModel(constraint));
}

// The held solve is a least-squares problem that the processor may leave unsolved; it only
// brings the parameter nearer the foot. The free solve then lands the point on the curve.
TEST_F(PointOnCurve, TheFootPointSolveHoldsOrMovesThePoint) {
  Math3Point const off = world() * Math3Point(2.6 * std::cos(1.1), 2.6 * std::sin(1.1), 0.0);
  place(off, 0.8);
  Math3Point P = off;
  double t = 0.8;
  constraint.calcHelpParam(P, t, 1, tolerances);
  EXPECT_TRUE(near(P, off, 0.0));
  EXPECT_GT(t, 0.8);
  EXPECT_LE(t, 1.1 + 1e-9);
  double const held = t;
  EXPECT_EQ(constraint.calcHelpParam(P, t, 0, tolerances), 0);
  EXPECT_LT(offCircle(P), 1e-9);
  EXPECT_TRUE(near(P, at(kCircle, t), 1e-9));
  EXPECT_LT((P - off).getNorm(), (at(kCircle, held) - off).getNorm() + 1e-9);
  // Without a black box nothing changes.
  shapeObject->setBlackBox(nullptr);
  P = off;
  t = 0.8;
  for (unsigned char fixPoint : {0, 1}) {
    EXPECT_EQ(constraint.calcHelpParam(P, t, fixPoint, tolerances), 1);
    EXPECT_EQ(t, 0.8);
    EXPECT_TRUE(near(P, off, 0.0));
  }
}

TEST_F(PointOnCurve, SeedingMovesAnOffCurvePointOntoTheCurveAndLeavesAnOnCurvePoint) {
  place(at(kCircle, 1.6) + world() * Math3Vector(0.1, 0.0, 0.3), 1.3);
  EXPECT_GT(constraint.calcDiscrepancy(tolerances), 1.0);
  constraint.calcHelpParam(tolerances);
  EXPECT_LT(offCircle(pointObject->point()), 1e-9);
  EXPECT_LT(constraint.calcDiscrepancy(tolerances), 1e-3);
  Math3Point const stays = pointObject->point();
  double const t = constraint.getHelpParameter(0);
  constraint.calcHelpParam(tolerances);
  EXPECT_TRUE(near(pointObject->point(), stays, 1e-9));
  EXPECT_NEAR(constraint.getHelpParameter(0), t, 1e-9);
}

TEST_F(PointOnCurve, AHelpPointOnThePointIsRefused) {
  place(at(kCircle, 0.7), 0.7);
  EXPECT_FALSE(constraint.setUseHelpPoint(0, 1));
  EXPECT_TRUE(constraint.setUseHelpPoint(0, 0));
  EXPECT_EQ(constraint.getNbHelpParameters(), 1u);
  EXPECT_EQ(constraint.getHelpParameter(0), 0.7);
}

TEST_F(PointOnCurve, TheSingleConstraintMoveCarriesTheOtherArgumentOntoTheContact) {
  place(at(kCircle, 0.7), 0.7);
  QNT3DTransformation out = turnAboutZ(0.2, Math3Vector(9, 9, 9));
  QNT3DTransformation const keep = out;
  // The point already on the curve and not moved: nothing to do.
  QNT3DTransformation const identity;
  ASSERT_TRUE(constraint.calcMUCTransfo(0, nullptr, &identity, out, tolerances));
  EXPECT_TRUE(near(out.getVector(), Math3Vector(), 1e-9));
  double kept[3][3], left[3][3];
  keep.getMatrix(kept);
  out.getMatrix(left);
  EXPECT_EQ(left[0][1], kept[0][1]);  // the matrix is left as it was

  // The point is dragged: the curve follows by a translation that brings its contact onto it.
  QNT3DTransformation const drag = translation(Math3Vector(0.3, 0.1, -0.2));
  ASSERT_TRUE(constraint.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
  shapeObject->applyTransfo(translation(out.getVector()));
  pointObject->setPoint(drag * pointObject->point());
  EXPECT_LT(constraint.calcDiscrepancy(tolerances), 1e-2);

  // The curve is dragged: the point follows onto it.
  QNT3DTransformation const turn = turnAboutZ(0.3, Math3Vector(0.2, 0.0, 0.1));
  ASSERT_TRUE(constraint.calcMUCTransfo(1, nullptr, &turn, out, tolerances));
  shapeObject->applyTransfo(turn);
  pointObject->setPoint(pointObject->point() + out.getVector());
  EXPECT_LT(constraint.calcDiscrepancy(tolerances), 1e-2);
}

}  // namespace
