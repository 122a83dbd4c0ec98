#ifndef FREEFORMBOXES_H
#define FREEFORMBOXES_H

#include <memory>

#include "model/QNT3DBlackBox.h"
#include "model/QNT3DEquationBlackBox.h"

// The flat free-form shapes x = u (curve) and x = u, y = v (surface), bounded to [-2, 3] in
// every parameter, for tests that need a box whose points are easy to foresee.
namespace freeform {

// Coordinate k is parameter k where the shape has it, else 0; mode i + 1 is the derivative by
// parameter i.
inline int flatCoordinate(void* data, unsigned int, unsigned int n, double* p, double* out, int mode) {
  unsigned int const k = *static_cast<unsigned int const*>(data);
  if (mode == 0) {
    *out = k < n ? p[k] : 0.0;
    return 1;
  }
  if (mode < 0 || static_cast<unsigned int>(mode) > n) return -1;
  *out = static_cast<unsigned int>(mode) - 1 == k ? 1.0 : 0.0;
  return 1;
}

inline std::unique_ptr<QNT3DBlackBox> flatBox(bool surface) {
  static unsigned int const axes[3] = {0, 1, 2};
  static unsigned int const indices[2] = {0, 1};
  unsigned int const n = surface ? 2 : 1;
  std::unique_ptr<QNT3DEquationBlackBox> coordinates[3];
  for (unsigned int k = 0; k < 3; ++k) {
    coordinates[k].reset(QNT3DCreateEquationBlackBox(n));
    coordinates[k]->setEvalProc(indices, 0u, flatCoordinate, const_cast<unsigned int*>(&axes[k]), 0u, n, 3u);
    // The equations' own parameter ranges would clamp into [0, 1].
    for (unsigned int i = 0; i < n; ++i) coordinates[k]->setBounds(-1e6, 1e6, i);
  }
  std::unique_ptr<QNT3DBlackBox> box(
      new QNT3DBlackBox(coordinates[0].get(), coordinates[1].get(), coordinates[2].get(), surface ? 1 : 0));
  double const lower[2] = {-2.0, -2.0}, upper[2] = {3.0, 3.0};
  unsigned char const bounded[2] = {1, 1};
  box->setBounds(lower, upper, bounded);
  return box;
}

}  // namespace freeform

#endif
