/*
 * Sets the options to fixed defaults, apart from the script flag and the trace directory, which
 * are taken from the environment once, at construction.
 */
#include "context/QNT3DContextOptions.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

QNT3DContextOptions::QNT3DContextOptions() : mainTrace_(&std::cout), additionalTrace_(nullptr) { acquireEnv(); }

// The value is emptied before the lookup, so a caller's fallback has to be assigned after a false
// return, as acquireEnv does.
bool QNT3DContextOptions::getEnvValue(char const* name, QNTString& value) {
  value = QNTString::emptyString();
  if (name == nullptr)
    return false;
  char const* text = std::getenv(name);
  if (text == nullptr)
    return false;
  value = text;
  return true;
}

bool QNT3DContextOptions::getBoolVariable(char const* name, bool defaultValue) {
  QNTString text;
  if (!getEnvValue(name, text))
    return defaultValue;
  // The default serves only an unset variable; a set one with another spelling, such as 1 or yes,
  // gives false.
  return text == "TRUE" || text == "True" || text == "true";
}

void QNT3DContextOptions::acquireEnv() {
  scr_ = getBoolVariable("QNT3D_SCR", false) ? 1 : 0;
  if (!getEnvValue("TEMP", traceDir_))
    traceDir_ = ".";
  validateDisable_ = 0;
  mucCalcBig_ = 0;
  MUCBiconDecomposition_ = 1;
  enableExtendedReplay_ = 0;
  normScale_ = 1;
  branchMask_ = 0;
  MUCHeuristicMask_ = 0;
  diagMask_ = 1;
  useADMask_ = 3;
  subGeomSortOrder_ = 0;
  strongHRBranch_ = 0;
  strongHRMethod_ = 6;
  strongHRLevel_ = 0;
  bigDOFRReqSystem_ = 1000;
}
