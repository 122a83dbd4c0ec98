/*
 * Checks one canonical transformation, the product of a left adjustment, a core motion driven by
 * parameters and a right adjustment. The core takes three translations followed by either three
 * angles or three cosine and sine pairs, and both forms go through the same tests. Derivatives are
 * compared with central differences at random points and with matrices worked out by hand. Further
 * tests cover parameter numbering, the way back from a motion to its parameters, and when an
 * adjustment counts as present.
 */
#include "modelisation/QNT3DCanonicalTransformation.h"

#include "foundation/Math3Point.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTMath.h"

#include "CanonicalTestHelpers.h"
#include "foundation/MatrixTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using canonicaltest::CheckMotionDerivatives;
using canonicaltest::flatten;
using canonicaltest::motion;
using canonicaltest::RandomPoints;
using canonicaltest::TransformationNear;
using matrixtest::PointNear;

typedef QNT3DCanonicalTransformation CT;

// These two references must be bound before the array forms below takes their addresses;
// definitions at namespace scope in one file are initialised from top to bottom.
CT::Configuration const& sixForm = canonicaltest::sixForm();
CT::Configuration const& nineForm = canonicaltest::nineForm();

unsigned int parameterCount(CT::Configuration const& conf) { return conf.isSixParameterForm() ? 6 : 9; }

// Difference checks work on 6 or 9 values, while evaluation is given nine places throughout this
// file. The added zeros are no parameters of the six-parameter form.
std::vector<double> padded(std::vector<double> const& x) {
  std::vector<double> p(x);
  p.resize(9, 0.0);
  return p;
}

// Entries are given row by row, so an expected matrix can be read as it is written.
QNT3x3Matrix rows(double a00, double a01, double a02, double a10, double a11, double a12, double a20, double a21,
                  double a22) {
  return QNT3x3Matrix(a00, a01, a02, a10, a11, a12, a20, a21, a22);
}

struct AdjustmentCase {
  char const* name;
  bool left;
  bool right;
};

// The symmetry test picks the last entry by its index 3, so "both" must stay in that place.
AdjustmentCase const adjustmentCases[] = {
    {"none", false, false}, {"left", true, false}, {"right", false, true}, {"both", true, true}};

CT::Configuration const* const forms[] = {&sixForm, &nineForm};

// Draws both motions even when a case uses neither, so each case takes the same share of the
// random sequence. L and R end with this function, so the returned object must hold copies.
CT adjusted(AdjustmentCase const& c, RandomPoints& random) {
  CT t;
  QNT3DTransformation const L = random.motion(), R = random.motion();
  if (c.left) t.setLeftAdjustment(&L);
  if (c.right) t.setRightAdjustment(&R);
  return t;
}

// Random adjustments on both sides, kept in L and R.
CT withAdjustments(unsigned int seed, QNT3DTransformation& L, QNT3DTransformation& R) {
  RandomPoints random(seed);
  L = random.motion();
  R = random.motion();
  CT t;
  t.setLeftAdjustment(&L);
  t.setRightAdjustment(&R);
  return t;
}

// ---- values ----

TEST(QNT3DCanonicalTransformation, MotionIsLeftCoreRight) {
  QNT3DTransformation L, R;
  CT const t = withAdjustments(11, L, R);
  double const p[9] = {0.5, -1.5, 2.0, 0.3, -0.7, 1.1, 0, 0, 0};
  QNT3DTransformation T;
  t.Transformation(sixForm, p, T);
  // Here the angles come first and the translation last, the reverse of the order in p.
  QNT3DTransformation const core = motion(0.3, -0.7, 1.1, 0.5, -1.5, 2.0);
  EXPECT_TRUE(TransformationNear(T, L * core * R, 1e-12));
  EXPECT_EQ(T.getZero(), 0);
  Math3Point const x(1.0, 2.0, -3.0);
  // The right adjustment acts on the point first and the left one last.
  EXPECT_TRUE(PointNear(T * x, L * (core * (R * x)), 1e-12));
}

