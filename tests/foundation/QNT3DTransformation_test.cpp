/*
 * Checks rigid motions made of a matrix, a translation vector, a name and a zero flag that marks a
 * derivative. A motion maps a point by the matrix first and then adds the vector, and products,
 * inverses and screw parameters are tested against that rule. Matrices that are not rotations are
 * repaired in two ways, row-based by unitarize and column-based by normalize, and the tests show
 * where the two differ. Comparisons with == are exact and cover matrix, vector and flag but not
 * the name, so names are checked separately.
 */
#include "foundation/QNT3DTransformation.h"

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTMath.h"
#include "foundation/QNTNumberedName.h"
#include "foundation/QNTString.h"

#include "MatrixTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using matrixtest::axisRotation;
using matrixtest::coef;
using matrixtest::IsProperRotation;
using matrixtest::MatrixNear;
using matrixtest::PointNear;
using matrixtest::unit;
using matrixtest::VectorNear;

// The 0 passed to setMatrix stores the rotation as given, without re-orthonormalising it. The
// resulting motion turns first and then shifts by t.
QNT3DTransformation motion(Math3Vector const& axis, double angle, Math3Vector const& t, char const* name = "") {
  QNT3DTransformation m{QNTString(name)};
  m.setMatrix(axisRotation(axis, angle), 0);
  m.setVector(t);
  return m;
}

QNT3DTransformation translation(double x, double y, double z) {
  QNT3DTransformation t;
  t.setVector(x, y, z);
  return t;
}

QNT3DTolerances const tolerances;
// Written in rows, it takes x to y. Its integer entries allow exact comparisons.
QNT3x3Matrix const quarterTurnZ(0, -1, 0, 1, 0, 0, 0, 0, 1);

// ---- construction and access ----

TEST(QNT3DTransformation, DefaultAndNamedAreIdentities) {
  QNT3DTransformation t;
  EXPECT_TRUE(t.isMatrixIdentical());
  EXPECT_TRUE(t.isVectorNull());
  EXPECT_EQ(t.getZero(), 0);
  EXPECT_TRUE(t.getName().isEmpty());

  QNT3DTransformation named(QNTString("rs7"));
  EXPECT_TRUE(named.isMatrixIdentical());
  EXPECT_TRUE(named.isVectorNull());
  EXPECT_EQ(named.getName(), "rs7");
  EXPECT_EQ(named, t) << "names are ignored";
}

TEST(QNT3DTransformation, IdentityTransformationIsShared) {
  QNT3DTransformation const& identity = identityTransformation();
  // Equal addresses show that repeated calls hand out one object and not fresh copies.
  EXPECT_EQ(&identity, &identityTransformation());
  EXPECT_TRUE(identity.isMatrixIdentical());
  EXPECT_TRUE(identity.isVectorNull());
  EXPECT_EQ(identity.getZero(), 0);
  EXPECT_TRUE(identity.getName().isEmpty());
  QNT3DTransformation m = motion(unit(1, 2, 3), 0.7, Math3Vector(1, 2, 3));
  EXPECT_EQ(identity * m, m);
  EXPECT_EQ(m * identity, m);
}

// The row diag(0, 2, 0) is scaled back to unit length, so the matrix becomes the identity, while
// the translation is taken over as it is.
TEST(QNT3DTransformation, ArrayConstructorTakesRowsAndReorthonormalises) {
  double const rows[3][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 1}};
  double const t[3] = {1, 2, 3};
  QNT3DTransformation fromArrays(rows, t, QNTString("a"));
  EXPECT_TRUE(MatrixNear(fromArrays.getMatrix(), QNT3x3Matrix(), 1e-15));
  EXPECT_EQ(fromArrays.getVector(), Math3Vector(1, 2, 3));
  EXPECT_EQ(fromArrays.getName(), "a");
  EXPECT_EQ(fromArrays.getZero(), 0);

  // Each null array stands for its neutral value: the identity matrix and the null vector.
  QNT3DTransformation fromNull(nullptr, nullptr, QNTString("n"));
  EXPECT_TRUE(fromNull.isMatrixIdentical());
  EXPECT_TRUE(fromNull.isVectorNull());

  QNT3DTransformation fromMatrix(QNT3x3Matrix(1, 0, 0, 0, 2, 0, 0, 0, 1), Math3Vector(4, 5, 6), QNTString("m"));
  EXPECT_TRUE(MatrixNear(fromMatrix.getMatrix(), QNT3x3Matrix(), 1e-15));
  EXPECT_EQ(fromMatrix.getVector(), Math3Vector(4, 5, 6));
}

