// A point on a surface (the plane z = 0 or the cylinder of radius 2 as black boxes) in the
// twelve-variable model, with bounded parameters held by slack unknowns, its foot-point solve
// and its single-constraint move.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConPointSurfaceCoincidence.h"

using namespace constrainttest;

namespace {

freeformshapes::Shape const kPlane = freeformshapes::plane;
freeformshapes::Shape const kCylinder = freeformshapes::cylinder;

// The constraint lives in the fixture, which gtest builds anew for each test. Inside a looped test
// it is the same object for all rows, so each row has to place it again completely.
class PointOnSurface : public PointOnShapeFixture {
protected:
  QNT3DConPointSurfaceCoincidence constraint{options};
};

TEST_F(PointOnSurface, ReservesEighteenAndUsesTenAtMostWithOneEquationPerBoundedParameter) {
  struct Case {
    char const* name;
    freeformshapes::Shape kind;
    bool bounded, onlyU, translationOnly;
    int equations;
    unsigned int used;
  };
  // The counts grow by one for each bounded parameter: an unbounded surface has 9 equations on 8
  // reserved unknowns, a bound on u alone gives 10 on 9, and bounds on u and v give 11 on 10. The
  // reservation stays at 18 whatever is used of it.
  Case const cases[] = {
      {"unbounded plane", kPlane, false, false, false, 9, 8},
      {"plane bounded in u and v", kPlane, true, false, false, 11, 10},
      {"plane bounded in u", kPlane, true, true, false, 10, 9},
      {"cylinder bounded in u and v, translations only", kCylinder, true, false, true, 11, 10},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's shapes outlive a row, so they are emptied before place() sets up the next one.
    shapes.clear();
    place(constraint, c.kind, at(c.kind, 0.6, 0.4), 0.0, 0.0, c.bounded, c.onlyU);
    ASSERT_TRUE(generateModel(constraint, c.translationOnly));
    EXPECT_EQ(reserved, 18u);
    EXPECT_EQ(added, c.equations);
    EXPECT_EQ(usedReserved(), c.used);
    std::vector<double> const x = startPoint();
    EXPECT_TRUE(keepsToItsReservation(x));
    EXPECT_LT(largestResidual(x), 1e-9);
    // The reserved unknowns at offsets 3 and 4 start at u and v of the foot point, here the 0.6
    // and 0.4 that the point was placed with, although place() was handed 0.0 and 0.0 as
    // parameters.
    EXPECT_NEAR(x[firstReserved + 3], 0.6, 1e-6);
    EXPECT_NEAR(x[firstReserved + 4], 0.4, 1e-6);
    // A slack starts at the square root of the distances to both bounds.
    if (c.bounded) {
      // The bounds are -10 and 10, so u = 0.6 lies 10.6 from the lower and 9.4 from the upper one,
      // and its slack starts at sqrt(99.64), about 9.98. Offset 8 belongs to u and offset 9 to v.
      EXPECT_NEAR(x[firstReserved + 8], std::sqrt(10.6 * 9.4), 1e-5);
    }
    EXPECT_TRUE(constraintDerivativesHold(x));
    std::vector<double> y(x);
    // Shifts each unknown by a different amount of at most 0.05, so that the derivatives are
    // compared away from the solution too, where terms that vanish on it would show.
    for (unsigned int v = 0; v < y.size(); ++v) y[v] += 0.05 * std::cos(2.0 + v);
    EXPECT_TRUE(constraintDerivativesHold(y));
  }
}

TEST_F(PointOnSurface, AStartParameterBeyondItsBoundIsPulledOntoItWithAZeroSlack) {
  // u = 12 lies 2 beyond the upper bound of 10, while v = 0.5 is well inside its own.
  place(constraint, kPlane, at(kPlane, 12.0, 0.5), 0.0, 0.0, true);
  ASSERT_TRUE(generateModel(constraint));
  std::vector<double> const x = startPoint();
  // Compared exactly, because a parameter pulled onto its bound takes the bound's own value; the
  // slack is then the root of a zero distance.
  EXPECT_EQ(x[firstReserved + 3], 10.0);
  EXPECT_NEAR(x[firstReserved + 4], 0.5, 1e-9);
  EXPECT_EQ(x[firstReserved + 8], 0.0);
  EXPECT_GT(x[firstReserved + 9], 0.0);
  // On the bound the slack's equation holds; the point is not where the surface starts.
  EXPECT_NEAR(constraintResidual(9, x), 0.0, 1e-9);
  EXPECT_GT(largestResidual(x), 1.0);
}

TEST_F(PointOnSurface, TheModelMovesAnOffSurfacePointOntoTheSurface) {
  struct Case {
    char const* name;
    freeformshapes::Shape kind;
    bool bounded, surfaceFixed, translationOnly;
  };
  Case const cases[] = {
      {"cylinder on a free rigid set", kCylinder, false, false, false},
      {"bounded cylinder on a fixed rigid set", kCylinder, true, true, false},
      {"bounded plane, translations only", kPlane, true, false, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    shapes.clear();
    // Radius 2.5 puts the point 0.5 outside the cylinder of radius 2; for the plane z = 0 the same
    // point is off by its height of 0.4.
    Math3Point const off = world() * Math3Point(2.5 * std::cos(0.6), 2.5 * std::sin(0.6), 0.4);
    place(constraint, c.kind, off, 0.0, 0.0, c.bounded, false, c.surfaceFixed);
    ASSERT_TRUE(generateModel(constraint, c.translationOnly));
    // A discrepancy of 1.0 is the limit of a held constraint, so the row must start above it and
    // end below it. Without the first check a solve that moves nothing could pass.
    EXPECT_GT(constraint.calcDiscrepancy(tolerances), 1.0);
    ASSERT_EQ(solveAndMove(constraint, c.translationOnly), 0);
    EXPECT_LT(constraint.calcDiscrepancy(tolerances), 1.0);
  }
}

TEST_F(PointOnSurface, WithoutBlackBoxNothingIsGenerated) {
  place(constraint, kPlane, at(kPlane, 0.6, 0.4), 0.6, 0.4);
  // Taken away only after place(), which needs the surface to set the arguments up.
  shapeObject->setBlackBox(nullptr);
  EXPECT_FALSE(generateModel(constraint));
  EXPECT_EQ(added, 0);
  // 2.0 is the answer when nothing can be measured; it lies above the limit of 1.0, so the
  // constraint counts as not held.
  EXPECT_EQ(constraint.calcDiscrepancy(tolerances), 2.0);
  Math3Point P = pointObject->point();
  double u = 0.6, v = 0.4;
  // A result of 1 reports the failure, and the caller's u and v must come back as they went in.
  EXPECT_EQ(constraint.calcHelpParam(P, u, v, 0, tolerances), 1);
  EXPECT_EQ(u, 0.6);
  EXPECT_EQ(v, 0.4);
}

TEST_F(PointOnSurface, SeedingPutsThePointOnTheSurfaceAtItsParameters) {
  // The point starts 0.4 outside the cylinder, and the seeds 0.5 and 0.3 differ from the 0.6 and
  // 0.4 it was built from, so neither is right beforehand.
  Math3Point const off = world() * Math3Point(2.4 * std::cos(0.6), 2.4 * std::sin(0.6), 0.4);
  place(constraint, kCylinder, off, 0.5, 0.3);
  constraint.calcHelpParam(tolerances);
  double const u = constraint.getHelpParameter(0), v = constraint.getHelpParameter(1);
  // The point object itself is compared, so calcHelpParam has to have moved the point and not just
  // stored u and v.
  EXPECT_TRUE(near(pointObject->point(), at(kCylinder, u, v), 1e-7));
  EXPECT_LT(constraint.calcDiscrepancy(tolerances), 1e-2);
}

TEST_F(PointOnSurface, TheSingleConstraintMoveCarriesTheOtherArgumentOntoTheContact) {
  place(constraint, kCylinder, at(kCylinder, 0.6, 0.4), 0.6, 0.4);
  QNT3DTransformation out;
  QNT3DTransformation const identity;
  // An identity drag of a contact that already holds must leave the other argument where it is.
  ASSERT_TRUE(constraint.calcMUCTransfo(0, nullptr, &identity, out, tolerances));
  EXPECT_TRUE(near(out.getVector(), Math3Vector(), 1e-9));
  QNT3DTransformation const drag = turnAboutZ(0.1, Math3Vector(0.0, 0.2, 0.3));
  // Index 1 drags the surface, so out is the move of the point. The drag is applied to the shape
  // and out to the point before measuring, since calcMUCTransfo only returns the move.
  ASSERT_TRUE(constraint.calcMUCTransfo(1, nullptr, &drag, out, tolerances));
  shapeObject->applyTransfo(drag);
  pointObject->setPoint(pointObject->point() + out.getVector());
  EXPECT_LT(constraint.calcDiscrepancy(tolerances), 1e-2);
  EXPECT_FALSE(constraint.calcMUCTransfo(0, nullptr, nullptr, out, tolerances));
}

}  // namespace
