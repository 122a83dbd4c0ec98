#ifndef QNT3DTRANSFORMATION_H
#define QNT3DTRANSFORMATION_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTNumberedName.h"
#include "foundation/QNTString.h"

class QNT3DTolerances;

// The rigid motion p -> M·p + t of one rigid set. The zero flag marks a derivative of a motion
// rather than a motion: as the right factor of a product it drops the left factor's translation.
// The name is carried along but ignored by comparisons and arithmetic; a rigid set's numbered
// name is carried without being spelled out.
class QNT3DTransformation {
public:
  QNT3DTransformation() = default;
  explicit QNT3DTransformation(QNTString const& name) : name_(name) {}
  QNT3DTransformation(QNT3DTransformation const& other) = default;
  // Null arrays give the identity and the null translation; re-orthonormalised.
  QNT3DTransformation(double const (*matrix)[3], double const* translation, QNTString const& name);
  // Null translation; re-orthonormalised when unit is not 0.
  QNT3DTransformation(QNT3x3Matrix const& matrix, QNTString const& name, unsigned char unit);
  // Re-orthonormalised.
  QNT3DTransformation(QNT3x3Matrix const& matrix, Math3Vector const& translation, QNTString const& name);
  QNT3DTransformation& operator=(QNT3DTransformation const& other) = default;

  QNT3x3Matrix const& getMatrix() const { return matrix_; }
  QNT3x3Matrix& getMatrix() { return matrix_; }
  void getMatrix(double (*coef)[3]) const { matrix_.getCoef(coef); }
  Math3Vector const& getVector() const { return vector_; }
  Math3Vector& getVector() { return vector_; }
  void getVector(double* coords) const { vector_.getCoord(coords); }
  QNTString const& getName() const { return name_.text(); }
  QNTNumberedName const& getNumberedName() const { return name_; }
  void setName(QNTString const& name) { name_.set(name); }
  void setName(QNTNumberedName const& name) { name_ = name; }
  unsigned char getZero() const { return zero_; }
  // Answers the previous flag.
  unsigned char setZero(unsigned char zero);
  void setVector(Math3Vector const& v) { vector_ = v; }
  void setVector(double x, double y, double z) { vector_.setCoord(x, y, z); }
  // Re-orthonormalised when unit is not 0.
  void setMatrix(QNT3x3Matrix const& matrix, unsigned char unit);
  void makeMatrixIdentical() { matrix_.setIdentity(); }
  void makeVectorNull() { vector_.setCoord(0.0, 0.0, 0.0); }
  bool isMatrixIdentical() const { return matrix_.isIdentical(); }
  bool isVectorNull() const { return vector_.isNull(); }

  // this := this * t, keeping the name.
  void MultToRight(QNT3DTransformation const& t);
  // this := t * this, keeping the name.
  void MultToLeft(QNT3DTransformation const& t);
  // False, with out unchanged, for a singular matrix; out's flag and name are never touched.
  bool inverse(QNT3DTransformation& out) const;

  // Re-orthonormalises the rows into a proper rotation, keeping the direction of the row whose
  // length is closest to 1. The identity and matrices with a zero row are left as they are.
  void unitarize();
  // Gram-Schmidt on the columns; keeps the handedness of the input. A lost column is replaced
  // by a free axis orthogonal to the kept ones, so a singular input still gives a rotation.
  void normalize(QNT3DTolerances const& tolerances);

  // The screw form: p the point of the axis nearest to the origin, a the unit axis, theta the
  // angle about it and d the shift along it. Without rotation, a is the translation's direction.
  void getHelicalParameters(Math3Point& p, Math3Vector& a, double& theta, double& d,
                            QNT3DTolerances const& tolerances) const;
  // Turns by theta about the line through p along a (taken as given) and shifts by d along it.
  void setHelicalParameters(Math3Point const& p, Math3Vector const& a, double theta, double d);

private:
  QNT3x3Matrix matrix_;
  Math3Vector vector_;
  unsigned char zero_ = 0;
  QNTNumberedName name_;
};

// A * B applies B first.
QNT3DTransformation operator*(QNT3DTransformation const& a, QNT3DTransformation const& b);
// A *= B makes A the product B * A: B applied after A.
QNT3DTransformation& operator*=(QNT3DTransformation& a, QNT3DTransformation const& b);
// The translation never acts on vectors.
Math3Vector operator*(QNT3DTransformation const& t, Math3Vector const& v);
Math3Point operator*(QNT3DTransformation const& t, Math3Point const& p);
bool operator==(QNT3DTransformation const& a, QNT3DTransformation const& b);
bool operator!=(QNT3DTransformation const& a, QNT3DTransformation const& b);

// A·B⁻¹ for rotations, re-orthonormalised, with an empty name.
QNT3DTransformation QNT3DGetRelativeTransfo(QNT3DTransformation const& a, QNT3DTransformation const& b);
double QNT3DCalcDifference(QNT3DTransformation const& a, QNT3DTransformation const& b);
// The difference in multiples of the tolerances: 1.0 is the limit of equality.
double QNT3DCheckDifference(QNT3DTransformation const& a, QNT3DTransformation const& b,
                            QNT3DTolerances const& tolerances);
bool QNT3DIsToleranceIdentityTransformation(QNT3DTransformation const& t, QNT3DTolerances const& tolerances);

// The shared identity (identity matrix, null translation, flag 0, empty name). Function-local,
// so that no static initialiser can reach it before it exists.
QNT3DTransformation const& identityTransformation();

#endif