TEST(QNT3DTransformation, MatrixConstructorReorthonormalisesOnlyWhenAsked) {
  QNT3x3Matrix const skewed(1, 0, 0, 0, 2, 0, 0, 0, 1);
  QNT3DTransformation kept(skewed, QNTString("k"), 0);
  EXPECT_EQ(kept.getMatrix(), skewed);
  EXPECT_TRUE(kept.isVectorNull());
  EXPECT_EQ(kept.getName(), "k");
  QNT3DTransformation unitarized(skewed, QNTString("u"), 1);
  EXPECT_TRUE(MatrixNear(unitarized.getMatrix(), QNT3x3Matrix(), 1e-15));

  QNT3DTransformation t;
  t.setMatrix(skewed, 0);
  EXPECT_EQ(t.getMatrix(), skewed);
  // The values 1 and 2 both ask for re-orthonormalising; with 0 the skewed matrix is kept.
  t.setMatrix(skewed, 2);
  EXPECT_TRUE(MatrixNear(t.getMatrix(), QNT3x3Matrix(), 1e-15));
}

TEST(QNT3DTransformation, AccessorsCopyAndIgnoreNullArrays) {
  QNT3DTransformation t = motion(unit(0, 0, 1), 0.5, Math3Vector(7, 8, 9), "x");
  double m[3][3] = {};
  double v[3] = {};
  t.getMatrix(m);
  t.getVector(v);
  EXPECT_EQ(m[0][1], coef(t.getMatrix(), 0, 1));
  EXPECT_EQ(v[2], 9.0);
  t.getMatrix(nullptr);
  // The cast selects the overload that takes a double array.
  t.getVector(static_cast<double*>(nullptr));

  // setZero returns the previous flag: 0 on the first call, then the 1 just set.
  EXPECT_EQ(t.setZero(1), 0);
  EXPECT_EQ(t.setZero(0), 1);
  EXPECT_EQ(t.getZero(), 0);

  t.setName(QNTString("y"));
  EXPECT_EQ(t.getName(), "y");
  t.makeVectorNull();
  EXPECT_TRUE(t.isVectorNull());
  EXPECT_FALSE(t.isMatrixIdentical());
  t.makeMatrixIdentical();
  EXPECT_TRUE(t.isMatrixIdentical());
  // The square of 1e-300 underflows to 0, so a test by squared length would wrongly call this
  // vector null.
  t.getVector() = Math3Vector(1e-300, 0, 0);
  EXPECT_FALSE(t.isVectorNull()) << "exact test";
}

TEST(QNT3DTransformation, AssignmentCopiesAllFourFields) {
  QNT3DTransformation source = motion(unit(1, 1, 0), 1.0, Math3Vector(1, 2, 3), "source");
  source.setZero(1);
  QNT3DTransformation copy;
  copy = source;
  EXPECT_EQ(copy, source);
  EXPECT_EQ(copy.getZero(), 1);
  // Compares the two text addresses, not the characters.
  EXPECT_EQ(copy.getName().c_str(), source.getName().c_str()) << "the name text is shared";
  QNT3DTransformation& self = copy;
  // Assigning an object to itself must lose neither the values nor the name.
  copy = self;
  EXPECT_EQ(copy, source);
  EXPECT_EQ(copy.getName(), "source");
}

// A rigid set's numbered name rides on its motion unspelled; whoever reads it at last must read
// what the prefix and number make, through copies, assignments and products.
TEST(QNT3DTransformation, ANumberedNameReadsTheSameThroughCopiesAndProducts) {
  QNTNumberedName name;
  EXPECT_TRUE(name.isEmpty());
  name.setNumbered("r", 7);
  EXPECT_FALSE(name.isEmpty()) << "a numbered name is never empty, spelled or not";
  QNT3DTransformation t = motion(unit(0, 0, 1), 0.5, Math3Vector(1, 0, 0), "old");
  t.setName(name);
  QNT3DTransformation const copy(t);
  QNT3DTransformation assigned;
  assigned = t;
  // An in-place product keeps the name of the object it changes, so "other" must not replace the
  // numbered name.
  t.MultToRight(motion(unit(1, 0, 0), 0.25, Math3Vector(0, 2, 0), "other"));
  QNT3DTransformation const* const all[] = {&t, &copy, &assigned};
  for (QNT3DTransformation const* each : all) {
    EXPECT_FALSE(each->getNumberedName().isEmpty());
    EXPECT_EQ(each->getName(), "r7");
  }
  t.setName(QNTString());
  EXPECT_TRUE(t.getNumberedName().isEmpty()) << "a text set later replaces the number";
  // The copy taken earlier holds its own name and does not follow the change to t.
  EXPECT_EQ(copy.getName(), "r7");
}

// ---- composition ----

