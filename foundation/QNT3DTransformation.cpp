/*
 * Composes, inverts and re-orthogonalizes placements made of a 3x3 matrix, a translation and a
 * zero flag. A point maps to matrix * p + translation and a vector through the matrix alone, so in
 * a product the right factor acts first. Products do not restore orthonormality; that happens in
 * unitarize, which the constructors call unless told otherwise, and in normalize. The helical pair
 * converts between this form and an axis, an angle and a shift along the axis.
 */
#include "foundation/QNT3DTransformation.h"

#include <cmath>

#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"

namespace {

// Brings any non-zero flag down to 1, whereas setZero stores what it is given.
unsigned char eitherFlag(unsigned char a, unsigned char b) { return a != 0 || b != 0 ? 1 : 0; }

// Below this squared length a column counts as lost and takes its axis instead.
constexpr double kLostColumnSquareNorm = 1e-9;

Math3Vector unitAxis(int i) { return Math3Vector(i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0); }

// The stand-in for a lost column: the given axis, or the next one when the kept (orthonormal)
// columns take it up too, made orthogonal to them. With at most two kept, one of the three
// axes keeps a third of its square length.
Math3Vector freeAxis(int axis, Math3Vector const* kept, int keptCount) {
  Math3Vector e;
  for (int i = 0; i < 3; ++i) {
    e = unitAxis((axis + i) % 3);
    // Removes what the kept columns already cover. With (0, 1, 0) kept and axis 1 asked for,
    // nothing remains and the z axis is tried next. The result is not of unit length; normalize
    // rescales it.
    for (int j = 0; j < keptCount; ++j) e = e - (e * kept[j]) * kept[j];
    if (e.getSquareNorm() >= kLostColumnSquareNorm) break;
  }
  return e;
}

}  // namespace

QNT3DTransformation::QNT3DTransformation(double const (*matrix)[3], double const* translation,
                                         QNTString const& name)
    : matrix_(matrix), vector_(translation), name_(name) {
  unitarize();
}

QNT3DTransformation::QNT3DTransformation(QNT3x3Matrix const& matrix, QNTString const& name, unsigned char unit)
    : matrix_(matrix), name_(name) {
  if (unit != 0) unitarize();
}

QNT3DTransformation::QNT3DTransformation(QNT3x3Matrix const& matrix, Math3Vector const& translation,
                                         QNTString const& name)
    : matrix_(matrix), vector_(translation), name_(name) {
  unitarize();
}

// Returns the former flag, so that a caller can put it back.
unsigned char QNT3DTransformation::setZero(unsigned char zero) {
  unsigned char previous = zero_;
  zero_ = zero;
  return previous;
}

void QNT3DTransformation::setMatrix(QNT3x3Matrix const& matrix, unsigned char unit) {
  matrix_ = matrix;
  if (unit != 0) unitarize();
}

// Becomes *this * t. A set flag on the right factor drops the left factor's translation: with
// identity matrices and translations (1, 0, 0) and (0, 2, 0) the result is (1, 2, 0), or (0, 2, 0)
// when t's flag is set. Matrix and translation are computed in locals first, because turned needs
// the old matrix and t may be *this.
void QNT3DTransformation::MultToRight(QNT3DTransformation const& t) {
  Math3Vector turned = matrix_ * t.vector_;
  Math3Vector translation = t.zero_ != 0 ? turned : vector_ + turned;
  QNT3x3Matrix product = matrix_ * t.matrix_;
  vector_ = translation;
  matrix_ = product;
  zero_ = eitherFlag(zero_, t.zero_);
}

// Becomes t * *this, so here it is this object's own flag that drops t's translation.
void QNT3DTransformation::MultToLeft(QNT3DTransformation const& t) {
  Math3Vector turned = t.matrix_ * vector_;
  Math3Vector translation = zero_ != 0 ? turned : turned + t.vector_;
  QNT3x3Matrix product = t.matrix_ * matrix_;
  vector_ = translation;
  matrix_ = product;
  zero_ = eitherFlag(t.zero_, zero_);
}

bool QNT3DTransformation::inverse(QNT3DTransformation& out) const {
  QNT3x3Matrix inverted;
  if (!matrix_.inverse(inverted)) return false;
  // Solving p' = M p + v for p gives the translation -(inverse of M) v. On success out keeps its
  // own flag and name; on failure it is unchanged.
  Math3Vector translation = -(inverted * vector_);
  out.matrix_ = inverted;
  out.vector_ = translation;
  return true;
}

