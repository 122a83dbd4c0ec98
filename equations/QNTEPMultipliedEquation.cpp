/*
 * Evaluates and transforms a product whose first factor is either a variable or a constant,
 * passing the work on the second factor to an owned inner equation. multiplierVar decides which
 * factor applies: while it names a variable, factor is ignored, and FixVariable switches from the
 * variable to the constant. The derivative methods add the product rule's extra term when they
 * differentiate by the factor variable. Copies, mapped or not, clone the inner equation, so two
 * products do not share one.
 */
#include "equations/QNTEPMultipliedEquation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "equations/QNTEPLinearFormEquation.h"
#include "equations/nbstream.h"

QNTEPMultipliedEquation::QNTEPMultipliedEquation(unsigned int numberOfVariables, unsigned int multiplierVar,
                                                 QNTEPEquation const& equation)
    : QNTEPEquation(numberOfVariables), equation(equation.Clone()), multiplierVar(multiplierVar), factor(0.0) {}

QNTEPMultipliedEquation::QNTEPMultipliedEquation(unsigned int numberOfVariables, double factor,
                                                 QNTEPEquation const& equation)
    : QNTEPEquation(numberOfVariables), equation(equation.Clone()), multiplierVar(QNTEP_NO_VARIABLE), factor(factor) {}

QNTEPMultipliedEquation::QNTEPMultipliedEquation(QNTEPMultipliedEquation const& other)
    : QNTEPEquation(other), equation(other.equation->Clone()), multiplierVar(other.multiplierVar), factor(other.factor) {}

QNTEPMultipliedEquation::~QNTEPMultipliedEquation() { delete equation; }

QNTEPEquation* QNTEPMultipliedEquation::Clone() const { return new QNTEPMultipliedEquation(*this); }

QNTEPEquation* QNTEPMultipliedEquation::Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                              double const* values) const {
  bool factorFixed = hasFactorVariable() && fixed != nullptr && values != nullptr && fixed[multiplierVar] != 0;
  bool factorFree = hasFactorVariable() && !factorFixed;
  if (factorFree && (map == nullptr || map[multiplierVar] >= n))
    return nullptr;
  // The constructors below clone what they are given, so this mapped copy is temporary and is
  // freed on return.
  std::unique_ptr<QNTEPEquation> inner(equation->Clone(n, map, fixed, values));
  if (!inner)
    return nullptr;
  if (factorFree)
    return new QNTEPMultipliedEquation(n, map[multiplierVar], *inner);
  return new QNTEPMultipliedEquation(n, factorFixed ? values[multiplierVar] : factor, *inner);
}

unsigned int QNTEPMultipliedEquation::GetPresentVariables(unsigned int* variables) const {
  // One slot more than the larger space, which leaves room to append the factor variable after a
  // full inner list. It is appended only if the inner equation does not already name it.
  std::vector<unsigned int> inner(std::max(GetNumberOfVariables(), equation->GetNumberOfVariables()) + 1);
  unsigned int found = equation->GetPresentVariables(inner.data());
  if (hasFactorVariable() && std::find(inner.begin(), inner.begin() + found, multiplierVar) == inner.begin() + found)
    inner[found++] = multiplierVar;
  std::copy(inner.begin(), inner.begin() + found, variables);
  return found;
}

bool QNTEPMultipliedEquation::IsPresent(unsigned int) const { return true; }

// The variable can occur in both factors, so both are updated: x0*(x0 + x1) with x0 = 2 becomes
// 2*(2 + x1).
void QNTEPMultipliedEquation::FixVariable(unsigned int var, double value) {
  equation->FixVariable(var, value);
  if (hasFactorVariable() && var == multiplierVar) {
    multiplierVar = QNTEP_NO_VARIABLE;
    factor = value;
  }
}

double QNTEPMultipliedEquation::Eval(double const* x) const { return factorAt(x) * equation->Eval(x); }

// Product rule for the factor variable: x0*(x0 + x1) at (2, 3) gives 5 + 2*1 = 7. For other
// variables the factor is just a multiplier.
double QNTEPMultipliedEquation::EvalFirstDeriv(unsigned int var, double const* x) const {
  if (hasFactorVariable() && var == multiplierVar)
    return equation->Eval(x) + x[var] * equation->EvalFirstDeriv(var, x);
  return factorAt(x) * equation->EvalFirstDeriv(var, x);
}

void QNTEPMultipliedEquation::EvalGradient(double const* x, double* grad) const {
  unsigned int n = GetNumberOfVariables();
  double m = factorAt(x);
  if (m != 0.0) {  // NaN multiplies through
    // The inner equation fills as many entries as its own space has, which may exceed n, so it
    // writes to scratch and only the first n are taken.
    std::vector<double> inner(std::max(n, equation->GetNumberOfVariables()), 0.0);
    equation->EvalGradient(x, inner.data());
    for (unsigned int i = 0; i < n; ++i)
      grad[i] = m * inner[i];
  } else {
    std::fill(grad, grad + n, 0.0);
  }
  // Needed even when the factor is 0: x0*(x0 + x1) at (0, 3) has derivative 3 by x0.
  if (hasFactorVariable())
    grad[multiplierVar] += equation->Eval(x);
}

bool QNTEPMultipliedEquation::AbleToSubstituteLinear() const {
  return !hasFactorVariable() && equation->AbleToSubstituteLinear();
}

QNTEPEquation* QNTEPMultipliedEquation::SubstVariable(unsigned int var, unsigned int by, double a, double b) {
  if (hasFactorVariable() && var == multiplierVar)
    return nullptr;  // the factor would become a*x_by + b, which this kind cannot hold
  QNTEPEquation* result = equation->SubstVariable(var, by, a, b);
  if (result == nullptr)
    return nullptr;
  // The inner equation may return itself, changed in place, or a replacement such as a monomial's
  // linear form. Only in the second case is the old one deleted, as this object owns it.
  if (result != equation) {
    delete equation;
    equation = result;
  }
  return this;
}

// A null inner derivative means g does not depend on var. The result is then null too, unless var
// is the factor variable, where g itself remains.
QNTEPEquation* QNTEPMultipliedEquation::GetDerivative(unsigned int var) const {
  std::unique_ptr<QNTEPEquation> d(equation->GetDerivative(var));
  unsigned int n = GetNumberOfVariables();
  if (!hasFactorVariable() || var != multiplierVar) {
    if (!d)
      return nullptr;
    if (hasFactorVariable())
      return new QNTEPMultipliedEquation(n, multiplierVar, *d);
    return new QNTEPMultipliedEquation(n, factor, *d);
  }
  // Product rule: d(x_var * g) = x_var * g' + g.
  if (!d)
    return equation->Clone();
  QNTEPLinearFormEquation* form = new QNTEPLinearFormEquation(n);
  QNTEPMultipliedEquation product(n, var, *d);
  // AddEquationTerm copies its argument, so a local product and this object's own inner equation
  // can both be passed. For x0*(x0^2) the form holds x0*(2*x0) and x0^2.
  form->AddEquationTerm(1.0, &product);
  form->AddEquationTerm(1.0, equation);
  return form;
}

void QNTEPMultipliedEquation::Write(nbstream& out) const {
  if (hasFactorVariable())
    out << "x" << multiplierVar + 1;
  else
    out << factor;
  // The parentheses make the factor apply to the whole inner equation when that is a sum.
  out << "*(";
  equation->Write(out);
  out << ")";
}
