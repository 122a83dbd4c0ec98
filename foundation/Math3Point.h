/*
 * Keeps positions and vectors apart as types: adding a vector moves a point, and subtracting two
 * points gives a vector. The converting constructors are explicit, so a change from one to the
 * other has to be written out.
 */
#ifndef MATH3POINT_H
#define MATH3POINT_H

#include "foundation/Math3Vector.h"

// A position: three doubles, compared exactly. Points differ by vectors; only vectors have norms.
class Math3Point {
public:
  constexpr Math3Point() : c_{0.0, 0.0, 0.0} {}
  // Explicit, so that a bare number does not silently become the point (d, d, d).
  explicit Math3Point(double d) : c_{d, d, d} {}
  constexpr Math3Point(double x, double y, double z) : c_{x, y, z} {}
  explicit Math3Point(double const* coords);
  explicit Math3Point(Math3Vector const& v) : c_{v.getX(), v.getY(), v.getZ()} {}

  Math3Point& setCoord(double x, double y, double z) {
    c_[0] = x;
    c_[1] = y;
    c_[2] = z;
    return *this;
  }
  // An index outside 0 to 2 is ignored and leaves the point as it was.
  void setCoord(int i, double v);
  void setCoord(double const* coords);
  void getCoord(double* coords) const;
  double getCoord(int i) const;
  // The three coordinates as an array (x, y, z).
  double const* getCoords() const { return c_; }
  double getX() const { return c_[0]; }
  double getY() const { return c_[1]; }
  double getZ() const { return c_[2]; }

  Math3Point& operator+=(Math3Vector const& v);
  Math3Point& operator-=(Math3Vector const& v);
  // A NaN coordinate makes a point unequal even to itself, while 0.0 and -0.0 count as equal.
  bool operator==(Math3Point const& p) const { return c_[0] == p.c_[0] && c_[1] == p.c_[1] && c_[2] == p.c_[2]; }

  double getSquareDistanceTo(Math3Point const& p) const;
  double getDistanceTo(Math3Point const& p) const;

private:
  double c_[3];
};

Math3Point operator+(Math3Point const& p, Math3Vector const& v);
Math3Point operator-(Math3Point const& p, Math3Vector const& v);
Math3Vector operator-(Math3Point const& a, Math3Point const& b);
Math3Point operator/(Math3Point const& p, double d);
double operator*(Math3Vector const& v, Math3Point const& p);

#endif
