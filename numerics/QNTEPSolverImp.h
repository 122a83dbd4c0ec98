#ifndef QNTEPSOLVERIMP_H
#define QNTEPSOLVERIMP_H

#include <vector>

#include "numerics/QNTEPNewton.h"
#include "numerics/QNTEPSolver.h"
#include "numerics/QNTEPWorkBlock.h"

class QNTEPEquationReduction;
class QNTEPNewton;

class QNTEPSolverImp : public QNTEPSolver {
public:
  QNTEPSolverImp();
  ~QNTEPSolverImp() override;

  void SetStartPoint(double const* x, double const* w) override;
  void SetPrecision(double precision, double minimalPrecision) override;
  void SetPriority(int const* priorities) override;
  void SetNumberOfIterations(unsigned int count) override;
  void SetNumberOfIterationsStepOpt(unsigned int count) override;
  void SetMethod(QNTEPSolverMethod method) override;
  unsigned int SetER(unsigned int enable) override;
  void GetPoint(double* x) const override;
  QNTEPSystem* GetSystem() const override;
  void SetSystem(QNTEPSystem* system) override;
  void RemoveSystem() override;
  int Solve() override;
  double GetNorm() const override;
  QNTEPInterruptProc SetInterruptProc(QNTEPInterruptProc proc, void* data) override;
  void SetGradientIterNb(unsigned int count) override;
  double GetCurrentPrecision() const override;
  unsigned int GetSystemStatus() const override;

  double CalcNorm(unsigned int k);

private:
  // The system being solved, its start point and priorities, after the optional reduction.
  struct Work {
    QNTEPSystem* system;
    double* x0;  // in the solver's work block
    int* priorities;
    int reduction;
    unsigned int m;
    unsigned int n;
  };

  int finish(Work& work, bool solved);
  void release(Work& work);
  void evaluate(Work const& work, double const* x);
  bool allLinear(QNTEPSystem const* system) const;
  int solveBySVD(Work& work, bool& solved);
  int solveByNewton(Work& work, bool& solved);
  void finalChoice(Work& work);
  // x_i := x0_i for every variable that no equation of the working system depends on.
  void keepUnheldVariables(Work const& work, double* x) const;
  void traceSolution(unsigned int n) const;
  void traceReduction(Work const& work) const;

  unsigned int _gradientIterations;
  QNTEPSystem* _pSystem;
  double* _aStartPoint;
  double* _aWeights;
  int* _aPriorities;
  double* _aCurrentPoint;
  double* _aResidual;
  double* _weightRoom;     // the weights' room, kept while the solver works without weights
  double* _aWorkStart;     // the start point and priorities of the system a solve works on
  int* _aWorkPriorities;
  QNTEPWorkBlock _arrays;  // the storage of the arrays above
  double _precision;
  double _minimalPrecision;
  QNTEPSolverMethod _method;
  unsigned int _state;
  unsigned int _n;
  unsigned int _m;
  unsigned int _ER;
  unsigned int _newtonIterations;
  unsigned int _newtonStepIterations;
  QNTEPEquationReduction* _pReduction;
  // Bound afresh by every solve that takes it: its arrays are kept from one system to the next.
  QNTEPNewton _newton;
  QNTEPInterruptProc _pInterruptProc;
  void* _pInterruptData;
  double _norm;
};

#endif
