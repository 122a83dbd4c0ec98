/*
 * Tests the vector helpers behind the evaluation procedures: normalising, scalar products of
 * normalised vectors, and carrying free-form coordinates into a placed rigid set. The analytic
 * derivatives are compared with central differences over flat coordinate arrays, which small
 * converters turn into vectors and back. The transformation helpers are compared with the same
 * steps done by hand, first the object's own motion and then the table's placement, after the
 * table has been recalculated for x.
 */
#include "modelisation/QNT3DDOFRREvalProcHelpers.h"

#include "modelisation/QNT3DDOFRREvalProc.h"

#include "CanonicalTestHelpers.h"
#include "ReducedModelTestSupport.h"
#include "support/DerivativeChecker.h"

#include <gtest/gtest.h>

namespace {

namespace H = QNT3DDOFRREvalProcHelpers;
using reducedtest::PlacedTable;

// Reads three consecutive entries, so from + 3 must not exceed the size of x.
Math3Vector vectorOf(std::vector<double> const& x, unsigned int from) { return Math3Vector(&x[from]); }

std::vector<double> coordinates(Math3Vector const& v) { return {v.getX(), v.getY(), v.getZ()}; }

// Serves as the change of a vector when only its component c varies, which turns a directional
// derivative into the partial derivative by that component.
Math3Vector unit(unsigned int c) {
  Math3Vector e;
  e.setCoord(static_cast<int>(c), 1.0);
  return e;
}

TEST(QNT3DDOFRREvalProcHelpersTest, NormalizedVectorDerivativeAgreesWithCentralDifferences) {
  std::vector<double> const point = {0.3, -1.2, 2.5};
  EXPECT_TRUE(CheckJacobianByColumns(
      [](std::vector<double> const& x, std::vector<double>& f) { f = coordinates(H::getNormalizedVector(vectorOf(x, 0))); },
      [](std::vector<double> const& x, unsigned int c, std::vector<double>& d) {
        d = coordinates(H::getNormalizedVectorDeriv(vectorOf(x, 0), unit(c)));
      },
      point, 3));
}

TEST(QNT3DDOFRREvalProcHelpersTest, NormalizedScalarProductDerivativeAgreesWithCentralDifferences) {
  std::vector<double> const point = {0.3, -1.2, 2.5, 1.1, 0.4, -0.7};
  EXPECT_TRUE(CheckGradient(
      [](std::vector<double> const& x) { return H::getNormalizedScalarProduct(vectorOf(x, 0), vectorOf(x, 3)); },
      [](std::vector<double> const& x, std::vector<double>& g) {
        for (unsigned int c = 0; c < 6; ++c) {
          // Variables 0..2 belong to the first vector and 3..5 to the second, so one of the two
          // changes is a unit vector and the other is null. For c = 4 that is da = 0 and db = (0,
          // 1, 0).
          Math3Vector const da = c < 3 ? unit(c) : Math3Vector(), db = c < 3 ? Math3Vector() : unit(c - 3);
          g[c] = H::getNormalizedScalarProductDeriv(vectorOf(x, 0), vectorOf(x, 3), da, db);
        }
      },
      point));
}

TEST(QNT3DDOFRREvalProcHelpersTest, VectorsBelowTheNormLimitAreNotNormalised) {
  // A norm of 1e-21 lies under the limit 1e-20. The derivative then hands dv back unchanged, and
  // null vectors give a null result instead of a division by zero.
  Math3Vector const tiny(1e-21, 0, 0), dv(0.5, -2, 3);
  EXPECT_EQ(H::getNormalizedVectorDeriv(tiny, dv), dv);
  EXPECT_EQ(H::getNormalizedVector(Math3Vector()), Math3Vector());
  EXPECT_EQ(H::getNormalizedScalarProduct(Math3Vector(), Math3Vector(1, 0, 0)), 0.0);
}

// The transformations carry a free-form object's own coordinates into its rigid set's frame;
// the transformed coordinates replace the argument.
TEST(QNT3DDOFRREvalProcHelpersTest, CoordinatesAfterTheObjectTransformationReplaceTheArgument) {
  PlacedTable t(1, 4);
  QNT3DDOFRRContext c;
  t.attach(c);
  c.setRS(1, 2, 0);
  // Two different motions, so that taking the transformation of the wrong index would show.
  QNT3DTransformation const own[2] = {canonicaltest::motion(0.3, -0.2, 1.1, 1, 2, 3),
                                      canonicaltest::motion(-1.0, 0.4, 0.2, -2, 0, 5)};
  c.setTransfo(0, &own[0]);
  c.setTransfo(1, &own[1]);
  QNT3DCMRigidSets& table = t.table();
  double const* x = t.x().data();
  ASSERT_TRUE(table.recalculateRStransformations(x));
  double const local[3] = {0.5, -1.5, 2.0};
  for (int k = 0; k < 2; ++k) {
    unsigned int const rs = k == 0 ? 1 : 2;
    Math3Point const transformed = own[k] * Math3Point(local);
    // A direction is only turned by the motion, while the point above is also translated.
    Math3Vector const turned = own[k] * Math3Vector(local);
    double p[3] = {local[0], local[1], local[2]};
    EXPECT_EQ(H::getCSPointAfterTransfo(&c, k, x, p), table.getPoint(rs, transformed.getCoords(), x));
    EXPECT_EQ(Math3Point(p), transformed);
    double v[3] = {local[0], local[1], local[2]};
    double turnedCoords[3];
    turned.getCoord(turnedCoords);
    EXPECT_EQ(H::getCSVectorAfterTransfo(&c, k, x, v), table.getVector(rs, turnedCoords, x));
    EXPECT_EQ(Math3Vector(v), turned);
    // The helpers overwrite their argument, so each call needs a fresh copy; reusing p or v would
    // apply the object's motion twice.
    double q[3] = {local[0], local[1], local[2]}, w[3] = {local[0], local[1], local[2]};
    unsigned int const var = k == 0 ? 9 : 13;  // an angle of the set
    EXPECT_EQ(H::getCSDerivPointAfterTransfo(&c, k, static_cast<int>(var), x, q),
              table.getDerivPoint(rs, var, transformed.getCoords(), x));
    EXPECT_EQ(H::getCSDerivVectorAfterTransfo(&c, k, static_cast<int>(var), x, w),
              table.getDerivVector(rs, var, turnedCoords, x));
    // If the variable did not move the set, both sides above would be null and their equality
    // would prove nothing.
    EXPECT_FALSE(table.getDerivVector(rs, var, turnedCoords, x).isNull());
  }
}

}  // namespace
