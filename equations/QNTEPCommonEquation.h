#ifndef QNTEPCOMMONEQUATION_H
#define QNTEPCOMMONEQUATION_H

#include "equations/QNTEPEquation.h"

class QNTEPCommonEquationStructure;

// f(x) = 0 with an arbitrary formula as its left side, held as an expression tree. The
// variables it was built over are listed in order; fixing one replaces its nodes by a
// constant and marks its entry. Gradients are central differences; GetDerivative is symbolic.
class QNTEPCommonEquation : public QNTEPEquation {
public:
  // Step of the central differences of EvalFirstDeriv and EvalGradient.
  static constexpr double DerivativeStep = 1e-6;

  explicit QNTEPCommonEquation(unsigned int nVars);
  // Lists count variables (none fixed) and owns a folded deep copy of tree; the caller keeps
  // its own tree.
  QNTEPCommonEquation(unsigned int nVars, unsigned int count, unsigned int const* indices,
                      QNTEPCommonEquationStructure const* tree);
  // Same space, list, fixed entries, constant flag and a deep copy of the tree; no comment.
  QNTEPCommonEquation(QNTEPCommonEquation const& other);
  QNTEPCommonEquation& operator=(QNTEPCommonEquation const&) = delete;
  ~QNTEPCommonEquation() override;

  QNTEPCommonEquation* CloneCommon() const;
  // The copy for a subsystem of n variables; null when map is null. Variables with a non-zero
  // fixed entry become the constants of values (both indexed by this equation's variables).
  QNTEPCommonEquation* CloneCommon(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                   double const* values) const;

  // Frees the list (constant flag reset); Init allocates a zero-filled list of count entries.
  void Clear();
  void Init(unsigned int count);

  // Degree estimate of a subtree: anything that is surely no polynomial of degree two counts 5.
  static unsigned int Can_Convert_To_Quadratic(QNTEPCommonEquationStructure const* node);
  // Adds one monomial of an expanded tree to q; false when the node is no such monomial.
  static bool Add_Term_To_Quadratic_Equation(QNTEPCommonEquationStructure const* node, QNTEPQuadraticEquation* q);

  unsigned int GetListedCount() const { return listedCount; }
  unsigned int GetListedIndex(unsigned int k) const { return indices[k]; }
  bool IsListedFixed(unsigned int k) const { return fixedFlags[k] != 0; }
  double GetFixedValue(unsigned int k) const { return fixedValues[k]; }
  // True when the last simplification folded the whole tree into one constant.
  bool GetConstantFlag() const { return constantFlag != 0; }
  QNTEPCommonEquationStructure const* GetTree() const { return tree; }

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
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  void Write(nbstream& out) const override;
  using QNTEPEquation::Write;

private:
  unsigned int listedCount;
  unsigned int* indices;
  unsigned char* fixedFlags;
  double* fixedValues;
  unsigned char constantFlag;
  QNTEPCommonEquationStructure* tree;
};

#endif