TEST(QNT3DTransformation, ProductAppliesTheRightFactorFirst) {
  QNT3DTransformation a = motion(unit(0, 0, 1), QNTPIBY2, Math3Vector(0, 0, 1), "a");
  QNT3DTransformation b = translation(1, 0, 0);
  QNT3DTransformation ab = a * b;
  // b moves the origin to (1, 0, 0), and a turns that to (0, 1, 0) and lifts it by 1. In the
  // opposite order the turn leaves the origin in place, and the result is (1, 0, 1).
  EXPECT_TRUE(PointNear(ab * Math3Point(0, 0, 0), Math3Point(0, 1, 1), 1e-15));
  EXPECT_TRUE(PointNear(ab * Math3Point(0, 0, 0), a * (b * Math3Point(0, 0, 0)), 0.0));
  EXPECT_TRUE(ab.getName().isEmpty());
  EXPECT_EQ(ab.getZero(), 0);
  QNT3DTransformation ba = b * a;
  EXPECT_TRUE(PointNear(ba * Math3Point(0, 0, 0), Math3Point(1, 0, 1), 0.0));
}

TEST(QNT3DTransformation, AVectorIgnoresTheTranslation) {
  QNT3DTransformation t = motion(unit(0, 0, 1), QNTPIBY2, Math3Vector(5, 5, 5));
  EXPECT_TRUE(VectorNear(t * Math3Vector(1, 0, 0), Math3Vector(0, 1, 0), 1e-16));
  t.setZero(1);
  EXPECT_TRUE(VectorNear(t * Math3Vector(1, 0, 0), Math3Vector(0, 1, 0), 1e-16));
  // The flag does not affect how a single motion maps a point: (1, 0, 0) turns to (0, 1, 0), and
  // (5, 5, 5) is added.
  EXPECT_TRUE(PointNear(t * Math3Point(1, 0, 0), Math3Point(5, 6, 5), 1e-15));
}

TEST(QNT3DTransformation, ADerivativeOnTheRightDropsTheLeftTranslation) {
  QNT3DTransformation a = motion(unit(0, 0, 1), QNTPIBY2, Math3Vector(10, 20, 30));
  QNT3DTransformation d = translation(1, 0, 0);
  d.setZero(1);
  QNT3DTransformation ad = a * d;
  // With the flag on the right factor, the vector is only the turned (1, 0, 0), that is (0, 1, 0).
  // Without it, (10, 20, 30) would be added.
  EXPECT_TRUE(VectorNear(ad.getVector(), Math3Vector(0, 1, 0), 1e-16));
  EXPECT_EQ(ad.getZero(), 1);
  // On the left the flag only marks the result.
  QNT3DTransformation da = d * a;
  EXPECT_EQ(da.getVector(), Math3Vector(11, 20, 30));
  EXPECT_EQ(da.getZero(), 1);
}

TEST(QNT3DTransformation, TimesEqualsMultipliesFromTheLeft) {
  QNT3DTransformation a = translation(1, 0, 0);
  a.setName(QNTString("a"));
  QNT3DTransformation b(quarterTurnZ, QNTString("b"), 0);
  // a *= b stores b * a, the reverse of the usual meaning for scalars, and clears the name. The
  // shift (1, 0, 0) is therefore turned to (0, 1, 0).
  a *= b;
  // First the translation, then the turn.
  EXPECT_EQ(a.getVector(), Math3Vector(0, 1, 0));
  EXPECT_EQ(a.getMatrix(), quarterTurnZ);
  EXPECT_TRUE(a.getName().isEmpty());
  EXPECT_EQ(a, b * translation(1, 0, 0));

  QNT3DTransformation self = motion(unit(1, 0, 0), 0.3, Math3Vector(1, 2, 3));
  QNT3DTransformation expected = self * self;
  // Both operands are the same object, so its fields must not be overwritten before they have been
  // read.
  self *= self;
  EXPECT_EQ(self, expected);
}

