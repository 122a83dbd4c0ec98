/*
 * Moves points by vectors and measures the distance between points, with null and range checks on
 * array and index access. The compound operators change the point in place, and the free ones
 * apply them to a copy.
 */
#include "foundation/Math3Point.h"

#include <cmath>

// The zeros remain when coords is null, because setCoord then changes nothing.
Math3Point::Math3Point(double const* coords) : c_{0.0, 0.0, 0.0} { setCoord(coords); }

void Math3Point::setCoord(int i, double v) {
  if (i >= 0 && i < 3) c_[i] = v;
}

void Math3Point::setCoord(double const* coords) {
  if (coords != nullptr) setCoord(coords[0], coords[1], coords[2]);
}

void Math3Point::getCoord(double* coords) const {
  if (coords == nullptr) return;
  for (int i = 0; i < 3; ++i) coords[i] = c_[i];
}

// An index outside 0 to 2 reads as 0.0, which looks the same as a real zero coordinate.
double Math3Point::getCoord(int i) const { return i >= 0 && i < 3 ? c_[i] : 0.0; }

Math3Point& Math3Point::operator+=(Math3Vector const& v) {
  c_[0] += v.getX();
  c_[1] += v.getY();
  c_[2] += v.getZ();
  return *this;
}

Math3Point& Math3Point::operator-=(Math3Vector const& v) {
  c_[0] -= v.getX();
  c_[1] -= v.getY();
  c_[2] -= v.getZ();
  return *this;
}

double Math3Point::getSquareDistanceTo(Math3Point const& p) const {
  double dx = c_[0] - p.c_[0];
  double dy = c_[1] - p.c_[1];
  double dz = c_[2] - p.c_[2];
  // Adds in the same order as Math3Vector::getSquareNorm; another order can change the last bit.
  return dz * dz + (dx * dx + dy * dy);
}

double Math3Point::getDistanceTo(Math3Point const& p) const { return std::sqrt(getSquareDistanceTo(p)); }

Math3Point operator+(Math3Point const& p, Math3Vector const& v) { return Math3Point(p) += v; }
Math3Point operator-(Math3Point const& p, Math3Vector const& v) { return Math3Point(p) -= v; }

Math3Vector operator-(Math3Point const& a, Math3Point const& b) {
  return Math3Vector(a.getX() - b.getX(), a.getY() - b.getY(), a.getZ() - b.getZ());
}

// Divides each coordinate directly, whereas Math3Vector multiplies by the reciprocal.
Math3Point operator/(Math3Point const& p, double d) { return Math3Point(p.getX() / d, p.getY() / d, p.getZ() / d); }

double operator*(Math3Vector const& v, Math3Point const& p) { return v * Math3Vector(p); }
