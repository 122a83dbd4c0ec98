#ifndef CANONICALTESTHELPERS_H
#define CANONICALTESTHELPERS_H

// Builders and comparisons shared by the canonical transformation and rigid-set tests.

#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3x3Matrix.h"
#include "modelisation/QNT3DCanonicalTransformation.h"

#include "support/DerivativeChecker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace canonicaltest {

inline QNT3DCanonicalTransformation::Configuration const& sixForm() {
  static QNT3DCanonicalTransformation::Configuration const six(1);
  return six;
}

inline QNT3DCanonicalTransformation::Configuration const& nineForm() {
  static QNT3DCanonicalTransformation::Configuration const nine(0);
  return nine;
}

// The twelve numbers of a motion: the matrix row by row, then the translation.
inline std::vector<double> flatten(QNT3DTransformation const& T) {
  double m[3][3], t[3];
  T.getMatrix(m);
  T.getVector(t);
  return {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2], t[0], t[1], t[2]};
}

inline ::testing::AssertionResult TransformationNear(QNT3DTransformation const& actual,
                                                     QNT3DTransformation const& expected, double tol) {
  std::vector<double> a = flatten(actual), e = flatten(expected);
  for (size_t i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i] - e[i]) <= tol))
      return ::testing::AssertionFailure() << "entry " << i << " is " << a[i] << ", expected " << e[i];
  return ::testing::AssertionSuccess();
}

inline QNT3DTransformation motion(double a, double b, double c, double x, double y, double z) {
  QNT3DTransformation T;
  QNT3x3Matrix R;
  R.setRotation(a, b, c);
  T.setMatrix(R, 0);
  T.setVector(x, y, z);
  return T;
}

// The twelve numbers of motion(x) against derivative(x, c, D), D = d motion / d x_c, by central differences.
inline ::testing::AssertionResult CheckMotionDerivatives(
    std::function<void(std::vector<double> const&, QNT3DTransformation&)> const& motion,
    std::function<void(std::vector<double> const&, unsigned int, QNT3DTransformation&)> const& derivative,
    std::vector<double> const& point) {
  return CheckJacobianByColumns(
      [&](std::vector<double> const& x, std::vector<double>& f) {
        QNT3DTransformation T;
        motion(x, T);
        f = flatten(T);
      },
      [&](std::vector<double> const& x, unsigned int c, std::vector<double>& d) {
        QNT3DTransformation D;
        derivative(x, c, D);
        d = flatten(D);
      },
      point, 12);
}

// Reproducible random numbers for the derivative checks.
class RandomPoints {
public:
  explicit RandomPoints(unsigned int seed) : engine_(seed) {}
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
  QNT3DTransformation motion() {
    return canonicaltest::motion(uniform(-3, 3), uniform(-1.4, 1.4), uniform(-3, 3), uniform(-5, 5), uniform(-5, 5),
                                 uniform(-5, 5));
  }
  // Nine slots of one canonical transformation; in the 9-parameter form the pairs are left off
  // the unit circle on purpose, since the model only approaches it.
  void parameters(bool sixParameters, double* p) {
    for (int k = 0; k < 3; ++k) p[k] = uniform(-4, 4);
    for (int k = 3; k < 9; ++k) p[k] = sixParameters ? (k < 6 ? uniform(-3, 3) : 0.0) : uniform(-1.3, 1.3);
  }

private:
  std::mt19937 engine_;
};

}  // namespace canonicaltest

#endif