// Keeps the direction of the row whose length is closest to 1 and fits the other two by a single
// turn about it. Rows (1.1, 0, 0), (0, 1.1, 0), (0, 0, 1) keep the third and become the identity.
// The result is always a rotation, since the rows k1, k2, k follow cyclically as a right-handed
// frame; a mirrored input does not stay mirrored.
void QNT3DTransformation::unitarize() {
  if (matrix_.isIdentical()) return;
  double a[3][3];
  matrix_.getCoef(a);
  Math3Vector const rows[3] = {Math3Vector(a[0]), Math3Vector(a[1]), Math3Vector(a[2])};
  int k = 0;
  double best = QNT3DTolerances::QNTMaxDoubleValue;
  for (int i = 0; i < 3; ++i) {
    double gap = QNTFabs(rows[i].getNorm() - 1.0);
    if (gap < best) {
      best = gap;
      k = i;
    }
  }
  // A null row gives no direction to fit, so the matrix stays as it was.
  if (rows[0].isNull() || rows[1].isNull() || rows[2].isNull()) return;
  int const k1 = (k + 1) % 3, k2 = (k + 2) % 3;
  Math3Vector const& q = rows[k1];
  Math3Vector const& r = rows[k2];
  Math3Vector u(rows[k]);
  u.normalize(0);
  double ux = u.getX(), uy = u.getY(), uz = u.getZ();
  double theta = QNTAtan2(std::sqrt(ux * ux + uy * uy), uz);
  double phi = QNTAtan2(uy, ux);
  double ct = std::cos(theta), st = std::sin(theta), cp = std::cos(phi), sp = std::sin(phi);
  // (e1, e2, u) is a right-handed orthonormal frame.
  Math3Vector const e1(ct * cp, ct * sp, -st);
  Math3Vector const e2(-sp, cp, 0.0);
  // A is q·e1 + r·e2 and B, below, is q·e2 - r·e1. The agreement of the new rows with q and r is A
  // cos(psi) + B sin(psi), largest at the angle whose cosine and sine are proportional to A and B.
  double A = q.getX() * e1.getX() + q.getY() * e1.getY() - q.getZ() * st - r.getX() * sp + r.getY() * cp;
  double B = -q.getX() * sp + q.getY() * cp - r.getX() * e1.getX() - r.getY() * e1.getY() + r.getZ() * st;
  // The turn about u that brings the frame closest to the old rows q and r.
  double psi = QNTPIBY2 - QNTAtan2(A, B);
  double cs = std::cos(psi), ss = std::sin(psi);
  Math3Vector const rowK(st * cp, st * sp, ct);
  Math3Vector const rowK1 = cs * e1 + ss * e2;
  Math3Vector const rowK2 = -ss * e1 + cs * e2;
  rowK.getCoord(a[k]);
  rowK1.getCoord(a[k1]);
  rowK2.getCoord(a[k2]);
  matrix_.setCoef(a);
}

// Orthogonalizes columns in order, so the first keeps its direction and later ones give way,
// whereas unitarize works on rows and starts from the best one.
void QNT3DTransformation::normalize(QNT3DTolerances const& tolerances) {
  double const eps = tolerances.getLinearTolerance();
  Math3Vector c[3];
  matrix_.getFirstColumn(c[0]);
  matrix_.getSecondColumn(c[1]);
  matrix_.getThirdColumn(c[2]);
  int lost = -1;
  for (int i = 0; i < 3; ++i) {
    Math3Vector const read = c[i];
    for (int j = 0; j < i; ++j) c[i] = c[i] - (read * c[j]) * c[j];
    if (c[i].getSquareNorm() < kLostColumnSquareNorm) {
      c[i] = freeAxis(i, c, i);
      // Remembering the last lost column is enough, as turning one column round changes the
      // determinant's sign. Columns (1, 0, 0), (0, 0, 0), (0, 0, -1) get (0, 1, 0) in the middle,
      // then (0, -1, 0). With none lost, a mirrored matrix stays mirrored.
      lost = i;
    }
    c[i].normalize(eps);
  }
  // A lost column has no sign of its own: it takes the one that makes the result a rotation.
  if (lost >= 0 && (c[0] ^ c[1]) * c[2] < 0) c[lost] = -c[lost];
  matrix_.setMatrix(c[0], c[1], c[2]);
}

