#ifndef QNT3DRIGIDIFICATIONSTRONG_H
#define QNT3DRIGIDIFICATIONSTRONG_H

#include <vector>

#include "solver/QNT3DRigidificationWellDefined.h"

// Strong rigidification (method 4): a few active rigid sets that together carry every
// violated (or variable-bound) constraint are chosen greedily; every satisfied constraint
// that touches no active set is absorbed and freezes its sets together. Refused when the
// absorbed share stays below the options' strong level.
class QNT3DRigidificationStrong : public QNT3DRigidificationWellDefined {
public:
  QNT3DRigidificationStrong(QNT3DContextOptions const& options, int method);

  void setMethod(int method) override { method_ = method; }
  void setGeometry(QNT3DGeometryCM* geometry) override;
  int run() override;

private:
  void coverViolated();
  // The constraint's argument and axis rigid sets (-1 where none).
  void rigidSetsOf(unsigned int constraint, int (&sets)[3]) const;

  // Per rigid set the violated constraints not yet covered that touch it.
  std::vector<std::vector<int> > constraintLists_;
};

#endif
