#ifndef QNT3DEQUATIONSQNTEP_H
#define QNT3DEQUATIONSQNTEP_H

#include "model/QNT3DEquations.h"

class QNTEPSystem;

// The system solved through the equation processor. Every processor object made for a solve
// (system, processor or optimiser, temporary arrays) lives only during that call.
class QNT3DEquationsQNTEP : public QNT3DEquations {
public:
  QNT3DEquationsQNTEP(unsigned int n, QNT3DContextOptions const& options) : QNT3DEquations(n, options) {}

  int solveSystemMUC(QNT3DEquationQuadratic const* objective, double* x, unsigned char restricted, unsigned int method,
                     InterruptFunction interrupt, void* data, QNT3DTolerances const& tolerances) override;
  int solveSystemOfEquations(Tuner* tuner, double* x, double* discrepancy, InterruptFunction interrupt,
                             void* data) override;
  int calcJacobianKernel(double** kernel, unsigned int& dimension, double const* x, unsigned char orthonormal,
                         int const* priorities) const override;

  // The processor's system over these equations (pads missing start values with zeros), owned
  // by the caller; it refers to the equations without owning them. Null without equations or
  // when an equation cannot take the number of variables.
  QNTEPSystem* createSystemQNTEP();
};

#endif
