#include "solver/QNT3DMUCHeuristicDifferential.h"

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"

QNT3DMUCHeuristicDifferential::QNT3DMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : QNT3DMUCHeuristic(options, process) {}

QNT3DMUCHeuristic* QNT3DMUCHeuristicDifferential::Clone() const {
  return new QNT3DMUCHeuristicDifferential(getContextOptions(), getMUCProcess());
}

unsigned char QNT3DMUCHeuristicDifferential::CheckUsability(QNT3DGeometryCM const*) const { return 1; }

// The kernel integration is not built yet: the heuristic settles nothing, so that the container
// goes on with the next one.
int QNT3DMUCHeuristicDifferential::SolveMUC(QNT3DGeometryCM*, CVectorImp_int&, QNT3DTransformations*) {
  return NOT_SETTLED;
}

int QNT3DMUCHeuristicDifferential::SolveMUC(QNT3DGeometryCM*, unsigned int, QNT3DTransformation const*) {
  return NOT_SETTLED;
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process) {
  return new QNT3DMUCHeuristicDifferential(options, process);
}
