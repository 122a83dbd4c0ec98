#ifndef FREEFORMTESTSHAPES_H
#define FREEFORMTESTSHAPES_H

// Free-form shapes with known contact points for the tests of the free-form procedures and
// constraints: a circle of radius 2 about the z axis as a curve, the plane z = 0 and the
// cylinder of radius 2 about the z axis as surfaces. Their coordinate callbacks answer values,
// first and second derivatives exactly, so that derivative slots are exact too.

#include "model/QNT3DBlackBox.h"
#include "model/QNT3DEquationBlackBox.h"

#include <cmath>
#include <memory>

namespace freeformshapes {

enum Shape { circle, plane, cylinder };
double const radius = 2.0;

struct Coordinate {
  Shape shape;
  unsigned int axis;
};

// f_axis and its derivatives: (r cos t, r sin t, 0); (u, v, 0); (r cos u, r sin u, v).
inline double coordinate(Shape shape, unsigned int axis, double const* p, int order, unsigned int a, unsigned int b) {
  if (shape == plane) return order == 0 ? (axis < 2 ? p[axis] : 0.0) : (order == 1 && a == axis ? 1.0 : 0.0);
  if (axis == 2) return shape == cylinder ? (order == 0 ? p[1] : (order == 1 && a == 1 ? 1.0 : 0.0)) : 0.0;
  if ((order >= 1 && a != 0) || (order == 2 && b != 0)) return 0.0;
  double const c = std::cos(p[0]), s = std::sin(p[0]);
  double const values[3][2] = {{c, s}, {-s, c}, {-c, -s}};
  return radius * values[order][axis];
}

inline int evaluate(void* data, unsigned int, unsigned int n, double* p, double* out, int mode) {
  Coordinate const& k = *static_cast<Coordinate const*>(data);
  long long const m = mode, N = n;
  if (m == 0) *out = coordinate(k.shape, k.axis, p, 0, 0, 0);
  else if (m >= 1 && m <= N) *out = coordinate(k.shape, k.axis, p, 1, static_cast<unsigned int>(m - 1), 0);
  else if (m > N && m <= N * (N + 1))
    *out = coordinate(k.shape, k.axis, p, 2, static_cast<unsigned int>((m - N - 1) / N),
                      static_cast<unsigned int>((m - N - 1) % N));
  else return -1;
  return 1;
}

inline std::unique_ptr<QNT3DBlackBox> box(Shape shape) {
  static Coordinate const coordinates[3][3] = {{{circle, 0}, {circle, 1}, {circle, 2}},
                                               {{plane, 0}, {plane, 1}, {plane, 2}},
                                               {{cylinder, 0}, {cylinder, 1}, {cylinder, 2}}};
  static unsigned int const indices[2] = {0, 1};
  unsigned int const n = shape == circle ? 1 : 2;
  std::unique_ptr<QNT3DEquationBlackBox> equations[3];
  for (unsigned int k = 0; k < 3; ++k) {
    equations[k].reset(QNT3DCreateEquationBlackBox(n));
    equations[k]->setEvalProc(indices, 0u, evaluate, const_cast<Coordinate*>(&coordinates[shape][k]), 0u, n, 3u);
    for (unsigned int i = 0; i < n; ++i) equations[k]->setBounds(-1e6, 1e6, i);
  }
  std::unique_ptr<QNT3DBlackBox> result(
      new QNT3DBlackBox(equations[0].get(), equations[1].get(), equations[2].get(), shape == circle ? 0 : 1));
  double const lower[2] = {-10.0, -10.0}, upper[2] = {10.0, 10.0};
  unsigned char const bounded[2] = {0, 0};
  result->setBounds(lower, upper, bounded);
  return result;
}

}  // namespace freeformshapes

#endif
