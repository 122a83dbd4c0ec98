/*
 * Drives the optimisation methods through the facade that callers use: a factory picks the
 * Lagrange or the projected gradient method by kind, binds it, and forwards settings to it. The
 * tests compare the facade's calls with the state of the inner method, then run complete
 * minimisations and check the return code or the minimum. Problems come from shared factories and
 * are built anew for each run. The inner method keeps a copy of the objective but points to the
 * caller's constraint system, so that system has to outlive the facade.
 */
#include "numerics/QNTEPOptimizationMethod.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MinimisationProblems.h"
#include "NumericsTestSupport.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "numerics/QNTEPGradientMethod.h"
#include "numerics/QNTEPLagrangeMethodImp.h"
#include "numerics/QNTEPOptimizationMethodImp.h"

namespace {

constexpr double kPrecision = 1e-8;

// Ties the factory and its matching remove function to a scope. Declare it after the problem, so
// that it is destroyed first and the method never points to a system that is gone.
struct Facade {
  Facade(Problem& problem, OptMethod kind)
      : method(CreateQNTEPOptimizationMethod(problem.objective.get(), problem.system, nullptr, nullptr, kind)) {}
  ~Facade() { RemoveQNTEPOptimizationMethod(method); }
  // Needs a successful creation, which the tests check first where that is in question. The
  // downcast reaches the method behind the facade, whose getters the facade does not show.
  QNTEPOptMethod* inner() const { return static_cast<QNTEPOptimizationMethodImp*>(method)->GetMethod(); }
  QNTEPOptimizationMethod* method;
};

}  // namespace

// A kind outside the enumeration yields null, and the unchanged count shows that nothing was
// allocated before the kind was rejected. The problem is built before counting starts. Removing
// null is allowed, so a caller need not test the result before cleaning up.
TEST(OptimizationFacade, UnknownKindCreatesNothing) {
  std::unique_ptr<Problem> problem = circleProblem();
  CountingAllocator counting;
  long allocated = CountingAllocator::allocations();
  EXPECT_EQ(nullptr, CreateQNTEPOptimizationMethod(problem->objective.get(), problem->system, nullptr, nullptr,
                                                   static_cast<OptMethod>(2)));
  EXPECT_EQ(nullptr, CreateQNTEPOptimizationMethod(problem->objective.get(), problem->system, nullptr, nullptr,
                                                   static_cast<OptMethod>(-1)));
  EXPECT_EQ(allocated, CountingAllocator::allocations());
  RemoveQNTEPOptimizationMethod(nullptr);
}

// The dynamic casts show which class was created. The constraint system is the caller's own
// object, while the objective must be at another address.
TEST(OptimizationFacade, CreatesAndBindsTheMethodOfItsKind) {
  std::unique_ptr<Problem> problem = circleProblem();
  {
    Facade facade(*problem, QNTEP_OPT_LAGRANGE);
    ASSERT_NE(nullptr, facade.method);
    EXPECT_NE(nullptr, dynamic_cast<QNTEPLagrangeMethodImp*>(facade.inner()));
    EXPECT_EQ(problem->system, facade.inner()->GetSystem());
    EXPECT_NE(nullptr, facade.inner()->GetObjective());
    EXPECT_NE(problem->objective.get(), facade.inner()->GetObjective());  // a copy
  }
  {
    Facade facade(*problem, QNTEP_OPT_GRADIENT);
    ASSERT_NE(nullptr, facade.method);
    EXPECT_NE(nullptr, dynamic_cast<QNTEPGradientMethod*>(facade.inner()));
    EXPECT_EQ(problem->system, facade.inner()->GetSystem());
  }
}

TEST(OptimizationFacade, ForwardsEverySetting) {
  std::unique_ptr<Problem> problem = circleProblem();
  for (OptMethod kind : {QNTEP_OPT_LAGRANGE, QNTEP_OPT_GRADIENT}) {
    Facade facade(*problem, kind);
    QNTEPOptMethod* inner = facade.inner();
    facade.method->SetPrecision(1e-6);
    EXPECT_EQ(1e-6, inner->GetPrecision());
    facade.method->SetStartPoint(problem->start.data());
    EXPECT_NE(0u, inner->GetState() & QNTEP_STATE_START_POINT);
    EXPECT_EQ(nullptr, inner->GetWeights()) << "the facade never passes weights";
    facade.method->SetMethod(3);
    EXPECT_EQ(3u, inner->GetSolverMethod());
    facade.method->SetNumberOfIterations(9);
    if (kind == QNTEP_OPT_GRADIENT) {
      QNTEPGradientMethod* gradient = static_cast<QNTEPGradientMethod*>(inner);
      // For the gradient method the forwarded 9 goes to the maximum number of iterations, and the
      // count inherited from the base class reads 6. With Lagrange the same call sets that
      // inherited count.
      EXPECT_EQ(6u, gradient->GetIterationCount());
      EXPECT_EQ(9u, gradient->GetMaxIterations());
      facade.method->SelectPreciseMode(0);
      // The mode selects the number of outer iterations: 15 for 0 and 30 for 1.
      EXPECT_EQ(15u, gradient->GetNumberOfOuterIterations());
      facade.method->SelectPreciseMode(1);
      EXPECT_EQ(30u, gradient->GetNumberOfOuterIterations());
    } else {
      EXPECT_EQ(9u, inner->GetIterationCount());
    }
    facade.method->RemoveSystem();
    EXPECT_EQ(nullptr, inner->GetSystem());
    EXPECT_EQ(nullptr, inner->GetObjective());
    // An unbound method refuses to run and returns 1, as its settings alone are not enough.
    EXPECT_EQ(1, facade.method->Run());
  }
}

