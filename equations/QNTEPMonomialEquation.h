#ifndef QNTEPMONOMIALEQUATION_H
#define QNTEPMONOMIALEQUATION_H

#include "equations/QNTEPEquation.h"

// c * prod x_var^power with integer powers (negative ones allowed). A fixed variable's record
// stays in the array as {QNTEP_NO_VARIABLE, 0} and is inert; a variable has at most one record.
class QNTEPMonomialEquation : public QNTEPEquation {
public:
  struct multiplier {
    unsigned int var;
    int power;
  };

  QNTEPMonomialEquation(unsigned int numberOfVariables, double coefficient);
  // Same space, capacity, records and coefficient; no comment.
  QNTEPMonomialEquation(QNTEPMonomialEquation const& other);
  QNTEPMonomialEquation& operator=(QNTEPMonomialEquation const&) = delete;
  ~QNTEPMonomialEquation() override;

  QNTEPMonomialEquation* CloneMonomial() const;
  // Without fixed or values nothing counts as fixed. Null when a free variable has no place
  // (map null or map[var] >= n).
  QNTEPMonomialEquation* CloneMonomial(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                       double const* values) const;

  void SetCoeff(double c) { coefficient = c; }
  double GetCoeff() const { return coefficient; }
  // Adds power to var's record, or appends {var, power}; nothing for power 0 or no variable.
  void AddMultiplier(unsigned int var, int power);
  // newCapacity below the number of records in use keeps them all.
  int Resize(unsigned int newCapacity);
  unsigned int GetCount() const { return count; }
  unsigned int GetCapacity() const { return capacity; }
  multiplier const& GetMultiplier(unsigned int k) const { return multipliers[k]; }

  // x^p by |p| multiplications from 1.0; a negative p divides 1.0 by x^|p|.
  static double calcPower(double x, int p);
  // The derivative of the monomial by the variable of record k.
  double EvalMonomialDerivative(unsigned int k, double const* x) const;

  // QNTEPEquation
  unsigned int GetPresentVariables(unsigned int* variables) const override;
  bool IsPresent(unsigned int var) const override;
  QNTEPEquation* Clone() const override;
  QNTEPEquation* Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override;
  QNTEPQuadraticEquation* ConvertToQuadratic() const override;
  void FixVariable(unsigned int var, double value) override;
  double Eval(double const* x) const override;
  double EvalFirstDeriv(unsigned int var, double const* x) const override;
  void EvalGradient(double const* x, double* grad) const override;
  // This monomial when var is not a factor; else a new linear form of monomials (the caller
  // deletes this one). Null for a negative power with b non-zero: no finite sum of
  // monomials equals it.
  QNTEPEquation* SubstVariable(unsigned int var, unsigned int by, double a, double b) override;
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  void Write(nbstream& out) const override;
  using QNTEPEquation::Write;

private:
  void append(unsigned int var, int power);
  // The record of var with a non-zero power, or count.
  unsigned int findPresent(unsigned int var) const;
  // c * prod over the records with a variable except record skip.
  double productWithout(unsigned int skip, double const* x) const;

  multiplier* multipliers;
  unsigned int capacity;
  unsigned int count;
  double coefficient;
};

// The binomial coefficient n over k in double precision; 0 unless 0 <= k <= n.
double C(int n, int k);

#endif
