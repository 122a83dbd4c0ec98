#ifndef QNTEPPROCESSORIMP_H
#define QNTEPPROCESSORIMP_H

#include <ctime>
#include <vector>

#include "numerics/QNTEPProcessor.h"
#include "numerics/QNTEPWorkBlock.h"

class QNTEPDecomposer;
class QNTEPEquationReduction;
class QNTEPSolver;

class QNTEPProcessorImp : public QNTEPProcessor {
public:
  QNTEPProcessorImp(QNTEPInterruptProc proc, void* data, QNTEPProcessorMode mode);
  ~QNTEPProcessorImp() override;

  int SetSystem(QNTEPSystem* system) override;
  void SetStartPoint(double const* x, double const* w) override;
  void SetPriority(int const* priorities) override;
  void SetRedundantVariables(bool const* redundant) override;
  void SetPrecision(double precision) override;
  void GetPoint(double* x) override;
  QNTEPSystem* GetSystem() const override;
  void RemoveSystem() override;
  void SetNumberOfIterations(unsigned int count) override;
  void SetNumberOfIterationsStepOpt(unsigned int count) override;
  void EnableER(unsigned int enable) override;
  void EnableDecomp(unsigned int enable) override;
  int GetDecompResult() const override;
  void SetMethod(unsigned int method) override;
  int Run() override;
  void SetInterruptProc(QNTEPInterruptProc proc, void* data) override;

  double GetMinimalPrecision() const { return _minimalPrecision; }
  double GetWorkingPrecision() const { return _workingPrecision; }
  unsigned int GetER() const { return _ER; }
  unsigned int GetDecomp() const { return _decomp; }

private:
  // DecompSolve's answer when the decomposer refused the system (an empty equation slot).
  static constexpr int decompositionRefused = 4;
  // DecompSolve's answer when it was asked to decompose only a well-constrained system and
  // this one is not.
  static constexpr int notWellConstrained = 5;

  // The residuals of a run: on the stack for a small system, which a heap array per run
  // costs an allocation for a few numbers.
  class Residuals {
  public:
    double* room(unsigned int m) {
      data_ = local_;
      if (m > kLocal) {
        many_.resize(m);
        data_ = many_.data();
      }
      return data_;
    }
    double operator[](unsigned int i) const { return data_[i]; }

  private:
    static constexpr unsigned int kLocal = 16;
    double local_[kLocal];
    std::vector<double> many_;
    double* data_ = local_;
  };

  QNTEPEquationReduction* ownReduction();
  QNTEPDecomposer* ownDecomposer();
  bool squareInCount(QNTEPSystem const* system) const;
  int decompose(QNTEPSystem* system);
  int DecompSolve(QNTEPSystem* system, double const* start, int const* priorities);
  void solveSubSystem(QNTEPSystem* subsystem, double* start, int* priorities, double* solution, int& result,
                      double& discrepancy);
  void solveWhole(QNTEPSystem* system, double const* start, double const* weights, int const* priorities);
  std::vector<bool> reducedRedundantFlags(unsigned int n) const;
  bool solvesCallersSystem(Residuals& residual) const;
  double discrepancy(QNTEPSystem const* system, double const* x, Residuals& residual) const;
  double seconds() const;
  void traceOpening(Residuals const& residual) const;
  void traceResiduals(char const* title, Residuals const& residual, unsigned int m) const;
  void traceClosing(int result) const;
  void traceSubSystem(unsigned int number, QNTEPSystem const* subsystem, double const* start) const;
  void traceSolution(double const* x, unsigned int n) const;

  QNTEPSystem* _pSystem;
  double* _aStartPoint;
  double* _aResultPoint;
  double* _aWeights;
  double _workingPrecision;
  double _minimalPrecision;
  unsigned int _ER;
  unsigned int _decomp;
  int* _aPriorities;
  bool* _aRedundant;
  int _decompResult;
  QNTEPEquationReduction* _pReduction;
  QNTEPDecomposer* _pDecomposer;
  QNTEPSolver* _pSolver;
  unsigned int _n;
  std::clock_t _startTime;
  double* _aRunStart;  // a run's start point and priorities of the system it works on
  int* _aRunPriorities;
  QNTEPWorkBlock _arrays;  // the storage of the arrays above
};

#endif