void QNT3DTransformation::getHelicalParameters(Math3Point& p, Math3Vector& a, double& theta, double& d,
                                               QNT3DTolerances const& tolerances) const {
  matrix_.isRotation(a, theta);
  p = Math3Point();
  // Without a turn there is no fixed axis: the translation supplies the direction and its length
  // the shift, with p at the origin. This also keeps sin(half) below from being zero.
  if (QNTFabs(theta) < QNT3DTolerances::QNTEpsg) {
    a = vector_;
    theta = 0.0;
    d = vector_.getNorm();
    a.normalize(tolerances.getLinearTolerance());
    return;
  }
  d = vector_ * a;
  Math3Vector v = vector_ - d * a;
  // The axis point solves (I - M)·p = v in the plane across the axis; the half-angle cotangent
  // keeps it exact up to the half-turn, where it is v / 2.
  double half = theta / 2;
  Math3Vector u = 0.5 * (v + (std::cos(half) / std::sin(half)) * (a ^ v));
  // The axis point nearest the origin. A quarter turn about z with v = (2, 0, 0) gives (1, 1, 0),
  // which the turn takes to (-1, 1, 0), leaving the difference v.
  p = Math3Point(u - (u * a) * a);
}

void QNT3DTransformation::setHelicalParameters(Math3Point const& p, Math3Vector const& a, double theta, double d) {
  // The matrix has to be set first, since the translation is computed with it. The axis a must
  // have unit length, and p may be any point of the axis, because its axial part is removed.
  matrix_.setRotation(a, theta);
  Math3Vector const position(p);
  Math3Vector const q = position - (position * a) * a;
  vector_ = (q - matrix_ * q) + d * a;
}

QNT3DTransformation operator*(QNT3DTransformation const& a, QNT3DTransformation const& b) {
  QNT3DTransformation product;
  product.getMatrix() = a.getMatrix() * b.getMatrix();
  Math3Vector turned = a.getMatrix() * b.getVector();
  product.setVector(b.getZero() != 0 ? turned : a.getVector() + turned);
  product.setZero(eitherFlag(a.getZero(), b.getZero()));
  return product;
}

// Multiplies from the left: b acts after a, as in MultToLeft and not MultToRight.
QNT3DTransformation& operator*=(QNT3DTransformation& a, QNT3DTransformation const& b) {
  a = b * a;
  return a;
}

Math3Vector operator*(QNT3DTransformation const& t, Math3Vector const& v) { return t.getMatrix() * v; }

Math3Point operator*(QNT3DTransformation const& t, Math3Point const& p) {
  return Math3Point(t.getMatrix() * Math3Vector(p)) + t.getVector();
}

bool operator==(QNT3DTransformation const& a, QNT3DTransformation const& b) {
  return a.getMatrix() == b.getMatrix() && a.getVector() == b.getVector() && a.getZero() == b.getZero();
}

bool operator!=(QNT3DTransformation const& a, QNT3DTransformation const& b) {
  return a.getZero() != b.getZero() || a.getVector() != b.getVector() || a.getMatrix() != b.getMatrix();
}

// The transformation that, applied after b, gives a. The transpose stands for the inverse, so b's
// matrix must be orthonormal. With identity matrices and translations (5, 0, 0) and (2, 0, 0) the
// result is (3, 0, 0).
QNT3DTransformation QNT3DGetRelativeTransfo(QNT3DTransformation const& a, QNT3DTransformation const& b) {
  QNT3x3Matrix bTransposed;
  b.getMatrix().transpose(bTransposed);
  QNT3x3Matrix const m = a.getMatrix() * bTransposed;
  return QNT3DTransformation(m, a.getVector() - m * b.getVector(), QNTString());
}

double QNT3DCalcDifference(QNT3DTransformation const& a, QNT3DTransformation const& b) {
  return (a.getVector() - b.getVector()).getNorm() + (a.getMatrix() - b.getMatrix()).infiniteNorm();
}

// The worse of the two deviations in units of its tolerance, so up to 1 means both are met: a
// shift of 2e-6 under 1e-6 gives 2. Both tolerances must be non-zero.
double QNT3DCheckDifference(QNT3DTransformation const& a, QNT3DTransformation const& b,
                            QNT3DTolerances const& tolerances) {
  return QNTMax((a.getVector() - b.getVector()).getNorm() / tolerances.getLinearTolerance(),
                (a.getMatrix() - b.getMatrix()).infiniteNorm() / tolerances.getAngularTolerance());
}

bool QNT3DIsToleranceIdentityTransformation(QNT3DTransformation const& t, QNT3DTolerances const& tolerances) {
  return t.getVector().getNorm() < tolerances.getLinearTolerance() &&
         (t.getMatrix() - QNT3x3Matrix()).infiniteNorm() < tolerances.getAngularTolerance();
}

QNT3DTransformation const& identityTransformation() {
  // Built on the first call, so it can be used while other static objects are being initialized.
  static QNT3DTransformation const identity;
  return identity;
}
