#ifndef DERIVATIVECHECKER_H
#define DERIVATIVECHECKER_H

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The one checker of analytic derivatives against central differences, used by every
// equation kind, generator, constraint and evaluation procedure.
//   value(x)           the scalar function
//   gradient(x, g)     writes the analytic partial derivatives into g (g has x.size() slots)
// Each partial must agree with (f(x + h e_i) - f(x - h e_i)) / 2h, where h scales with |x_i|,
// within absTol + relTol * max(|analytic|, |numeric|).
struct DerivativeCheckOptions {
  double step = 1e-6;
  double relTol = 1e-5;
  double absTol = 1e-6;
};

::testing::AssertionResult CheckGradient(std::function<double(std::vector<double> const&)> const& value,
                                         std::function<void(std::vector<double> const&, std::vector<double>&)> const& gradient,
                                         std::vector<double> const& point,
                                         DerivativeCheckOptions const& options = DerivativeCheckOptions());

// The same for a vector function: jacobian(x, J) writes J[r][c] = d f_r / d x_c.
::testing::AssertionResult CheckJacobian(std::function<void(std::vector<double> const&, std::vector<double>&)> const& values,
                                         std::function<void(std::vector<double> const&, std::vector<std::vector<double>>&)> const& jacobian,
                                         std::vector<double> const& point, unsigned int rows,
                                         DerivativeCheckOptions const& options = DerivativeCheckOptions());

// CheckJacobian with the analytic Jacobian given one column at a time: column(x, c, d) writes the
// rows values of d f / d x_c into d (for derivatives that come one variable at a time).
::testing::AssertionResult CheckJacobianByColumns(
    std::function<void(std::vector<double> const&, std::vector<double>&)> const& values,
    std::function<void(std::vector<double> const&, unsigned int, std::vector<double>&)> const& column,
    std::vector<double> const& point, unsigned int rows, DerivativeCheckOptions const& options = DerivativeCheckOptions());

// Second derivatives: hessian(x, r, c) = d² f / dx_r dx_c must agree with central differences of
// the analytic gradient(x, g) and be symmetric within the same tolerance.
::testing::AssertionResult CheckHessian(
    std::function<void(std::vector<double> const&, std::vector<double>&)> const& gradient,
    std::function<double(std::vector<double> const&, unsigned int, unsigned int)> const& hessian,
    std::vector<double> const& point, DerivativeCheckOptions const& options = DerivativeCheckOptions());

// CheckGradient and CheckHessian together, for a function that gives its value and its first and
// second derivatives one at a time (first(x, r), second(x, r, c)).
::testing::AssertionResult CheckSecondOrder(
    std::function<double(std::vector<double> const&)> const& value,
    std::function<double(std::vector<double> const&, unsigned int)> const& first,
    std::function<double(std::vector<double> const&, unsigned int, unsigned int)> const& second,
    std::vector<double> const& point, DerivativeCheckOptions const& options = DerivativeCheckOptions());

#endif
