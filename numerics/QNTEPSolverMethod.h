#ifndef QNTEPSOLVERMETHOD_H
#define QNTEPSOLVERMETHOD_H

// The stages a solver runs, and the linear step of the Newton method (3 singular value
// decomposition, 4 Gauss-Jordan).
enum QNTEPSolverMethod : unsigned int {
  QNTEP_SOLVER_DEFAULT = 0,     // SVD for linear systems, else Newton with a perturbed retry
  QNTEP_SOLVER_SVD_ONLY = 1,    // SVD for linear systems, nothing else
  QNTEP_SOLVER_NONE = 2,        // only the choice between the start point and itself
  QNTEP_SOLVER_NEWTON_SVD = 3,  // Newton; its linear step by singular value decomposition
  QNTEP_SOLVER_NEWTON = 4       // Newton; its linear step by Gauss-Jordan
};

#endif
