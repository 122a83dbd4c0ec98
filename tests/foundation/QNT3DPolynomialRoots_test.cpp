/*
 * Checks the real roots of quadratic, cubic and quartic equations by count, value and reporting
 * order. Tables with known roots go through one shared helper that compares slot by slot; quartics
 * expanded from linear factors are compared after sorting instead. A vanishing leading coefficient
 * hands the equation down to the next lower degree, which the degenerate rows cover.
 */
#include "foundation/QNT3DPolynomialRoots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Roots in the order the solver reports them; a NaN marks an unused slot.
struct Case {
  double coefficients[5];  // leading first; unused trailing entries are 0
  int expectedCount;
  double expected[4];
};

double const kRootTolerance = 1e-9;

// ASSERT_EQ leaves only this helper, so a wrong count skips the slot comparison while the calling
// loop goes on with its next row.
void ExpectRoots(int count, double const* roots, Case const& c) {
  ASSERT_EQ(count, c.expectedCount);
  for (int i = 0; i < count; ++i) EXPECT_NEAR(roots[i], c.expected[i], kRootTolerance) << "root " << i;
}

TEST(QNT3DQuadraticEquationRoots, CountsAndOrder) {
  Case const cases[] = {
      {{1, -3, 2}, 2, {2, 1}},   {{1, 2, 1}, 1, {-1}}, {{1, 0, 1}, 0, {}}, {{0, 2, -4}, 1, {2}},
      {{0, 0, 0}, 1, {0.0}},     {{0, 0, 1}, 0, {}},   {{-2, 0, 8}, 2, {-2, 2}},
      {{1e-13, 1, -3}, 1, {3}},  // a leading coefficient below the threshold makes it linear
  };
  for (Case const& c : cases) {
    // A slot that is counted but never written stays NaN and fails EXPECT_NEAR.
    double roots[2] = {NAN, NAN};
    int count = QNT3DQuadraticEquationRoots(c.coefficients[0], c.coefficients[1], c.coefficients[2], roots);
    ExpectRoots(count, roots, c);
  }
}

// The order 3, 1, 2 matches the trigonometric solution in steps of a third turn: 2 + 1.1547 * cos
// of 30, 150 and 270 degrees.
TEST(QNT3DCubicEquationRoots, CountsAndOrder) {
  Case const cases[] = {
      {{1, -6, 11, -6}, 3, {3, 1, 2}},  // three real roots: trigonometric branch
      {{1, 0, 0, -8}, 1, {2}},
      {{1, -3, 3, -1}, 2, {1, 1, 1}},  // triple root: reported as a double root
      {{1, -4, 5, -2}, 2, {2, 1, 1}},  // (x - 1)^2 (x - 2): the simple root first
      {{0, 1, -3, 2}, 2, {2, 1}},      // degenerate: the quadratic's answer
      {{2, -12, 22, -12}, 3, {3, 1, 2}},
  };
  for (Case const& c : cases) {
    double roots[3] = {NAN, NAN, NAN};
    int count = QNT3DCubicEquationRoots(c.coefficients[0], c.coefficients[1], c.coefficients[2], c.coefficients[3],
                                        roots);
    ExpectRoots(count, roots, c);
    // ExpectRoots looks at two slots here, so the repeated third one is checked separately. The
    // row with leading coefficient 0 is a quadratic and has no such slot.
    if (c.expectedCount == 2 && c.coefficients[0] != 0) {
      EXPECT_EQ(roots[2], roots[1]) << "double root written twice";
    }
  }
}

TEST(QNT3DQuarticEquationRoots, CountsAndOrder) {
  Case const cases[] = {
      {{1, 0, -5, 0, 4}, 4, {2, 1, -1, -2}},
      {{1, 0, 0, 0, 1}, 0, {}},
      {{0, 1, -6, 11, -6}, 3, {3, 1, 2}},  // degenerate: the cubic's answer
      {{1, 0, 2, 0, -3}, 2, {1, -1}},      // (x^2 + 3)(x^2 - 1): the vanishing-Q branch
      {{1, 0, 5, 0, 4}, 0, {}},            // (x^2 + 1)(x^2 + 4)
  };
  for (Case const& c : cases) {
    double roots[4] = {NAN, NAN, NAN, NAN};
    int count = QNT3DQuarticEquationRoots(c.coefficients[0], c.coefficients[1], c.coefficients[2], c.coefficients[3],
                                          c.coefficients[4], roots);
    ExpectRoots(count, roots, c);
  }
}

// Horner's scheme, leading coefficient first: {1, -3, 2} at 3 runs through 1, 0, 2.
double Evaluate(std::vector<double> const& coefficients, double x) {
  double value = 0;
  for (double c : coefficients) value = value * x + c;
  return value;
}

TEST(QNT3DQuarticEquationRoots, FindsEveryRootOfProductsOfLinearFactors) {
  struct Product {
    double roots[4];
    double scale;
  };
  Product const products[] = {
      {{0.5, -1.5, 2.5, 3}, 1},  {{-4, -1, 0.25, 7}, -3}, {{1, 1, -2, -2}, 1},  // double roots reported twice
      {{0.1, 0.2, 0.3, 0.4}, 2},
  };
  for (Product const& p : products) {
    // Expand scale * (x - r0)(x - r1)(x - r2)(x - r3).
    std::vector<double> c = {p.scale};
    // Multiplying by (x - r) keeps each coefficient one degree higher and subtracts r times it one
    // place on: {1} becomes {1, -0.5}, then with r = -1.5 {1, 1, -0.75}.
    for (double r : p.roots) {
      std::vector<double> next(c.size() + 1, 0.0);
      for (size_t i = 0; i < c.size(); ++i) {
        next[i] += c[i];
        next[i + 1] -= r * c[i];
      }
      c = next;
    }
    double roots[4];
    int count = QNT3DQuarticEquationRoots(c[0], c[1], c[2], c[3], c[4], roots);
    ASSERT_EQ(count, 4);
    std::vector<double> found(roots, roots + 4);
    std::vector<double> expected(p.roots, p.roots + 4);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    for (int i = 0; i < 4; ++i) {
      // Looser than kRootTolerance because a double root moves with the square root of a rounding
      // error: 1e-16 can shift it by about 1e-8.
      EXPECT_NEAR(found[i], expected[i], 1e-6);
      EXPECT_NEAR(Evaluate(c, roots[i]), 0.0, 1e-9);
    }
  }
}

TEST(QNT3DPolynomialRoots, NullArrayGivesNoRoots) {
  EXPECT_EQ(QNT3DQuadraticEquationRoots(1, -3, 2, nullptr), 0);
  EXPECT_EQ(QNT3DCubicEquationRoots(1, -6, 11, -6, nullptr), 0);
  EXPECT_EQ(QNT3DQuarticEquationRoots(1, 0, -5, 0, 4, nullptr), 0);
  // Even the equation reduced to x - 3 = 0 reports no root without an array.
  EXPECT_EQ(QNT3DQuarticEquationRoots(0, 0, 0, 1, -3, nullptr), 0);
}

}  // namespace
