#include "modelisation/QNT3DEqSystemPreprocessor.h"

#include "modelisation/QNT3DCMRigidSets.h"

QNT3DEqSystemPreprocessor::~QNT3DEqSystemPreprocessor() {}

int QNT3DEqSystemPreprocessor::recalculateRStransformations(double const* x) {
  if (rigidSets_ == nullptr)
    return 0;
  return rigidSets_->recalculateRStransformations(x) ? 1 : 0;
}
