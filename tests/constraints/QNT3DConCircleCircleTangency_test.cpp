#include "constraints/QNT3DConCircleCircleTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class CircleCircleTangency : public ConstraintFixture {
protected:
  CircleCircleTangency() : c(options) {}
  QNT3DConCircleCircleTangency c;
};

TEST_F(CircleCircleTangency, FactoryCountersAndConstants) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleCircleTangency*>(made.get()));
  EXPECT_EQ(38, static_cast<int>(made->type()));
  EXPECT_STREQ("CircleCircleTangency", made->stype());
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_EQ(25u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(0u, c.getNbOfAuxPoints());
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(generate(c));
}

TEST_F(CircleCircleTangency, DiscrepancyFromOutsideInsideAndOutOfPlane) {
  struct Case {
    char const* name;
    Math3Point c;
    Math3Vector n;
    double r;
    bool satisfied;
  };
  Math3Point const touch = CIRCLE_C + CIRCLE_R * CIRCLE_E1;
  const Case cases[] = {
      {"outside", touch + 0.6 * CIRCLE_E1, CIRCLE_N, 0.6, true},
      {"inside", touch - 0.5 * CIRCLE_E1, CIRCLE_N, 0.5, true},
      {"apart", touch + 0.7 * CIRCLE_E1, CIRCLE_N, 0.6, false},
      // Lifted by less than two tolerances: the contact candidates nearly meet, but their
      // midpoint lies above the big circle's plane by far more than angTol radii.
      {"above the plane", touch + 0.6 * CIRCLE_E1 + 1.5 * LIN_TOL * CIRCLE_N, CIRCLE_N, 0.6, false},
  };
  for (Case const& test : cases) {
    QNT3DConCircleCircleTangency constraint(options);
    bind(constraint, circle(test.c, test.n, test.r, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    if (test.satisfied)
      EXPECT_LE(constraint.calcDiscrepancy(tolerances), 1e-6) << test.name;
    else
      EXPECT_GT(constraint.calcDiscrepancy(tolerances), 1.0) << test.name;
  }
}

// Two small circles touching in their common plane hold far from the origin: the contact is
// found about the first centre, not among positions rounded there.
TEST_F(CircleCircleTangency, SmallCirclesTouchingHoldFarFromTheOrigin) {
  QNT3DTolerances const fine(1e-5, 1e-8);
  double const r = 3e-4, R = 5e-4;
  Math3Vector const n = unit(Math3Vector(0.19343300804639366, -0.5271392797946974, 0.36298735902610063));
  Math3Vector const across = unit(n ^ unit(n ^ Math3Vector(-1.241033699134031, -0.7539239194716043, -0.4193283340274293)));
  double const offsets[] = {0.0, 1e5};
  for (double offset : offsets) {
    Math3Point const c(-0.41660482553463647 * offset, 0.35744348368214662 * offset, 0.83586756338443593 * offset);
    QNT3DConCircleCircleTangency constraint(options);
    bind(constraint, circle(c, n, r, 0), circle(c + (r + R) * across, n, R));
    EXPECT_LE(constraint.calcDiscrepancy(fine), 1.0) << offset;
  }
}

// 16 of the 25 reserved unknowns carry equations; the last nine keep their start 0.
TEST_F(CircleCircleTangency, SixteenOfTheReservedUnknownsAreUsed) {
  bind(c, circle(CIRCLE_C + (CIRCLE_R + 0.6) * CIRCLE_E1, CIRCLE_N, 0.6, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  ASSERT_TRUE(generate(c, true));
  EXPECT_EQ(16u, usedReserved());
  for (unsigned int i = firstReserved + 16; i < firstReserved + reserved; ++i) EXPECT_EQ(0.0, system->getStartPoint(i));
  // The contact starts near the touching point (as the iterative search finds it), where the
  // help-point base reads it back.
  EXPECT_TRUE(near(system->getStartPointAsPoint(firstReserved) - Math3Point(0, 0, 0),
                   CIRCLE_C + CIRCLE_R * CIRCLE_E1 - Math3Point(0, 0, 0), 1e-2));
}

// Dragging either circle keeps them tangent; a move that cannot be made is no success.
TEST_F(CircleCircleTangency, MovesKeepThemTouchingAndAnswerTheirOwnSuccess) {
  QNT3DTransformation const drag = turnAboutZ(0.0, 0.3 * CIRCLE_E1 + 0.2 * CIRCLE_E2 + 0.4 * CIRCLE_N);
  for (unsigned int i : {0u, 1u}) {
    QNT3DConCircleCircleTangency constraint(options);
    bind(constraint, circle(CIRCLE_C + (CIRCLE_R + 0.6) * CIRCLE_E1, CIRCLE_N, 0.6, 0),
         circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    QNT3DTransformation out;
    EXPECT_FALSE(constraint.calcMUCTransfo(i, nullptr, nullptr, out, tolerances)) << i;
    EXPECT_LE(afterMove(constraint, i, drag, tolerances), 1.0) << i;
  }
}

class CircleCircleTangencyReduced : public ReducedFixture {};

TEST_F(CircleCircleTangencyReduced, NoReducedForm) {
  QNT3DConCircleCircleTangency c(options);
  bind(c, circle(CIRCLE_C + (CIRCLE_R + 0.6) * CIRCLE_E1, CIRCLE_N, 0.6, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1));
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