// MultToRight(y) stores x * y and MultToLeft(y) stores y * x, both with the flag rules of the
// plain product. The four flag combinations are compared exactly, so the in-place forms have to
// agree with operator* to the last bit.
TEST(QNT3DTransformation, InPlaceProductsKeepTheName) {
  QNT3DTransformation const a = motion(unit(1, 2, 0), 0.4, Math3Vector(1, -2, 3), "a");
  QNT3DTransformation const b = motion(unit(0, 1, 1), -1.3, Math3Vector(-4, 0.5, 2), "b");
  struct Case {
    unsigned char flagA, flagB;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (Case const& k : cases) {
    QNT3DTransformation x = a, y = b;
    x.setZero(k.flagA);
    y.setZero(k.flagB);
    QNT3DTransformation right = x;
    right.MultToRight(y);
    EXPECT_EQ(right, x * y);
    EXPECT_EQ(right.getName(), "a");
    QNT3DTransformation left = x;
    left.MultToLeft(y);
    EXPECT_EQ(left, y * x);
    EXPECT_EQ(left.getName(), "a");
  }
  QNT3DTransformation self = a;
  self.MultToRight(self);
  EXPECT_EQ(self, a * a);
  self = a;
  self.MultToLeft(self);
  EXPECT_EQ(self, a * a);
}

TEST(QNT3DTransformation, ComparisonIgnoresNamesOnly) {
  QNT3DTransformation const a = motion(unit(1, 2, 0), 0.4, Math3Vector(1, -2, 3), "a");
  QNT3DTransformation b = a;
  b.setName(QNTString("other"));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  b.setZero(1);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  b = a;
  // One representable step above 3 is enough to make the motions differ, so no tolerance is
  // involved.
  b.setVector(1, -2, std::nextafter(3.0, 4.0));
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a == b);
  b = a;
  double m[3][3];
  b.getMatrix(m);
  m[2][1] = std::nextafter(m[2][1], 2.0);
  // The non-const getMatrix() returns a reference, so this changes b itself.
  b.getMatrix().setCoef(m);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a == b);
}

TEST(QNT3DTransformation, InverseUndoesTheMotion) {
  QNT3DTransformation const t = motion(unit(1, -2, 0.5), 2.1, Math3Vector(3, -1, 4), "t");
  QNT3DTransformation inv(QNTString("keep"));
  // The flag and the name are set beforehand to show that inverse writes only the matrix and the
  // vector.
  inv.setZero(1);
  ASSERT_TRUE(t.inverse(inv));
  EXPECT_EQ(inv.getName(), "keep");
  EXPECT_EQ(inv.getZero(), 1);
  // Needed before the product: with the flag set, inv as right factor would drop t's translation,
  // and t * inv would not give a null vector.
  inv.setZero(0);
  QNT3DTransformation both = t * inv;
  EXPECT_TRUE(MatrixNear(both.getMatrix(), QNT3x3Matrix(), 1e-15));
  EXPECT_TRUE(VectorNear(both.getVector(), Math3Vector(), 1e-14));
  Math3Point p(1, 2, 3);
  EXPECT_TRUE(PointNear(inv * (t * p), p, 1e-14));

  QNT3DTransformation self = t;
  // The output may be the object being inverted, and the result must match the one written to a
  // separate object exactly.
  ASSERT_TRUE(self.inverse(self));
  EXPECT_EQ(self, inv);
}

TEST(QNT3DTransformation, InverseOfASingularMatrixLeavesTheOutput) {
  // The second row is twice the first, so the determinant is 0. The call returns false and must
  // not touch the output.
  QNT3DTransformation singular(QNT3x3Matrix(1, 2, 3, 2, 4, 6, 0, 0, 1), QNTString(), 0);
  singular.setVector(1, 1, 1);
  QNT3DTransformation out = motion(unit(0, 0, 1), 1.0, Math3Vector(9, 9, 9), "out");
  QNT3DTransformation const before = out;
  EXPECT_FALSE(singular.inverse(out));
  EXPECT_EQ(out, before);
  EXPECT_EQ(out.getName(), "out");
}

// ---- re-orthonormalisation ----

TEST(QNT3DTransformation, UnitarizeKeepsTheIdentityExactly) {
  QNT3DTransformation t(QNT3x3Matrix(), Math3Vector(1, 2, 3), QNTString("t"));
  t.unitarize();
  EXPECT_TRUE(t.isMatrixIdentical());
  EXPECT_EQ(t.getVector(), Math3Vector(1, 2, 3));
}

TEST(QNT3DTransformation, UnitarizeKeepsTheRowClosestToUnitLength) {
  // The row lengths are 2, 1 and 1, so the first row cannot serve as the reference and is rebuilt
  // from the others.
  QNT3DTransformation t(QNT3x3Matrix(2, 0, 0, 0, 1, 0, 0, 0, 1), QNTString(), 0);
  t.unitarize();
  EXPECT_TRUE(MatrixNear(t.getMatrix(), QNT3x3Matrix(), 1e-15));
  // Row 1 is the reference (length exactly 1): rebuilt from its spherical angles.
  EXPECT_NEAR(coef(t.getMatrix(), 1, 1), 1.0, 1e-16);

  // A longer but better-scaled row 2 keeps its direction; rows 0 and 1 are rebuilt around it.
  QNT3x3Matrix const turned = axisRotation(unit(1, 2, 3), 0.8);
  // The added noise leaves row lengths of about 1.23, 0.85 and 1.001. The last row is closest to
  // 1, so its direction is kept.
  QNT3x3Matrix noisy = turned + QNT3x3Matrix(0.3, 0.01, 0, 0, -0.2, 0.02, 0, 0, 1e-3);
  QNT3DTransformation n(noisy, QNTString(), 1);
  EXPECT_TRUE(IsProperRotation(n.getMatrix(), 1e-14));
  Math3Vector kept(coef(noisy, 2, 0), coef(noisy, 2, 1), coef(noisy, 2, 2));
  kept.normalize(0);
  EXPECT_TRUE(VectorNear(Math3Vector(coef(n.getMatrix(), 2, 0), coef(n.getMatrix(), 2, 1), coef(n.getMatrix(), 2, 2)),
                         kept, 1e-15));
  EXPECT_TRUE(MatrixNear(n.getMatrix(), turned, 0.2));
}

