#ifndef QNTEPQUADRATICEQUATION_H
#define QNTEPQUADRATICEQUATION_H

#include "equations/QNTEPEquation.h"

// A polynomial of degree at most two, kept as a flat array of terms c * x_var1 * x_var2
// (QNTEP_NO_VARIABLE in a slot drops that factor). Several terms may describe one monomial
// until Compress merges them; a coefficient of exactly 0.0 counts as absent, NaN as present.
class QNTEPQuadraticEquation : public QNTEPEquation {
public:
  struct term {
    unsigned int var1;
    unsigned int var2;
    double coeff;
  };

  explicit QNTEPQuadraticEquation(unsigned int numberOfVariables);
  // No terms yet, room for capacity of them.
  QNTEPQuadraticEquation(unsigned int numberOfVariables, unsigned int capacity);
  // Same space, capacity and terms in the same order; no comment.
  QNTEPQuadraticEquation(QNTEPQuadraticEquation const& other);
  QNTEPQuadraticEquation& operator=(QNTEPQuadraticEquation const&) = delete;
  ~QNTEPQuadraticEquation() override;

  // Storage. newCapacity must not be below the number of terms in use.
  int Resize(unsigned int newCapacity);
  // Back to the state of a new equation over numberOfVariables variables: no terms (kept in the
  // equation itself again), no comment.
  void Empty(unsigned int numberOfVariables);
  // Becomes what the copy constructor makes of other: its space, capacity and terms in the same
  // order, no comment.
  void CopyFrom(QNTEPQuadraticEquation const& other);
  QNTEPQuadraticEquation* CloneQuadratic() const;
  // The mapped copy (see Clone) at a cost of this equation's terms, whatever the size n of
  // the new space: the reduction copies every equation of large systems through it.
  QNTEPQuadraticEquation* CloneQuadratic(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                         double const* values) const;
  unsigned int GetCount() const { return count; }
  unsigned int GetCapacity() const { return capacity; }
  term const& GetTerm(unsigned int k) const { return terms[k]; }

  // Builders: Add* append without merging.
  void AddQuadratic(double c, unsigned int i, unsigned int j);
  void AddLinear(double c, unsigned int i);
  void AddConstant(double c);
  // The first matching term gets c and later matching ones 0.0; appends when none matches.
  // SetQuadratic matches the slots (i, j) in that order only.
  void SetQuadratic(double c, unsigned int i, unsigned int j);
  void SetLinear(double c, unsigned int i);
  void SetConstant(double c);
  void MultiplyByScalar(double s);
  // Appends copies of the other's terms, then compresses.
  void AddQuadraticEquation(QNTEPQuadraticEquation const& other);
  // Multiplies an affine equation by x_var: 0; 1 (nothing changed) when it is not affine.
  int MultiplyBy(unsigned int var);

  // Queries (sums over every term of the monomial).
  double GetQuadratic(unsigned int i, unsigned int j) const;
  double GetLinear(unsigned int i) const;
  double GetConstant() const;
  // GetPresentVariables without a temporary array: flags holds one bool per variable, all
  // false on entry and again on return.
  unsigned int GetPresentVariablesCache(unsigned int* variables, bool* flags) const;
  // The same, stopping once more than limit variables are found: the answer is then limit + 1
  // and the list incomplete. Rules that look for one or two variables need no more.
  unsigned int GetPresentVariablesCache(unsigned int* variables, bool* flags, unsigned int limit) const;
  // Only squares and constants, all non-zero summed square coefficients of one sign.
  // values[i] gets the summed square coefficient of variable i, indices the square variables
  // in order of first appearance (their number in *numberOfIndices when given). With any of
  // the three arrays null, arrays of its own are used; flags must be all false on entry.
  bool IsQuadraticSummOnly(double* values, bool* flags, unsigned int* indices,
                           unsigned int* numberOfIndices = nullptr) const;
  // Exactly a*x_i^2 + a*x_j^2 - a with a != 0.
  bool IsOTT(unsigned int i, unsigned int j) const;
  // d^T H d for the constant Hessian H (x is not used).
  double EvalSecondDerivOnVector(double const* x, double const* d) const;

  // Canonical form: products (var1 <= var2) by index, then linear terms, then constants;
  // equal monomials merged, exact zeros dropped.
  void Compress();
  // Zeroes coefficients below eps relative to the largest magnitude (mode 0) or absolutely.
  void Reduce(int mode, double eps);

  // QNTEPEquation
  bool IsQuadratic() const override;
  bool IsLinear() const override;
  bool IsConstant() const override;
  unsigned int GetPresentVariables(unsigned int* variables) const override;
  bool IsPresent(unsigned int var) const override;
  QNTEPEquation* Clone() const override;
  QNTEPEquation* Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override;
  void FixVariable(unsigned int var, double value) override;
  double Eval(double const* x) const override;
  // Eval's sum, inline for callers that know the equation is of this very kind: the line
  // search evaluates tiny systems many times a step, where the call costs as much as the sum.
  double EvalTerms(double const* x) const {
    double sum = 0.0;
    for (unsigned int k = 0; k < count; ++k) {
      term const& t = terms[k];
      if (t.coeff == 0.0)  // absent; NaN counts as present
        continue;
      unsigned int const v1 = t.var1, v2 = t.var2;
      if (v1 != QNTEP_NO_VARIABLE)
        sum += v2 != QNTEP_NO_VARIABLE ? t.coeff * x[v1] * x[v2] : t.coeff * x[v1];
      else
        sum += v2 != QNTEP_NO_VARIABLE ? t.coeff * x[v2] : t.coeff;
    }
    return sum;
  }
  double EvalFirstDeriv(unsigned int var, double const* x) const override;
  void EvalGradient(double const* x, double* grad) const override;
  bool AbleToSubstituteLinear() const override;
  // Always changes this equation in place and returns it.
  QNTEPEquation* SubstVariable(unsigned int var, unsigned int by, double a, double b) override;
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  void Write(nbstream& out) const override;
  using QNTEPEquation::Write;

private:
  void append(unsigned int var1, unsigned int var2, double c);
  bool setMatching(double c, bool (*matches)(term const&, unsigned int, unsigned int), unsigned int i,
                   unsigned int j);

  // Most equations hold a few terms: up to this many they live in the equation itself, which
  // saves an allocation for every equation a solve builds, copies or records.
  static constexpr unsigned int kInlineTerms = 10;

  bool usesInlineTerms() const { return terms == inlineTerms; }

  term* terms;
  unsigned int capacity;
  unsigned int count;
  term inlineTerms[kInlineTerms];
};

#endif
