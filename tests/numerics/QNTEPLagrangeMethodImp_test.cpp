/*
 * Exercises a constrained minimiser that turns an objective and equality constraints into a square
 * system in the variables and multipliers, then solves that system. One group of tests calls
 * ConstructDerivativeSystem directly and compares the result with hand-computed coefficients, or
 * with a numerically differentiated Lagrangian. The other group goes through Solve, whose results
 * here are 0 for success, 1 for a refused setup or a contradiction met in its own reduction, 2
 * when the inner solve fails and 3 when it is interrupted. A system, an objective, a precision and
 * a start point have to be set before Solve can succeed. In the point vectors the n variables come
 * first and the m multipliers follow, so multiplier j sits at index n + j.
 */
#include "numerics/QNTEPLagrangeMethodImp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "MinimisationProblems.h"
#include "NumericsTestSupport.h"
#include "equations/QNTEPLinearFormEquation.h"
#include "equations/QNTEPMonomialEquation.h"
#include "equations/QNTEPMultipliedEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "support/EquationDerivativeChecker.h"

namespace {

constexpr double kPrecision = 1e-8;
// The factor expected on the stationarity equations: 1e-8 / 0.001 = 1e-5. It holds for kPrecision
// alone; a test with another precision has to work out its own scale, as the table of scalings
// below does.
double const kScale = kPrecision / 0.001;

// A bound method over a problem's objective and constraints, precision and start point set.
struct Bound {
  // Makes the method ready for Solve in one step, since Solve refuses when the objective,
  // precision or start point is absent. The objective and system are handed over as plain pointers
  // that the problem still holds, so the problem must outlive the Bound.
  explicit Bound(Problem& problem, unsigned int er = 1) : method(nullptr, nullptr) {
    method.SetSystem(problem.objective.get(), problem.system);
    method.EnableSolverER(er);
    method.SetPrecision(kPrecision);
    method.SetStartPoint(problem.start.data(), nullptr);
  }
  // n must be the problem's variable count, because GetExtremalPoint gets a bare pointer and
  // cannot see how long x is. The multipliers are not part of the result.
  std::vector<double> extremal(unsigned int n) {
    std::vector<double> x(n, 0.0);
    method.GetExtremalPoint(x.data());
    return x;
  }
  QNTEPLagrangeMethodImp method;
};

// Gives null when the equation is of another type, so callers can assert on the concrete type and
// read its coefficients with one call.
QNTEPQuadraticEquation const* quadratic(QNTEPEquation const* e) {
  return dynamic_cast<QNTEPQuadraticEquation const*>(e);
}

// The derivative system against the Lagrangian L(x, l) = f(x) + sum_j l_j g_j(x): the
// stationarity equation of x_i must be scale * dL/dx_i and the constraint rows scale * dL/dl_j
// (once scaled), checked by central differences of L.
::testing::AssertionResult matchesTheLagrangian(QNTEPSystem const& derivative, QNTEPEquation const& f,
                                               QNTEPSystem const& constraints, std::vector<double> const& point) {
  // The sizes come from the original constraints, not from the derivative system, so point must
  // hold n + m values.
  unsigned int n = constraints.GetNumberOfVariables();
  unsigned int m = constraints.GetNumberOfEquations();
  // f and the constraints read their variables from the front of y, which lets the same longer
  // vector serve them and the multipliers behind them.
  auto lagrangian = [&](std::vector<double> const& y) {
    double value = f.Eval(y.data());
    for (unsigned int j = 0; j < m; ++j)
      value += y[n + j] * constraints.GetEquation(j)->Eval(y.data());
    return kScale * value;
  };
  // The derivative system carries the scale in its first n rows but not in the constraint rows.
  // Those are multiplied here, so that both parts can be compared with the gradient of the one
  // scaled function.
  auto stationarity = [&](std::vector<double> const& y, std::vector<double>& g) {
    for (unsigned int i = 0; i < n; ++i)
      g[i] = derivative.GetEquation(i)->Eval(y.data());
    for (unsigned int j = 0; j < m; ++j)
      g[n + j] = kScale * derivative.GetEquation(n + j)->Eval(y.data());
  };
  DerivativeCheckOptions options;
  // With the scale at 1e-5, a missing term of size 1 shifts an entry by just 1e-5. The absolute
  // tolerance has to lie far below that, or such an error would pass.
  options.absTol = 1e-12;
  return CheckGradient(lagrangian, stationarity, point, options);
}

}  // namespace