TEST(QNT3DTransformation, UnitarizeRestoresRotations) {
  struct Case {
    Math3Vector axis;
    double angle;
  };
  const Case cases[] = {{unit(1, 0, 0), 0.3}, {unit(1, 2, 3), 2.0}, {unit(0, 0, 1), QNTPI}, {unit(-1, 1, 0.2), 1.0}};
  for (Case const& k : cases) {
    QNT3x3Matrix const exact = axisRotation(k.axis, k.angle);
    QNTString const name("n");
    QNT3DTransformation t(exact + QNT3x3Matrix(1e-9, -2e-9, 0, 3e-9, 0, 1e-9, 0, -1e-9, 2e-9), name, 1);
    EXPECT_TRUE(IsProperRotation(t.getMatrix(), 1e-14));
    EXPECT_TRUE(MatrixNear(t.getMatrix(), exact, 1e-8));
    QNT3DTransformation again = t;
    again.unitarize();
    // Unitarising again must not let the matrix drift, so repeated calls stay within rounding.
    EXPECT_TRUE(MatrixNear(again.getMatrix(), t.getMatrix(), 1e-15)) << "a rotation stays";
  }
  // A reflection comes out as a proper rotation.
  QNT3DTransformation mirror(QNT3x3Matrix(1, 0, 0, 0, 1, 0, 0, 0, -1), QNTString(), 1);
  EXPECT_TRUE(IsProperRotation(mirror.getMatrix(), 1e-14));
}

// One zero row is enough to leave the whole matrix as it is: in the third matrix even the row of
// length 2 is not rescaled.
TEST(QNT3DTransformation, UnitarizeLeavesAMatrixWithAZeroRow) {
  QNT3x3Matrix const rows[] = {QNT3x3Matrix(0, 0, 0, 0, 1, 0, 0, 0, 1), QNT3x3Matrix(1, 0, 0, 0, 0, 0, 0, 0, 1),
                               QNT3x3Matrix(2, 0, 0, 0, 1, 0, 0, 0, 0), QNT3x3Matrix(0.0)};
  for (QNT3x3Matrix const& m : rows) {
    QNT3DTransformation t(m, QNTString(), 1);
    EXPECT_EQ(t.getMatrix(), m);
  }
}

// Columns are handled from first to last: the first is only scaled, and the later ones are made
// perpendicular to those before them. The expected accuracy of 1e-3 follows from the disturbances
// of up to 3e-4.
TEST(QNT3DTransformation, NormalizeOrthonormalisesTheColumnsInOrder) {
  QNT3x3Matrix const exact = axisRotation(unit(2, -1, 1), 1.2);
  QNT3DTransformation t(exact + QNT3x3Matrix(1e-4, 0, -2e-4, 3e-4, 1e-4, 0, 0, 2e-4, -1e-4), QNTString(), 0);
  t.setVector(1, 2, 3);
  QNT3x3Matrix const before = t.getMatrix();
  t.normalize(tolerances);
  EXPECT_TRUE(IsProperRotation(t.getMatrix(), 1e-14));
  EXPECT_TRUE(MatrixNear(t.getMatrix(), exact, 1e-3));
  Math3Vector c1, c1Before;
  t.getMatrix().getFirstColumn(c1);
  before.getFirstColumn(c1Before);
  c1Before.normalize(0);
  EXPECT_TRUE(VectorNear(c1, c1Before, 1e-15)) << "the first column keeps its direction";
  EXPECT_EQ(t.getVector(), Math3Vector(1, 2, 3));

  // Each column is scaled by its own length, 2, 3 and 4, so the minus sign in the third one
  // survives.
  QNT3DTransformation mirror(QNT3x3Matrix(2, 0, 0, 0, 3, 0, 0, 0, -4), QNTString(), 0);
  mirror.normalize(tolerances);
  EXPECT_EQ(mirror.getMatrix(), QNT3x3Matrix(1, 0, 0, 0, 1, 0, 0, 0, -1)) << "handedness is kept";
}

