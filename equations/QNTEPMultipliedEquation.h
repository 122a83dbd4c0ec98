#ifndef QNTEPMULTIPLIEDEQUATION_H
#define QNTEPMULTIPLIEDEQUATION_H

#include "equations/QNTEPEquation.h"

// m * g(x): a factor m, one variable x_multiplierVar or a constant, times an inner equation
// g that is this equation's own copy.
class QNTEPMultipliedEquation : public QNTEPEquation {
public:
  // The factor is the variable multiplierVar; the caller keeps its equation.
  QNTEPMultipliedEquation(unsigned int numberOfVariables, unsigned int multiplierVar, QNTEPEquation const& equation);
  // The factor is the constant factor; the caller keeps its equation.
  QNTEPMultipliedEquation(unsigned int numberOfVariables, double factor, QNTEPEquation const& equation);
  QNTEPMultipliedEquation(QNTEPMultipliedEquation const& other);
  QNTEPMultipliedEquation& operator=(QNTEPMultipliedEquation const&) = delete;
  ~QNTEPMultipliedEquation() override;

  QNTEPEquation const& GetEquation() const { return *equation; }
  // QNTEP_NO_VARIABLE when the factor is the constant GetFactor().
  unsigned int GetMultiplierVar() const { return multiplierVar; }
  double GetFactor() const { return factor; }

  // QNTEPEquation
  unsigned int GetPresentVariables(unsigned int* variables) const override;
  bool IsPresent(unsigned int var) const override;
  QNTEPEquation* Clone() const override;
  // Without fixed or values the factor variable counts as free. Null when the inner equation
  // has no mapped copy or a free factor variable has no place (map null or map[var] >= n).
  QNTEPEquation* Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override;
  void FixVariable(unsigned int var, double value) override;
  double Eval(double const* x) const override;
  double EvalFirstDeriv(unsigned int var, double const* x) const override;
  void EvalGradient(double const* x, double* grad) const override;
  bool AbleToSubstituteLinear() const override;
  // Substitutes in the inner equation and returns this one; null when the inner equation
  // cannot substitute or var is the factor variable.
  QNTEPEquation* SubstVariable(unsigned int var, unsigned int by, double a, double b) override;
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  void Write(nbstream& out) const override;
  using QNTEPEquation::Write;

private:
  bool hasFactorVariable() const { return multiplierVar != QNTEP_NO_VARIABLE; }
  double factorAt(double const* x) const { return hasFactorVariable() ? x[multiplierVar] : factor; }

  QNTEPEquation* equation;
  unsigned int multiplierVar;
  double factor;
};

#endif