TEST(LagrangeDerivativeSystem, AffineConstraintGivesOneScaledQuadraticPerVariable) {
  // (x1 - 3)^2 + (x2 - 1)^2 under x1 + x2 - 2 = 0; the scale follows the precision.
  struct Scaling {
    double precision, scale;
  };
  // Each scale is the precision divided by 0.001: 1e-8 gives 1e-5, 1e-6 gives 1e-3, and 1e-3 gives
  // 1.
  Scaling const scalings[] = {{1e-8, 1e-5}, {1e-6, 1e-3}, {1e-3, 1.0}};
  for (Scaling const& scaling : scalings) {
    std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {3.0, 1.0}));
    QNTEPSystem* g = CreateQNTEPSystem(2, 1, nullptr);
    g->ReplaceOneEquation(affine(2, {1.0, 1.0}, -2.0), 0);
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    method.SetSystem(f.get(), g);
    method.SetPrecision(scaling.precision);
    // The last entry is the multiplier's slot. It starts at 99 so that the value 4 expected below
    // can come only from the construction writing it, not from what was there before.
    std::vector<double> point{0.0, 0.0, 99.0};
    ASSERT_EQ(0, method.ConstructDerivativeSystem(g, f.get(), point.data()));
    QNTEPSystem const* d = method.GetDerivativeSystem();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(3u, d->GetNumberOfVariables());
    ASSERT_EQ(3u, d->GetNumberOfEquations());
    // 2 x1 - 6 + x3 and 2 x2 - 2 + x3, both times the scale.
    struct Row {
      unsigned int eq;
      double linearOwn, multiplier, constant;
    };
    Row const rows[] = {{0, 2.0, 1.0, -6.0}, {1, 2.0, 1.0, -2.0}};
    for (Row const& row : rows) {
      // Row i belongs to variable i, so its own linear coefficient is at index row.eq, while the
      // multiplier is variable 2. For x1, the derivative of (x1 - 3)^2 is 2 x1 - 6, and the
      // constraint's coefficient 1 becomes the factor of x3.
      QNTEPQuadraticEquation const* e = quadratic(d->GetEquation(row.eq));
      ASSERT_NE(nullptr, e) << "equation " << row.eq;
      EXPECT_TRUE(e->IsLinear());
      EXPECT_DOUBLE_EQ(row.linearOwn * scaling.scale, e->GetLinear(row.eq)) << scaling.precision;
      EXPECT_DOUBLE_EQ(row.multiplier * scaling.scale, e->GetLinear(2)) << scaling.precision;
      EXPECT_DOUBLE_EQ(row.constant * scaling.scale, e->GetConstant()) << scaling.precision;
    }
    // The constraint itself, unscaled, widened to the multipliers' space.
    QNTEPEquation const* constraint = d->GetEquation(2);
    ASSERT_NE(nullptr, constraint);
    EXPECT_EQ(3u, constraint->GetNumberOfVariables());
    double y[] = {0.5, 0.25, 7.0};
    // 0.5 + 0.25 - 2 = -1.25, which binary floating point represents exactly, so exact equality is
    // fair. The 7 in the multiplier's slot must have no influence.
    EXPECT_EQ(-1.25, constraint->Eval(y));
    // -grad f(0, 0) = (6, 2) = l (1, 1) in the least-squares sense: l = 4.
    EXPECT_NEAR(4.0, point[2], 1e-12);
    // The construction fills in the multiplier but must leave the variables as they were passed
    // in.
    EXPECT_EQ(0.0, point[0]);
    EXPECT_EQ(0.0, point[1]);
    RemoveQNTEPSystem(g);
  }
}