TEST(QNT3DTransformation, NormalizeReplacesLostColumnsByAxes) {
  struct Case {
    QNT3x3Matrix in, out;
  };
  // In the third row the columns are x, 2x and nothing. The second disappears once its part along
  // x is removed, so it is replaced by y, and the third by z.
  const Case cases[] = {
      {QNT3x3Matrix(0.0), QNT3x3Matrix()},
      {QNT3x3Matrix(1e-5, 0, 0, 0, 1, 0, 0, 0, 1), QNT3x3Matrix()},
      {QNT3x3Matrix(1, 2, 0, 0, 0, 0, 0, 0, 0), QNT3x3Matrix(1, 0, 0, 0, 1, 0, 0, 0, 1)},
      // A fallback axis that repeats a kept column gives way to the next axis: y, y, z become y, z, x.
      {QNT3x3Matrix(0, 0, 0, 1, 1, 0, 0, 0, 1), QNT3x3Matrix(0, 0, 1, 1, 0, 0, 0, 1, 0)},
  };
  for (Case const& k : cases) {
    QNT3DTransformation t(k.in, QNTString(), 0);
    t.normalize(tolerances);
    EXPECT_EQ(t.getMatrix(), k.out);
  }
}

// The mean of two rotations can lose columns; what normalising gives back must still be a motion.
TEST(QNT3DTransformation, NormalizeOfASingularMatrixGivesARotation) {
  double const s = 1.0 / std::sqrt(2.0);
  QNT3x3Matrix const halfTurn = axisRotation(Math3Vector(s, s, 0), QNTPI);
  // The half-turn swaps x and y and flips z, so its mean with the identity has the columns (0.5,
  // 0.5, 0) twice and a zero column. When y and x are both kept, the third column can only be y
  // cross x = -z, so a plain +z would give a reflection.
  QNT3x3Matrix const cases[] = {
      (QNT3x3Matrix() + halfTurn) / 2.0,                  // rank 1: two columns vanish
      QNT3x3Matrix(0, 0, 0, 1, 1, 0, 0, 0, 0),            // y twice, then nothing
      QNT3x3Matrix(1, 1, 0, 0, 0, 0, 0, 0, 0),            // x twice, then nothing
      QNT3x3Matrix(0, 0, 0, 0, 0, 0, 1, 0, 0),            // z, then nothing twice
      QNT3x3Matrix(0, 1, 0, 1, 0, 0, 0, 0, 0),            // y then x: only the third axis is free
      QNT3x3Matrix(1, 0, 0, 0, 0, 0, 0, 0, -1),           // x, nothing, -z
      QNT3x3Matrix(0.6, 0, 0.6, 0.8, 0, 0.8, 0, 0, 0),    // one direction three times
  };
  for (QNT3x3Matrix const& m : cases) {
    QNT3DTransformation t(m, QNTString(), 0);
    t.setVector(1, 2, 3);
    t.normalize(tolerances);
    EXPECT_TRUE(IsProperRotation(t.getMatrix(), 1e-15));
    EXPECT_EQ(t.getVector(), Math3Vector(1, 2, 3));
    // The columns that survive keep their directions.
    Math3Vector kept, before;
    m.getFirstColumn(before);
    t.getMatrix().getFirstColumn(kept);
    // A column without length has no direction to compare. Otherwise the unit vector kept times
    // before equals the length of before only when both point the same way.
    if (before.getSquareNorm() > 1e-9) {
      EXPECT_NEAR(kept * before, before.getNorm(), 1e-15);
    }
  }
}

// ---- screw parameters ----

TEST(QNT3DTransformation, HelicalParametersOfATranslation) {
  QNT3DTransformation t = translation(5, 0, 0);
  Math3Point p(9, 9, 9);
  Math3Vector a;
  double theta = 9, d = 9;
  // A pure shift has no unique axis, so the line through the origin along the shift is reported,
  // with angle 0 and the length 5 as slide. The outputs start at 9 to show that each one is
  // written.
  t.getHelicalParameters(p, a, theta, d, tolerances);
  EXPECT_EQ(p, Math3Point(0, 0, 0));
  EXPECT_EQ(a, Math3Vector(1, 0, 0));
  EXPECT_EQ(theta, 0.0);
  EXPECT_EQ(d, 5.0);

  QNT3DTransformation tiny = translation(1e-7, 0, 0);
  tiny.getHelicalParameters(p, a, theta, d, tolerances);
  EXPECT_TRUE(a.isNull()) << "shorter than the tolerance: no axis";
  // The slide is still reported when no axis direction can be given.
  EXPECT_EQ(d, 1e-7);
}