TEST(QNT3DCanonicalTransformation, NineParameterFormOnTheUnitCircleEqualsTheAngles) {
  double const a = 0.4, b = -1.2, c = 2.5;
  double const six[9] = {1, 2, 3, a, b, c, 0, 0, 0};
  // The pairs follow the translations as cosine, then sine, for x, y and z.
  double const nine[9] = {1, 2, 3, std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(c), std::sin(c)};
  CT t;
  QNT3DTransformation T6, T9;
  t.Transformation(sixForm, six, T6);
  t.Transformation(nineForm, nine, T9);
  // The comparison is exact, with no tolerance, so a change in the order of operations in just one
  // form can make it fail.
  EXPECT_EQ(T6, T9) << "both forms evaluate the same table in the same order";
}

TEST(QNT3DCanonicalTransformation, NineParameterFormUsesCosineAndSineAsGiven) {
  CT t;
  QNT3DTransformation T;
  // Only the pair about x is off the unit circle: (2, 0) scales rows 1 and 2.
  double const scaled[9] = {0, 0, 0, 2.0, 0.0, 1.0, 0.0, 1.0, 0.0};
  t.Transformation(nineForm, scaled, T);
  // With ca = 2, sa = 0 and the other pairs at (1, 0), entry (1,1) is ca * cc - sa * sb * sc = 2
  // and entry (2,2) is ca * cb = 2. The pair is not normalised.
  EXPECT_EQ(T.getMatrix(), rows(1, 0, 0, 0, 2, 0, 0, 0, 2));
  // (c2, s2) = (0, 3): row 0 is (0, 0, s2) and the cosine places vanish.
  double const sineOnly[9] = {0, 0, 0, 1.0, 0.0, 0.0, 3.0, 1.0, 0.0};
  t.Transformation(nineForm, sineOnly, T);
  // Entry (2,0) is sa * sc - ca * sb * cc = 0 - 1 * 3 * 1 = -3.
  EXPECT_EQ(T.getMatrix(), rows(0, 0, 3, 0, 1, 0, -3, 0, 0));
}

TEST(QNT3DCanonicalTransformation, IdentityPairsGiveTheAdjustmentsAlone) {
  QNT3DTransformation L, R;
  CT const t = withAdjustments(12, L, R);
  // The pair (1, 0) is the cosine and sine of angle 0, so the core is the identity. Nine zeros
  // would not do: they would make the core's matrix zero.
  double const identity[9] = {0, 0, 0, 1, 0, 1, 0, 1, 0};
  QNT3DTransformation T;
  t.Transformation(nineForm, identity, T);
  EXPECT_TRUE(TransformationNear(T, L * R, 1e-13));
}

// ---- derivatives against central differences ----

// check(conf, t, point) for both forms and every adjustment case at a few random parameter points.
template <class Check>
void atRandomPoints(unsigned int seed, int trials, Check const& check) {
  // One generator serves all cases, so adding a case or a trial changes the points of those after
  // it. Five trials give 2 * 4 * 5 = 40 points.
  RandomPoints random(seed);
  for (CT::Configuration const* conf : forms) {
    for (AdjustmentCase const& c : adjustmentCases) {
      SCOPED_TRACE(std::string(c.name) + (conf->isSixParameterForm() ? " six" : " nine"));
      CT const t = adjusted(c, random);
      for (int trial = 0; trial < trials; ++trial) {
        double p[9];
        random.parameters(conf->isSixParameterForm(), p);
        // The vector is cut to the form's own parameter count, so a check does not vary places
        // that are no parameters.
        check(*conf, t, std::vector<double>(p, p + parameterCount(*conf)));
      }
    }
  }
}

TEST(QNT3DCanonicalTransformation, FirstDerivativesAgreeWithCentralDifferences) {
  atRandomPoints(13, 5, [](CT::Configuration const& conf, CT const& t, std::vector<double> const& point) {
    EXPECT_TRUE(CheckMotionDerivatives(
        [&](std::vector<double> const& x, QNT3DTransformation& T) { t.Transformation(conf, padded(x).data(), T); },
        [&](std::vector<double> const& x, unsigned int k, QNT3DTransformation& D) {
          t.Derivation(conf, padded(x).data(), t.DofrrVariable(conf, k), D);
          // Derivatives carry the flag 1, whereas an evaluated motion carries 0, as the first test
          // checks.
          EXPECT_EQ(D.getZero(), 1);
        },
        point));
  });
}