TEST(LagrangeDerivativeSystem, NonAffineConstraintDerivativeBecomesAMultipliedTerm) {
  // (x1 - 1)^2 + (x2 - 1)^2 + (x3 - 1)^2 under x1 x2 x3 - 2 = 0, the product a monomial.
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(3, {1.0, 1.0, 1.0}));
  QNTEPMonomialEquation product(3, 1.0);
  product.AddMultiplier(0, 1);
  product.AddMultiplier(1, 1);
  product.AddMultiplier(2, 1);
  std::unique_ptr<QNTEPQuadraticEquation> two(affine(3, {}, -2.0));
  // The linear form is given the addresses of product and two, which this test owns and which stay
  // in scope until after the system is removed. The form itself is passed to the system, and
  // removing the system is its only release here.
  QNTEPLinearFormEquation* g = new QNTEPLinearFormEquation(3);
  g->AddEquationTerm(1.0, &product);
  g->AddEquationTerm(1.0, two.get());
  QNTEPEquation* equations[] = {g};
  QNTEPSystem* constraints = CreateQNTEPSystem(3, 1, equations);
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(f.get(), constraints);
  method.SetPrecision(kPrecision);
  // The variables lie away from the minimum, so the multiplier is a least-squares value: (0, -2,
  // 1) . (1, 0.5, 2) = 1, divided by the squared length 1 + 0.25 + 4 = 5.25.
  std::vector<double> point{1.0, 2.0, 0.5, 0.0};
  ASSERT_EQ(0, method.ConstructDerivativeSystem(constraints, f.get(), point.data()));
  QNTEPSystem const* d = method.GetDerivativeSystem();
  ASSERT_NE(nullptr, d);
  ASSERT_EQ(4u, d->GetNumberOfEquations());
  // For x1 the expected equation is scale * l * (x2 x3) + scale * (2 x1 - 2). The constraint's
  // derivative is itself a product, so it cannot be folded into one quadratic as in the affine
  // case.
  for (unsigned int i = 0; i < 3; ++i) {
    auto const* form = dynamic_cast<QNTEPLinearFormEquation const*>(d->GetEquation(i));
    ASSERT_NE(nullptr, form) << "equation " << i;
    ASSERT_EQ(2u, form->GetCount());
    // First the multiplier times the constraint's derivative, then the objective's term.
    auto const* multiplied = dynamic_cast<QNTEPMultipliedEquation const*>(form->GetTerm(0).equation);
    ASSERT_NE(nullptr, multiplied);
    // Index 3 is the slot of the first multiplier: three variables plus constraint number 0.
    EXPECT_EQ(3u, multiplied->GetMultiplierVar());
    // The scale sits on the coefficient of both terms of the form. If it were on one alone, the
    // balance between objective and constraint would change and the solution would move.
    EXPECT_EQ(kScale, form->GetTerm(0).coeff);
    EXPECT_NE(nullptr, quadratic(form->GetTerm(1).equation));
    EXPECT_EQ(kScale, form->GetTerm(1).coeff);
  }
  // The second point mixes signs. At the third, the products x2 x3, x1 x3 and x1 x2 vanish, so the
  // multiplier 4 must drop out and leave the objective's part.
  std::vector<std::vector<double>> points{{1.0, 2.0, 0.5, 0.3}, {-0.7, 1.3, 2.1, -1.9}, {0.0, 0.0, 0.0, 4.0}};
  for (auto const& p : points)
    EXPECT_TRUE(matchesTheLagrangian(*d, *f, *constraints, p));
  // Solving needs the second derivatives of the Lagrangian too, so the system's own Jacobian is
  // checked as well as its values.
  EXPECT_TRUE(CheckSystemJacobian(*d, points[1]));
  // At (1, 2, 0.5): -grad f = (0, -2, 1) against grad g = (1, 0.5, 2): l = 1 / 5.25.
  EXPECT_NEAR(1.0 / 5.25, point[3], 1e-15);
  RemoveQNTEPSystem(constraints);
}

TEST(LagrangeDerivativeSystem, QuadraticConstraintsMatchTheLagrangian) {
  for (ProblemMaker make : knownMinima()) {
    std::unique_ptr<Problem> problem = make();
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetPrecision(kPrecision);
    unsigned int m = problem->system->GetNumberOfEquations();
    std::vector<double> point(problem->start);
    // Keeps the start values and appends one zero per constraint, the room the construction needs
    // for writing multipliers.
    point.resize(problem->n + m, 0.0);
    ASSERT_EQ(0, method.ConstructDerivativeSystem(problem->system, problem->objective.get(), point.data()));
    std::vector<double> y(problem->n + m);
    // Gives -0.7, -0.4, -0.1, 0.2 and so on: mixed signs once there are four entries, and no zero
    // that could hide a missing term. The point is unrelated to the one used for construction, so
    // the equations must hold as functions and not just at the start.
    for (unsigned int k = 0; k < y.size(); ++k)
      y[k] = 0.3 * k - 0.7;
    EXPECT_TRUE(matchesTheLagrangian(*method.GetDerivativeSystem(), *problem->objective, *problem->system, y))
        << problem->name;
  }
}

