/*
 * Compares analytic derivatives at one point with central differences and stops at the first entry
 * that disagrees, which the failure message names with 1-based indices. CheckGradient handles
 * scalar functions, while vector functions end in CheckJacobian: the column form assembles a full
 * matrix for it, and CheckHessian passes the gradient as the vector function. CheckSecondOrder
 * runs the gradient check first, so second derivatives are compared only with differences of a
 * gradient that has already passed.
 */
#include "DerivativeChecker.h"

#include <algorithm>
#include <cmath>

namespace {

// The floor of 1 keeps the step from vanishing near x = 0. With the default step, x = 0.5 gives
// 1e-6 and x = -200 gives 2e-4.
double stepFor(double x, DerivativeCheckOptions const& options) { return options.step * std::max(1.0, std::fabs(x)); }

bool agrees(double analytic, double numeric, DerivativeCheckOptions const& options) {
  double scale = std::max(std::fabs(analytic), std::fabs(numeric));
  // The absolute term decides near zero, the relative one for large values: by default 1000 and
  // 1000.005 agree, since about 0.01 is allowed. A NaN on either side makes the comparison false,
  // so it counts as disagreement.
  return std::fabs(analytic - numeric) <= options.absTol + options.relTol * scale;
}

}  // namespace

::testing::AssertionResult CheckGradient(std::function<double(std::vector<double> const&)> const& value,
                                         std::function<void(std::vector<double> const&, std::vector<double>&)> const& gradient,
                                         std::vector<double> const& point, DerivativeCheckOptions const& options) {
  // Zero-filled to full size because the callback writes by index; a partial it leaves untouched
  // is compared as 0.
  std::vector<double> analytic(point.size(), 0.0);
  gradient(point, analytic);
  for (size_t i = 0; i < point.size(); ++i) {
    double h = stepFor(point[i], options);
    // Fresh copies for each coordinate, so that only x_i is displaced and no earlier shift
    // remains.
    std::vector<double> plus(point), minus(point);
    plus[i] += h;
    minus[i] -= h;
    // For x squared at 3, h is 3e-6 and the quotient is 12h / 2h = 6, matching the analytic 2x.
    double numeric = (value(plus) - value(minus)) / (2 * h);
    if (!agrees(analytic[i], numeric, options))
      return ::testing::AssertionFailure() << "d/dx" << i + 1 << ": analytic " << analytic[i] << ", central difference "
                                           << numeric;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CheckJacobian(std::function<void(std::vector<double> const&, std::vector<double>&)> const& values,
                                         std::function<void(std::vector<double> const&, std::vector<std::vector<double>>&)> const& jacobian,
                                         std::vector<double> const& point, unsigned int rows,
                                         DerivativeCheckOptions const& options) {
  std::vector<std::vector<double>> analytic(rows, std::vector<double>(point.size(), 0.0));
  jacobian(point, analytic);
  // Reused for every column, so values must write all rows each time; an entry it skipped would
  // keep the result of the previous column.
  std::vector<double> fPlus(rows), fMinus(rows);
  for (size_t c = 0; c < point.size(); ++c) {
    double h = stepFor(point[c], options);
    std::vector<double> plus(point), minus(point);
    plus[c] += h;
    minus[c] -= h;
    // One pair of evaluations serves a whole column, as shifting x_c gives the differences of all
    // rows at once.
    values(plus, fPlus);
    values(minus, fMinus);
    for (unsigned int r = 0; r < rows; ++r) {
      double numeric = (fPlus[r] - fMinus[r]) / (2 * h);
      if (!agrees(analytic[r][c], numeric, options))
        return ::testing::AssertionFailure() << "d f" << r + 1 << " / d x" << c + 1 << ": analytic " << analytic[r][c]
                                             << ", central difference " << numeric;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CheckJacobianByColumns(
    std::function<void(std::vector<double> const&, std::vector<double>&)> const& values,
    std::function<void(std::vector<double> const&, unsigned int, std::vector<double>&)> const& column,
    std::vector<double> const& point, unsigned int rows, DerivativeCheckOptions const& options) {
  auto jacobian = [&](std::vector<double> const& x, std::vector<std::vector<double>>& J) {
    std::vector<double> d;
    for (unsigned int c = 0; c < x.size(); ++c) {
      // Cleared for each column, so a row the callback leaves unwritten reads as 0 and not as the
      // previous column's value.
      d.assign(rows, 0.0);
      column(x, c, d);
      // A column of the wrong length cannot agree.
      if (d.size() != rows) d.assign(rows, std::nan(""));
      for (unsigned int r = 0; r < rows; ++r) J[r][c] = d[r];
    }
  };
  return CheckJacobian(values, jacobian, point, rows, options);
}

::testing::AssertionResult CheckHessian(
    std::function<void(std::vector<double> const&, std::vector<double>&)> const& gradient,
    std::function<double(std::vector<double> const&, unsigned int, unsigned int)> const& hessian,
    std::vector<double> const& point, DerivativeCheckOptions const& options) {
  unsigned int const n = static_cast<unsigned int>(point.size());
  // Visits each unordered pair once, for n = 3 (0,1), (0,2) and (1,2). Comparing the two orders
  // directly lets an asymmetry be reported as such, before any differencing.
  for (unsigned int r = 0; r < n; ++r)
    for (unsigned int c = r + 1; c < n; ++c) {
      double const a = hessian(point, r, c), b = hessian(point, c, r);
      if (!agrees(a, b, options))
        return ::testing::AssertionFailure() << "d2/dx" << r + 1 << "dx" << c + 1 << " is " << a << " but d2/dx" << c + 1
                                             << "dx" << r + 1 << " is " << b;
    }
  return CheckJacobianByColumns(
      gradient,
      [&](std::vector<double> const& x, unsigned int c, std::vector<double>& d) {
        // d arrives with n zeroed slots from CheckJacobianByColumns, so indexing up to n is in
        // range.
        for (unsigned int r = 0; r < n; ++r) d[r] = hessian(x, r, c);
      },
      point, n, options);
}

::testing::AssertionResult CheckSecondOrder(
    std::function<double(std::vector<double> const&)> const& value,
    std::function<double(std::vector<double> const&, unsigned int)> const& first,
    std::function<double(std::vector<double> const&, unsigned int, unsigned int)> const& second,
    std::vector<double> const& point, DerivativeCheckOptions const& options) {
  auto gradient = [&](std::vector<double> const& x, std::vector<double>& g) {
    g.resize(x.size());
    for (unsigned int r = 0; r < x.size(); ++r) g[r] = first(x, r);
  };
  ::testing::AssertionResult const firstOrder = CheckGradient(value, gradient, point, options);
  if (!firstOrder) return firstOrder;
  return CheckHessian(gradient, second, point, options);
}
