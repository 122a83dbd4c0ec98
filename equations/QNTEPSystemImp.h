#ifndef QNTEPSYSTEMIMP_H
#define QNTEPSYSTEMIMP_H

#include "equations/QNTEPSystem.h"

// Final: its own calls of the preprocessor operations need no virtual dispatch.
class QNTEPSystemImp final : public QNTEPSystem {
public:
  QNTEPSystemImp(unsigned int n, unsigned int m, QNTEPEquation* const* initial);
  // Frees the slot array only.
  ~QNTEPSystemImp() override;

  QNTEPSystem* Clone() const override;
  // Copies the plain quadratic equations into the plain quadratic equations of this one where
  // both are (a reduction copies every system it is given, thousands of tiny ones in a row);
  // cannot when the numbers of equations differ.
  bool CopyFrom(QNTEPSystem const& other) override;
  QNTEPEquation* ReplaceOneEquation(QNTEPEquation* equation, unsigned int k) override;
  void RemoveEquations() override;
  void RemoveEquations(unsigned int first, unsigned int last) override;
  unsigned int GetNumberOfEquations() const override { return numberOfEquations; }
  unsigned int GetNumberOfVariables() const override { return numberOfVariables; }
  QNTEPEquation* GetEquation(unsigned int k) const override;
  void Eval(double const* x, double* r) const override;
  void EvalDeriv(double const* x, double** J) const override;
  bool PreprocessorExists() const override;
  void SetPreprocessor(void* data, QNTEPPreprocessor callback) override;
  int PreprocessSystem(double const* x) const override;
  // The slots, for evaluators that take the equations one by one.
  QNTEPEquation* const* GetEquations() const { return equations; }

private:
  void runPreprocessor(double const* x) const;

  QNTEPEquation** equations;
  unsigned int numberOfVariables;
  unsigned int numberOfEquations;
  void* preprocessorData;
  QNTEPPreprocessor preprocessor;
};

#endif
