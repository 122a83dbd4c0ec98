#ifndef QNTEPTRIGONOMETRICEQUATION_H
#define QNTEPTRIGONOMETRICEQUATION_H

#include "equations/QNTEPEquation.h"

// Sums of terms c * f1(x_i) * f2(x_j), each factor the constant 1, x, cos x or sin x of one
// variable, evaluated and differentiated in closed form.
class QNTEPTrigonometricEquation : public QNTEPEquation {
public:
  // Factor kinds.
  enum { KIND_CONSTANT = 0, KIND_VARIABLE = 1, KIND_COS = 2, KIND_SIN = 3 };

  struct term {
    unsigned int var1;
    unsigned int var2;
    unsigned int kind1;
    unsigned int kind2;
    double coeff;
  };

  explicit QNTEPTrigonometricEquation(unsigned int numberOfVariables);
  // Same space, capacity and terms; no comment.
  QNTEPTrigonometricEquation(QNTEPTrigonometricEquation const& other);
  QNTEPTrigonometricEquation& operator=(QNTEPTrigonometricEquation const&) = delete;
  ~QNTEPTrigonometricEquation() override;

  QNTEPTrigonometricEquation* CloneTrigonometric() const;
  // Without fixed or values the terms are copied with their variable numbers unchanged.
  // Otherwise null when a free variable has no place (map null or map[var] >= n).
  QNTEPTrigonometricEquation* CloneTrigonometric(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                 double const* values) const;

  // Appends c * f1(x_var1) * f2(x_var2) in normal form; nothing for c exactly 0 or a kind
  // outside 0..3.
  void AddFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2);
  // The summed coefficient of the terms with the same normal form; the factor order does not
  // matter.
  double GetFunction(unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2) const;
  // newCapacity below the number of terms in use keeps them all.
  int Resize(unsigned int newCapacity);
  // Sorts, merges equal terms and collects the constant into the first term.
  void Compress();
  unsigned int GetCount() const { return count; }
  unsigned int GetCapacity() const { return capacity; }
  term const& GetTerm(unsigned int k) const { return terms[k]; }

  // Term steps.
  static void setTerm(term& t, double c, unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2);
  static void formatTerm(term& t);
  // No variable, only constant factors, or a coefficient of exactly 0.
  static bool IsConstant(term const& t);
  static bool is_before(term const& a, term const& b);
  static double CalcTerm(term const& t, double x1, double x2);
  static double CalcSubTerm(term const& t, double x, unsigned int kind);
  // The derivative of the term by the variable of factor which (1 or 2).
  static double CalcSubTermDiv(term const& t, double const* x, unsigned int which);

  // QNTEPEquation
  using QNTEPEquation::IsConstant;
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
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  void Write(nbstream& out) const override;
  using QNTEPEquation::Write;

private:
  void append(term const& t);

  term* terms;
  unsigned int capacity;
  unsigned int count;
};

#endif
