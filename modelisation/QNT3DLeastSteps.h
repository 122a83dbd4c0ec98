#ifndef QNT3DLEASTSTEPS_H
#define QNT3DLEASTSTEPS_H

#include <vector>

#include "model/QNT3DEquations.h"

// Newton from a system's start values with minimum-norm steps: each step is the smallest change
// of all the unknowns that meets the linearised equations, dx = J^T y with (J J^T) y = -F, the
// Jacobian's rows scaled to unit length. That is what a least-squares solver does, and it keeps
// an under-defined system near its start. J J^T is factorised over its envelope after a
// reverse Cuthill-McKee ordering, which costs little for the narrow bands of chains and
// linkages; a wide one falls back to conjugate gradients.
class QNT3DLeastSteps {
public:
  typedef QNT3DEquations::InterruptFunction InterruptFunction;

  explicit QNT3DLeastSteps(QNT3DEquations const& system) : system_(system) {}

  // x receives the solution (n values); 0 when the equations hold within the processor's
  // precision, 5 when they do not, 1 when the system has no start values, 2 when interrupted.
  int solve(double* x, InterruptFunction interrupt, void* data);

  // The Jacobian at one point, row by row, each row and its right-hand side -F scaled to unit
  // length; rows without a variable are left out.
  struct Rows {
    std::vector<unsigned int> start{0};
    std::vector<unsigned int> column;
    std::vector<double> value;
    std::vector<double> rhs;
    unsigned int count() const { return static_cast<unsigned int>(rhs.size()); }
  };

  // The smallest dx with J dx = rhs (n unknowns).
  static void smallestStep(Rows const& J, unsigned int n, std::vector<double>& dx);

private:
  double largestResidual(double const* x) const;
  void linearise(double const* x, Rows& J);
  void listPresentVariables();

  QNT3DEquations const& system_;
  // The system's variables in equation e: entries presentStart_[e] up to presentStart_[e + 1].
  std::vector<unsigned int> presentStart_;
  std::vector<unsigned int> presentList_;
};

#endif
