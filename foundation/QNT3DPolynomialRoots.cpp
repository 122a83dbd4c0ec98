/*
 * Reduces each equation to one of lower degree: a leading coefficient below 1e-12 in magnitude
 * hands the remaining coefficients down a degree, and the quartic also solves a resolvent cubic.
 * That test is absolute, so multiplying a whole equation by a small factor can change which branch
 * runs. The caller's array doubles as workspace for the resolvent, so its contents are overwritten
 * even when the quartic then returns 0.
 */
#include "foundation/QNT3DPolynomialRoots.h"

#include <cmath>

#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"

namespace {

constexpr double kEpsg = QNT3DTolerances::QNTEpsg;
constexpr double kThird = 1.0 / 3.0;

// Real cube root: the power 1/3 of the magnitude, with the argument's sign restored.
double realCubeRoot(double x) { return x < 0 ? -std::pow(-x, kThird) : std::pow(x, kThird); }

}  // namespace

int QNT3DQuadraticEquationRoots(double a, double b, double c, double* roots) {
  if (roots == nullptr) return 0;
  if (QNTFabs(a) < kEpsg) {
    if (QNTFabs(b) >= kEpsg) {
      roots[0] = -c / b;
      return 1;
    }
    // 0 = c: either every x solves it (reported as the single root 0) or none does.
    if (QNTFabs(c) <= kEpsg) {
      roots[0] = 0.0;
      return 1;
    }
    return 0;
  }
  double delta = a * -4.0 * c + b * b;
  if (QNTFabs(delta) < kEpsg) {
    roots[0] = b / (-2.0 * a);
    return 1;
  }
  if (delta < 0) return 0;
  double s = std::sqrt(delta);
  // The larger root comes first only for a > 0: x^2 - 5x + 6 has delta 1 and gives 3, then 2.
  roots[0] = (s - b) / (2.0 * a);
  roots[1] = (-b - s) / (2.0 * a);
  return 2;
}

int QNT3DCubicEquationRoots(double a, double b, double c, double d, double* roots) {
  if (roots == nullptr) return 0;
  if (QNTFabs(a) < kEpsg) return QNT3DQuadraticEquationRoots(b, c, d, roots);
  double inverse = 1.0 / a;
  double B = b * inverse;
  double C = c * inverse;
  double D = d * inverse;
  // Depressed cubic y^3 + p y + q = 0 with x = y - B/3.
  double p = C - B * B * kThird;
  double q = (2.0 * B * B * B - 9.0 * B * C) * (1.0 / 27.0) + D;
  double h = q * 0.5;
  double s = B * kThird;
  double delta = p * p * p * (1.0 / 27.0) + q * q * 0.25;
  if (QNTFabs(delta) < kEpsg) {
    // u is the real cube root of -h. For x^3 - 3x + 2, p = -3 and h = 1 give delta 0 and u = -1,
    // hence -2, 1, 1; the count 2 is that of distinct values.
    double u = h >= 0 ? -std::pow(h, kThird) : std::pow(-h, kThird);
    roots[0] = 2.0 * u - s;
    roots[1] = -u - s;
    roots[2] = roots[1];
    return 2;
  }
  if (delta > 0) {
    double root = std::sqrt(delta);
    roots[0] = realCubeRoot(root - h) + realCubeRoot(-h - root) - s;
    return 1;
  }
  // A negative delta forces p < 0, so the square root is real. theta lies between 0 and pi, which
  // puts the largest root first, the smallest second and the middle one last: x^3 - x gives 1, -1,
  // 0.
  double rho = std::sqrt(-p * kThird);
  double theta = std::atan2(std::sqrt(-delta), -h);
  double cs = std::cos(theta * kThird);
  double sn = std::sin(theta * kThird);
  roots[0] = 2.0 * rho * cs - s;
  roots[1] = -rho * (cs + QNTSQRT3 * sn) - s;
  roots[2] = -rho * (cs - QNTSQRT3 * sn) - s;
  return 3;
}

int QNT3DQuarticEquationRoots(double a, double b, double c, double d, double e, double* roots) {
  if (roots == nullptr) return 0;
  if (QNTFabs(a) < kEpsg) return QNT3DCubicEquationRoots(b, c, d, e, roots);
  double B = b / a;
  double C = c / a;
  double D = d / a;
  double E = e / a;
  // Ferrari: the largest real root of the resolvent cubic splits the quartic into two quadratics.
  int resolventCount = QNT3DCubicEquationRoots(1.0, -C, B * D - 4.0 * E, 4.0 * C * E - B * B * E - D * D, roots);
  if (resolventCount < 1) return 0;
  // y must be picked before the quartic's own roots overwrite the array.
  double y = roots[0];
  for (int i = 1; i < resolventCount; ++i)
    if (roots[i] > y) y = roots[i];
  double shift = -B / 4.0;
  double Q = B * B / 4.0 - C + y;
  int count = 0;
  if (QNTFabs(Q) >= kEpsg) {
    if (Q < 0) return 0;
    // For x^4 - 5x^2 + 4 the resolvent's largest root is 4, so Q = 9, R = 3 and F = G = 1, giving
    // 2, 1, -1, -2.
    double R = std::sqrt(Q);
    double t = 3.0 * B * B / 4.0 - Q - 2.0 * C;
    double u = (4.0 * B * C - 8.0 * D - B * B * B) / (4.0 * R);
    double F = t + u;
    double G = t - u;
    // Rounding can push a vanishing F or G just below zero; clamping keeps that double root.
    if (QNTFabs(F) <= kEpsg) F = 0.0;
    if (QNTFabs(G) <= kEpsg) G = 0.0;
    if (F >= 0) {
      roots[0] = shift + (R + std::sqrt(F)) / 2.0;
      roots[1] = shift + (R - std::sqrt(F)) / 2.0;
      count = 2;
    }
    if (G >= 0) {
      roots[count] = shift + (std::sqrt(G) - R) / 2.0;
      roots[count + 1] = shift - (std::sqrt(G) + R) / 2.0;
      count += 2;
    }
    return count;
  }
  // With Q near zero the division by R is impossible, so w replaces it: x^4 - 1 has y = 0, w = 4,
  // F = 4, G = -4 and the roots 1 and -1.
  double w = y * y - 4.0 * E;
  if (QNTFabs(w) < kEpsg) w = 0.0;
  if (w < 0) return 0;
  double t = 3.0 * B * B / 4.0 - 2.0 * C;
  double F = t + 2.0 * std::sqrt(w);
  double G = t - 2.0 * std::sqrt(w);
  if (QNTFabs(F) < kEpsg) F = 0.0;
  if (QNTFabs(G) < kEpsg) G = 0.0;
  if (F >= 0) {
    roots[0] = shift + std::sqrt(F) / 2.0;
    roots[1] = shift - std::sqrt(F) / 2.0;
    count = 2;
  }
  if (G >= 0) {
    roots[count] = shift + std::sqrt(G) / 2.0;
    roots[count + 1] = shift - std::sqrt(G) / 2.0;
    count += 2;
  }
  return count;
}
