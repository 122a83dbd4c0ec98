/*
 * Tests the coincidence of two lines: the direction must agree in the asked sense and a point of
 * one line must lie on the other. The first fixture covers the discrepancy, the general equations
 * and the move that brings one line onto the other. The reduced fixture covers two forms, a short
 * one of parallelism and point-on-line tests and a full one of six coordinate equations. Fixed
 * sets, the directions, the differential setting and the perpendicular flag choose between them,
 * and the announced count has to match what is generated.
 */
#include "constraints/QNT3DConLineLineCoincidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "LineConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

Math3Point const Q(1, 1, 0);
Math3Vector const V(1.0 / 3, 2.0 / 3, 2.0 / 3);        // unit
Math3Vector const ACROSS(2.0 / 3, -2.0 / 3, 1.0 / 3);  // unit, orthogonal to V

class LineLineCoincidence : public ConstraintFixture {
protected:
  LineLineCoincidence() : c(options) {}
  QNT3DConLineLineCoincidence c;
};

TEST_F(LineLineCoincidence, FactoryMakesItAndEveryInstanceIsCounted) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineLineCoincidence*>(made.get()));
  EXPECT_STREQ("LineLineCoincidence", made->stype());
  EXPECT_EQ(64, static_cast<int>(made->type()));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(made->cloneInt());
  // The baseline already includes the state with c alive, so only the factory's object and its
  // clone may raise it.
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

// Weight 4 and priority 1: first in a link.
TEST_F(LineLineCoincidence, ConstantsOfTheClass) {
  EXPECT_EQ(4, c.DOFRRWeight());
  EXPECT_EQ(1, c.DOFRRPriority());
  // The argument tells whether only translations are allowed; the directions are then constant and
  // one unknown is enough instead of two.
  EXPECT_EQ(2u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(1u, c.CMGetVarNum(true, tolerances));
  EXPECT_FALSE(c.isDimensional());
  EXPECT_EQ(0u, c.getNbOfParameters());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axis());
  EXPECT_EQ(nullptr, c.axisInt());
}

TEST_F(LineLineCoincidence, DiscrepancyOfPositionAndDirection) {
  struct Case {
    Math3Point q1;
    Math3Vector d1;
    QNTAlignment alignment;
    double expected;
  };
  // Alignment 0 accepts either sense, 2 asks for equal directions and 3 for opposite ones. Sliding
  // by 4 V along the line or scaling the direction costs nothing. An offset is measured in LIN_TOL
  // and a turn in ANG_TOL, so equal directions asked to be opposite are off by pi / ANG_TOL.
  const Case cases[] = {
      {Q + 4.0 * V, -2.0 * V, 0, 0.0},
      {Q + 4.0 * V, V, 2, 0.0},
      {Q + 4.0 * V + (0.5 * LIN_TOL) * ACROSS, V, 2, 0.5},
      {Q + (3.0 * LIN_TOL) * ACROSS, -1.0 * V, 3, 3.0},
      {Q, turned(V, ACROSS, 2.0 * ANG_TOL), 2, 2.0},
      {Q, V, 3, QNTPI / ANG_TOL},
      {Q + 1.0 * ACROSS, V, 0, 1.0 / LIN_TOL},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineCoincidence constraint(options);
    constraint.setAlignment(test.alignment);
    bind(constraint, line(Q, V), line(test.q1, test.d1));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected));
  }
  // With no lines bound the answer is 2, above the limit of 1, so the constraint does not pass for
  // satisfied.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// Parallel directions (three equations) and the free line's point on the other (three).
