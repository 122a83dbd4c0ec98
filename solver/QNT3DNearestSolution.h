#ifndef QNT3DNEARESTSOLUTION_H
#define QNT3DNEARESTSOLUTION_H

#include "model/QNT3DEquations.h"

class QNT3DContextOptions;
class QNT3DGeometryCM;
class QNT3DSolution;

// Carries a solution of a part along the part's constraints to a solution that moves the
// objects as little as it can: the twelve-variable model built for moving under constraints,
// on the part as the solution leaves it, with an objective that pulls every object back to
// where it starts, minimised under the constraint equations (as the moving heuristics do). A
// point counts by its distance, a line or plane by its direction at the given lever and by its
// point across itself, so that sliding within itself costs nothing.
//
// Only parts of points, lines and planes whose model stays within the moving heuristics' size
// limit are carried; the result still has to be validated by the caller.
class QNT3DNearestSolution {
public:
  typedef QNT3DEquations::InterruptFunction InterruptFunction;

  QNT3DNearestSolution(QNT3DContextOptions const& options, InterruptFunction interrupt, void* data);

  // False when the part cannot be carried or the minimisation does not settle; else nearer
  // holds the carried solution of the part.
  bool carry(QNT3DGeometryCM const& part, QNT3DSolution const& solution, double lever, QNT3DSolution& nearer) const;

private:
  QNT3DContextOptions const& options_;
  InterruptFunction interrupt_;
  void* data_;
};

#endif
