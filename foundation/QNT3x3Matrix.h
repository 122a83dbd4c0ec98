#ifndef QNT3X3MATRIX_H
#define QNT3X3MATRIX_H

#include "foundation/Math3Vector.h"

class QNT3DTolerances;

// Nine doubles row by row, acting on column vectors (result = A·v): the columns of a rotation
// are the images of the coordinate axes. Plain value, identity by default, compared exactly.
class QNT3x3Matrix {
public:
  constexpr QNT3x3Matrix() : a_{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}
  explicit constexpr QNT3x3Matrix(double d) : a_{{d, 0.0, 0.0}, {0.0, d, 0.0}, {0.0, 0.0, d}} {}
  // Row i of the array is row i of the matrix; a null array gives the identity.
  explicit QNT3x3Matrix(double const (*coef)[3]);
  constexpr QNT3x3Matrix(double a00, double a01, double a02, double a10, double a11, double a12, double a20,
                         double a21, double a22)
      : a_{{a00, a01, a02}, {a10, a11, a12}, {a20, a21, a22}} {}
  QNT3x3Matrix(QNT3x3Matrix const& other) = default;
  QNT3x3Matrix& operator=(QNT3x3Matrix const& other) = default;

  void setCoef(double a00, double a01, double a02, double a10, double a11, double a12, double a20, double a21,
               double a22);
  // Null arrays are ignored.
  void setCoef(double const (*coef)[3]);
  void getCoef(double (*coef)[3]) const;
  void setIdentity();

  void setFirstColumn(Math3Vector const& v) { setColumn(0, v); }
  void setSecondColumn(Math3Vector const& v) { setColumn(1, v); }
  void setThirdColumn(Math3Vector const& v) { setColumn(2, v); }
  void getFirstColumn(Math3Vector& v) const { v = column(0); }
  void getSecondColumn(Math3Vector& v) const { v = column(1); }
  void getThirdColumn(Math3Vector& v) const { v = column(2); }
  // The three vectors become columns 1, 2 and 3.
  void setMatrix(Math3Vector const& c0, Math3Vector const& c1, Math3Vector const& c2);
  bool isIdentical() const;

  QNT3x3Matrix operator*(QNT3x3Matrix const& other) const;
  Math3Vector operator*(Math3Vector const& v) const;
  double determinant() const;
  // out may be this matrix.
  void transpose(QNT3x3Matrix& out) const;
  // False, with out untouched, when |determinant| <= QNTEpsilon.
  bool inverse(QNT3x3Matrix& out) const;
  // The largest absolute coefficient (not a row-sum norm).
  double infiniteNorm() const;

  // Euler angles: R = Rx(a)·Ry(b)·Rz(c).
  void setRotation(double a, double b, double c);
  // Reads the Euler angles back; near b = ±pi/2 a is 0 and c carries a + c. No orthogonality check.
  bool isRotation(double& a, double& b, double& c) const;
  // Right-handed rotation about the axis as given (a unit axis gives a rotation).
  void setRotation(Math3Vector const& axis, double const& angle);
  bool isRotation(Math3Vector& axis, double& angle) const;
  // The angle in [0, pi] from the trace.
  double getRotationAngle() const;
  // Turns the direction of u onto the direction of v; opposite directions give a half-turn.
  void setRotation(Math3Vector const& u, Math3Vector const& v, QNT3DTolerances const& tolerances);
  // Takes the frame of (a1, a2) to the frame of (b1, b2); reversed flips the second normal.
  void setRotation(Math3Vector const& a1, Math3Vector const& a2, Math3Vector const& b1, Math3Vector const& b2,
                   QNT3DTolerances const& tolerances, int reversed);
  // The same aim through orthonormal frames and a transpose.
  void rotationOfTwoVectors(Math3Vector const& a1, Math3Vector const& a2, Math3Vector const& b1,
                            Math3Vector const& b2, QNT3DTolerances const& tolerances);

private:
  void setColumn(int j, Math3Vector const& v);
  Math3Vector column(int j) const { return Math3Vector(a_[0][j], a_[1][j], a_[2][j]); }
  Math3Vector row(int i) const { return Math3Vector(a_[i][0], a_[i][1], a_[i][2]); }
  // The axis-and-angle matrix from a cosine and a sine given directly.
  void setAxisCosSin(double x, double y, double z, double c, double s);

  double a_[3][3];
};

QNT3x3Matrix operator+(QNT3x3Matrix const& a, QNT3x3Matrix const& b);
QNT3x3Matrix operator-(QNT3x3Matrix const& a, QNT3x3Matrix const& b);
QNT3x3Matrix operator/(QNT3x3Matrix const& m, double d);
bool operator==(QNT3x3Matrix const& a, QNT3x3Matrix const& b);
bool operator!=(QNT3x3Matrix const& a, QNT3x3Matrix const& b);

#endif