TEST(QNT3DCanonicalTransformation, SecondDerivativesAgreeWithCentralDifferences) {
  atRandomPoints(14, 3, [](CT::Configuration const& conf, CT const& t, std::vector<double> const& point) {
    for (unsigned int k = 0; k < point.size(); ++k) {
      // Keeps one parameter fixed as the first variable and differentiates its derivative by each
      // parameter in turn, the same one included.
      CT::DOFRRVariables const first = t.DofrrVariable(conf, k);
      EXPECT_TRUE(CheckMotionDerivatives(
          [&](std::vector<double> const& x, QNT3DTransformation& D) {
            t.Derivation(conf, padded(x).data(), first, D);
          },
          [&](std::vector<double> const& x, unsigned int k2, QNT3DTransformation& H) {
            t.SecondDerivation(conf, padded(x).data(), first, t.DofrrVariable(conf, k2), H);
            EXPECT_EQ(H.getZero(), 1);
          },
          point))
          << "parameter " << k;
    }
  });
}

TEST(QNT3DCanonicalTransformation, SecondDerivativesAreSymmetric) {
  RandomPoints random(15);
  for (CT::Configuration const* conf : forms) {
    CT const t = adjusted(adjustmentCases[3], random);
    double p[9];
    random.parameters(conf->isSixParameterForm(), p);
    unsigned int const n = parameterCount(*conf);
    for (unsigned int k1 = 0; k1 < n; ++k1)
      for (unsigned int k2 = 0; k2 < n; ++k2) {
        QNT3DTransformation A, B;
        t.SecondDerivation(*conf, p, t.DofrrVariable(*conf, k1), t.DofrrVariable(*conf, k2), A);
        t.SecondDerivation(*conf, p, t.DofrrVariable(*conf, k2), t.DofrrVariable(*conf, k1), B);
        EXPECT_TRUE(TransformationNear(A, B, 1e-12)) << k1 << ", " << k2;
      }
  }
}

// ---- the tables' examples ----

TEST(QNT3DCanonicalTransformation, NineParameterDerivativeTables) {
  // The pairs are deliberately off the unit circle (0.3 and 0.8 give 0.73), since cosine and sine
  // count as independent values here and no identity between them may be used.
  double const ca = 0.3, sa = 0.8, cb = -0.6, sb = 0.9, cc = 1.2, sc = -0.4;
  double const p[9] = {0, 0, 0, ca, sa, cb, sb, cc, sc};
  CT t;
  QNT3DTransformation T;
  t.Derivation(nineForm, p, CT::dofCosX, T);
  // Row 0 of the core does not contain ca. Row 1 has ca * sc and ca * cc, row 2 has -ca * sb * cc,
  // ca * sb * sc and ca * cb; dropping the factor ca leaves these entries.
  EXPECT_EQ(T.getMatrix(), rows(0, 0, 0, sc, cc, 0, -sb * cc, sb * sc, cb));
  t.Derivation(nineForm, p, CT::dofSinY, T);
  std::vector<double> const bySinY = flatten(T);
  // flatten() puts the matrix first, row by row, so the first three values are row 0 = (cb * cc,
  // -cb * sc, sb), differentiated by sb.
  EXPECT_EQ(std::vector<double>(bySinY.begin(), bySinY.begin() + 3), (std::vector<double>{0, 0, 1}));
  t.SecondDerivation(nineForm, p, CT::dofCosX, CT::dofCosY, T);
  // ca and cb meet only in entry (2,2) as the product ca * cb, so a single 1 remains.
  EXPECT_EQ(T.getMatrix(), rows(0, 0, 0, 0, 0, 0, 0, 0, 1));
  t.SecondDerivation(nineForm, p, CT::dofCosX, CT::dofSinY, T);
  EXPECT_EQ(T.getMatrix(), rows(0, 0, 0, 0, 0, 0, -cc, sc, 0));
  // Linear within one pair and in each single value.
  t.SecondDerivation(nineForm, p, CT::dofCosZ, CT::dofSinZ, T);
  EXPECT_EQ(T.getMatrix(), QNT3x3Matrix(0.0));
  t.SecondDerivation(nineForm, p, CT::dofSinX, CT::dofSinX, T);
  EXPECT_EQ(T.getMatrix(), QNT3x3Matrix(0.0));
}

