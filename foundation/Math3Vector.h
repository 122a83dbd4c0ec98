#ifndef MATH3VECTOR_H
#define MATH3VECTOR_H

class Math3Point;

// A direction, normal, axis, translation or difference: three doubles, compared exactly.
class Math3Vector {
public:
  constexpr Math3Vector() : c_{0.0, 0.0, 0.0} {}
  explicit Math3Vector(double d) : c_{d, d, d} {}
  constexpr Math3Vector(double x, double y, double z) : c_{x, y, z} {}
  explicit Math3Vector(double const* coords);
  explicit Math3Vector(Math3Point const& point);

  void setCoord(double x, double y, double z) {
    c_[0] = x;
    c_[1] = y;
    c_[2] = z;
  }
  void setCoord(int i, double v);
  void getCoord(double* coords) const;
  void getCoord(double& x, double& y, double& z) const {
    x = c_[0];
    y = c_[1];
    z = c_[2];
  }
  double getCoord(int i) const;
  double getX() const { return c_[0]; }
  double getY() const { return c_[1]; }
  double getZ() const { return c_[2]; }

  double getSquareNorm() const { return c_[2] * c_[2] + (c_[0] * c_[0] + c_[1] * c_[1]); }
  double getNorm() const;
  bool isNull() const { return c_[0] == 0 && c_[1] == 0 && c_[2] == 0; }
  // Scales to unit length, or leaves the zero vector and answers false. eps 0 is the
  // scale-safe form; any other eps refuses vectors shorter than |eps|.
  bool normalize(double eps);

  Math3Vector& operator+=(Math3Vector const& v);
  Math3Vector& operator-=(Math3Vector const& v);
  Math3Vector& operator*=(double f);
  // Multiplies by the reciprocal, not three divisions: results differ in the last bit.
  Math3Vector& operator/=(double d) { return *this *= 1.0 / d; }
  bool operator==(Math3Vector const& v) const { return c_[0] == v.c_[0] && c_[1] == v.c_[1] && c_[2] == v.c_[2]; }
  bool operator!=(Math3Vector const& v) const { return !(*this == v); }

private:
  double c_[3];
};

Math3Vector operator+(Math3Vector const& a, Math3Vector const& b);
Math3Vector operator-(Math3Vector const& a, Math3Vector const& b);
Math3Vector operator-(Math3Vector const& v);
Math3Vector operator*(Math3Vector const& v, double f);
Math3Vector operator*(double f, Math3Vector const& v);
Math3Vector operator/(Math3Vector const& v, double d);
double operator*(Math3Vector const& a, Math3Vector const& b);
Math3Vector operator^(Math3Vector const& a, Math3Vector const& b);

#endif