TEST(LagrangeDerivativeSystem, VariableWithoutDependenceGetsTheZeroEquation) {
  // The centre names a value for x1 only and the constraint uses x1 and x2, which leaves x3 in
  // neither.
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(3, {1.0}));
  QNTEPSystem* g = CreateQNTEPSystem(3, 1, nullptr);
  g->ReplaceOneEquation(affine(3, {1.0, 1.0}, -1.0), 0);
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(f.get(), g);
  method.SetPrecision(kPrecision);
  std::vector<double> point{0.0, 0.0, 0.0, 0.0};
  ASSERT_EQ(0, method.ConstructDerivativeSystem(g, f.get(), point.data()));
  // Row 2 is still present, as a form without terms that evaluates to 0. Dropping it would shift
  // the constraint rows and break the rule that row i belongs to variable i.
  auto const* form = dynamic_cast<QNTEPLinearFormEquation const*>(method.GetDerivativeSystem()->GetEquation(2));
  ASSERT_NE(nullptr, form);
  EXPECT_EQ(0u, form->GetCount());
  double y[] = {1.0, 2.0, 3.0, 4.0};
  EXPECT_EQ(0.0, form->Eval(y));
  RemoveQNTEPSystem(g);
}

TEST(LagrangeDerivativeSystem, InitialMultipliersBalanceAGradientInTheConstraintsSpan) {
  // At (1, 1, 1), the minimum of the distance to (2, 2, 2) on the sphere of radius sqrt 3,
  // grad f = -2 (1, 1, 1) = -grad g: the multiplier 1 makes every stationarity residual 0.
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(3, {2.0, 2.0, 2.0}));
  QNTEPSystem* g = CreateQNTEPSystem(3, 1, nullptr);
  g->ReplaceOneEquation(sphere(3, {0, 1, 2}, std::sqrt(3.0)), 0);
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(f.get(), g);
  method.SetPrecision(kPrecision);
  std::vector<double> point{1.0, 1.0, 1.0, 0.0};
  ASSERT_EQ(0, method.ConstructDerivativeSystem(g, f.get(), point.data()));
  EXPECT_NEAR(1.0, point[3], 1e-12);
  std::vector<double> residual(4);
  // Evaluates the three stationarity rows and the constraint row together. The constraint row is
  // unscaled and depends on the rounded square root of 3, hence a small tolerance instead of exact
  // zero.
  method.GetDerivativeSystem()->Eval(point.data(), residual.data());
  for (double r : residual)
    EXPECT_NEAR(0.0, r, 1e-15);
  RemoveQNTEPSystem(g);
}

TEST(LagrangeDerivativeSystem, MissingArgumentsOrNoVariables) {
  std::unique_ptr<Problem> problem = circleProblem();
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(problem->objective.get(), problem->system);
  method.SetPrecision(kPrecision);
  std::vector<double> point(3, 0.0);
  EXPECT_EQ(1, method.ConstructDerivativeSystem(nullptr, problem->objective.get(), point.data()));
  EXPECT_EQ(1, method.ConstructDerivativeSystem(problem->system, nullptr, point.data()));
  EXPECT_EQ(1, method.ConstructDerivativeSystem(problem->system, problem->objective.get(), nullptr));
  // A refused construction must leave no derivative system behind.
  EXPECT_EQ(nullptr, method.GetDerivativeSystem());
  QNTEPSystem* empty = CreateQNTEPSystem(0, 0, nullptr);
  // A system without variables counts as success yet yields no derivative system, so a result of 0
  // alone does not promise a non-null pointer.
  EXPECT_EQ(0, method.ConstructDerivativeSystem(empty, problem->objective.get(), point.data()));
  EXPECT_EQ(nullptr, method.GetDerivativeSystem());
  RemoveQNTEPSystem(empty);
}

