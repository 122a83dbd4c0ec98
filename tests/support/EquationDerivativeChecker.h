#ifndef EQUATIONDERIVATIVECHECKER_H
#define EQUATIONDERIVATIVECHECKER_H

#include <vector>

#include "DerivativeChecker.h"

class QNTEPEquation;
class QNTEPSystem;

// Checks every analytic derivative an equation offers at one point (point.size() must be
// the equation's GetNumberOfVariables()):
//   - EvalGradient against central differences of Eval (CheckGradient);
//   - EvalFirstDeriv(var) against the gradient entry, for every variable;
//   - GetDerivative(var) evaluated at the point against the gradient entry (a null
//     derivative stands for 0), and the derivative equation's own gradient against central
//     differences of its values.
// Use inside EXPECT_TRUE / ASSERT_TRUE.
::testing::AssertionResult CheckEquationDerivatives(QNTEPEquation const& equation, std::vector<double> const& point,
                                                    DerivativeCheckOptions const& options = DerivativeCheckOptions());

// The same over a table of points; the message names the failing point.
::testing::AssertionResult CheckEquationDerivativesAt(QNTEPEquation const& equation,
                                                      std::vector<std::vector<double>> const& points,
                                                      DerivativeCheckOptions const& options = DerivativeCheckOptions());

// A system's EvalDeriv against central differences of its Eval (CheckJacobian).
::testing::AssertionResult CheckSystemJacobian(QNTEPSystem const& system, std::vector<double> const& point,
                                               DerivativeCheckOptions const& options = DerivativeCheckOptions());

#endif