TEST(QNT3DTransformation, SetHelicalParametersHalfTurnExample) {
  QNT3DTransformation t;
  // The vector of a turn about p is p minus the turned p: (1, 0, 0) - (-1, 0, 0) = (2, 0, 0).
  t.setHelicalParameters(Math3Point(1, 0, 0), Math3Vector(0, 0, 1), QNTPI, 0.0);
  EXPECT_TRUE(MatrixNear(t.getMatrix(), QNT3x3Matrix(-1, 0, 0, 0, -1, 0, 0, 0, 1), 1e-15));
  EXPECT_TRUE(VectorNear(t.getVector(), Math3Vector(2, 0, 0), 1e-15));
  // The point need not lie across the axis: only its projection counts.
  QNT3DTransformation shifted;
  shifted.setHelicalParameters(Math3Point(1, 0, 7), Math3Vector(0, 0, 1), QNTPI, 0.5);
  // The 7 along the axis cancels because the turn leaves it unchanged, and only the slide of 0.5
  // remains in z.
  EXPECT_TRUE(VectorNear(shifted.getVector(), Math3Vector(2, 0, 0.5), 1e-15));
}

TEST(QNT3DTransformation, HelicalParametersAtAHalfTurnFindTheAxis) {
  // An exact half-turn about the line x = 1 along z: sin(theta) vanishes, the axis point does not.
  QNT3DTransformation t(QNT3x3Matrix(-1, 0, 0, 0, -1, 0, 0, 0, 1), QNTString(), 0);
  t.setVector(2, 0, 3);
  Math3Point p;
  Math3Vector a;
  double theta, d;
  // The slide is the part of (2, 0, 3) along the axis, 3. The rest, (2, 0, 0), is twice the axis
  // point at a half-turn, which gives (1, 0, 0).
  t.getHelicalParameters(p, a, theta, d, tolerances);
  EXPECT_EQ(theta, QNTPI);
  EXPECT_EQ(a, Math3Vector(0, 0, 1));
  EXPECT_EQ(d, 3.0);
  EXPECT_TRUE(PointNear(p, Math3Point(1, 0, 0), 1e-15));
}

TEST(QNT3DTransformation, HelicalParametersRoundTrip) {
  struct Case {
    Math3Point p;
    Math3Vector a;
    double theta, d;
    // Allowed error of the row. Points and the rebuilt motion are given ten times as much because
    // they build on the angle.
    double tol;
  };
  // Near a half-turn the angle read from the trace keeps half of its digits; the point must not
  // lose more than that.
  const Case cases[] = {
      {Math3Point(1, 2, 0), unit(0, 0, 1), 0.3, 1.5, 1e-13},
      {Math3Point(0, 0, 0), unit(1, 1, 1), 2.0, -0.5, 1e-13},
      {Math3Point(3, -1, 2), unit(1, -2, 0.5), 1.0, 0.0, 1e-13},
      {Math3Point(2, 1, -1), unit(0.3, 0.2, 1), 3.0, 2.0, 1e-12},
      {Math3Point(-1, 4, 2), unit(1, 2, 3), QNTPI - 1e-4, 1.0, 1e-9},
      {Math3Point(-1, 4, 2), unit(1, 2, 3), QNTPI - 1e-9, 1.0, 1e-7},
      {Math3Point(5, 0, 1), unit(0, 1, 0), QNTPI, -2.0, 1e-7},
      {Math3Point(5, 0, 1), unit(2, 1, -1), QNTPI, 0.25, 1e-7},
  };
  for (Case const& k : cases) {
    QNT3DTransformation t;
    t.setHelicalParameters(k.p, k.a, k.theta, k.d);
    Math3Point p;
    Math3Vector a;
    double theta, d;
    t.getHelicalParameters(p, a, theta, d, tolerances);
    // A half-turn has no preferred axis sign; the slide turns with the axis.
    double sign = a * k.a < 0 ? -1.0 : 1.0;
    // Turning by pi about a or about -a is the same motion, so the sign found is applied to the
    // axis and to the slide together.
    EXPECT_TRUE(VectorNear(a, sign * k.a, k.tol));
    EXPECT_NEAR(theta, k.theta, k.tol);
    EXPECT_NEAR(d, sign * k.d, k.tol);
    Math3Vector q(k.p);
    // The getter returns the axis point closest to the origin and not the one passed in, so the
    // part of k.p along the axis is removed before comparing.
    Math3Point const nearest(q - (q * k.a) * k.a);
    EXPECT_TRUE(PointNear(p, nearest, 10 * k.tol)) << "theta " << k.theta;
    EXPECT_NEAR(Math3Vector(p) * a, 0.0, 1e-12) << "the point nearest to the origin";
    // Rebuilding from what was read gives the motion back.
    QNT3DTransformation back;
    back.setHelicalParameters(p, a, theta, d);
    EXPECT_TRUE(MatrixNear(back.getMatrix(), t.getMatrix(), 10 * k.tol));
    EXPECT_TRUE(VectorNear(back.getVector(), t.getVector(), 10 * k.tol));
  }
}

// ---- comparisons within tolerances ----

