/*
 * Defines the shared norm limit and adapts the untyped preprocessor callback, turning any nonzero
 * recalculation result into 1.
 */
#include "modelisation/QNT3DDOFRREvalProc.h"

#include "modelisation/QNT3DEqSystemPreprocessor.h"

double QNT3DDOFRREvalProcNormLimit = 1e-20;

int QNT3DDOFRREvalProc::PreprocessSystemOfEquations(void* preprocessor, double const* x) {
  if (preprocessor == nullptr) return 0;
  return static_cast<QNT3DEqSystemPreprocessor*>(preprocessor)->recalculateRStransformations(x) != 0 ? 1 : 0;
}
