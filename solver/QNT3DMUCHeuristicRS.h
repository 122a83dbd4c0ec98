#ifndef QNT3DMUCHEURISTICRS_H
#define QNT3DMUCHEURISTICRS_H

#include "solver/QNT3DMUCHeuristic.h"

// Puts the moved rigid sets at their targets, fixes them and solves the rest of the geometry as
// an ordinary problem with the process's solver.
class QNT3DMUCHeuristicRS : public QNT3DMUCHeuristic {
public:
  QNT3DMUCHeuristicRS(QNT3DContextOptions& options, QNT3DMUCProcess& process);

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_RS; }
  QNT3DMUCHeuristic* Clone() const override;
  int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) override;
  int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) override;
  unsigned char CheckUsability(QNT3DGeometryCM const* geometry) const override;

private:
  // refuseFixed: a set already fixed (also by an earlier item) is an error.
  int solveFixingMoved(QNT3DGeometryCM* geometry, CVectorImp_int const& items, QNT3DTransformations const* motions,
                       bool refuseFixed);
};

// Owned by the caller.
QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicRS(QNT3DContextOptions& options, QNT3DMUCProcess& process);

#endif