TEST_F(LineLineCoincidence, SixEquationsVanishOnTheSameLine) {
  struct Case {
    QNTAlignment alignment;
    Math3Vector d1;
  };
  // The first direction has length 2, which shows that the equations do not rely on unit vectors
  // given by the caller.
  const Case cases[] = {{0, -2.0 * V}, {2, V}, {3, -1.0 * V}};
  for (Case const& test : cases) {
    QNT3DConLineLineCoincidence constraint(options);
    constraint.setAlignment(test.alignment);
    bind(constraint, line(Q, V), line(Q + 3.0 * V, test.d1));
    ASSERT_TRUE(generate(constraint));
    ASSERT_EQ(6, equations()) << test.alignment;
    std::vector<double> x = startPoint();
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12) << test.alignment;
    // The shift is 0.2 along one coordinate. No component of V exceeds 2/3, so the point leaves
    // the line by at least 0.2 * sqrt(1 - 4/9), about 0.149. The derivatives are then checked away
    // from the solution too.
    x[firstReserved - 5] += 0.2;  // the second line's point leaves the first line
    EXPECT_LT(0.1, largestResidual(x));
    EXPECT_TRUE(derivativesHold(x));
  }
}

// Directions are constants: only the point equations remain.
TEST_F(LineLineCoincidence, TranslationOnlyKeepsThePointOnTheLine) {
  bind(c, line(Q, V), line(Q - 1.5 * V, V));
  ASSERT_TRUE(generate(c, true));
  EXPECT_EQ(1u, reserved);
  ASSERT_EQ(3, equations());
  EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-12);

  QNT3DConLineLineCoincidence turned1(options);
  // The same point but orthogonal directions: no translation can make them equal, so generation is
  // refused.
  turned1.setAlignment(2);
  bind(turned1, line(Q, V), line(Q, ACROSS));
  EXPECT_FALSE(generate(turned1, true));
}

TEST_F(LineLineCoincidence, MissingArgumentsOrUnknownsGiveNoEquation) {
  ASSERT_TRUE(c.setArg(0u, line(Q, V)));
  EXPECT_FALSE(generate(c));
  ASSERT_TRUE(c.setArg(1u, line(Q, V)));
  ASSERT_TRUE(generate(c));
  int const made = equations();
  // Once the index of the first unknown is cleared, the call must fail before it touches the
  // system, so the count stays as it was.
  c.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));
  EXPECT_EQ(made, equations());
}

TEST_F(LineLineCoincidence, MoveBringsTheOtherLineOntoTheMovedOne) {
  QNT3DTransformation const motion = turnAbout(Math3Point(0, 2, 1), Math3Vector(1, 0, 1), 0.6);
  for (unsigned int moved = 0; moved < 2; ++moved) {
    QNT3DConLineLineCoincidence constraint(options);
    QNT3DObjIntLine* l0 = line(Q, V);
    // The lines coincide at the start with opposite directions and different points, so the result
    // has to restore the line and not match the points.
    QNT3DObjIntLine* l1 = line(Q + 2.0 * V, -1.0 * V);
    bind(constraint, l0, l1);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(moved, nullptr, &motion, result, tolerances)) << moved;
    QNT3DObjIntLine* dragged = moved == 0 ? l0 : l1;
    QNT3DObjIntLine* follower = moved == 0 ? l1 : l0;
    // The transformations are applied only after the result is computed, because the computation
    // works from the positions before the move.
    ASSERT_TRUE(dragged->applyTransfo(motion));
    ASSERT_TRUE(follower->applyTransfo(result));
    EXPECT_GT(1.0, constraint.calcDiscrepancy(tolerances)) << moved;
  }
}

