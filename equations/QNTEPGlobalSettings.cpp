/*
 * Reads three environment variables once, while the instance is constructed, and turns them into a
 * trace mode and two off-switches. The boolean and integer readers both take a private copy of the
 * text from GetEnvValue, interpret it and free it.
 */
#include "equations/QNTEPGlobalSettings.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale>

#include "equations/QNTEPTraceFile.h"

QNTEPGlobalSettings::QNTEPGlobalSettings() : noDecomposer(false), noRefOptimize(false), traceMode(0) {
  int mode = 0;
  // Zero and negative modes count as tracing off, so no file is opened for them.
  if (GetIntVariable("QNTEP_TRACE_MODE", mode) && mode >= 1)
    traceMode = mode;
  if (traceMode != 0) {
    // Keeps number formatting in the trace the same whatever the global locale is.
    traceStream.imbue(std::locale::classic());
    QNTEPTraceFile::Open(traceStream, ".trace.txt");
  }
  noDecomposer = GetBoolVariable("QNTEP_NO_DECOMPOSER", false);
  noRefOptimize = GetBoolVariable("QNTEP_NO_REF_OPTIMIZE", false);
}

QNTEPGlobalSettings::~QNTEPGlobalSettings() {
  if (traceStream.is_open())
    traceStream.close();
}

char* QNTEPGlobalSettings::GetEnvValue(char const* name) {
  if (name == nullptr)
    return nullptr;
  char const* value = std::getenv(name);
  if (value == nullptr)
    return nullptr;
  size_t length = std::strlen(value);
  char* copy = new char[length + 1];
  std::memcpy(copy, value, length + 1);
  return copy;
}

bool QNTEPGlobalSettings::GetBoolVariable(char const* name, bool fallback) {
  char* value = GetEnvValue(name);
  if (value == nullptr)
    return fallback;
  bool result = std::strcmp(value, "TRUE") == 0 || std::strcmp(value, "True") == 0 || std::strcmp(value, "true") == 0;
  delete[] value;
  return result;
}

bool QNTEPGlobalSettings::GetIntVariable(char const* name, int& value) {
  char* text = GetEnvValue(name);
  if (text == nullptr)
    return false;
  // The decimal prefix as atoi reads it, but clamped: atoi is undefined beyond the int range.
  long number = std::strtol(text, nullptr, 10);
  // strtol saturates at the limits of long, so "99999999999" ends as 2147483647 with a 32-bit or a
  // 64-bit long.
  if (number > INT_MAX)
    number = INT_MAX;
  if (number < INT_MIN)
    number = INT_MIN;
  value = static_cast<int>(number);
  delete[] text;
  return true;
}