TEST(OptimizationFacade, SwitchesReachTheInnerSolves) {
  // A constant equation 1 = 0 beside the circle: the method's own reduction reports it (1 for
  // Lagrange, 2 for the projected gradient); switched off, the processor's reduction does (2).
  struct Case {
    OptMethod kind;
    unsigned int er;
    int expected;
  };
  Case const cases[] = {{QNTEP_OPT_LAGRANGE, 1, 1}, {QNTEP_OPT_LAGRANGE, 0, 2}, {QNTEP_OPT_GRADIENT, 1, 2},
                        {QNTEP_OPT_GRADIENT, 0, 2}};
  for (Case const& c : cases) {
    // Squared distance to (3, 4), to be minimised on the unit circle; only the added constant
    // equation makes the problem unsolvable.
    std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {3.0, 4.0}));
    QNTEPEquation* equations[] = {sphere(2, {0, 1}, 1.0), affine(2, {}, 1.0)};
    QNTEPSystem* constraints = CreateQNTEPSystem(2, 2, equations);
    QNTEPOptimizationMethod* method = CreateQNTEPOptimizationMethod(f.get(), constraints, nullptr, nullptr, c.kind);
    double start[] = {0.5, 0.5};
    method->SetStartPoint(start);
    method->SetPrecision(kPrecision);
    method->SelectPreciseMode(0);
    method->EnableER(c.er);
    EXPECT_EQ(c.expected, method->Run()) << "kind " << c.kind << " er " << c.er;
    // The method goes before the system it is bound to.
    RemoveQNTEPOptimizationMethod(method);
    RemoveQNTEPSystem(constraints);
  }
}

TEST(OptimizationFacade, DragsAVertexUnderConstraints) {
  // As the moving-under-constraints solve uses it: precision given, the projected gradient
  // in calculation mode 0.
  for (OptMethod kind : {QNTEP_OPT_LAGRANGE, QNTEP_OPT_GRADIENT}) {
    // Each maker builds a new problem, so the second kind does not start from anything the first
    // one left behind.
    for (ProblemMaker make : smallDrags()) {
      std::unique_ptr<Problem> problem = make();
      Facade facade(*problem, kind);
      facade.method->SetStartPoint(problem->start.data());
      facade.method->SetPrecision(kPrecision);
      if (kind == QNTEP_OPT_GRADIENT)
        facade.method->SelectPreciseMode(0);
      // Asserted and not just expected, because the extremal point means nothing after a failed
      // run.
      ASSERT_EQ(0, facade.method->Run()) << problem->name << " kind " << kind;
      std::vector<double> x(problem->n);
      facade.method->GetExtremalPoint(x.data());
      EXPECT_TRUE(reachesTheMinimum(*problem, x, kPrecision)) << "kind " << kind;
    }
  }
}

// SetPrecision is left out on purpose. The other settings are given for both kinds, so the missing
// precision is what separates the two results.
TEST(OptimizationFacade, RestrictedRunNeedsAPrecisionForLagrange) {
  // Restricted as the geometric model does it: no precision given. The projected gradient
  // keeps the one of its binding; Lagrange's equations would be scaled by zero, so it refuses.
  struct Case {
    OptMethod kind;
    int expected;
  };
  Case const cases[] = {{QNTEP_OPT_GRADIENT, 0}, {QNTEP_OPT_LAGRANGE, 1}};
  for (Case const& c : cases) {
    std::unique_ptr<Problem> problem = circleProblem();
    Facade facade(*problem, c.kind);
    facade.method->SetStartPoint(problem->start.data());
    facade.method->EnableER(0);
    facade.method->EnableDecomp(0);
    facade.method->SetMethod(4);
    facade.method->SetNumberOfIterations(10);
    EXPECT_EQ(c.expected, facade.method->Run()) << "kind " << c.kind;
  }
}