TEST(QNT3DCanonicalTransformation, AngleSecondDerivativeTable) {
  double const a = 0.7, b = -0.4, c = 1.9;
  double const ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  double const p[9] = {0, 0, 0, a, b, c, 0, 0, 0};
  CT t;
  QNT3DTransformation T;
  t.SecondDerivation(sixForm, p, CT::dofAngleX, CT::dofAngleY, T);
  // Example for entry (1,2): -sa * cb becomes -ca * cb after the angle about x and ca * sb after
  // the angle about y.
  EXPECT_TRUE(TransformationNear(
      T, QNT3DTransformation(rows(0, 0, 0, ca * cb * cc, -ca * cb * sc, ca * sb, sa * cb * cc, -sa * cb * sc, sa * sb),
                             QNTString(), 0),
      1e-15));
  t.Derivation(sixForm, p, CT::dofAngleX, T);
  EXPECT_EQ(flatten(T)[0], 0.0);
  EXPECT_EQ(flatten(T)[1], 0.0);
  EXPECT_EQ(flatten(T)[2], 0.0);
}

TEST(QNT3DCanonicalTransformation, TranslationDerivativeIgnoresThePointAndTheLeftTranslation) {
  QNT3DTransformation L, R;
  CT const t = withAdjustments(16, L, R);
  double const p[9] = {0.5, 1.5, -2.5, 0.4, -1.1, 2.2, 0, 0, 0};
  for (unsigned int k = 0; k < 3; ++k) {
    QNT3DTransformation D;
    t.Derivation(sixForm, p, t.DofrrVariable(sixForm, k), D);
    EXPECT_EQ(D.getMatrix(), QNT3x3Matrix(0.0));
    Math3Vector axis(k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0);
    // Only the left matrix acts on the unit vector. Constant translations drop out, and because
    // the matrix of D is zero, D gives the same result for every point.
    Math3Point const expected(L.getMatrix() * axis);
    for (Math3Point const& x : {Math3Point(0, 0, 0), Math3Point(5, -2, 7)}) EXPECT_TRUE(PointNear(D * x, expected, 1e-14));
    QNT3DTransformation H;
    t.SecondDerivation(sixForm, p, t.DofrrVariable(sixForm, k), t.DofrrVariable(sixForm, k), H);
    // A translation enters linearly, so all twelve numbers, nine of the matrix and three of the
    // vector, are exactly zero.
    EXPECT_EQ(flatten(H), std::vector<double>(12, 0.0));
  }
}

