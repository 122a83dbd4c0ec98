/*
 * Checks the parallelism constraint between two lines, whose behaviour turns on its alignment
 * code: 2 asks for the same sense, 3 for opposite senses, 0 accepts either, and 1 is undecided and
 * cannot be measured. The first fixture covers the discrepancy, the equations on the direction
 * coordinates and the move of one line after the other. The second covers the reduced equations,
 * where each context tests one direction against a perpendicular of the other. The alignment is
 * set and the lines are bound before anything is generated, as both decide what comes out.
 */
#include "constraints/QNT3DConLineLineParallelism.h"

#include <gtest/gtest.h>

#include <memory>

#include "LineConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

// The defining points play no part in parallelism; they differ so that the two lines do not
// coincide.
Math3Point const Q0(1, 1, 0);
Math3Point const Q1(-2, 0, 3);
// (1 + 4 + 4) / 9 = 1 gives the unit length, and no coordinate is zero, so an equation that
// dropped one coordinate would not pass by chance.
Math3Vector const V(1.0 / 3, 2.0 / 3, 2.0 / 3);  // unit
Math3Vector const ACROSS(2.0 / 3, -2.0 / 3, 1.0 / 3);  // unit, orthogonal to V

// The alignment of c is left as constructed, which acts as 0: the tests that generate from it get
// the factor reserved for a free sense.
class LineLineParallelism : public ConstraintFixture {
protected:
  LineLineParallelism() : c(options) {}
  QNT3DConLineLineParallelism c;
};

TEST_F(LineLineParallelism, FactoryMakesItAndEveryInstanceIsCounted) {
  // The fixture's c is part of this baseline, so before + 2 stands for made and its clone alone.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineLineParallelism*>(made.get()));
  EXPECT_STREQ("LineLineParallelism", made->stype());
  EXPECT_EQ(9, static_cast<int>(made->type()));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(made->cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(LineLineParallelism, ConstantsOfTheClass) {
  EXPECT_EQ(2, c.DOFRRWeight());
  EXPECT_EQ(4, c.DOFRRPriority());
  EXPECT_EQ(2u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2u, c.DOFRREqsNumber(tolerances, 1));
  EXPECT_FALSE(c.isDimensional());
  EXPECT_EQ(0u, c.getNbOfParameters());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axis());
  EXPECT_EQ(nullptr, c.axisInt());
}

// Only alignment none needs the proportionality factor, and only where directions turn.
TEST_F(LineLineParallelism, TheFactorIsReservedForAFreeSenseOnly) {
  struct Case {
    QNTAlignment alignment;
    bool translationOnly;
    unsigned int expected;
  };
  // With a set sense the directions are compared directly, so no factor is needed. In a
  // translation-only model the directions are constants, and the free sense needs none either.
  const Case cases[] = {{0, false, 1}, {0, true, 0}, {2, false, 0}, {2, true, 0}, {3, false, 0}, {3, true, 0}};
  for (Case const& test : cases) {
    c.setAlignment(test.alignment);
    EXPECT_EQ(test.expected, c.CMGetVarNum(test.translationOnly, tolerances)) << test.alignment;
  }
}

TEST_F(LineLineParallelism, DiscrepancyByTheAlignment) {
  struct Case {
    Math3Vector d1;
    QNTAlignment alignment;
    double expected;
  };
  // Alignment 0 measures to the nearer of 0 and pi, so -V gives 0.0 and -V tilted by three
  // tolerances gives 3.0. Under alignment 2 the same -V is a whole pi off, which is QNTPI /
  // ANG_TOL in angular tolerances.
  const Case cases[] = {
      {V, 2, 0.0},
      {3.0 * V, 2, 0.0},  // any length
      {-1.0 * V, 3, 0.0},
      {-1.0 * V, 0, 0.0},
      {V, 0, 0.0},
      {-1.0 * V, 2, QNTPI / ANG_TOL},
      {V, 3, QNTPI / ANG_TOL},
      {turned(V, ACROSS, 0.5 * ANG_TOL), 2, 0.5},
      {turned(-1.0 * V, ACROSS, 3.0 * ANG_TOL), 0, 3.0},
      {V, 1, 2.0},  // undecided: cannot be measured
  };
  for (Case const& test : cases) {
    QNT3DConLineLineParallelism constraint(options);
    constraint.setAlignment(test.alignment);
    bind(constraint, line(Q0, V), line(Q1, test.d1));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected))
        << test.alignment;
  }
  // Without lines the answer is the same 2.0 as for an undecided alignment, above one tolerance.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(LineLineParallelism, AFreeSenseMakesTheDirectionsProportional) {
  // The first direction equals the factor times the second: 2V = k * (-V) gives k = -2, the start
  // value expected below. The differing lengths and senses show that neither has to match.
  bind(c, line(Q0, 2.0 * V), line(Q1, -1.0 * V));
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(1u, reserved);
  ASSERT_EQ(3, equations());
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ("VectorVectorParallelism", comment(i));
  std::vector<double> x = startPoint();
  EXPECT_NEAR(-2.0, x[firstReserved], 1e-12);
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  // With the factor at 1 the directions differ by 2V - (-V) = 3V = (1, 2, 2), so the equations no
  // longer hold.
  x[firstReserved] = 1.0;
  EXPECT_LT(0.1, largestResidual(x));
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(LineLineParallelism, ASetSenseMakesTheDirectionsEqualOrOpposite) {
  struct Case {
    QNTAlignment alignment;
    Math3Vector d1;
  };
  const Case cases[] = {{2, V}, {3, -1.0 * V}};
  for (Case const& test : cases) {
    QNT3DConLineLineParallelism constraint(options);
    constraint.setAlignment(test.alignment);
    bind(constraint, line(Q0, V), line(Q1, test.d1));
    ASSERT_TRUE(generate(constraint));
    EXPECT_EQ(0u, reserved);
    ASSERT_EQ(3, equations());
    std::vector<double> x = startPoint();
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12) << test.alignment;
    // No unknown is reserved for a set sense, so the index just before firstReserved is the last
    // coordinate of the line bound second. The equations are linear in it with a factor of 1 or
    // -1, which is why 0.25 comes back unchanged.
    x[firstReserved - 1] += 0.25;  // the second direction's last coordinate
    EXPECT_NEAR(0.25, largestResidual(x), 1e-12) << test.alignment;
    EXPECT_TRUE(derivativesHold(x));
    // Normalised, an angular tolerance of difference is the processor's tolerance.
    ASSERT_TRUE(generate(constraint, false, true));
    // The disturbed x from above is reused with the newly generated equations. Scaling by 1e-8 /
    // ANG_TOL turns a difference of one ANG_TOL into a residual of 1e-8.
    EXPECT_NEAR(0.25 * 1e-8 / ANG_TOL, largestResidual(x), 1e-15) << test.alignment;
  }
}