TEST(LagrangeSolve, ReachesKnownMinima) {
  // Runs each problem with the method's own reduction on and off; both routes must end at the same
  // known minimum.
  for (unsigned int er : {1u, 0u}) {
    for (ProblemMaker make : knownMinima()) {
      std::unique_ptr<Problem> problem = make();
      Bound bound(*problem, er);
      EXPECT_EQ(0, bound.method.Solve()) << problem->name << " er " << er;
      std::vector<double> x = bound.extremal(problem->n);
      EXPECT_TRUE(reachesTheMinimum(*problem, x, kPrecision)) << "er " << er;
      // Newton's last steps leave the point far closer than the acceptance needs.
      EXPECT_LT(problem->error(x), 1e-6) << problem->name << " er " << er;
    }
  }
}

TEST(LagrangeSolve, RefusesWithoutPrecisionStartPointOrObjective) {
  std::unique_ptr<Problem> problem = circleProblem();
  {
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetStartPoint(problem->start.data(), nullptr);
    EXPECT_EQ(1, method.Solve()) << "precision never set";
    EXPECT_EQ(nullptr, method.GetDerivativeSystem());
    // The refusal is not permanent: supplying the missing precision lets the same object solve.
    // Setting it back to 0 then counts as unset, even after a successful solve.
    method.SetPrecision(kPrecision);
    EXPECT_EQ(0, method.Solve());
    method.SetPrecision(0.0);
    EXPECT_EQ(1, method.Solve()) << "precision set to 0";
  }
  {
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetPrecision(kPrecision);
    EXPECT_EQ(1, method.Solve()) << "no start point";
  }
  {
    // The one-argument binding drops an earlier objective.
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetSystem(problem->system);
    EXPECT_EQ(nullptr, method.GetObjective());
    method.SetPrecision(kPrecision);
    method.SetStartPoint(problem->start.data(), nullptr);
    EXPECT_EQ(1, method.Solve()) << "no objective";
  }
  {
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    EXPECT_EQ(1, method.Solve()) << "nothing bound";
  }
}

TEST(LagrangeSolve, ObjectiveOverMoreVariablesThanTheSystemIsRefused) {
  std::unique_ptr<Problem> problem = circleProblem();
  // The objective spans five variables, more than the system has. Solve must refuse with 1, since
  // the derivative system is laid out by the system's variable count.
  std::unique_ptr<QNTEPQuadraticEquation> wide(squaredDistance(5, {1.0, 1.0, 1.0, 1.0, 1.0}));
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(wide.get(), problem->system);
  method.SetPrecision(kPrecision);
  method.SetStartPoint(problem->start.data(), nullptr);
  EXPECT_EQ(1, method.Solve());
}

TEST(LagrangeSolve, FailuresReportTheirResults) {
  struct Case {
    char const* name;
    unsigned int er;
    int expected;
    bool disjointCircles;  // else a constant equation 1 = 0 beside the circle
  };
  // A contradiction gives 1 when the method's own reduction meets it, and 2 when it surfaces in
  // the inner solve. The constant equation 1 = 0 therefore changes its result with er, while the
  // circles give 2 either way because the reduction does not expose their conflict.
  Case const cases[] = {
      {"inconsistent constant found by its own reduction", 1, 1, false},
      {"inconsistent constant found by the processor's reduction", 0, 2, false},
      {"two circles that do not meet", 0, 2, true},
      {"two circles that do not meet, reduced", 1, 2, true},
  };
  for (Case const& c : cases) {
    std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {3.0, 4.0}));
    QNTEPQuadraticEquation* second = nullptr;
    if (c.disjointCircles) {
      // Subtracting 1 from the squared distance to (5, 0) gives a circle of radius 1. The other
      // has radius 1 about the origin, so with centres 5 apart a gap of 3 remains and no point
      // satisfies both.
      second = squaredDistance(2, {5.0, 0.0});
      second->AddConstant(-1.0);
    } else {
      second = affine(2, {}, 1.0);
    }
    QNTEPEquation* equations[] = {sphere(2, {0, 1}, 1.0), second};
    QNTEPSystem* constraints = CreateQNTEPSystem(2, 2, equations);
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    method.SetSystem(f.get(), constraints);
    method.EnableSolverER(c.er);
    method.SetPrecision(kPrecision);
    double start[] = {0.5, 0.5};
    method.SetStartPoint(start, nullptr);
    EXPECT_EQ(c.expected, method.Solve()) << c.name;
    RemoveQNTEPSystem(constraints);
  }
}

