/*
 * Builds rotations from Euler angles, an axis and angle, or pairs of directions, and reads angles
 * and axes back from the coefficients. The single-pair form reduces its input to an axis, a cosine
 * and a sine and ends in setAxisCosSin, as the axis-and-angle form does. The two-pair forms build
 * a frame on each side and multiply one by the inverse of the other, falling back on the first
 * pair when a frame degenerates. Orthogonality is not enforced, so a rotation comes out only when
 * axes and frame directions have suitable lengths.
 */
#include "foundation/QNT3x3Matrix.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"

namespace {

// Just below 1/sqrt(3), so that a unit vector always has a coordinate beyond it.
constexpr double kDominantCoordinate = 0.5773;

// A vector perpendicular to u for the half-turn between opposite directions. A u shorter than
// unit length may have no dominant coordinate; its largest one (earliest on ties) decides then.
Math3Vector perpendicularForHalfTurn(Math3Vector const& u) {
  double ax = QNTFabs(u.getX());
  double ay = QNTFabs(u.getY());
  double az = QNTFabs(u.getZ());
  int pick;
  if (ax > kDominantCoordinate) {
    pick = 0;
  } else if (ay > kDominantCoordinate) {
    pick = 1;
  } else if (az > kDominantCoordinate) {
    pick = 2;
  } else if (ax >= ay) {
    pick = ax >= az ? 0 : 2;
  } else {
    pick = ay >= az ? 1 : 2;
  }
  // Swapping two coordinates and negating one cancels the dot product with u, and the picked
  // coordinate keeps the result from being null: (0.6, 0.8, 0) picks 0 and gives (0.8, -0.6, 0).
  if (pick == 0) return Math3Vector(u.getY(), -u.getX(), 0.0);
  if (pick == 1) return Math3Vector(0.0, u.getZ(), -u.getY());
  return Math3Vector(-u.getZ(), 0.0, u.getX());
}

}  // namespace

// The identity comes first because setCoef leaves the matrix alone for a null array.
QNT3x3Matrix::QNT3x3Matrix(double const (*coef)[3]) : QNT3x3Matrix() { setCoef(coef); }

void QNT3x3Matrix::setCoef(double a00, double a01, double a02, double a10, double a11, double a12, double a20,
                           double a21, double a22) {
  *this = QNT3x3Matrix(a00, a01, a02, a10, a11, a12, a20, a21, a22);
}

void QNT3x3Matrix::setCoef(double const (*coef)[3]) {
  if (coef == nullptr) return;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a_[i][j] = coef[i][j];
}

void QNT3x3Matrix::getCoef(double (*coef)[3]) const {
  if (coef == nullptr) return;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) coef[i][j] = a_[i][j];
}

void QNT3x3Matrix::setIdentity() { *this = QNT3x3Matrix(); }

void QNT3x3Matrix::setColumn(int j, Math3Vector const& v) {
  a_[0][j] = v.getX();
  a_[1][j] = v.getY();
  a_[2][j] = v.getZ();
}

void QNT3x3Matrix::setMatrix(Math3Vector const& c0, Math3Vector const& c1, Math3Vector const& c2) {
  setColumn(0, c0);
  setColumn(1, c1);
  setColumn(2, c2);
}

// The comparison is exact, so a product that merely rounds close to the identity does not count.
bool QNT3x3Matrix::isIdentical() const { return *this == QNT3x3Matrix(); }