// Directions do not turn in a translation-only model: the start is checked, at most 1.0 holds.
TEST_F(LineLineParallelism, TranslationOnlyChecksTheStartDirections) {
  struct Case {
    double tilt;  // in angular tolerances
    bool holds;
  };
  // 0.99 and 1.01 enclose the limit of one tolerance. No equation is made in either case, so the
  // return value is the sole sign of directions that do not fit.
  const Case cases[] = {{0.0, true}, {0.99, true}, {1.01, false}, {5.0, false}};
  for (Case const& test : cases) {
    QNT3DConLineLineParallelism constraint(options);
    bind(constraint, line(Q0, V), line(Q1, turned(V, ACROSS, test.tilt * ANG_TOL)));
    EXPECT_EQ(test.holds, generate(constraint, true)) << test.tilt;
    EXPECT_EQ(0, equations());
  }
}

TEST_F(LineLineParallelism, MissingArgumentsOrUnknownsGiveNoEquation) {
  ASSERT_TRUE(c.setArg(0u, line(Q0, V)));
  EXPECT_FALSE(generate(c));
  // The lines are needed in the translation-only model too, since its check reads their
  // directions.
  EXPECT_FALSE(generate(c, true));
  ASSERT_TRUE(c.setArg(1u, line(Q1, V)));
  ASSERT_TRUE(generate(c));
  int const made = equations();
  // The free sense relies on a reserved factor, so without a first index the call has to fail and
  // leave the number of equations as it was.
  c.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));
  EXPECT_EQ(made, equations());
}

// Moving one line of a satisfied parallelism turns the other with it: the angle stays 0 or pi.
TEST_F(LineLineParallelism, MoveKeepsTheAngle) {
  struct Case {
    unsigned int moved;
    Math3Vector d1;
  };
  // Both lines take a turn at being moved, with equal and with opposite senses; the length 2 in
  // the last case must not affect the angle.
  const Case cases[] = {{0, V}, {1, V}, {0, -1.0 * V}, {1, -2.0 * V}};
  // V is not along the z axis, so this turn really changes its direction and the other line has to
  // turn as well.
  QNT3DTransformation const motion = turnAbout(Math3Point(1, 2, 3), Math3Vector(0, 0, 1), 0.4);
  for (Case const& test : cases) {
    QNT3DConLineLineParallelism constraint(options);
    QNT3DObjIntLine* l0 = line(Q0, V);
    QNT3DObjIntLine* l1 = line(Q1, test.d1);
    bind(constraint, l0, l1);
    double const before = angle(V, test.d1);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(test.moved, nullptr, &motion, result, tolerances)) << test.moved;
    // The motion applies to the line named by moved and the result to the other one. Comparing the
    // angle between them with the one before the move catches a result that flips the sense.
    Math3Vector const moved = motion * (test.moved == 0 ? l0->vector() : l1->vector());
    Math3Vector const adjusted = result * (test.moved == 0 ? l1->vector() : l0->vector());
    EXPECT_NEAR(before, angle(moved, adjusted), 1e-9) << test.moved;
  }
  QNT3DTransformation result;
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &motion, result, tolerances));
}

