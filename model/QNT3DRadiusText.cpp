/*
 * Reads a bracketed radius, stopping before the closing bracket if no number is found.
 */
#include "model/QNT3DRadiusText.h"

#include "context/QNT3DTextFieldReaders.h"

bool QNT3DReadRadiusText(std::istream& in, double& radius) {
  skipTo(in, '(');
  skipWhite(in);
  if (!extractDouble(in, radius)) return false;
  skipTo(in, ')');
  return true;
}
