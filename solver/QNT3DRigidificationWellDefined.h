#ifndef QNT3DRIGIDIFICATIONWELLDEFINED_H
#define QNT3DRIGIDIFICATIONWELLDEFINED_H

#include <vector>

#include "solver/QNT3DHeuristicRigidification.h"

// Well-defined rigidification (method 3): a constraint that joins only free rigid sets which
// the diagnostics marked well-defined (status 64) is absorbed and its sets merge. The reduced
// geometry holds every object and variable, the merged sets as one, and the constraints that
// were not absorbed. Without a diagnostics run nothing is absorbed.
class QNT3DRigidificationWellDefined : public QNT3DHeuristicRigidification {
public:
  enum ConstraintState { UNDECIDED = 0, RETAINED = 1, ABSORBED = 2 };

  QNT3DRigidificationWellDefined(QNT3DContextOptions const& options, int method);

  void setMethod(int method) override { method_ = method; }
  void setGeometry(QNT3DGeometryCM* geometry) override;
  int run() override;
  QNT3DGeometryCM* getReducedGeometry() override { return reducedGeometry_; }
  int getRigidSetIdx(int rigidSet) const override;
  void getSolutionForInitGeometry(QNT3DSolution& solution) override;

  // The root of the rigid set's group.
  unsigned int getMapIdx(unsigned int rigidSet) const;
  // Turns the parents into reduced indices, numbered by lowest member; answers the group count.
  unsigned int rebuildMap();
  int reduceGeometry(unsigned int groups);
  // 1 + the first fixed set when all fixed sets share one reduced set, else 0.
  unsigned int getFixedReference() const { return fixedReference_; }
  std::vector<int> const& constraintStates() const { return constraintState_; }

protected:
  void resetRun();
  // Points the root of b's group at the root of a's.
  void join(int a, int b);
  // Rebuilds the map and the reduced geometry; 1 when nothing was absorbed.
  int finish(unsigned int absorbed);

  std::vector<int> rigidSetState_;
  std::vector<int> constraintState_;
  std::vector<int> rigidSetMap_;
  unsigned int fixedReference_;
};

#endif