class LineLineParallelismReduced : public ReducedFixture {
protected:
  LineLineParallelismReduced() : c(options) {}
  QNT3DConLineLineParallelism c;
};

// Two tests along perpendiculars of the first direction, signed by the alignment or by the
// present sense.
TEST_F(LineLineParallelismReduced, TwoTestsAcrossTheFirstDirection) {
  struct Case {
    QNTAlignment alignment;
    Math3Vector d1;
    double sign;
  };
  // For alignment 0 the sign follows the present sense, so -V gives -1. For 2 and 3 the alignment
  // decides even against the present sense: 2 with -V still gives 1, and 3 with V gives -1.
  const Case cases[] = {{0, V, 1.0}, {0, -1.0 * V, -1.0}, {2, -1.0 * V, 1.0}, {3, V, -1.0}};
  for (Case const& test : cases) {
    QNT3DConLineLineParallelism constraint(options);
    constraint.setAlignment(test.alignment);
    bind(constraint, line(Q0, V, 0), line(Q1, test.d1, 1));
    // The contexts of all cases pile up in the same list, so each case starts reading at the count
    // reached before it.
    unsigned int const first = contexts->count();
    ASSERT_TRUE(constraint.DOFRRGenEquations(data));
    ASSERT_EQ(first + constraint.DOFRREqsNumber(table.table().getTolerances(), 0), contexts->count());
    for (unsigned int k = first; k < first + 2; ++k) {
      EXPECT_EQ(data.coefAng(), context(k).multiplier());
      EXPECT_EQ(1u, context(k).RS0());
      EXPECT_EQ(2u, context(k).RS1());
      EXPECT_TRUE(near(Math3Vector(context(k).norm1()), test.sign * V));
      EXPECT_TRUE(near(Math3Vector(context(k).norm2()), test.d1));
      EXPECT_NEAR(0.0, Math3Vector(context(k).norm3()) * V, 1e-12);
    }
    // The two test directions are orthogonal to V and to each other, so they span the plane across
    // V. A direction with no part along either must be parallel to V, which is why two equations
    // are enough.
    EXPECT_NEAR(0.0, Math3Vector(context(first).norm3()) * Math3Vector(context(first + 1).norm3()), 1e-12);
    EXPECT_EQ(QNT3DDOFRREvalProc::Parallelism, data.evalProc());
  }
  EXPECT_TRUE(derivativesHold());
}

// A fixed second line goes first; the differential moving takes its own procedure.
TEST_F(LineLineParallelismReduced, AFixedSecondLineLeads) {
  // Fixing must come before generating, since it reverses the order: rigid set 2 becomes RS0 and
  // its direction norm1. The lines start at a right angle, so neither sense is nearer, and the
  // leading direction keeps its sign.
  QNT3DObjIntLine* fixedLine = line(Q1, ACROSS, 1);
  fixedLine->getRigidSet()->setFixed(1);
  bind(c, line(Q0, V, 0), fixedLine);
  data.setForDiffMUC(1);
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(2u, contexts->count());
  EXPECT_EQ(2u, context(0).RS0());
  EXPECT_EQ(1u, context(0).RS1());
  EXPECT_TRUE(near(Math3Vector(context(0).norm1()), ACROSS));
  EXPECT_TRUE(near(Math3Vector(context(0).norm2()), V));
  EXPECT_EQ(QNT3DDOFRREvalProc::ParallelismForDiffMUC, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

TEST_F(LineLineParallelismReduced, ParallelLinesGiveZeroResiduals) {
  // Opposite directions satisfy the free sense, and the residuals across the line vanish for
  // either sense.
  bind(c, line(Q0, V, 0), line(Q1, -1.0 * V, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(2, equations());
  EXPECT_NEAR(0.0, value(0), 1e-12);
  EXPECT_NEAR(0.0, value(1), 1e-12);

  QNT3DConLineLineParallelism loose(options);
  // One line alone is refused, and the two equations made above remain the total.
  ASSERT_TRUE(loose.setArg(0u, line(Q0, V)));
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
  EXPECT_EQ(2, equations());
}

}  // namespace
