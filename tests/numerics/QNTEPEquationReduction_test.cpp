/*
 * Checks how variables and equations are eliminated from small systems, first on hand-worked
 * cases, then on random ones. A reduction is bound with SetSystem, given a start point and run,
 * and then asked for its fixed variables, its reduced system and the full point. RunReduction
 * answers 8 when every variable is fixed, 1 when none is, 0 when some are, and 4 when it stops at
 * an inconsistency. Eliminations leave records in a chain, through which a reduced solution is
 * mapped back. The random tests compare that chain and the working equations, as text, with a
 * rescanning loop and with a newly made reduction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "NumericsTestSupport.h"
#include "ProcessorTestSupport.h"
#include "numerics/QNTEPERFixedVariable.h"
#include "numerics/QNTEPEquationReduction.h"
#include "numerics/QNTEPEquationReductionImp.h"

namespace {

struct ReductionDeleter {
  void operator()(QNTEPEquationReduction* r) const { RemoveQNTEPEquationReduction(r); }
};
typedef std::unique_ptr<QNTEPEquationReduction, ReductionDeleter> ReductionPtr;

// One reduction run with all rules, as the solver and the processor run it.
class Reduction : public ::testing::Test {
protected:
  // The default mask 127 sets all seven rule bits, whose meaning can be read in ReferenceRun::run.
  // Each call binds the fixture's one reduction anew, so the results of a run must be read before
  // the next call.
  int run(SystemPtr const& system, std::vector<double> const& start, bool keep = false, unsigned int mask = 127) {
    reduction.SetSystem(system.get());
    reduction.SetStartPoint(start.data());
    reduction.SetPriority(nullptr);
    return reduction.RunReduction(mask, keep);
  }
  // The full point for a solution of the reduced system.
  std::vector<double> mapBack(std::vector<double> reduced, unsigned int n) {
    // The reduced values come packed at the front and are spread out in place, so the array needs
    // room for all n variables. With variable 1 fixed to 7, {0.5, 4} becomes {0.5, 7, 4}.
    reduced.resize(n, 0.0);
    reduction.ReturnFixedVariables(reduced.data());
    return reduced;
  }
  std::vector<unsigned int> fixedVariables(unsigned int n) {
    // At most n indices can be written; the returned count then cuts off the unused 99s.
    std::vector<unsigned int> fixed(n, 99);
    fixed.resize(reduction.GetFixedVariables(fixed.data()));
    return fixed;
  }
  // Requires a bound system, since the reduced system is used without a null check. The variable
  // count is handed out separately because variables can remain when no equation does.
  std::vector<std::string> reducedTexts(unsigned int& variables) {
    // The caller owns the returned system, so it is put in a SystemPtr at once.
    SystemPtr reduced(reduction.GetReductedSystem());
    variables = reduced->GetNumberOfVariables();
    std::vector<std::string> texts;
    for (unsigned int k = 0; k < reduced->GetNumberOfEquations(); ++k)
      texts.push_back(text(reduced->GetEquation(k)));
    return texts;
  }

  // Googletest makes a new fixture for each test, so state carries over between the runs of one
  // test but not between tests.
  QNTEPEquationReductionImp reduction;
};

TEST_F(Reduction, ConstantEquationWithinThePrecisionIsRemovedOtherwiseInconsistent) {
  struct Case {
    double constant;
    int result;
    int status;
  };
  // The limit is 1e-8 on the magnitude and includes the limit itself: -1e-8 still counts as zero,
  // 2e-8 does not. The result is 8 for a removed equation because the variable is then in no
  // equation and is fixed at its start value.
  Case const cases[] = {{5e-9, 8, QNTEP_ER_REMOVED}, {-1e-8, 8, QNTEP_ER_REMOVED}, {2e-8, 4, QNTEP_ER_INCONSISTENT_EQUATION}};
  for (Case const& c : cases) {
    SystemPtr system = makeSystem(1, {&Q(1).c(c.constant)});
    EXPECT_EQ(c.result, run(system, {0.25})) << c.constant;
    EXPECT_EQ(c.status, reduction.GetEquationStatus(0)) << c.constant;
  }
}

TEST_F(Reduction, SumsOfSquares) {
  // With coefficients of one sign and no constant, x^2 + 2y^2 = 0 leaves only the origin, so one
  // equation fixes both variables whatever the start.
  SystemPtr zero = makeSystem(2, {&Q(2).sq(1, 0).sq(2, 1)});
  EXPECT_EQ(8, run(zero, {3, 4}));
  EXPECT_EQ((std::vector<unsigned int>{0, 1}), fixedVariables(2));
  EXPECT_EQ((std::vector<double>{0, 0}), mapBack({}, 2));
  EXPECT_EQ(QNTEP_ER_SUM_OF_SQUARES, reduction.GetFirstRecord()->rule);

  // Squares that add up to -1 have no real solution.
  SystemPtr positive = makeSystem(2, {&Q(2).sq(1, 0).sq(1, 1).c(1)});
  EXPECT_EQ(4, run(positive, {3, 4}));

  // x^2 - y^2 = 0 holds on two whole lines, so mixed signs must not trigger the rule and the
  // equation stays active.
  SystemPtr difference = makeSystem(2, {&Q(2).sq(1, 0).sq(-1, 1)});
  EXPECT_EQ(1, run(difference, {3, 4}));
  EXPECT_EQ(QNTEP_ER_ACTIVE, reduction.GetEquationStatus(0));
}

TEST_F(Reduction, TwoVariableLinearEquationEliminatesTheLargerCoefficient) {
  struct Case {
    double a, b;
    unsigned int eliminated;
    char const* expression;
  };
  // For 2x + 3y - 6 the larger coefficient is 3, so y is replaced by 2 - (2/3)x. Dividing by the
  // larger coefficient keeps the factor at or below 1 in magnitude. The printed names count from
  // 1, so x1 is index 0.
  Case const cases[] = {{2, 3, 1, " -0.66666666666666662966*x1 + 2"},
                        {3, 2, 0, " -0.66666666666666662966*x2 + 2"},
                        {1, 1, 1, " -x1 + 6"}};  // ties go to the higher index
  for (Case const& c : cases) {
    SystemPtr system = makeSystem(2, {&Q(2).x(c.a, 0).x(c.b, 1).c(-6)});
    // The result is 0, not 8: the other variable is in no equation any more, yet it stays free,
    // because the recorded expression depends on it.
    EXPECT_EQ(0, run(system, {0, 0}));
    EXPECT_EQ(std::vector<unsigned int>{c.eliminated}, fixedVariables(2));
    QNTEPERFixedVariable const* record = reduction.GetFirstRecord();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(QNTEP_ER_LINEAR, record->rule);
    EXPECT_EQ(c.expression, text(record->expression));
    unsigned int n = 0;
    EXPECT_TRUE(reducedTexts(n).empty());
    EXPECT_EQ(1u, n);
  }
  // y = 2 - (2/3) x at x = 3.
  SystemPtr system = makeSystem(2, {&Q(2).x(2, 0).x(3, 1).c(-6)});
  run(system, {0, 0});
  std::vector<double> full = mapBack({3.0}, 2);
  EXPECT_DOUBLE_EQ(3.0, full[0]);
  // The factor 2/3 is rounded, so the value at x = 3 is only close to zero.
  EXPECT_NEAR(0.0, full[1], 1e-15);
}

TEST_F(Reduction, VariableOfAnEquationThatCannotSubstituteIsNeverEliminated) {
  // y also occurs in sin(y) - 0.5: the linear equation must eliminate x instead.
  SystemPtr system = makeSystem(2, std::vector<QNTEPEquation*>{Q(2).x(2, 0).x(3, 1).c(-6).release(),
                                                                new SineEquation(2, 1.0, 1, 0.0, QNTEP_NO_VARIABLE, -0.5)});
  // The larger coefficient would pick y, but a sine cannot take an expression in place of its
  // variable. Eliminating x touches only the linear equation.
  EXPECT_EQ(0, run(system, {0, 0}));
  EXPECT_EQ(std::vector<unsigned int>{0}, fixedVariables(2));
  unsigned int n = 0;
  // The surviving y moves from index 1 to index 0, so the sine now prints x1.
  EXPECT_EQ(std::vector<std::string>{"1*Sin[x1] + -0.5"}, reducedTexts(n));
  EXPECT_EQ(1u, n);

  SystemPtr both = makeSystem(2, std::vector<QNTEPEquation*>{Q(2).x(2, 0).x(3, 1).c(-6).release(),
                                                              new SineEquation(2, 1.0, 0, 1.0, 1, -0.5)});
  // Here the sine holds both variables, so neither can be eliminated and nothing is fixed.
  EXPECT_EQ(1, run(both, {0, 0}));
}

TEST_F(Reduction, UnivariateQuadraticTakesTheRootNearerTheStart) {
  struct Case {
    double start;
    bool otherEquation;
    int result;
    double root;
  };
  // The roots of x^2 - 3x + 2 are 1 and 2. The start 1.7 is nearer to 2; 1.5 is equally far from
  // both and gives the smaller root. In the last case another equation is present, so choosing
  // between two distinct roots could lose a solution and the quadratic is left alone; its root
  // entry is not read.
  Case const cases[] = {{1.7, false, 8, 2.0}, {1.5, false, 8, 1.0}, {1.2, false, 8, 1.0}, {1.7, true, 1, 0.0}};
  for (Case const& c : cases) {
    unsigned int n = c.otherEquation ? 3 : 1;
    Q quadratic(n), other(n);
    std::vector<Q*> equations{&quadratic.sq(1, 0).x(-3, 0).c(2)};
    if (c.otherEquation)
      equations.push_back(&other.xy(1, 1, 2).c(-1));
    SystemPtr system = makeSystemOf(n, equations);
    // The start always has three values; with one variable the system needs only the first.
    EXPECT_EQ(c.result, run(system, std::vector<double>(3, c.start))) << c.start;
    if (c.result == 8) {
      EXPECT_DOUBLE_EQ(c.root, mapBack({}, 1)[0]) << c.start;
    }
  }
  // A double root is taken even with other equations present.
  SystemPtr system = makeSystem(3, {&Q(3).sq(1, 0).x(-2, 0).c(1), &Q(3).xy(1, 1, 2).c(-1)});
  // (x - 1)^2 has the single root 1, so there is no choice to make and the distant start 5 does
  // not matter.
  EXPECT_EQ(0, run(system, {5, 1, 1}));
  EXPECT_EQ(std::vector<unsigned int>{0}, fixedVariables(3));
  EXPECT_DOUBLE_EQ(1.0, mapBack({1, 1}, 3)[0]);
  // No real root: left alone and unreported.
  SystemPtr none = makeSystem(1, {&Q(1).sq(1, 0).x(1, 0).c(1)});
  EXPECT_EQ(1, run(none, {0}));
}

TEST_F(Reduction, VariableWithoutEquationKeepsItsStartValue) {
  SystemPtr alone = makeSystem(1, std::vector<QNTEPEquation*>{});
  EXPECT_EQ(8, run(alone, {4.5}));
  EXPECT_EQ(4.5, mapBack({}, 1)[0]);

  // Only variables 0 and 2 occur in the equation, so variable 1 is fixed at its start value 7 and
  // the other two stay free.
  SystemPtr partly = makeSystem(3, {&Q(3).xy(1, 0, 2).c(-2)});
  EXPECT_EQ(0, run(partly, {1, 7, 2}));
  EXPECT_EQ(std::vector<unsigned int>{1}, fixedVariables(3));
  EXPECT_EQ((std::vector<double>{0.5, 7, 4}), mapBack({0.5, 4}, 3));
}

TEST_F(Reduction, DuplicateUnitCirclesAndUnivariateQuadraticsAreDropped) {
  // Equations 1 and 6 are the circle of equation 0 scaled by 3 and by 2, the latter with its
  // squares in the other order. Equation 4 repeats equation 2, while equation 5 differs from it in
  // the constant and so is no duplicate.
  SystemPtr system = makeSystem(4, {&Q(4).sq(1, 0).sq(1, 1).c(-1), &Q(4).sq(3, 0).sq(3, 1).c(-3),
                                    &Q(4).sq(1, 2).c(-2), &Q(4).xy(1, 2, 3).c(-1), &Q(4).sq(1, 2).c(-2),
                                    &Q(4).sq(1, 2).c(-3), &Q(4).sq(2, 1).sq(2, 0).c(-2)});
  // Dropping equations fixes no variable, so the result is still 1 although three equations go.
  EXPECT_EQ(1, run(system, {1, 1, 1, 1}));
  int const expected[] = {1, 2, 1, 1, 2, 1, 2};
  for (unsigned int e = 0; e < 7; ++e)
    EXPECT_EQ(expected[e], reduction.GetEquationStatus(e)) << e;
  unsigned int n = 0;
  EXPECT_EQ(4u, reducedTexts(n).size());
}

TEST_F(Reduction, TriangularChainIsSolvedCompletely) {
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).x(1, 0).x(1, 1).c(-3), &Q(3).x(1, 1).x(1, 2).c(-5)});
  // Each equation has one unknown once the one before it is solved: x = 1, then y = 3 - 1 = 2,
  // then z = 5 - 2 = 3.
  EXPECT_EQ(8, run(system, {0, 0, 0}));
  EXPECT_EQ((std::vector<double>{1, 2, 3}), mapBack({}, 3));
  std::vector<unsigned int> calculated(3, 9);
  EXPECT_EQ(3u, reduction.GetCalculatedVariables(calculated.data()));
  // The order is the reverse of the elimination. An expression may use variables eliminated later,
  // so these have to be calculated first.
  EXPECT_EQ((std::vector<unsigned int>{2, 1, 0}), calculated);
}

TEST_F(Reduction, SubstitutionFeedsTheLaterRulesAndMapsBackThroughTheChain) {
  // y := 2 - 2x/3 turns x^2 - 3y into x^2 + 2x - 6, the last equation: x = -1 + sqrt(7).
  SystemPtr system = makeSystem(2, {&Q(2).x(2, 0).x(3, 1).c(-6), &Q(2).sq(1, 0).x(-3, 1)});
  // The quadratic's roots are about 1.646 and -3.646, and the start 1 selects the first. The
  // quadratic may be solved with two distinct roots because the substitution has used up the only
  // other equation.
  EXPECT_EQ(8, run(system, {1, 0}));
  double x = -1.0 + std::sqrt(7.0);
  std::vector<double> full = mapBack({}, 2);
  EXPECT_NEAR(x, full[0], 1e-14);
  EXPECT_NEAR(2.0 - 2.0 * x / 3.0, full[1], 1e-14);
  std::vector<unsigned int> calculated(2, 9);
  EXPECT_EQ(2u, reduction.GetCalculatedVariables(calculated.data()));
  // y was eliminated first but needs x, so x is calculated before it.
  EXPECT_EQ((std::vector<unsigned int>{0, 1}), calculated);
  std::vector<double> values(2, 0.0);
  reduction.ReturnCalculatedVariables(values.data());
  EXPECT_NEAR(full[0], values[0], 1e-14);
  EXPECT_NEAR(full[1], values[1], 1e-14);
}

TEST_F(Reduction, SubstitutionSystemTakesTheLinearSubstitutions) {
  // The product equation keeps x and z in the system, so only y is eliminated.
  SystemPtr system = makeSystem(3, {&Q(3).x(2, 0).x(3, 1).c(-6), &Q(3).xy(1, 0, 2).c(-1)});
  SystemPtr objective = makeSystem(3, {&Q(3).sq(1, 1).x(1, 0).x(1, 2)});
  reduction.SetSystem(system.get());
  // The objective is set after the system is bound and before the run, so that the run can apply
  // its substitutions to it.
  reduction.SetSystemForSubstitutions(objective.get());
  std::vector<double> start{0, 0, 0};
  reduction.SetStartPoint(start.data());
  EXPECT_EQ(0, reduction.RunReduction(127, false));
  SystemPtr substituted(reduction.GetSubstitutedSystem());
  ASSERT_NE(nullptr, substituted);
  ASSERT_EQ(2u, substituted->GetNumberOfVariables());
  // (2 - 2x/3)^2 + x + z at x = 3, z = 5, and at x = 0, z = 1.
  double a[] = {3, 5}, b[] = {0, 1};
  // At x = 3, y is 0 and the sum is 0 + 3 + 5 = 8; at x = 0, y is 2 and the sum is 4 + 0 + 1 = 5.
  // The two arguments are x and z, renumbered to 0 and 1.
  EXPECT_NEAR(8.0, substituted->GetEquation(0)->Eval(a), 1e-14);
  EXPECT_NEAR(5.0, substituted->GetEquation(0)->Eval(b), 1e-14);
  // The caller's systems are untouched.
  EXPECT_EQ("2*x1 + 3*x2 - 6", text(system->GetEquation(0)));
  EXPECT_EQ("x2^2 + x1 + x3", text(objective->GetEquation(0)));
}

TEST_F(Reduction, SystemsWithAnEquationWiderThanTheirSpaceAreRefused) {
  SystemPtr wide = widenedSystem();
  reduction.SetSystem(wide.get());
  EXPECT_EQ(nullptr, reduction.GetWorkingSystem());
  EXPECT_EQ(nullptr, reduction.GetReductedSystem());

  // The substitutions run over the bound system's variables; a wider objective is not taken.
  SystemPtr system = makeSystem(2, {&Q(2).x(2, 0).x(3, 1).c(-6)});
  SystemPtr objective = makeSystem(3, {&Q(3).sq(1, 1).x(1, 2)});
  // The same reduction accepts a proper system after refusing the wide one. The refused objective
  // does not spoil the run either; only its substituted system is null.
  reduction.SetSystem(system.get());
  reduction.SetSystemForSubstitutions(objective.get());
  std::vector<double> start{0, 0};
  reduction.SetStartPoint(start.data());
  EXPECT_EQ(0, reduction.RunReduction(127, false));
  EXPECT_EQ(nullptr, reduction.GetSubstitutedSystem());
}

// No finite point solves an equation whose rule would fix a variable to NaN or infinity.
TEST_F(Reduction, VariableFixedToANonFiniteValueMakesTheSystemInconsistent) {
  double const nan = std::nan("");
  double const inf = HUGE_VAL;
  struct Case {
    char const* name;
    unsigned int n;
    double square, a0, a1, c;
  };
  // In the overflow cases 1e300 / 1e-11 would be 1e311, beyond the range of a double. The
  // coefficient 1e-11 is small but above the 1e-12 used for dropping terms in ReferenceRun, so the
  // division is really reached.
  Case const cases[] = {
      {"overflowing quotient", 1, 0, 1e-11, 0, 1e300},
      {"NaN constant", 1, 0, 2, 0, nan},
      {"infinite constant", 1, 0, 2, 0, inf},
      {"NaN coefficient", 1, 0, nan, 0, 1},
      {"two variables, overflowing constant", 2, 0, 1e-11, 1e-11, 1e300},
      {"two variables, NaN coefficient", 2, 0, 1, nan, 1},
      {"quadratic with a NaN coefficient", 1, 1, nan, 0, -1},
  };
  for (Case const& c : cases) {
    Q equation(c.n);
    equation.sq(c.square, 0).x(c.a0, 0).c(c.c);
    if (c.n == 2)
      equation.x(c.a1, 1);
    SystemPtr system = makeSystem(c.n, {&equation});
    // The status is checked as well as the result, to show that the blame is put on the equation
    // itself.
    EXPECT_EQ(QNTEP_ER_INCONSISTENT, run(system, std::vector<double>(c.n, 0.5))) << c.name;
    EXPECT_EQ(QNTEP_ER_INCONSISTENT_EQUATION, reduction.GetEquationStatus(0)) << c.name;
  }
}

TEST_F(Reduction, StartPointAndPrioritiesAreRenumbered) {
  // The first equation fixes variable 1 to 2, so 0, 2 and 3 become 0, 1 and 2 in the reduced
  // system.
  SystemPtr system = makeSystem(4, {&Q(4).x(1, 1).c(-2), &Q(4).xy(1, 0, 2).xy(1, 2, 3).c(-1)});
  reduction.SetSystem(system.get());
  double start[] = {10, 11, 12, 13};
  int priorities[] = {4, 5, 6, 7};
  reduction.SetStartPoint(start);
  reduction.SetPriority(priorities);
  EXPECT_EQ(0, reduction.RunReduction(127, false));
  double reducedStart[3];
  int reducedPriorities[3];
  reduction.GetStartPoint(reducedStart);
  reduction.GetPriority(reducedPriorities);
  // Entry 1 is left out of both arrays and the others close up in their old order.
  EXPECT_EQ((std::vector<double>{10, 12, 13}), std::vector<double>(reducedStart, reducedStart + 3));
  EXPECT_EQ((std::vector<int>{4, 6, 7}), std::vector<int>(reducedPriorities, reducedPriorities + 3));
}

TEST_F(Reduction, KeepGoesOnPastAnInconsistency) {
  SystemPtr system = makeSystem(2, {&Q(2).x(1, 0).c(-1), &Q(2).x(1, 0).c(-2), &Q(2).xy(1, 0, 1).c(-3)});
  // x = 1 turns x - 2 into the constant -1, which is beyond the precision, and without keep the
  // run stops there.
  EXPECT_EQ(4, run(system, {0, 0}));
  // With keep the third equation still gives y = 3. The result is 8 despite the contradiction, so
  // a caller using keep has to look at the equation statuses too.
  EXPECT_EQ(8, run(system, {0, 0}, true));
  EXPECT_EQ(QNTEP_ER_INCONSISTENT_EQUATION, reduction.GetEquationStatus(1));
  EXPECT_EQ((std::vector<double>{1, 3}), mapBack({}, 2));
  unsigned int n = 0;
  EXPECT_EQ(std::vector<std::string>{" -1"}, reducedTexts(n));  // the inconsistent equation stays
}

TEST_F(Reduction, EmptySlotsAreSkipped) {
  SystemPtr system = makeSystem(2, {&Q(2).xy(1, 0, 1).c(-3), nullptr, &Q(2).sq(1, 0).sq(1, 1).c(-10)});
  // The null slot keeps its index in the working system, with a status of its own, but is left out
  // of the reduced system.
  EXPECT_EQ(1, run(system, {1, 3}));
  EXPECT_EQ(QNTEP_ER_EMPTY, reduction.GetEquationStatus(1));
  unsigned int n = 0;
  EXPECT_EQ(2u, reducedTexts(n).size());
}

TEST(ReductionLifecycle, UnboundReductionAnswersNeutrally) {
  QNTEPEquationReduction* reduction = CreateQNTEPEquationReduction(nullptr);
  // With no variables at all, all of them count as fixed, hence 8 and not 1.
  EXPECT_EQ(8, reduction->RunReduction(127, false));
  EXPECT_EQ(nullptr, reduction->GetReductedSystem());
  EXPECT_EQ(nullptr, reduction->GetSubstitutedSystem());
  unsigned int fixed[1] = {7};
  EXPECT_EQ(0u, reduction->GetFixedVariables(fixed));
  RemoveQNTEPEquationReduction(reduction);
  RemoveQNTEPEquationReduction(nullptr);
}

TEST(ReductionLifecycle, RecordsChainInOrder) {
  QNTEPQuadraticEquation expression(2);
  expression.AddConstant(1.5);
  QNTEPERFixedVariable* head = CreateFixedVariables(1, 3, 2, &expression, nullptr);
  // Passing the head as the previous record links both directions and continues the sequence
  // number.
  QNTEPERFixedVariable* second = CreateFixedVariables(2, 4, 8, &expression, head);
  EXPECT_EQ(0u, head->sequenceNumber);
  EXPECT_EQ(1u, second->sequenceNumber);
  EXPECT_EQ(second, head->next);
  EXPECT_EQ(head, second->previous);
  // The record holds its own copy, so the caller's expression may be changed or destroyed
  // afterwards.
  EXPECT_NE(&expression, head->expression);
  // A constant expression reads no variable, so it can be evaluated without a point.
  EXPECT_EQ(1.5, head->expression->Eval(nullptr));
  // Removing the head frees the records chained after it as well.
  RemoveFixedVariables(head);
}

// A record made with its own expression takes one allocation for both; an expression grown
// past its room is freed with the record.
TEST(ReductionLifecycle, RecordWithOwnExpressionSharesItsAllocation) {
  CountingAllocator counting;
  // The counters are static and run on, so only differences from these starting values mean
  // anything.
  long const allocationsBefore = CountingAllocator::allocations();
  long const releasesBefore = CountingAllocator::releases();
  QNTEPERFixedVariable* head = CreateFixedVariablesWithExpression(1, 3, 2, 4, 2, nullptr);
  EXPECT_EQ(1, CountingAllocator::allocations() - allocationsBefore);
  head->variables[0] = 2;
  head->expression->AddLinear(2.0, 1);
  head->expression->AddConstant(0.5);
  double const x[4] = {0.0, 3.0, 0.0, 0.0};
  // 2 * x[1] + 0.5 with x[1] = 3 gives 6.5.
  EXPECT_EQ(6.5, head->expression->Eval(x));
  // Twelve constants exceed the room of two terms given here, which forces the expression out of
  // the shared allocation.
  QNTEPERFixedVariable* second = CreateFixedVariablesWithExpression(0, 4, 8, 4, 2, head);
  for (unsigned int k = 0; k < 12; ++k)
    second->expression->AddConstant(1.0);
  EXPECT_EQ(12.0, second->expression->Eval(x));
  // The variable list lies in the same block as the expression, so this shows that filling the
  // expression did not overwrite it.
  EXPECT_EQ(2u, head->variables[0]);
  EXPECT_EQ(second, head->next);
  RemoveFixedVariables(head);
  // Equal differences mean that the grown expression's extra memory was released along with the
  // records.
  EXPECT_EQ(CountingAllocator::allocations() - allocationsBefore, CountingAllocator::releases() - releasesBefore);
}

// Records taken from a pool share its chunks: a chain of many costs a few allocations, all
// given back when the chain is removed and the pool cleared; a record larger than a chunk
// gets one of its own.
TEST(ReductionLifecycle, PooledRecordsShareChunks) {
  CountingAllocator counting;
  long const allocationsBefore = CountingAllocator::allocations();
  long const releasesBefore = CountingAllocator::releases();
  QNTEPERRecordPool pool;
  QNTEPERFixedVariable* head = nullptr;
  QNTEPERFixedVariable* tail = nullptr;
  unsigned int const records = 12;
  for (unsigned int k = 0; k < records; ++k) {
    // The previous tail is null for the first record, which starts the chain.
    tail = CreateFixedVariablesWithExpression(1, k, 2, 4, 2, tail, &pool);
    tail->variables[0] = k % 4;
    tail->expression->AddConstant(0.5 * k);
    if (head == nullptr)
      head = tail;
  }
  // Two thousand variable indices do not fit an ordinary chunk, and the record still joins the
  // same chain.
  QNTEPERFixedVariable* wide = CreateFixedVariablesWithExpression(2000, 0, 8, 4, 2, tail, &pool);
  wide->variables[1999] = 3;
  long const taken = CountingAllocator::allocations() - allocationsBefore;
  // Thirteen records, the wide one included, must cost fewer than 6 allocations.
  EXPECT_LT(taken, static_cast<long>(records) / 2);
  unsigned int k = 0;
  // Checks the contents after all records are made, so a later record that overlapped an earlier
  // one in a chunk would show up.
  for (QNTEPERFixedVariable const* r = head; r != wide; r = r->next, ++k) {
    EXPECT_EQ(k, r->equationIndex);
    EXPECT_EQ(0.5 * k, r->expression->Eval(nullptr));
  }
  EXPECT_EQ(records, k);
  EXPECT_EQ(3u, wide->variables[1999]);
  // The records must go before the pool is cleared, because their memory belongs to the pool.
  RemoveFixedVariables(head);
  EXPECT_EQ(releasesBefore, CountingAllocator::releases()) << "the room stays with the pool";
  pool.Clear();
  EXPECT_EQ(taken, CountingAllocator::releases() - releasesBefore);
}

// The run visits only the equations that changed since they were last looked at; a plain
// run that rescans from the first equation after every success, with the same rules, must
// reach exactly the same state.
class ReferenceRun {
public:
  explicit ReferenceRun(QNTEPEquationReductionImp& r) : r_(r) {}

  // Needs a bound system and changes the reduction's own working copy through the single rules. A
  // rule answers 1 when it does not apply and 4 for an inconsistency; other answers mean success.
  // The final result is coded as in RunReduction.
  int run(unsigned int mask, bool keep) {
    QNTEPSystem* s = r_.GetWorkingSystem();
    unsigned int m = s->GetNumberOfEquations();
    unsigned int iteration = 0;
    bool succeeded = false;
    do {
      ++iteration;
      succeeded = false;
      // Goes back to equation 0 after every success, since a fixed variable may have made an
      // earlier equation solvable. It ends because equations that were used or found inconsistent
      // are no longer active.
      for (unsigned int e = 0; e < m;) {
        if (r_.GetEquationStatus(e) != QNTEP_ER_ACTIVE) {
          ++e;
          continue;
        }
        // Negligible terms go first, because the rules depend on which variables are present.
        // Without this, 2x + 1e-13 y would count as an equation in two variables.
        drop(s, e);
        int res = 1;
        if (mask & 1)
          res = r_.ReduceConstant(e);
        if (res == 1 && (mask & 2))
          res = r_.ReduceUnivariateLinear(e);
        // Two-variable substitution waits for the second pass, so rules that fix a variable to a
        // number go first. This is also why the loop always makes a second pass, even when the
        // first achieved nothing.
        if (res == 1 && iteration >= 2 && (mask & 4))
          res = r_.ReduceLinear(e);
        // With keep, an inconsistency falls through and counts as a success, so the scan starts
        // again.
        if (res == 4 && !keep)
          return 4;
        if (res == 1) {
          ++e;
        } else {
          succeeded = true;
          e = 0;
        }
      }
      for (unsigned int e = 0; e < m;) {
        if (r_.GetEquationStatus(e) != QNTEP_ER_ACTIVE) {
          ++e;
          continue;
        }
        drop(s, e);
        int res = 1;
        // After the first pass this rule is tried only while nothing else has succeeded in the
        // current pass. A success in this very loop switches it off too.
        if ((mask & 8) && (iteration == 1 || !succeeded))
          res = r_.ReduceSumOfSquares(e);
        if (res == 1 && (mask & 64))
          res = r_.ReduceUnivariateQuadratic(e);
        if (res == 4 && !keep)
          return 4;
        if (res == 1) {
          ++e;
        } else {
          succeeded = true;
          e = 0;
        }
      }
      // Substitution can leave several terms in the same variables. Merging them lets the next
      // pass see, for example, that xy - yx + 2z is linear.
      if (succeeded)
        for (unsigned int e = 0; e < m; ++e)
          if (r_.GetEquationStatus(e) == QNTEP_ER_ACTIVE && s->GetEquation(e)->IsQuadratic())
            static_cast<QNTEPQuadraticEquation*>(s->GetEquation(e))->Compress();
    } while (succeeded || iteration == 1);
    // Duplicates are looked for once, after the loop, when the equations no longer change.
    for (unsigned int e = 0; e < m; ++e) {
      if (mask & 16)
        r_.RemoveTheSameOTT(e);
      if (mask & 32)
        r_.RemoveTheSameUnivariateQuadratic(e);
    }
    // Has to come last: a variable is in no equation only after all removals are done.
    if (mask & 2)
      r_.FixNotPresentedVariables();
    unsigned int n = s->GetNumberOfVariables();
    // The spare element keeps the buffer non-empty even for a system without variables.
    std::vector<unsigned int> fixed(n + 1);
    unsigned int count = r_.GetFixedVariables(fixed.data());
    return count == n ? 8 : (count == 0 ? 1 : 0);
  }

private:
  // The cast is valid only for quadratic equations; other kinds are left as they are.
  static void drop(QNTEPSystem* s, unsigned int e) {
    if (s->GetEquation(e)->IsQuadratic())
      static_cast<QNTEPQuadraticEquation*>(s->GetEquation(e))->Reduce(1, 1e-12);
  }
  QNTEPEquationReductionImp& r_;
};

// A small deterministic generator of systems that exercise every rule.
class Generator {
public:
  explicit Generator(std::uint32_t seed) : state_(seed) {}
  // The state wraps modulo 2^32, so a seed gives the same sequence everywhere. The low 8 bits are
  // discarded because they repeat quickly in such a generator. k must not be zero.
  unsigned int below(unsigned int k) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % k;
  }
  // Whole numbers from -3 to 3, so that equal roots, cancelling terms and exact zeros turn up
  // often.
  double small() { return static_cast<double>(static_cast<int>(below(7)) - 3); }
  double nonzero() {
    double v = small();
    return v == 0.0 ? 2.0 : v;
  }
  QNTEPEquation* equation(unsigned int n) {
    // The three indices may coincide, which gives further shapes: with i equal to j, case 11
    // cancels to a constant.
    unsigned int i = below(n), j = below(n), k = below(n);
    Q q(n);
    switch (below(13)) {
      case 0: q.x(nonzero(), i).c(small()); break;
      case 1: q.x(nonzero(), i).x(nonzero(), j).c(small()); break;
      case 2: q.sq(1, i).x(small(), i).c(small()); break;
      case 3: q.sq(1, i).x(-2 * small(), i).c(small() * small()); break;  // a double root
      // A zero constant gives a sum of squares that fixes both variables, a positive one an
      // inconsistency.
      case 4: q.sq(1, i).sq(2, j).c(below(3) == 0 ? 0.0 : small()); break;
      // Twice the unit circle, so that scaled duplicates occur in one system.
      case 5: q.sq(2, i).sq(2, j).c(-2); break;
      case 6: q.xy(1, i, j).x(nonzero(), k).c(small()); break;
      // Both constants lie within the precision, so this equation is removed, not reported as
      // inconsistent.
      case 7: q.c(below(2) == 0 ? 0.0 : 5e-9); break;
      // The 1e-13 terms are below the dropping limit of 1e-12, so this acts as a linear equation
      // in one variable.
      case 8: q.x(nonzero(), i).x(1e-13, j).xy(1e-13, i, k).c(small()); break;
      case 9: q.xy(1, i, j).xy(-1, j, i).x(nonzero(), k).c(small()); break;  // linear once compressed
      case 10: q.sq(1, i).sq(1, j).x(nonzero(), k).c(below(2) == 0 ? 0.0 : small()); break;
      case 11: q.x(1, i).x(-1, j).c(below(2) == 0 ? 0.0 : small()); break;
      default: q.x(nonzero(), i).x(nonzero(), j).x(nonzero(), k).c(small()); break;
    }
    return q.release();
  }

private:
  std::uint32_t state_;
};

// Two reductions with the same text agree in the order of their records, in the rules, variables
// and expressions, and in every working equation with its status, including equations no longer
// active.
std::string describe(QNTEPEquationReductionImp const& r) {
  std::ostringstream out;
  for (QNTEPERFixedVariable const* rec = r.GetFirstRecord(); rec != nullptr; rec = rec->next) {
    out << "rule " << rec->rule << " eq " << rec->equationIndex << " vars";
    for (unsigned int i = 0; i < rec->count; ++i)
      out << " " << rec->variables[i];
    out << " = " << text(rec->expression) << "\n";
  }
  QNTEPSystem const* s = r.GetWorkingSystem();
  for (unsigned int e = 0; e < s->GetNumberOfEquations(); ++e)
    out << "eq" << e << " [" << r.GetEquationStatus(e) << "] " << text(s->GetEquation(e)) << "\n";
  return out.str();
}

// m random equations over n variables, drawn in order.
SystemPtr randomSystem(Generator& generator, unsigned int n, unsigned int m) {
  std::vector<QNTEPEquation*> equations;
  for (unsigned int e = 0; e < m; ++e)
    equations.push_back(generator.equation(n));
  return makeSystem(n, equations);
}

// Values from -1.5 to 1.5 in steps of 0.5, which makes starts halfway between two roots possible.
std::vector<double> randomStart(Generator& generator, unsigned int n) {
  std::vector<double> start;
  for (unsigned int v = 0; v < n; ++v)
    start.push_back(generator.small() / 2.0);
  return start;
}

TEST(ReductionOrder, SameStateAsRescanningAfterEverySuccess) {
  Generator generator(20240611u);
  // Besides all rules, 63 leaves out the univariate quadratics, 95 the dropping of their
  // duplicates, and 123 the two-variable substitution.
  unsigned int masks[] = {127, 127, 127, 63, 95, 123};
  for (int trial = 0; trial < 3000; ++trial) {
    unsigned int n = 2 + generator.below(9), m = 1 + generator.below(14);
    SystemPtr system = randomSystem(generator, n, m);
    std::vector<double> const start = randomStart(generator, n);
    unsigned int mask = masks[trial % 6];
    // In each group of six trials keep is on for the first and fourth, that is with masks 127 and
    // 63.
    bool keep = trial % 3 == 0;
    QNTEPEquationReductionImp fast, plain;
    // Both reductions can be bound to the same system because each works on its own copy.
    for (QNTEPEquationReductionImp* r : {&fast, &plain}) {
      r->SetSystem(system.get());
      r->SetStartPoint(start.data());
    }
    int fastResult = fast.RunReduction(mask, keep);
    int plainResult = ReferenceRun(plain).run(mask, keep);
    ASSERT_EQ(plainResult, fastResult) << "trial " << trial;
    // Comparing the results alone would miss a different order of elimination that ends with the
    // same count.
    ASSERT_EQ(describe(plain), describe(fast)) << "trial " << trial;
  }
}

// One reduction bound to system after system, of other sizes and equations, often of as many
// equations as the one before (whose copy it refills), reduces each as a new reduction does.
TEST(ReductionOrder, KeptReductionReducesEachSystemAsANewOne) {
  Generator generator(20261221u);
  QNTEPEquationReductionImp kept;
  for (int trial = 0; trial < 2000; ++trial) {
    // With only 1 to 4 equations, many systems have as many as the one before, while the number of
    // variables usually differs.
    unsigned int n = 2 + generator.below(9), m = 1 + generator.below(4);
    SystemPtr system = randomSystem(generator, n, m);
    std::vector<double> const start = randomStart(generator, n);
    bool keep = trial % 3 == 0;
    QNTEPEquationReductionImp fresh;
    for (QNTEPEquationReductionImp* r : {&kept, &fresh}) {
      r->SetSystem(system.get());
      r->SetStartPoint(start.data());
    }
    // The kept reduction may come from a run that stopped at an inconsistency, so nothing of that
    // state may leak into this one.
    ASSERT_EQ(fresh.RunReduction(127, keep), kept.RunReduction(127, keep)) << "trial " << trial;
    ASSERT_EQ(describe(fresh), describe(kept)) << "trial " << trial;
    SystemPtr fromFresh(fresh.GetReductedSystem()), fromKept(kept.GetReductedSystem());
    // Both must agree on whether there is a reduced system before either one is used.
    ASSERT_EQ(fromFresh == nullptr, fromKept == nullptr) << "trial " << trial;
    if (fromFresh == nullptr) continue;
    ASSERT_EQ(fromFresh->GetNumberOfVariables(), fromKept->GetNumberOfVariables()) << "trial " << trial;
    ASSERT_EQ(fromFresh->GetNumberOfEquations(), fromKept->GetNumberOfEquations()) << "trial " << trial;
    for (unsigned int e = 0; e < fromFresh->GetNumberOfEquations(); ++e)
      ASSERT_EQ(text(fromFresh->GetEquation(e)), text(fromKept->GetEquation(e))) << "trial " << trial;
  }
}

}  // namespace
