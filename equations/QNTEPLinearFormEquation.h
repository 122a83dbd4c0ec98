#ifndef QNTEPLINEARFORMEQUATION_H
#define QNTEPLINEARFORMEQUATION_H

#include "equations/QNTEPEquation.h"

// A weighted sum of equations of any kind, f(x) = sum c_k * g_k(x). Every term equation is
// the form's own copy; every operation delegates to them.
class QNTEPLinearFormEquation : public QNTEPEquation {
public:
  struct term {
    double coeff;
    QNTEPEquation* equation;
  };

  explicit QNTEPLinearFormEquation(unsigned int numberOfVariables);
  // Same space and capacity, every term equation cloned; no comment.
  QNTEPLinearFormEquation(QNTEPLinearFormEquation const& other);
  QNTEPLinearFormEquation& operator=(QNTEPLinearFormEquation const&) = delete;
  ~QNTEPLinearFormEquation() override;

  QNTEPLinearFormEquation* CloneLinearForm() const;
  // Null when a term equation has no mapped copy.
  QNTEPLinearFormEquation* CloneLinearForm(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                           double const* values) const;

  // Appends c and a copy of the equation; the caller keeps its equation. A null equation adds
  // nothing.
  void AddEquationTerm(double c, QNTEPEquation const* equation);
  void RemoveAllTerms();
  // newCapacity below the number of terms in use keeps them all.
  int Resize(unsigned int newCapacity);
  unsigned int GetCount() const { return count; }
  unsigned int GetCapacity() const { return capacity; }
  term const& GetTerm(unsigned int k) const { return terms[k]; }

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
  // Substitutes in every term and returns this form. When one term cannot substitute (null),
  // nothing changes and the result is null.
  QNTEPEquation* SubstVariable(unsigned int var, unsigned int by, double a, double b) override;
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  void Write(nbstream& out) const override;
  using QNTEPEquation::Write;

private:
  // Appends the equation itself: the form takes it over.
  void adopt(double c, QNTEPEquation* equation);

  term* terms;
  unsigned int capacity;
  unsigned int count;
};

#endif
