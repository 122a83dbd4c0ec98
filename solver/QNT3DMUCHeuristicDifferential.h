#ifndef QNT3DMUCHEURISTICDIFFERENTIAL_H
#define QNT3DMUCHEURISTICDIFFERENTIAL_H

#include "solver/QNT3DMUCHeuristic.h"

// Moves the chosen rigid sets along a path on which the constraints keep holding, by integrating
// the requested displacement projected onto the kernel of the constraint Jacobian of the
// degree-of-freedom reduced model.
class QNT3DMUCHeuristicDifferential : public QNT3DMUCHeuristic {
public:
  QNT3DMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process);

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_DIFFERENTIAL; }
  QNT3DMUCHeuristic* Clone() const override;
  int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) override;
  int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) override;
  unsigned char CheckUsability(QNT3DGeometryCM const* geometry) const override;
};

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process);

#endif
