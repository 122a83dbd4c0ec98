#include "modelisation/QNT3DEqSystemPreprocessor.h"

// The rigid-set table is built beside this hook; until its header is part of the tree the hook
// cannot reach a table and reports failure, never success.
#if __has_include("modelisation/QNT3DCMRigidSets.h")
#include "modelisation/QNT3DCMRigidSets.h"
#define QNT3D_HAS_CM_RIGID_SETS 1
#endif

QNT3DEqSystemPreprocessor::~QNT3DEqSystemPreprocessor() {}

int QNT3DEqSystemPreprocessor::recalculateRStransformations(double const* x) {
  if (rigidSets_ == nullptr)
    return 0;
#ifdef QNT3D_HAS_CM_RIGID_SETS
  return rigidSets_->recalculateRStransformations(x) ? 1 : 0;
#else
  (void)x;
  return 0;
#endif
}