TEST(LagrangeSolve, InterruptStopsTheInnerSolve) {
  std::unique_ptr<Problem> problem = circleProblem();
  int polls = 0;
  // The callback receives the second constructor argument, here the counter, and a nonzero return
  // asks for a stop. It captures nothing, so it can be passed as a plain function.
  QNTEPLagrangeMethodImp method(
      [](void* data) {
        ++*static_cast<int*>(data);
        return 1;
      },
      &polls);
  method.SetSystem(problem->objective.get(), problem->system);
  method.SetPrecision(kPrecision);
  method.SetStartPoint(problem->start.data(), nullptr);
  EXPECT_EQ(3, method.Solve());
  // One poll shows that the first request is obeyed at once and the callback is not asked again on
  // the way out.
  EXPECT_EQ(1, polls);
}

TEST(LagrangeSolve, VariablesAllFixedByTheReduction) {
  // x1 - 2 = 0 fixes x1; x2 occurs in no constraint and keeps its start value.
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {5.0, 7.0}));
  QNTEPSystem* g = CreateQNTEPSystem(2, 1, nullptr);
  g->ReplaceOneEquation(affine(2, {1.0}, -2.0), 0);
  // EnableSolverER is not called, so this relies on the reduction being active by default.
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(f.get(), g);
  method.SetPrecision(kPrecision);
  double start[] = {0.0, 1.0};
  method.SetStartPoint(start, nullptr);
  EXPECT_EQ(0, method.Solve());
  // Solve succeeds without building a derivative system, because no variable is left for the inner
  // solve. Callers must expect null here despite the result 0.
  EXPECT_EQ(nullptr, method.GetDerivativeSystem());
  double x[2];
  method.GetExtremalPoint(x);
  EXPECT_EQ(2.0, x[0]);
  EXPECT_EQ(1.0, x[1]);
  RemoveQNTEPSystem(g);
}

TEST(LagrangeSolve, DerivativeSystemLivesFromSolveToUnbinding) {
  std::unique_ptr<Problem> problem = sphereProblem();
  CountingAllocator counting;
  // The counts are taken before the method exists and compared as differences, so the problem's
  // own earlier allocations do not matter.
  long allocated = CountingAllocator::allocations();
  long released = CountingAllocator::releases();
  {
    // The inner scope makes the method's destructor run before the counts are compared, so
    // whatever it releases is included.
    Bound bound(*problem);
    ASSERT_EQ(0, bound.method.Solve());
    QNTEPSystem const* first = bound.method.GetDerivativeSystem();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(4u, first->GetNumberOfVariables());
    // A second Solve builds a derivative system again. If the first one were not released, the
    // allocation and release counts would differ at the end.
    ASSERT_EQ(0, bound.method.Solve());
    EXPECT_NE(nullptr, bound.method.GetDerivativeSystem());
    bound.method.RemoveSystem();
    EXPECT_EQ(nullptr, bound.method.GetDerivativeSystem());
  }
  EXPECT_EQ(CountingAllocator::allocations() - allocated, CountingAllocator::releases() - released);
}

TEST(LagrangeSolve, SolvesAgainFromTheSameStart) {
  std::unique_ptr<Problem> problem = circleProblem();
  Bound bound(*problem);
  ASSERT_EQ(0, bound.method.Solve());
  std::vector<double> first = bound.extremal(2);
  ASSERT_EQ(0, bound.method.Solve());
  // Compares the doubles exactly. The start point was set once, in Bound, so equal results show
  // that the second Solve begins there again and not from the point the first one reached.
  EXPECT_EQ(first, bound.extremal(2));
}

TEST(LagrangeSolve, WithoutConstraintsOnlyStationarityIsSolved) {
  // With no constraints there are no multipliers, so the derivative system has just the two rows 2
  // (x1 - 1.1) and 2 (x2 - 0.2), both scaled. They vanish at (1.1, 0.2), the expected minimum.
  std::unique_ptr<Problem> problem(new Problem("free", 2, squaredDistance(2, {1.1, 0.2}), {}, {1.0, 0.0},
                                               {1.1, 0.2}));
  Bound bound(*problem, 0);
  EXPECT_EQ(0, bound.method.Solve());
  EXPECT_EQ(2u, bound.method.GetDerivativeSystem()->GetNumberOfEquations());
  EXPECT_TRUE(reachesTheMinimum(*problem, bound.extremal(2), kPrecision));
}
