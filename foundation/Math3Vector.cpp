/*
 * Provides vector arithmetic, the dot and cross products and scaling to unit length. The binary
 * operators copy their left or only vector operand and apply the compound form, so a change to a
 * compound operator also changes its binary partner. Normalizing works in place and reports by its
 * result whether a direction was left.
 */
#include "foundation/Math3Vector.h"

#include <cmath>

#include "foundation/Math3Point.h"

Math3Vector::Math3Vector(double const* coords) : c_{0.0, 0.0, 0.0} {
  if (coords != nullptr) setCoord(coords[0], coords[1], coords[2]);
}

Math3Vector::Math3Vector(Math3Point const& point) : c_{point.getX(), point.getY(), point.getZ()} {}

void Math3Vector::setCoord(int i, double v) {
  if (i >= 0 && i < 3) c_[i] = v;
}

void Math3Vector::getCoord(double* coords) const {
  if (coords == nullptr) return;
  for (int i = 0; i < 3; ++i) coords[i] = c_[i];
}

double Math3Vector::getCoord(int i) const { return i >= 0 && i < 3 ? c_[i] : 0.0; }

double Math3Vector::getNorm() const { return std::sqrt(getSquareNorm()); }

bool Math3Vector::normalize(double eps) {
  if (eps == 0) {
    if (std::fabs(c_[0]) + std::fabs(c_[1]) + std::fabs(c_[2]) == 0) {
      // Also turns negative zeros into plain ones.
      setCoord(0, 0, 0);
      return false;
    }
    // Components whose squares underflow are scaled up until the square norm is non-zero.
    double squareNorm = getSquareNorm();
    // The loop ends because an all-zero vector has already returned. For (1e-200, 0, 0) the square
    // 1e-400 underflows to 0, and repeated factors of 10 bring it back into range without changing
    // the direction.
    while (squareNorm == 0) {
      *this *= 10.0;
      squareNorm = getSquareNorm();
    }
    *this /= std::sqrt(squareNorm);
    return true;
  }
  double squareNorm = getSquareNorm();
  // Comparing squares avoids a root for refused vectors. With eps 0.001 and length 0.0005, 1e-6
  // exceeds 2.5e-7, so the vector is zeroed.
  if (eps * eps > squareNorm) {
    setCoord(0, 0, 0);
    return false;
  }
  double norm = std::sqrt(squareNorm);
  for (double& c : c_) c /= norm;
  return true;
}

Math3Vector& Math3Vector::operator+=(Math3Vector const& v) {
  for (int i = 0; i < 3; ++i) c_[i] += v.c_[i];
  return *this;
}

Math3Vector& Math3Vector::operator-=(Math3Vector const& v) {
  for (int i = 0; i < 3; ++i) c_[i] -= v.c_[i];
  return *this;
}

Math3Vector& Math3Vector::operator*=(double f) {
  for (double& c : c_) c *= f;
  return *this;
}

Math3Vector operator+(Math3Vector const& a, Math3Vector const& b) { return Math3Vector(a) += b; }
Math3Vector operator-(Math3Vector const& a, Math3Vector const& b) { return Math3Vector(a) -= b; }
Math3Vector operator-(Math3Vector const& v) { return Math3Vector(-v.getX(), -v.getY(), -v.getZ()); }
Math3Vector operator*(Math3Vector const& v, double f) { return Math3Vector(v) *= f; }
Math3Vector operator*(double f, Math3Vector const& v) { return Math3Vector(v) *= f; }
Math3Vector operator/(Math3Vector const& v, double d) { return Math3Vector(v) /= d; }

double operator*(Math3Vector const& a, Math3Vector const& b) {
  return a.getZ() * b.getZ() + (a.getX() * b.getX() + a.getY() * b.getY());
}

// Right-handed: (1, 0, 0) ^ (0, 1, 0) gives (0, 0, 1). In C++ this operator binds more weakly than
// +, * and ==, so it needs parentheses inside larger expressions.
Math3Vector operator^(Math3Vector const& a, Math3Vector const& b) {
  return Math3Vector(a.getY() * b.getZ() - a.getZ() * b.getY(), a.getZ() * b.getX() - a.getX() * b.getZ(),
                     a.getX() * b.getY() - a.getY() * b.getX());
}