TEST(QNT3DCanonicalTransformation, NoParameterLeavesTheTransformationUntouched) {
  QNT3DTransformation const before = motion(0.1, 0.2, 0.3, 1, 2, 3);
  double const p[9] = {1, 2, 3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  CT t;
  QNT3DTransformation T = before;
  // dofNone in any position makes the call return without writing. T then holds what it held
  // before, not zero, so a caller that needs a zero derivative must set it itself.
  t.Derivation(sixForm, p, CT::dofNone, T);
  t.SecondDerivation(sixForm, p, CT::dofNone, CT::dofAngleX, T);
  t.SecondDerivation(nineForm, p, CT::dofCosX, CT::dofNone, T);
  EXPECT_EQ(T, before);
  EXPECT_EQ(T.getZero(), 0);
}

// ---- parameters ----

TEST(QNT3DCanonicalTransformation, ParameterNumbersAndTypes) {
  struct Case {
    unsigned int k;
    CT::DOFRRVariables six, nine;
    int sixType, nineType;
  };
  // Numbers 0 to 2 are translations in both forms. From 3 on the forms differ: 5 is the angle
  // about z in one and the cosine about y in the other. The types are 0 for a translation, 1 for
  // an angle, 2 for a cosine or sine and 3 for no parameter, which starts at 6 or at 9.
  Case const cases[] = {
      {0, CT::dofTx, CT::dofTx, 0, 0},        {2, CT::dofTz, CT::dofTz, 0, 0},
      {3, CT::dofAngleX, CT::dofCosX, 1, 2},  {5, CT::dofAngleZ, CT::dofCosY, 1, 2},
      {6, CT::dofNone, CT::dofSinY, 3, 2},    {8, CT::dofNone, CT::dofSinZ, 3, 2},
      {9, CT::dofNone, CT::dofNone, 3, 3},    {12, CT::dofNone, CT::dofNone, 3, 3},
  };
  CT t;
  for (Case const& c : cases) {
    EXPECT_EQ(t.DofrrVariable(sixForm, c.k), c.six) << c.k;
    EXPECT_EQ(t.DofrrVariable(nineForm, c.k), c.nine) << c.k;
    EXPECT_EQ(t.parameterType(sixForm, c.k), c.sixType) << c.k;
    EXPECT_EQ(t.parameterType(nineForm, c.k), c.nineType) << c.k;
  }
  EXPECT_TRUE(isTranslational(CT::dofTz));
  EXPECT_FALSE(isTranslational(CT::dofAngleX));
  EXPECT_FALSE(isTranslational(CT::dofNone));
}

TEST(QNT3DCanonicalTransformation, ParametersFromATransformationRebuildIt) {
  RandomPoints random(17);
  for (CT::Configuration const* conf : forms) {
    for (int trial = 0; trial < 10; ++trial) {
      QNT3DTransformation const M = random.motion();
      CT t;
      double p[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
      ASSERT_TRUE(t.parametersByTransformation(*conf, M, p));
      QNT3DTransformation T;
      t.Transformation(*conf, p, T);
      // The motion is compared and not the parameters, because different angle triples can
      // describe the same rotation.
      EXPECT_TRUE(TransformationNear(T, M, 1e-12));
    }
  }
}

TEST(QNT3DCanonicalTransformation, ParametersOfAQuarterTurnAboutY) {
  // With cos b = 0 and sin b = 1 the matrix depends only on the sum of the angles about x and z.
  // The whole 0.6 is therefore given to z and x is set to 0.
  QNT3DTransformation const M = motion(0.0, QNTPIBY2, 0.6, 1, 2, 3);
  CT t;
  double p[9];
  ASSERT_TRUE(t.parametersByTransformation(sixForm, M, p));
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(p[2], 3.0);
  EXPECT_EQ(p[3], 0.0) << "near cos b = 0 the angle about x is 0";
  EXPECT_NEAR(p[4], QNTPIBY2, 1e-7);
  EXPECT_NEAR(p[5], 0.6, 1e-12);
  ASSERT_TRUE(t.parametersByTransformation(nineForm, M, p));
  // The angle 0 about x appears in this form as the pair (1, 0).
  EXPECT_EQ(p[3], 1.0);
  EXPECT_EQ(p[4], 0.0);
  EXPECT_NEAR(p[7], std::cos(0.6), 1e-12);
  EXPECT_NEAR(p[8], std::sin(0.6), 1e-12);
}

TEST(QNT3DCanonicalTransformation, NoParametersWithAnAdjustmentOrWithoutAngles) {
  QNT3DTransformation const M = motion(0.1, 0.2, 0.3, 1, 2, 3);
  QNT3DTransformation const shift = motion(0, 0, 0, 1, 0, 0);
  // The value 7 marks untouched places; the comparison at the end covers all three failed calls at
  // once.
  double p[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  CT left, right;
  left.setLeftAdjustment(&shift);
  right.setRightAdjustment(&shift);
  EXPECT_FALSE(left.parametersByTransformation(sixForm, M, p));
  EXPECT_FALSE(right.parametersByTransformation(nineForm, M, p));
  QNT3DTransformation stretched;
  // Entry (0,2) would have to be the sine of the angle about y, and 2 is no sine, so no angles
  // exist for this matrix.
  stretched.setMatrix(rows(1, 0, 2, 0, 1, 0, 0, 0, 1), 0);
  stretched.setVector(4, 5, 6);
  EXPECT_FALSE(CT().parametersByTransformation(sixForm, stretched, p));
  EXPECT_EQ(std::vector<double>(p, p + 9), std::vector<double>(9, 7.0)) << "nothing written";
}

// ---- adjustments ----

TEST(QNT3DCanonicalTransformation, AbsentAdjustmentsChangeNothing) {
  QNT3DTransformation identical;
  // The flag and the name do not make an identity count as present, and neither reaches the stored
  // adjustment: its flag is still 0 below.
  identical.setZero(1);
  identical.setName(QNTString("id"));
  QNT3DTransformation const* const absent[] = {nullptr, &identical};
  for (QNT3DTransformation const* a : absent) {
    CT t;
    t.setLeftAdjustment(a);
    t.setRightAdjustment(a);
    EXPECT_FALSE(t.hasLeftAdjustment());
    EXPECT_FALSE(t.hasRightAdjustment());
    EXPECT_EQ(t.getLeftAdjustment(), identityTransformation());
    EXPECT_EQ(t.getRightAdjustment().getZero(), 0);
    QNT3DTransformation T = motion(0.3, 0.2, 0.1, 4, 5, 6);
    QNT3DTransformation const before = T;
    t.applyConstants(T);
    EXPECT_EQ(T, before);
  }
}

TEST(QNT3DCanonicalTransformation, PresentAdjustmentIsCopiedAndApplied) {
  QNT3DTransformation const L = motion(0.3, 0.2, 0.1, 4, 5, 6), R = motion(-0.5, 0.4, 0.9, -1, 0, 2);
  CT t;
  t.setLeftAdjustment(&L);
  t.setRightAdjustment(&R);
  EXPECT_TRUE(t.hasLeftAdjustment());
  EXPECT_TRUE(t.hasRightAdjustment());
  QNT3DTransformation T = motion(1.0, -1.0, 0.5, 0, 1, 0);
  // Computed before applyConstants(), which overwrites T in place.
  QNT3DTransformation const expected = L * T * R;
  t.applyConstants(T);
  EXPECT_TRUE(TransformationNear(T, expected, 1e-13));
  // Later a null removes it again.
  t.setLeftAdjustment(nullptr);
  EXPECT_FALSE(t.hasLeftAdjustment());
  EXPECT_TRUE(t.getLeftAdjustment().isMatrixIdentical());
}

TEST(QNT3DCanonicalTransformation, InPlaceAccessMarksTheAdjustmentPresent) {
  CT t;
  // Asking for the writable pointer is enough to set the mark, because later writes through it go
  // unnoticed. Code that only reads should use getLeftAdjustment().
  QNT3DTransformation* left = t.leftAdjustment();
  EXPECT_TRUE(t.hasLeftAdjustment()) << "even while it is still the identity";
  EXPECT_FALSE(t.hasRightAdjustment());
  left->setVector(1, 2, 3);
  t.rightAdjustment()->setVector(0, 0, 1);
  double const p[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  QNT3DTransformation T;
  t.Transformation(sixForm, p, T);
  // All parameters are 0, so the core is the identity and the two translations add up: (1, 2, 3) +
  // (0, 0, 1).
  EXPECT_EQ(T.getVector(), Math3Vector(1, 2, 4));
  CT copy;
  // Assignment has to carry over the mark together with the motion, otherwise the copy would
  // ignore its adjustment.
  copy = t;
  EXPECT_TRUE(copy.hasLeftAdjustment());
  EXPECT_EQ(copy.getLeftAdjustment().getVector(), Math3Vector(1, 2, 3));
}

}  // namespace
