/*
 * Adapts equations and systems, which evaluate through raw pointers, to the vector callbacks of
 * the generic checkers. For an equation, EvalGradient is first verified against differences of
 * Eval and then becomes the reference for EvalFirstDeriv and GetDerivative. Each derivative
 * equation then has its own gradient checked, which covers second derivatives. The first failure
 * ends the check, and its message says which evaluation route disagreed.
 */
#include "EquationDerivativeChecker.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPSystem.h"

namespace {

bool agrees(double a, double b, DerivativeCheckOptions const& options) {
  return std::fabs(a - b) <= options.absTol + options.relTol * std::max(std::fabs(a), std::fabs(b));
}

::testing::AssertionResult checkGradientOf(QNTEPEquation const& equation, std::vector<double> const& point,
                                           DerivativeCheckOptions const& options) {
  // CheckGradient gives g one slot per entry of point, so EvalGradient has room only if point
  // matches the equation's variable count.
  return CheckGradient([&](std::vector<double> const& x) { return equation.Eval(x.data()); },
                       [&](std::vector<double> const& x, std::vector<double>& g) { equation.EvalGradient(x.data(), g.data()); },
                       point, options);
}

}  // namespace

::testing::AssertionResult CheckEquationDerivatives(QNTEPEquation const& equation, std::vector<double> const& point,
                                                    DerivativeCheckOptions const& options) {
  unsigned int n = equation.GetNumberOfVariables();
  // The evaluation calls receive bare pointers without a length, so a size mismatch has to be
  // caught before the first of them.
  if (point.size() != n)
    return ::testing::AssertionFailure() << "point has " << point.size() << " entries, the equation " << n << " variables";
  ::testing::AssertionResult gradient = checkGradientOf(equation, point, options);
  if (!gradient)
    return ::testing::AssertionFailure() << "EvalGradient: " << gradient.message();
  // Evaluated once at the unshifted point and reused as the reference for every variable in the
  // loop.
  std::vector<double> g(n, 0.0);
  equation.EvalGradient(point.data(), g.data());
  for (unsigned int var = 0; var < n; ++var) {
    double first = equation.EvalFirstDeriv(var, point.data());
    if (!agrees(first, g[var], options))
      return ::testing::AssertionFailure() << "EvalFirstDeriv(x" << var + 1 << ") = " << first << ", gradient entry " << g[var];
    // The returned equation is owned here and freed at the end of each pass, including on the
    // early failure returns.
    std::unique_ptr<QNTEPEquation> derivative(equation.GetDerivative(var));
    double value = derivative ? derivative->Eval(point.data()) : 0.0;
    // A null derivative is compared as 0, so it passes only where the gradient entry is itself
    // within tolerance of zero; an entry of 0.5 fails by default.
    if (!agrees(value, g[var], options))
      return ::testing::AssertionFailure() << "GetDerivative(x" << var + 1 << ") evaluates to " << value << ", gradient entry "
                                           << g[var] << (derivative ? "" : " (null derivative)");
    // Its value has been compared already, and there is no equation left whose gradient could be
    // checked.
    if (!derivative)
      continue;
    // checkGradientOf sizes its buffers from point, so the derivative must keep all n variables,
    // even those that no longer occur in it.
    if (derivative->GetNumberOfVariables() != n)
      return ::testing::AssertionFailure() << "GetDerivative(x" << var + 1 << ") lives in a space of "
                                           << derivative->GetNumberOfVariables() << " variables, not " << n;
    ::testing::AssertionResult second = checkGradientOf(*derivative, point, options);
    if (!second)
      return ::testing::AssertionFailure() << "gradient of GetDerivative(x" << var + 1 << "): " << second.message();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CheckEquationDerivativesAt(QNTEPEquation const& equation,
                                                      std::vector<std::vector<double>> const& points,
                                                      DerivativeCheckOptions const& options) {
  // Stops at the first failing point, whose index in the message is 0-based, unlike the variable
  // numbers. An empty table succeeds.
  for (size_t p = 0; p < points.size(); ++p) {
    ::testing::AssertionResult result = CheckEquationDerivatives(equation, points[p], options);
    if (!result)
      return ::testing::AssertionFailure() << "at point " << p << ": " << result.message();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CheckSystemJacobian(QNTEPSystem const& system, std::vector<double> const& point,
                                               DerivativeCheckOptions const& options) {
  unsigned int n = system.GetNumberOfVariables();
  unsigned int m = system.GetNumberOfEquations();
  if (point.size() != n)
    return ::testing::AssertionFailure() << "point has " << point.size() << " entries, the system " << n << " variables";
  return CheckJacobian([&](std::vector<double> const& x, std::vector<double>& r) { system.Eval(x.data(), r.data()); },
                       [&](std::vector<double> const& x, std::vector<std::vector<double>>& J) {
                         // EvalDeriv takes an array of row pointers. They point into J's own rows,
                         // already sized m by n by CheckJacobian, so the results land in J without
                         // a copy.
                         std::vector<double*> rows(m);
                         for (unsigned int k = 0; k < m; ++k)
                           rows[k] = J[k].data();
                         system.EvalDeriv(x.data(), rows.data());
                       },
                       point, m, options);
}