QNT3x3Matrix QNT3x3Matrix::operator*(QNT3x3Matrix const& other) const {
  QNT3x3Matrix product(0.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      product.a_[i][j] = a_[i][0] * other.a_[0][j] + a_[i][1] * other.a_[1][j] + a_[i][2] * other.a_[2][j];
  return product;
}

Math3Vector QNT3x3Matrix::operator*(Math3Vector const& v) const { return Math3Vector(row(0) * v, row(1) * v, row(2) * v); }

double QNT3x3Matrix::determinant() const {
  return a_[0][0] * a_[1][1] * a_[2][2] + a_[2][0] * (a_[0][1] * a_[1][2]) + a_[2][1] * (a_[0][2] * a_[1][0]) -
         a_[2][0] * (a_[0][2] * a_[1][1]) - a_[2][1] * (a_[0][0] * a_[1][2]) - a_[2][2] * (a_[0][1] * a_[1][0]);
}

void QNT3x3Matrix::transpose(QNT3x3Matrix& out) const {
  // Without the copy, transposing in place would overwrite a_[0][1] before it is read for
  // a_[1][0].
  QNT3x3Matrix const source(*this);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out.a_[i][j] = source.a_[j][i];
}

bool QNT3x3Matrix::inverse(QNT3x3Matrix& out) const {
  double d = determinant();
  // The limit is absolute while a determinant grows with the cube of the scale: 0.01 times the
  // identity already has only 1e-6.
  if (QNTFabs(d) <= QNT3DTolerances::QNTEpsilon) return false;
  double r = 1.0 / d;
  double const(&a)[3][3] = a_;
  // The transposed cofactors over the determinant; all nine are computed before the assignment, so
  // out may be this matrix.
  out = QNT3x3Matrix((a[1][1] * a[2][2] - a[1][2] * a[2][1]) * r, (a[2][1] * a[0][2] - a[2][2] * a[0][1]) * r,
                     (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * r, (a[2][0] * a[1][2] - a[2][2] * a[1][0]) * r,
                     (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * r, (a[1][0] * a[0][2] - a[1][2] * a[0][0]) * r,
                     (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * r, (a[2][0] * a[0][1] - a[2][1] * a[0][0]) * r,
                     (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * r);
  return true;
}

double QNT3x3Matrix::infiniteNorm() const {
  double norm = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) norm = QNTMax(norm, QNTFabs(a_[i][j]));
  return norm;
}

void QNT3x3Matrix::setRotation(double a, double b, double c) {
  double ca = std::cos(a), sa = std::sin(a);
  double cb = std::cos(b), sb = std::sin(b);
  double cc = std::cos(c), sc = std::sin(c);
  *this = QNT3x3Matrix(cb * cc, -cb * sc, sb,                                      //
                       ca * sc + sa * sb * cc, ca * cc - sa * sb * sc, -sa * cb,  //
                       sa * sc - ca * sb * cc, sa * cc + ca * sb * sc, ca * cb);
}

bool QNT3x3Matrix::isRotation(double& a, double& b, double& c) const {
  if (QNTFabs(a_[0][2]) > 1) return false;
  // asin keeps b within ±pi/2, where cos(b) is not negative, so the common factor cos(b) in both
  // atan2 arguments below leaves their quadrant unchanged.
  b = std::asin(a_[0][2]);
  if (QNTFabs(std::cos(b)) > 0.005) {
    a = std::atan2(-a_[1][2], a_[2][2]);
    c = std::atan2(-a_[0][1], a_[0][0]);
  } else {
    // Gimbal lock: only a + c is defined.
    a = 0.0;
    // At sin(b) = 1 these two coefficients are the sine and cosine of a + c; at sin(b) = -1 they
    // are those of c - a. With a fixed at 0, c takes the whole angle.
    c = std::atan2(a_[1][0], a_[1][1]);
  }
  return true;
}

// Needs a unit axis and c² + s² = 1 to give a rotation. For the z axis with c = 0 and s = 1 the
// rows are (0, -1, 0), (1, 0, 0), (0, 0, 1), which turns x onto y.
void QNT3x3Matrix::setAxisCosSin(double x, double y, double z, double c, double s) {
  double t = 1.0 - c;
  *this = QNT3x3Matrix(t * x * x + c, t * x * y - s * z, t * x * z + s * y,  //
                       t * x * y + s * z, t * y * y + c, t * y * z - s * x,  //
                       t * x * z - s * y, t * y * z + s * x, t * z * z + c);
}

void QNT3x3Matrix::setRotation(Math3Vector const& axis, double const& angle) {
  setAxisCosSin(axis.getX(), axis.getY(), axis.getZ(), std::cos(angle), std::sin(angle));
}

bool QNT3x3Matrix::isRotation(Math3Vector& axis, double& angle) const {
  double const(&a)[3][3] = a_;
  // The trace of a rotation is 1 + 2·cos(angle), so k is the cosine. At 1 or above there is no
  // turn and the x axis is an arbitrary choice.
  double k = (a[0][0] + a[1][1] + a[2][2] - 1) / 2;
  if (k >= 1) {
    angle = 0.0;
    axis = Math3Vector(1.0, 0.0, 0.0);
    return true;
  }
  if (k < -1) k = -1;
  angle = std::acos(k);
  double s = std::sin(angle);
  double f = 1.0 / (1.0 - k);
  // A diagonal coefficient is (1 - k)·x² + k, so X, Y and Z are the squared axis coordinates and
  // XY, XZ and YZ their products. A quarter turn about z has k = 0 and gives 0, 0, 1.
  double X = (a[0][0] - k) * f, Y = (a[1][1] - k) * f, Z = (a[2][2] - k) * f;
  double XY = (a[1][0] + a[0][1]) * f / 2, XZ = (a[2][0] + a[0][2]) * f / 2, YZ = (a[2][1] + a[1][2]) * f / 2;
  // Dividing by the largest coordinate keeps rounding errors small; for a unit axis its square is
  // at least 1/3.
  int pick = X >= Y ? (X >= Z ? 0 : 2) : (Y >= Z ? 1 : 2);
  double largest = pick == 0 ? X : (pick == 1 ? Y : Z);
  // A rotation's estimates sum to 1; none positive means no axis to divide by.
  if (!(largest > 0)) return false;
  if (pick == 0) {
    double x = std::sqrt(X);
    // The antisymmetric part holds x·sin(angle), which settles the sign the square root lost. At a
    // half-turn it vanishes, and either sign describes the same rotation.
    if ((a[2][1] - a[1][2]) / 2 / x * s < 0) x = -x;
    axis = Math3Vector(x, XY / x, XZ / x);
  } else if (pick == 1) {
    double y = std::sqrt(Y);
    if ((a[0][2] - a[2][0]) / 2 / y * s < 0) y = -y;
    axis = Math3Vector(XY / y, y, YZ / y);
  } else {
    double z = std::sqrt(Z);
    if ((a[1][0] - a[0][1]) / 2 / z * s < 0) z = -z;
    axis = Math3Vector(XZ / z, YZ / z, z);
  }
  return true;
}

double QNT3x3Matrix::getRotationAngle() const {
  double k = (a_[0][0] + a_[1][1] + a_[2][2] - 1) / 2;
  // Rounding can push k slightly outside [-1, 1], where acos would give NaN.
  if (k >= 1) return 0.0;
  if (k <= -1) return QNTPI;
  return std::acos(k);
}

void QNT3x3Matrix::setRotation(Math3Vector const& u, Math3Vector const& v, QNT3DTolerances const&) {
  Math3Vector w = u ^ v;
  double s = w.getNorm();
  double c = u * v;
  if (s < QNT3DTolerances::QNTEpsg) {
    // Same or opposite by the angle, whatever the lengths.
    if (c >= -0.5 * u.getNorm() * v.getNorm()) {
      // A null u or v also ends here, since its dot product is 0.
      setIdentity();
      return;
    }
    s = 0.0;
    w = perpendicularForHalfTurn(u);
  }
  w.normalize(0);
  // Scaled first, clamped after: clamping the raw dot product of longer vectors would bend the angle.
  double r = std::sqrt(s * s + c * c);
  // r is the product of the two lengths: (2, 0, 0) and (0, 3, 0) give s = 6, c = 0 and r = 6,
  // hence sine 1 and cosine 0.
  if (r != 1) {
    s /= r;
    c /= r;
  }
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  setAxisCosSin(w.getX(), w.getY(), w.getZ(), c, s);
}

void QNT3x3Matrix::setRotation(Math3Vector const& a1, Math3Vector const& a2, Math3Vector const& b1,
                               Math3Vector const& b2, QNT3DTolerances const& tolerances, int reversed) {
  Math3Vector na = a1 ^ a2;
  Math3Vector nb = b1 ^ b2;
  if (na.getNorm() < QNT3DTolerances::QNTEpsg || nb.getNorm() < QNT3DTolerances::QNTEpsg) {
    setRotation(a1, b1, tolerances);
    return;
  }
  na.normalize(tolerances.getLinearTolerance());
  nb.normalize(tolerances.getLinearTolerance());
  // Flipped before the third column is formed from it, so the frame stays right-handed.
  if (reversed != 0) nb = -nb;
  QNT3x3Matrix from, to, fromInverse;
  // The first direction keeps its length, so the columns need not be unit and a true inverse is
  // required. The result carries a1 exactly onto b1 up to rounding, and is a rotation only if both
  // have the same length.
  from.setMatrix(a1, na, a1 ^ na);
  to.setMatrix(b1, nb, b1 ^ nb);
  // A frame that collapsed (its normal lost to the tolerance, or its first direction too short)
  // would give a non-rotation: the first pair alone decides then.
  if (!from.inverse(fromInverse) || QNTFabs(to.determinant()) <= QNT3DTolerances::QNTEpsilon) {
    setRotation(a1, b1, tolerances);
    return;
  }
  *this = to * fromInverse;
}

void QNT3x3Matrix::rotationOfTwoVectors(Math3Vector const& a1, Math3Vector const& a2, Math3Vector const& b1,
                                        Math3Vector const& b2, QNT3DTolerances const& tolerances) {
  Math3Vector a2p(a2), b2p(b2);
  QNT3DVectorSubtractProjectionOnAxis(a2p, a1);
  QNT3DVectorSubtractProjectionOnAxis(b2p, b1);
  double na = a2p.getNorm(), nb = b2p.getNorm();
  // For unit vectors the remainder's length is the sine of the angle between the pair; the cap of
  // 0.1 means that pairs more than about 6 degrees from parallel are accepted however loose the
  // tolerance.
  double limit = QNTMin(tolerances.getAngularTolerance(), 0.1);
  // A null remainder is refused whatever the tolerance, so a zero tolerance cannot divide by zero.
  if (na < limit || nb < limit || na == 0 || nb == 0) {
    setRotation(a1, b1, tolerances);
    return;
  }
  a2p /= na;
  b2p /= nb;
  QNT3x3Matrix from, to, fromTransposed;
  from.setMatrix(a1, a2p, a1 ^ a2p);
  to.setMatrix(b1, b2p, b1 ^ b2p);
  // The transpose stands for the inverse only if the frame is orthonormal, so a1 must be a unit
  // vector; b1 must be one too for the product to be a rotation.
  from.transpose(fromTransposed);
  *this = to * fromTransposed;
}

QNT3x3Matrix operator+(QNT3x3Matrix const& a, QNT3x3Matrix const& b) {
  double x[3][3], y[3][3];
  a.getCoef(x);
  b.getCoef(y);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) x[i][j] += y[i][j];
  return QNT3x3Matrix(x);
}

QNT3x3Matrix operator-(QNT3x3Matrix const& a, QNT3x3Matrix const& b) {
  double x[3][3], y[3][3];
  a.getCoef(x);
  b.getCoef(y);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) x[i][j] -= y[i][j];
  return QNT3x3Matrix(x);
}

QNT3x3Matrix operator/(QNT3x3Matrix const& m, double d) {
  double x[3][3];
  m.getCoef(x);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) x[i][j] /= d;
  return QNT3x3Matrix(x);
}

// A NaN coefficient makes a matrix unequal even to itself.
bool operator==(QNT3x3Matrix const& a, QNT3x3Matrix const& b) {
  double x[3][3], y[3][3];
  a.getCoef(x);
  b.getCoef(y);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(x[i][j] == y[i][j])) return false;
  return true;
}

bool operator!=(QNT3x3Matrix const& a, QNT3x3Matrix const& b) { return !(a == b); }
