#ifndef QNT3DVALUECHECKS_H
#define QNT3DVALUECHECKS_H

#include <cmath>

// What a caller's number must be before the context stores it: NaN or an infinity would spread
// through every later solve of the record.
inline bool allFinite(unsigned int n, double const* values) {
  for (unsigned int i = 0; i < n; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

inline bool isUsableTolerance(double value) { return std::isfinite(value) && value > 0.0; }

#endif
