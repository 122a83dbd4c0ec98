#ifndef QNT3DMUCHEURISTIC0_H
#define QNT3DMUCHEURISTIC0_H

#include "solver/QNT3DMUCHeuristic.h"

// Settles the items that need no solving: a fixed item stays, an item asked to stay stays, and
// an item whose rigid set carries no constrained or fixed object takes its motion. The list form
// removes what it settles from both lists and leaves the rest to the next heuristic.
class QNT3DMUCHeuristic0 : public QNT3DMUCHeuristic {
public:
  QNT3DMUCHeuristic0(QNT3DContextOptions& options, QNT3DMUCProcess& process);

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_0; }
  QNT3DMUCHeuristic* Clone() const override;
  int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) override;
  int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) override;
  unsigned char CheckUsability(QNT3DGeometryCM const* geometry) const override;
};

// Owned by the caller.
QNT3DMUCHeuristic* QNT3DCreateMUCHeuristic0(QNT3DContextOptions& options, QNT3DMUCProcess& process);

#endif
