#include "modelisation/QNT3DLeastSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"

namespace {

typedef QNT3DLeastSteps::Rows Rows;

// Rows given densely, each scaled to unit length with its right-hand side.
Rows rows(std::vector<std::vector<double>> const& J, std::vector<double> const& b) {
  Rows out;
  for (std::size_t r = 0; r < J.size(); ++r) {
    double norm = 0.0;
    for (double v : J[r]) norm += v * v;
    norm = std::sqrt(norm);
    for (unsigned int c = 0; c < J[r].size(); ++c) {
      if (J[r][c] == 0.0) continue;
      out.column.push_back(c);
      out.value.push_back(J[r][c] / norm);
    }
    out.rhs.push_back(b[r] / norm);
    out.start.push_back(static_cast<unsigned int>(out.value.size()));
  }
  return out;
}

// The smallest solution of J dx = b, by the normal equations solved densely.
std::vector<double> smallest(std::vector<std::vector<double>> const& J, std::vector<double> const& b) {
  std::size_t const m = J.size(), n = J[0].size();
  std::vector<std::vector<double>> A(m, std::vector<double>(m + 1, 0.0));
  for (std::size_t r = 0; r < m; ++r) {
    for (std::size_t s = 0; s < m; ++s)
      for (std::size_t c = 0; c < n; ++c) A[r][s] += J[r][c] * J[s][c];
    A[r][m] = b[r];
  }
  for (std::size_t p = 0; p < m; ++p)
    for (std::size_t r = p + 1; r < m; ++r) {
      double const f = A[r][p] / A[p][p];
      for (std::size_t c = p; c <= m; ++c) A[r][c] -= f * A[p][c];
    }
  std::vector<double> y(m), dx(n, 0.0);
  for (std::size_t p = m; p-- > 0;) {
    double sum = A[p][m];
    for (std::size_t c = p + 1; c < m; ++c) sum -= A[p][c] * y[c];
    y[p] = sum / A[p][p];
  }
  for (std::size_t r = 0; r < m; ++r)
    for (std::size_t c = 0; c < n; ++c) dx[c] += J[r][c] * y[r];
  return dx;
}

// Two chains of rows over 9 unknowns, ordered so that the band order matters: the step is the
// smallest solution, and a row repeated (a constraint stated twice) changes nothing.
TEST(LeastSteps, TheStepIsTheSmallestSolution) {
  std::vector<std::vector<double>> J = {
      {1, -1, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 2, 0, 0, -1, 0}, {0, 1, -2, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 1, 0, 1, 1},   {0, 0, 1, 0.5, 0, 0, 0, 0, 0}, {0, 0, 0, 3, 0, 0, 1, 0, 0},
  };
  std::vector<double> b = {0.3, -0.2, 0.1, 0.4, -0.5, 0.25};
  std::vector<double> const expected = smallest(J, b);
  std::vector<double> dx;
  QNT3DLeastSteps::smallestStep(rows(J, b), 9, dx);
  for (unsigned int c = 0; c < 9; ++c) EXPECT_NEAR(dx[c], expected[c], 1e-12) << c;
  J.push_back(J[2]);
  b.push_back(b[2]);
  J.push_back({0, 0, 0, 0, 4, 0, 0, -2, 0});
  b.push_back(-0.4);
  QNT3DLeastSteps::smallestStep(rows(J, b), 9, dx);
  for (unsigned int c = 0; c < 9; ++c) EXPECT_NEAR(dx[c], expected[c], 1e-9) << c << ", rows repeated";
}

// x0 + x1 = 2 and x0 x1 = 0.75 from (0, 0.5), one unknown too many with x2 free: Newton reaches
// a solution, and x2, which no equation holds, stays where it starts.
TEST(LeastSteps, NewtonReachesASolutionAndLeavesFreeUnknownsAlone) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DEquations> system(QNT3DCreateEquationSystem(3, options));
  for (double v : {0.0, 0.5, 7.0}) system->addStartPoint(v);
  QNT3DEquationQuadratic* sum = system->getNewQuadraticEquation();
  sum->addLinear(1.0, 0);
  sum->addLinear(1.0, 1);
  sum->addConstant(-2.0);
  QNT3DEquationQuadratic* product = system->getNewQuadraticEquation();
  product->addQuadratic(1.0, 0, 1);
  product->addConstant(-0.75);
  std::vector<double> x(3, 0.0);
  ASSERT_EQ(QNT3DLeastSteps(*system).solve(x.data(), nullptr, nullptr), 0);
  EXPECT_NEAR(x[0] + x[1], 2.0, 1e-9);
  EXPECT_NEAR(x[0] * x[1], 0.75, 1e-9);
  EXPECT_EQ(x[2], 7.0);
}

}  // namespace
