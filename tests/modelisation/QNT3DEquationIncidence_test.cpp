#include "modelisation/QNT3DEquationIncidence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquationLinearForm.h"
#include "model/QNT3DEquationMonomial.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"

namespace {

constexpr unsigned int N = 8;

// Equations of three kinds over x0..x7, with distinct start values: a chain of quadratics
// x_k^2 - x_k x_{k+1} + (k+1) x_{k+2} - k, and a linear form 2 x1 x5 x6 - 3 x7.
std::unique_ptr<QNT3DEquations> makeSystem(QNT3DContextOptions const& options) {
  std::unique_ptr<QNT3DEquations> system(QNT3DCreateEquationSystem(N, options));
  for (unsigned int v = 0; v < N; ++v) system->addStartPoint(0.5 + 0.25 * v);
  for (unsigned int k = 0; k + 2 < N; ++k) {
    QNT3DEquationQuadratic* q = system->getNewQuadraticEquation();
    q->addQuadratic(1.0, k, k);
    q->addQuadratic(-1.0, k, k + 1);
    q->addLinear(k + 1.0, k + 2);
    q->addConstant(-1.0 * k);
  }
  QNT3DEquationLinearForm* form = system->getNewLinearFormEquation();
  std::unique_ptr<QNT3DEquationMonomial> product(QNT3DCreateEquationMonomial(N, 2.0));
  product->addMultiplier(1, 1);
  product->addMultiplier(5, 1);
  product->addMultiplier(6, 1);
  std::unique_ptr<QNT3DEquationMonomial> last(QNT3DCreateEquationMonomial(N, -3.0));
  last->addMultiplier(7, 1);
  form->addEquationTerm(1.0, product.get());
  form->addEquationTerm(1.0, last.get());
  return system;
}

std::vector<unsigned int> present(QNT3DEquation const& equation) {
  std::vector<unsigned int> found(N);
  found.resize(equation.getPresentVariables(found.data()));
  return found;
}

// Fixing through the incidence gives the system that fixing in every equation gives: the same
// variables left in each equation and the same values at another point.
TEST(EquationIncidence, FixingWhereAVariableOccursEqualsFixingEverywhere) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DEquations> visited = makeSystem(options);
  std::unique_ptr<QNT3DEquations> everywhere = makeSystem(options);
  QNT3DEquationIncidence incidence(*visited);
  incidence.update();
  EXPECT_TRUE(incidence.hasEquations());
  unsigned int const fixedOrder[] = {5, 2, 2, 7, 0};
  for (unsigned int v : fixedOrder) {
    ASSERT_TRUE(incidence.fixEverywhere(v));
    for (int e = 0; e < everywhere->getNumberOfEqs(); ++e)
      ASSERT_TRUE(everywhere->fixEquationVariable(static_cast<unsigned int>(e), v));
  }
  std::vector<double> x(N);
  for (unsigned int v = 0; v < N; ++v) x[v] = std::sin(1.0 + v);
  ASSERT_EQ(visited->getNumberOfEqs(), everywhere->getNumberOfEqs());
  for (int e = 0; e < visited->getNumberOfEqs(); ++e) {
    QNT3DEquation const& a = *visited->getEquation(static_cast<unsigned int>(e));
    QNT3DEquation const& b = *everywhere->getEquation(static_cast<unsigned int>(e));
    EXPECT_EQ(present(a), present(b)) << e;
    EXPECT_EQ(a.eval(x.data()), b.eval(x.data())) << e;
    for (unsigned int v : fixedOrder) EXPECT_EQ(a.evalFirstDeriv(v, x.data()), 0.0) << e;
  }
}

// Equations appended later are fixed once indexed; the inclusive range reaches its last
// variable; a variable outside the system, or in no equation, is no work and no failure.
TEST(EquationIncidence, AppendedEquationsRangesAndAbsentVariables) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DEquations> system(QNT3DCreateEquationSystem(N, options));
  for (unsigned int v = 0; v < N; ++v) system->addStartPoint(1.0 + v);
  QNT3DEquationIncidence incidence(*system);
  incidence.update();
  EXPECT_FALSE(incidence.hasEquations());
  EXPECT_TRUE(incidence.fixEverywhere(3));
  EXPECT_TRUE(incidence.fixEverywhere(N + 5));

  QNT3DEquationQuadratic* q = system->getNewQuadraticEquation();
  for (unsigned int v = 2; v <= 4; ++v) q->addLinear(1.0, v);
  q->addLinear(1.0, 6);
  incidence.update();
  EXPECT_TRUE(incidence.hasEquations());
  ASSERT_TRUE(incidence.fixEverywhere(2, 4));
  EXPECT_EQ(present(*q), std::vector<unsigned int>{6});
  std::vector<double> x(N, 0.0);
  EXPECT_EQ(q->eval(x.data()), 3.0 + 4.0 + 5.0);
  // A range ending at the largest index stops there.
  EXPECT_TRUE(incidence.fixEverywhere(6, 0xFFFFFFFFu));
  EXPECT_TRUE(present(*q).empty());
}

}  // namespace

// The equations each variable occurs in, in equation order; none past the indexed variables.
TEST(EquationIncidence, ListsTheEquationsOfAVariable) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DEquations> system = makeSystem(options);
  QNT3DEquationIncidence incidence(*system);
  incidence.update();
  EXPECT_EQ(incidence.equationsOf(0), std::vector<unsigned int>({0}));
  EXPECT_EQ(incidence.equationsOf(3), std::vector<unsigned int>({1, 2, 3}));
  EXPECT_EQ(incidence.equationsOf(5), std::vector<unsigned int>({3, 4, 5, 6}));
  EXPECT_TRUE(incidence.equationsOf(N + 3).empty());
  ASSERT_TRUE(incidence.fixEverywhere(3));
  EXPECT_TRUE(incidence.equationsOf(3).empty()) << "a fixed variable occurs nowhere";
}

// Equations indexed by a later update follow those of the first in each variable's list, and
// fixing the variable reaches both.
TEST(EquationIncidence, LaterEquationsFollowTheFirstUpdatesOnes) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DEquations> system = makeSystem(options);
  QNT3DEquationIncidence incidence(*system);
  incidence.update();
  QNT3DEquationQuadratic* q = system->getNewQuadraticEquation();
  q->addLinear(2.0, 3);
  q->addLinear(1.0, 0);
  incidence.update();
  EXPECT_EQ(incidence.equationsOf(3), std::vector<unsigned int>({1, 2, 3, 7}));
  EXPECT_EQ(incidence.equationsOf(0), std::vector<unsigned int>({0, 7}));
  EXPECT_EQ(incidence.equationsOf(4), std::vector<unsigned int>({2, 3, 4}));
  ASSERT_TRUE(incidence.fixEverywhere(3));
  EXPECT_TRUE(incidence.equationsOf(3).empty());
  EXPECT_EQ(present(*q), std::vector<unsigned int>{0});
  for (unsigned int e = 1; e <= 3; ++e) EXPECT_FALSE(system->getEquation(e)->isPresent(3)) << e;
}