TEST(QNT3DTransformation, RelativeTransfoIsAAfterBInverse) {
  // The two motions have different axes and translations, so a swapped order or a missing inverse
  // would change the result.
  QNT3DTransformation const a = motion(unit(1, 2, 3), 0.9, Math3Vector(1, 0, -2), "a");
  QNT3DTransformation const b = motion(unit(-1, 0, 2), -0.4, Math3Vector(0.5, 3, 1), "b");
  QNT3DTransformation bInverse;
  ASSERT_TRUE(b.inverse(bInverse));
  QNT3DTransformation const expected = a * bInverse;
  QNT3DTransformation const r = QNT3DGetRelativeTransfo(a, b);
  // Compared within rounding, since the function forms its product with the transpose and
  // re-orthonormalises it, unlike the expected value.
  EXPECT_TRUE(MatrixNear(r.getMatrix(), expected.getMatrix(), 1e-15));
  EXPECT_TRUE(VectorNear(r.getVector(), expected.getVector(), 1e-14));
  EXPECT_TRUE(r.getName().isEmpty());
  EXPECT_EQ(r.getZero(), 0);
  EXPECT_TRUE(IsProperRotation(r.getMatrix(), 1e-14));
  // B carried by the relative motion lands on A.
  Math3Point p(2, -1, 0.5);
  EXPECT_TRUE(PointNear(r * (b * p), a * p, 1e-14));

  // The product of the transpose is re-orthonormalised.
  QNT3DTransformation skewed(QNT3x3Matrix(1, 0, 0, 0, 2, 0, 0, 0, 1), QNTString(), 0);
  // Relative to the identity the result would otherwise be the skewed matrix itself, with a row of
  // length 2.
  EXPECT_TRUE(IsProperRotation(QNT3DGetRelativeTransfo(skewed, identityTransformation()).getMatrix(), 1e-14));
}

TEST(QNT3DTransformation, DifferencesInAbsoluteTermsAndInTolerances) {
  QNT3DTransformation a = translation(1, 2, 3);
  QNT3DTransformation b = translation(1, 2, 3 + 2e-6);
  // The translations differ by 2e-6, which is the absolute difference, and by 2 when measured in
  // units of the linear tolerance 1e-6.
  EXPECT_NEAR(QNT3DCalcDifference(a, b), 2e-6, 1e-15);
  EXPECT_NEAR(QNT3DCheckDifference(a, b, QNT3DTolerances(1e-6, 1e-6)), 2.0, 1e-9);

  b = translation(1, 2, 3);
  b.getMatrix() = QNT3x3Matrix(1, 0, 0, 0, 1, -5e-6, 0, 0, 1);
  EXPECT_EQ(QNT3DCalcDifference(a, b), 5e-6);
  // Matrix differences are measured against the angular tolerance: 5e-6 / 1e-5 = 0.5.
  EXPECT_NEAR(QNT3DCheckDifference(a, b, QNT3DTolerances(1e-6, 1e-5)), 0.5, 1e-12);

  b.setVector(4, 6, 3);
  // The shift differs by (3, 4, 0), of length 5. The absolute form adds the matrix part to it,
  // while the tolerance form takes the larger of 5 / 1 and 0.5, which is 5 and not 5.5.
  EXPECT_EQ(QNT3DCalcDifference(a, b), 5.0 + 5e-6);
  EXPECT_NEAR(QNT3DCheckDifference(a, b, QNT3DTolerances(1.0, 1e-5)), 5.0, 1e-12);
  EXPECT_EQ(QNT3DCheckDifference(a, a, tolerances), 0.0);
}

// The shift has to be shorter than the linear tolerance and the matrix deviation smaller than the
// angular one; equality already fails. So 0.9e-6 passes and 1e-6 does not, and for the matrix 9e-6
// passes and 1e-5 does not.
TEST(QNT3DTransformation, ToleranceIdentityIsStrict) {
  QNT3DTolerances const tol(1e-6, 1e-5);
  struct Case {
    QNT3DTransformation t;
    bool identity;
  };
  QNT3DTransformation nearTurn;
  nearTurn.getMatrix() = QNT3x3Matrix(1, 9e-6, 0, 0, 1, 0, 0, 0, 1);
  QNT3DTransformation atTurn;
  atTurn.getMatrix() = QNT3x3Matrix(1, 0, 0, 0, 1, 0, -1e-5, 0, 1);
  const Case cases[] = {
      {QNT3DTransformation(), true},
      {translation(1e-6, 0, 0), false},
      {translation(0, 0.9e-6, 0), true},
      {nearTurn, true},
      {atTurn, false},
  };
  for (Case const& k : cases) EXPECT_EQ(QNT3DIsToleranceIdentityTransformation(k.t, tol), k.identity);
}

}  // namespace