// Either line fixed, directions far from parallel in the asked sense, or the differential
// moving: parallelism along two perpendiculars and two point-on-line equations. Two free,
// nearly parallel lines: three coordinate equations of each.
TEST_F(LineLineCoincidence, ReducedCountsByTheForm) {
  struct Case {
    char const* name;
    Math3Vector d1;
    QNTAlignment alignment;
    int fixedLine;  // -1 none
    unsigned char forDiffMUC;
    unsigned char perpendicular;
    unsigned int expected;
  };
  Math3Vector const sixty = turned(V, ACROSS, QNTPI / 3);
  // A turn of 0.1 still counts as nearly parallel and 60 degrees does not. Equal directions asked
  // to be opposite are far off in the asked sense, so they take the short form of four. The
  // perpendicular flag drops the two parallelism equations and leaves the two for the point.
  const Case cases[] = {
      {"60 degrees", sixty, 0, -1, 0, 0, 4},
      {"nearly parallel", turned(V, ACROSS, 0.1), 0, -1, 0, 0, 6},
      {"nearly opposite, free sense", turned(-1.0 * V, ACROSS, 0.1), 0, -1, 0, 0, 6},
      {"equal directions asked opposite", V, 3, -1, 0, 0, 4},
      {"first fixed", V, 0, 0, 0, 0, 4},
      {"second fixed", V, 0, 1, 0, 0, 4},
      {"differential", V, 0, -1, 1, 0, 4},
      {"perpendicular by construction", V, 0, -1, 0, 1, 2},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineCoincidence constraint(options);
    constraint.setAlignment(test.alignment);
    constraint.setAlreadyPerpendecular(test.perpendicular);
    QNT3DObjIntLine* l0 = line(Q, V, 0);
    QNT3DObjIntLine* l1 = line(Q, test.d1, 1);
    if (test.fixedLine >= 0) (test.fixedLine == 0 ? l0 : l1)->getRigidSet()->setFixed(1);
    bind(constraint, l0, l1);
    EXPECT_EQ(test.expected, constraint.DOFRREqsNumber(tolerances, test.forDiffMUC)) << test.name;
    // The set is released again because the next case takes sets 0 and 1 once more and would
    // otherwise find a line fixed.
    if (test.fixedLine >= 0) (test.fixedLine == 0 ? l0 : l1)->getRigidSet()->setFixed(0);
  }
}

class LineLineCoincidenceReduced : public ReducedFixture {
protected:
  LineLineCoincidenceReduced() : c(options) {}
  QNT3DConLineLineCoincidence c;
  QNT3DTolerances const& tol() { return table.table().getTolerances(); }
};

