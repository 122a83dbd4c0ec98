#ifndef QNT3DMUCHEURISTIC1_H
#define QNT3DMUCHEURISTIC1_H

#include "solver/QNT3DMUCHeuristic.h"

// A geometry of exactly one constraint: the constraint computes in closed form how the other
// argument's rigid set follows when the moved argument's rigid set takes its motion.
class QNT3DMUCHeuristic1 : public QNT3DMUCHeuristic {
public:
  QNT3DMUCHeuristic1(QNT3DContextOptions& options, QNT3DMUCProcess& process);

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_1; }
  QNT3DMUCHeuristic* Clone() const override;
  int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) override;
  int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) override;
  unsigned char CheckUsability(QNT3DGeometryCM const* geometry) const override;

private:
  // A fixed argument, a fixed set or a set that holds a fixed object cannot follow the move.
  static bool canFollow(QNT3DGeometryCM const& geometry, QNT3DGeomIntObject const& argument);
};

// Owned by the caller.
QNT3DMUCHeuristic* QNT3DCreateMUCHeuristic1(QNT3DContextOptions& options, QNT3DMUCProcess& process);

#endif