TEST_F(LineLineCoincidenceReduced, ShortFormTestsTheDirectionThenThePoint) {
  Math3Vector const sixty = turned(V, ACROSS, QNTPI / 3);
  // 60 degrees forces the short form although neither line is fixed, and the offset along ACROSS
  // gives the point tests a definite direction.
  bind(c, line(Q, V, 0), line(Q + 1.0 * ACROSS, sixty, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(tol(), 0)), equations());
  ASSERT_EQ(4u, contexts->count());
  // Parallelism: the second line's direction first, placed by its set.
  for (unsigned int k = 0; k < 2; ++k) {
    EXPECT_EQ(data.coefAng(), context(k).multiplier());
    // Set 0 is numbered 1 and set 1 is numbered 2 in the contexts, so RS0 = 2 is the second line.
    EXPECT_EQ(2u, context(k).RS0());
    EXPECT_EQ(1u, context(k).RS1());
    EXPECT_TRUE(near(Math3Vector(context(k).norm1()), sixty));
    EXPECT_TRUE(near(Math3Vector(context(k).norm2()), V));
    EXPECT_NEAR(0.0, Math3Vector(context(k).norm3()) * sixty, 1e-12);
  }
  // The first line's point on the second line, along the offset and across it.
  for (unsigned int k = 2; k < 4; ++k) {
    EXPECT_EQ(data.coefLin(), context(k).multiplier());
    // The sets change places against the parallelism tests: RS0 now carries the first line's point
    // and RS1 the line it must lie on.
    EXPECT_EQ(1u, context(k).RS0());
    EXPECT_EQ(2u, context(k).RS1());
    EXPECT_EQ(k - 2, context(k).coord());
    EXPECT_EQ(Q, Math3Point(context(k).point1P()));
    EXPECT_TRUE(near(Math3Vector(context(k).line2V()), sixty));
    EXPECT_NEAR(0.0, Math3Vector(context(k).norm3()) * sixty, 1e-12);
  }
  EXPECT_EQ(QNT3DDOFRREvalProc::PointLineCoincidence, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

TEST_F(LineLineCoincidenceReduced, FullFormForTwoFreeNearlyParallelLines) {
  // The second line runs the opposite way, which alignment 0 allows; the sign of -1 in the
  // contexts makes up for it.
  bind(c, line(Q, V, 0), line(Q + 2.0 * V, -1.0 * V, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(tol(), 0)), equations());
  ASSERT_EQ(6u, contexts->count());
  // The first three contexts compare the directions and the last three the position, one for each
  // coordinate, with the angular and the linear coefficient in turn.
  for (unsigned int k = 0; k < 3; ++k) {
    EXPECT_EQ(data.coefAng(), context(k).multiplier());
    EXPECT_EQ(k, context(k).coord());
    EXPECT_EQ(-1.0, context(k).sign());
    EXPECT_EQ(1u, context(k).RS0());
    EXPECT_EQ(data.coefLin(), context(k + 3).multiplier());
    EXPECT_EQ(k, context(k + 3).coord());
    EXPECT_EQ(Q, Math3Point(context(k + 3).line1P()));
    EXPECT_EQ(Q + 2.0 * V, Math3Point(context(k + 3).line2P()));
  }
  EXPECT_EQ(QNT3DDOFRREvalProc::LineLineCoincidence, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

// With the first line fixed the two swap: the fixed one carries the tests.
TEST_F(LineLineCoincidenceReduced, AFixedFirstLineBecomesTheReference) {
  QNT3DObjIntLine* fixedLine = line(Q, V, 0);
  fixedLine->getRigidSet()->setFixed(1);
  bind(c, fixedLine, line(Q + 1.0 * ACROSS, V, 1));
  // The lines are parallel, and the differential setting also asks for the short form, so four
  // contexts are expected.
  data.setForDiffMUC(1);
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(4u, contexts->count());
  // Here the fixed first line comes first in the parallelism tests, while the point tests take
  // their point from the free second line.
  EXPECT_EQ(1u, context(0).RS0());
  EXPECT_EQ(2u, context(0).RS1());
  EXPECT_EQ(2u, context(2).RS0());
  EXPECT_EQ(Q + 1.0 * ACROSS, Math3Point(context(2).point1P()));
  // The direction from the fixed line to the free line's point.
  EXPECT_TRUE(near(Math3Vector(context(2).norm3()), ACROSS));
}

TEST_F(LineLineCoincidenceReduced, CoincidentLinesGiveZeroResidualsInBothForms) {
  unsigned char const differential[] = {0, 1};  // the full form, then the short one
  for (unsigned char forDiffMUC : differential) {
    data.setForDiffMUC(forDiffMUC);
    QNT3DConLineLineCoincidence constraint(options);
    // Both lines belong to set 0 and coincide, with opposite directions and points 2 V apart, so
    // any residual would come from the form itself.
    bind(constraint, line(Q, V, 0), line(Q + 2.0 * V, -1.0 * V, 0));
    unsigned int const first = static_cast<unsigned int>(equations());
    ASSERT_TRUE(constraint.DOFRRGenEquations(data));
    // The equations of the earlier pass stay in the data, so the count is taken as a difference:
    // six for the full form and four for the short one.
    EXPECT_EQ(forDiffMUC ? 4u : 6u, static_cast<unsigned int>(equations()) - first);
    for (unsigned int i = first; i < static_cast<unsigned int>(equations()); ++i) EXPECT_NEAR(0.0, value(i), 1e-9);
  }
  QNT3DConLineLineCoincidence perpendicular(options);
  // These free parallel lines would otherwise take the full form; the flag leaves just the two
  // point-on-line tests.
  perpendicular.setAlreadyPerpendecular(1);
  bind(perpendicular, line(Q, V, 0), line(Q, V, 1));
  unsigned int const before = contexts->count();
  ASSERT_TRUE(perpendicular.DOFRRGenEquations(data));
  EXPECT_EQ(before + 2, contexts->count());
  // Without lines there is nothing to generate, and the failure is reported by the return value.
  QNT3DConLineLineCoincidence loose(options);
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
}

}  // namespace
