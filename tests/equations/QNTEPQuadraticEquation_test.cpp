/*
 * Checks a quadratic equation stored as a flat list of terms, a coefficient with two variable
 * slots, where an empty slot makes a term linear or constant. Builders append without merging, so
 * duplicates, either slot order and zero terms are legal states that queries, evaluation and
 * copying must handle; Compress brings the list into its canonical form. Tests therefore compare
 * either the raw terms, when storage and order matter, or the formula text and values, when only
 * the meaning does. The mapped copy is also compared bit for bit with a simple reference version
 * on repeatable random equations.
 */
#include "equations/QNTEPQuadraticEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/EquationDerivativeChecker.h"

namespace {

typedef QNTEPQuadraticEquation Quad;
constexpr unsigned int NONE = QNTEP_NO_VARIABLE;
double const NaN = std::numeric_limits<double>::quiet_NaN();

std::string text(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

struct Term {
  unsigned int var1, var2;
  double coeff;
};

// Copies the list exactly as stored, with duplicates and zero terms, which the formula text would
// not fully show.
std::vector<Term> termsOf(Quad const& q) {
  std::vector<Term> result;
  for (unsigned int k = 0; k < q.GetCount(); ++k)
    result.push_back({q.GetTerm(k).var1, q.GetTerm(k).var2, q.GetTerm(k).coeff});
  return result;
}

::testing::AssertionResult hasTerms(Quad const& q, std::vector<Term> const& expected) {
  // Order, slots and coefficients must match exactly, without tolerance. A NaN coefficient can
  // never match, since NaN differs from itself, so such terms have to be tested with isnan.
  std::vector<Term> actual = termsOf(q);
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " terms, expected " << expected.size() << ": " << text(q);
  for (size_t k = 0; k < actual.size(); ++k)
    if (actual[k].var1 != expected[k].var1 || actual[k].var2 != expected[k].var2 || actual[k].coeff != expected[k].coeff)
      return ::testing::AssertionFailure() << "term " << k << " is (" << actual[k].var1 << ", " << actual[k].var2 << ", "
                                           << actual[k].coeff << "), expected (" << expected[k].var1 << ", "
                                           << expected[k].var2 << ", " << expected[k].coeff << ")";
  return ::testing::AssertionSuccess();
}

// 3*x1^2 - x1*x2 + 2*x2 + 1 over three variables.
std::unique_ptr<Quad> sample() {
  std::unique_ptr<Quad> q(new Quad(3));
  q->AddQuadratic(3, 0, 0);
  q->AddQuadratic(-1, 0, 1);
  q->AddLinear(2, 1);
  q->AddConstant(1);
  return q;
}

std::vector<std::vector<double>> const points3 = {
    {0, 0, 0}, {1, 2, 3}, {-1.5, 0.25, 4}, {1e3, -2e2, 7}, {0.1, -0.7, -3}};

}  // namespace

// ---- Formula text -----------------------------------------------------------------------

TEST(QuadraticWrite, MatchesFormulaTextByteForByte) {
  struct Case {
    char const* name;
    std::function<void(Quad&)> build;
    char const* expected;
  };
  // A leading minus is written as a space and a minus, later signs stand between spaces, and a
  // coefficient of magnitude one is left out unless the term is a constant. An equation with
  // nothing to show becomes 0.
  Case const cases[] = {
      {"square, product, constant",
       [](Quad& q) {
         q.AddQuadratic(3, 0, 0);
         q.AddQuadratic(-1, 0, 1);
         q.AddConstant(1);
       },
       "3*x1^2 - x1*x2 + 1"},
      {"lone negative linear term", [](Quad& q) { q.AddLinear(-1, 2); }, " -x3"},
      {"no terms", [](Quad&) {}, "0"},
      {"all terms zero", [](Quad& q) { q.AddLinear(0, 0), q.AddConstant(0); }, "0"},
      {"zero terms skipped", [](Quad& q) { q.AddLinear(0, 0), q.AddLinear(-1, 1); }, " -x2"},
      {"constant of magnitude one written as number", [](Quad& q) { q.AddConstant(-1); }, " -1"},
      {"twenty significant digits", [](Quad& q) { q.AddLinear(0.1, 0); }, "0.10000000000000000555*x1"},
      {"negative constant first", [](Quad& q) { q.AddConstant(-2.5), q.AddLinear(1, 0); }, " -2.5 + x1"},
      {"linear index in the second slot", [](Quad& q) { q.AddQuadratic(4, NONE, 1); }, "4*x2"},
      {"product in stored order", [](Quad& q) { q.AddQuadratic(1, 3, 2); }, "x4*x3"},
      {"NaN after the first term takes a minus", [](Quad& q) { q.AddLinear(1, 0), q.AddLinear(NaN, 1); }, "x1 - nan*x2"},
      {"NaN first has no sign", [](Quad& q) { q.AddLinear(NaN, 0); }, "nan*x1"},
      {"unit coefficients without factor", [](Quad& q) { q.AddQuadratic(1, 1, 1), q.AddQuadratic(-1, 0, 2), q.AddLinear(1, 3); },
       "x2^2 - x1*x3 + x4"},
  };
  for (Case const& c : cases) {
    Quad q(4);
    c.build(q);
    EXPECT_EQ(c.expected, text(q)) << c.name;
  }
}

TEST(QuadraticWrite, SetsPrecisionTwentyOnTheStream) {
  std::ostringstream out;
  Quad q(1);
  q.AddLinear(2, 0);
  q.Write(out);
  // Write leaves its precision behind, so numbers the caller prints later on the same stream also
  // come out with twenty digits.
  EXPECT_EQ(20, out.precision());
  out.str("");
  out << 1.0 / 3.0;
  EXPECT_EQ("0.33333333333333331483", out.str());
}

// ---- Storage and builders -----------------------------------------------------------------

TEST(QuadraticStorage, CapacityStartsAtTenAndDoubles) {
  Quad q(2);
  EXPECT_EQ(10u, q.GetCapacity());
  // Ten constants exactly fill the first block and the eleventh doubles it. They stay separate
  // terms, and GetConstant sums them: 1 + 2 + ... + 11 = 66.
  for (int k = 0; k < 10; ++k)
    q.AddConstant(k + 1);
  EXPECT_EQ(10u, q.GetCapacity());
  q.AddConstant(11);
  EXPECT_EQ(20u, q.GetCapacity());
  EXPECT_EQ(11u, q.GetCount());
  EXPECT_EQ(66.0, q.GetConstant());
}

TEST(QuadraticStorage, ResizeKeepsTermsAndGrowsFromZero) {
  Quad q(2);
  q.AddLinear(5, 1);
  // Shrinking to exactly the number of terms is allowed and reports 0.
  EXPECT_EQ(0, q.Resize(1));
  EXPECT_EQ(1u, q.GetCapacity());
  EXPECT_TRUE(hasTerms(q, {{1, NONE, 5}}));
  Quad empty(2);
  // Growth from an empty block must start at one, as doubling zero gives no room; the next term
  // then doubles it to 2.
  empty.Resize(0);
  empty.AddConstant(3);
  EXPECT_EQ(1u, empty.GetCapacity());
  empty.AddConstant(4);
  EXPECT_EQ(2u, empty.GetCapacity());
  EXPECT_EQ(7.0, empty.GetConstant());
}

TEST(QuadraticStorage, ResizeBelowCountKeepsEveryTerm) {
  Quad q(2);
  q.AddLinear(1, 0), q.AddLinear(2, 1), q.AddConstant(3);
  // Three terms do not fit the requested capacity of 1, so the request must not cut the list.
  q.Resize(1);
  EXPECT_EQ(3u, q.GetCount());
  EXPECT_GE(q.GetCapacity(), 3u);
  EXPECT_EQ("x1 + 2*x2 + 3", text(q));
}

TEST(QuadraticBuilders, AppendWithoutMerging) {
  Quad q(3);
  q.AddQuadratic(2, 1, 0);
  q.AddLinear(3, 2);
  q.AddConstant(4);
  q.AddLinear(1, 2);
  // The product keeps its slots as given, (1, 0), and the two linear terms of x3 stay apart.
  EXPECT_TRUE(hasTerms(q, {{1, 0, 2}, {2, NONE, 3}, {NONE, NONE, 4}, {2, NONE, 1}}));
}

TEST(QuadraticBuilders, SetQuadraticMatchesSlotsInOrderOnly) {
  Quad q(4);
  q.AddQuadratic(1, 2, 3);
  // (3, 2) does not match the stored (2, 3), so a second term is appended. GetQuadratic ignores
  // slot order and sums both, 1 + 5 = 6.
  q.SetQuadratic(5, 3, 2);
  EXPECT_TRUE(hasTerms(q, {{2, 3, 1}, {3, 2, 5}}));
  EXPECT_EQ(6.0, q.GetQuadratic(2, 3));

  Quad twice(2);
  twice.AddQuadratic(1, 0, 1), twice.AddLinear(4, 0), twice.AddQuadratic(2, 0, 1);
  // The first match takes the new value and later matches are set to zero, so the sum over
  // duplicates is the value asked for. The zeroed term stays in the list and the count does not
  // change.
  twice.SetQuadratic(7, 0, 1);
  EXPECT_TRUE(hasTerms(twice, {{0, 1, 7}, {0, NONE, 4}, {0, 1, 0}}));
  EXPECT_EQ(7.0, twice.GetQuadratic(1, 0));
}

TEST(QuadraticBuilders, SetLinearFindsTheIndexInEitherSlot) {
  Quad q(3);
  q.AddQuadratic(2, NONE, 1);
  q.AddQuadratic(3, 1, 1);
  q.AddLinear(3, 1);
  // The first linear term of x2 has its index in the second slot and takes the 9; the later one is
  // zeroed. The square (1, 1) also names x2 in both slots but is not linear and stays at 3.
  q.SetLinear(9, 1);
  EXPECT_TRUE(hasTerms(q, {{NONE, 1, 9}, {1, 1, 3}, {1, NONE, 0}}));
  // x3 has no linear term yet, so one is appended.
  q.SetLinear(4, 2);
  EXPECT_TRUE(hasTerms(q, {{NONE, 1, 9}, {1, 1, 3}, {1, NONE, 0}, {2, NONE, 4}}));
  EXPECT_EQ(9.0, q.GetLinear(1));
}

TEST(QuadraticBuilders, SetConstantOverConstantTerms) {
  Quad q(1);
  q.AddConstant(1), q.AddLinear(1, 0), q.AddConstant(2);
  // As with the other setters, the first constant term takes the value and the second is zeroed,
  // so the sum is -6 and not -12.
  q.SetConstant(-6);
  EXPECT_TRUE(hasTerms(q, {{NONE, NONE, -6}, {0, NONE, 1}, {NONE, NONE, 0}}));
  Quad none(1);
  none.SetConstant(8);
  EXPECT_TRUE(hasTerms(none, {{NONE, NONE, 8}}));
}

TEST(QuadraticBuilders, MultiplyByScalarKeepsZeroTerms) {
  std::unique_ptr<Quad> q = sample();
  // The zero term shows that scaling drops nothing: it still counts among the five although the
  // text omits it.
  q->AddLinear(0, 2);
  q->MultiplyByScalar(-2);
  EXPECT_EQ(5u, q->GetCount());
  EXPECT_EQ(" -6*x1^2 + 2*x1*x2 - 4*x2 - 2", text(*q));
}

TEST(QuadraticBuilders, AddQuadraticEquationGrowsExactlyAndCompresses) {
  Quad a(3);
  // This leaves three unit terms for x1, three for x2 and two for x3.
  for (int k = 0; k < 8; ++k)
    a.AddLinear(1, k % 3);
  Quad b(3);
  b.AddQuadratic(2, 2, 0), b.AddLinear(-3, 0), b.AddConstant(1), b.AddConstant(1), b.AddLinear(1, 1);
  // Eight terms plus five need 13 places, and the block grows to exactly that instead of doubling
  // to 20. After merging, x1 cancels (3 - 3), x2 has 3 + 1 = 4, and the product (2, 0) is turned
  // to (0, 2). The argument itself keeps its uncompressed terms.
  a.AddQuadraticEquation(b);
  EXPECT_EQ(13u, a.GetCapacity());
  EXPECT_TRUE(hasTerms(a, {{0, 2, 2}, {1, NONE, 4}, {2, NONE, 2}, {NONE, NONE, 2}}));
  EXPECT_TRUE(hasTerms(b, {{2, 0, 2}, {0, NONE, -3}, {NONE, NONE, 1}, {NONE, NONE, 1}, {1, NONE, 1}}));
}

TEST(QuadraticBuilders, AddQuadraticEquationOfItselfDoubles) {
  std::unique_ptr<Quad> q = sample();
  // Source and target are the same list, so the terms being appended must not be read again as
  // source terms; each coefficient is counted exactly twice.
  q->AddQuadraticEquation(*q);
  EXPECT_EQ("6*x1^2 - 2*x1*x2 + 4*x2 + 2", text(*q));
}

TEST(QuadraticBuilders, MultiplyByTurnsAnAffineEquationIntoAProduct) {
  Quad q(3);
  q.AddLinear(2, 0), q.AddConstant(3), q.AddQuadratic(5, NONE, 1), q.AddLinear(0, 2);
  // (2*x1 + 3 + 5*x2) * x2 raises linear terms to products and the constant to a linear term. The
  // return value 0 means it was done.
  EXPECT_EQ(0, q.MultiplyBy(1));
  EXPECT_EQ("2*x1*x2 + 5*x2^2 + 3*x2", text(q));
  std::vector<double> x = {1.5, -2, 4};
  EXPECT_DOUBLE_EQ((2 * 1.5 + 3 + 5 * -2) * -2, q.Eval(x.data()));
}

TEST(QuadraticBuilders, MultiplyByRefusesANonAffineEquation) {
  std::unique_ptr<Quad> q = sample();
  std::string before = text(*q);
  // A product term would become cubic, which this class cannot hold. The return value 1 reports
  // that, and no term may have been changed by then.
  EXPECT_EQ(1, q->MultiplyBy(2));
  EXPECT_EQ(before, text(*q));
  EXPECT_EQ(4u, q->GetCount());
}

// ---- Queries --------------------------------------------------------------------------------

TEST(QuadraticQueries, SumsOverEveryTermOfTheMonomial) {
  Quad q(4);
  q.AddQuadratic(1, 3, 2);
  EXPECT_EQ(1.0, q.GetQuadratic(3, 2));
  EXPECT_EQ(1.0, q.GetQuadratic(2, 3));
  // Compressing turns the slots from (3, 2) to (2, 3); the queries must give the same answer
  // before and after it.
  q.Compress();
  EXPECT_TRUE(hasTerms(q, {{2, 3, 1}}));
  EXPECT_EQ(1.0, q.GetQuadratic(3, 2));
  EXPECT_EQ(1.0, q.GetQuadratic(2, 3));

  Quad sums(3);
  // Both slot orders add up for x1*x2, 2 + 3 = 5, and the square of x2 sums to 4 - 1 = 3.
  sums.AddQuadratic(2, 0, 1), sums.AddQuadratic(3, 1, 0), sums.AddQuadratic(4, 1, 1), sums.AddQuadratic(-1, 1, 1);
  // The linear terms of x3 are found in either slot, 5 + 6 = 11.
  sums.AddLinear(5, 2), sums.AddQuadratic(6, NONE, 2), sums.AddConstant(7), sums.AddConstant(-0.5);
  EXPECT_EQ(5.0, sums.GetQuadratic(0, 1));
  EXPECT_EQ(3.0, sums.GetQuadratic(1, 1));
  EXPECT_EQ(0.0, sums.GetQuadratic(0, 0));
  EXPECT_EQ(11.0, sums.GetLinear(2));
  EXPECT_EQ(0.0, sums.GetLinear(0));
  EXPECT_EQ(6.5, sums.GetConstant());
}

// Indices from 64 on are listed as the first ones are: in order, once each, within a limit.
TEST(QuadraticQueries, FarVariablesAreListedLikeNearOnes) {
  struct Case {
    char const* name;
    std::vector<unsigned int> vars;  // a product of each pair in turn
    std::vector<unsigned int> present;
  };
  // The indices lie on both sides of 64, and within a case they come out of order or repeated, so
  // neither the position in the list nor the first block of indices may affect the result.
  Case const cases[] = {
      {"near only", {63, 5, 5, 0}, {0, 5, 63}},
      {"far only", {127, 64, 64, 100}, {64, 100, 127}},
      {"far after near", {3, 63, 64, 3}, {3, 63, 64}},
      {"far first", {129, 2, 2, 65}, {2, 65, 129}},
  };
  for (Case const& c : cases) {
    Quad q(130);
    for (unsigned int k = 0; k + 1 < c.vars.size(); k += 2) q.AddQuadratic(1.0, c.vars[k], c.vars[k + 1]);
    std::vector<unsigned int> out(130, 999);
    EXPECT_EQ(c.present, std::vector<unsigned int>(out.begin(), out.begin() + q.GetPresentVariables(out.data())))
        << c.name;
    // The trailing parentheses set the flags to false, the state the call expects on entry. It
    // clears them again before returning, so the same array serves the next call.
    std::unique_ptr<bool[]> flags(new bool[130]());
    EXPECT_EQ(c.present, std::vector<unsigned int>(out.begin(), out.begin() + q.GetPresentVariablesCache(out.data(), flags.get())))
        << c.name;
    // Every case has three variables, more than the limit of 1. The call then returns limit + 1 =
    // 2, which only tells the caller that the limit was passed.
    EXPECT_EQ(2u, q.GetPresentVariablesCache(out.data(), flags.get(), 1)) << c.name;
    for (unsigned int v = 0; v < 130; ++v) EXPECT_FALSE(flags[v]) << c.name << " x" << v + 1;
  }
}

TEST(QuadraticQueries, KindFlagsFollowThePresentTerms) {
  struct Case {
    char const* name;
    std::function<void(Quad&)> build;
    bool linear, constant;
    std::vector<unsigned int> present;
  };
  // A term counts as present if its coefficient is not zero. A zero product therefore leaves the
  // equation constant, while a NaN coefficient differs from zero and makes the equation
  // non-linear.
  Case const cases[] = {
      {"empty", [](Quad&) {}, true, true, {}},
      {"constant", [](Quad& q) { q.AddConstant(2); }, true, true, {}},
      {"zero product", [](Quad& q) { q.AddQuadratic(0, 0, 1), q.AddConstant(1); }, true, true, {}},
      {"affine", [](Quad& q) { q.AddLinear(3, 2), q.AddQuadratic(1, NONE, 0); }, true, false, {0, 2}},
      {"product", [](Quad& q) { q.AddQuadratic(1, 2, 1), q.AddLinear(1, 2); }, false, false, {1, 2}},
      {"NaN product is present", [](Quad& q) { q.AddQuadratic(NaN, 3, 3); }, false, false, {3}},
      {"two new in one term", [](Quad& q) { q.AddLinear(1, 2), q.AddQuadratic(1, 0, 3); }, false, false, {0, 2, 3}},
      {"duplicates listed once", [](Quad& q) { q.AddQuadratic(1, 3, 0), q.AddLinear(1, 3), q.AddLinear(2, 0); }, false, false,
       {0, 3}},
  };
  for (Case const& c : cases) {
    Quad q(4);
    c.build(q);
    // This names the class of equation and not its degree, so it holds even for the empty and the
    // linear cases.
    EXPECT_TRUE(q.IsQuadratic()) << c.name;
    EXPECT_TRUE(q.AbleToSubstituteLinear()) << c.name;
    EXPECT_EQ(c.linear, q.IsLinear()) << c.name;
    EXPECT_EQ(c.constant, q.IsConstant()) << c.name;
    std::vector<unsigned int> out(4, 99);
    unsigned int count = q.GetPresentVariables(out.data());
    EXPECT_EQ(c.present, std::vector<unsigned int>(out.begin(), out.begin() + count)) << c.name;
    // The flags must be false on entry; the calls with a limit below reuse them without a reset,
    // which works only because the call clears what it set.
    bool flags[4] = {false, false, false, false};
    std::vector<unsigned int> cached(4, 99);
    unsigned int cachedCount = q.GetPresentVariablesCache(cached.data(), flags);
    EXPECT_EQ(c.present, std::vector<unsigned int>(cached.begin(), cached.begin() + cachedCount)) << c.name;
    for (bool flag : flags)
      EXPECT_FALSE(flag) << c.name;
    // Listed up to a limit: the same list within it, limit + 1 beyond, the flags cleared.
    for (unsigned int limit = 0; limit < 3; ++limit) {
      unsigned int const limited = q.GetPresentVariablesCache(cached.data(), flags, limit);
      if (c.present.size() <= limit) {
        EXPECT_EQ(c.present, std::vector<unsigned int>(cached.begin(), cached.begin() + limited)) << c.name;
      } else {
        // Beyond the limit only the count has a meaning, so the listed indices are not compared.
        EXPECT_EQ(limit + 1, limited) << c.name << " limit " << limit;
      }
      for (bool flag : flags)
        EXPECT_FALSE(flag) << c.name << " limit " << limit;
    }
    for (unsigned int v = 0; v < 4; ++v) {
      bool expected = false;
      for (unsigned int p : c.present)
        expected = expected || p == v;
      EXPECT_EQ(expected, q.IsPresent(v)) << c.name << " x" << v + 1;
    }
    // Constant and linear terms hold this marker in an empty slot, yet it must never be reported
    // as a variable.
    EXPECT_FALSE(q.IsPresent(NONE)) << c.name;
    // Null means that there is nothing to convert, since the equation already is quadratic.
    EXPECT_EQ(nullptr, q.ConvertToQuadratic()) << c.name;
  }
}

TEST(QuadraticQueries, SumOfSquaresOnly) {
  struct Case {
    char const* name;
    std::function<void(Quad&)> build;
    bool expected;
    std::vector<unsigned int> indices;
  };
  // The test holds if the non-zero terms are squares of one sign plus constants. Indices come in
  // the order in which the squares first appear, such as 2 before 0. Squares of x1 that sum to
  // zero do not spoil the sign, but x1 is still listed.
  Case const cases[] = {
      {"squares and constant", [](Quad& q) { q.AddQuadratic(1, 2, 2), q.AddQuadratic(2, 0, 0), q.AddConstant(-1); }, true, {2, 0}},
      {"no square at all", [](Quad& q) { q.AddConstant(3); }, true, {}},
      {"mixed signs", [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddQuadratic(-1, 1, 1); }, false, {0, 1}},
      {"negative squares", [](Quad& q) { q.AddQuadratic(-1, 0, 0), q.AddQuadratic(-3, 1, 1), q.AddConstant(2); }, true, {0, 1}},
      {"square summing to zero ignored",
       [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddQuadratic(-1, 0, 0), q.AddQuadratic(-2, 1, 1); }, true, {0, 1}},
      {"linear term", [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddLinear(1, 0); }, false, {0}},
      {"product term", [](Quad& q) { q.AddQuadratic(1, 0, 1); }, false, {}},
      {"zero product ignored", [](Quad& q) { q.AddQuadratic(0, 0, 1), q.AddQuadratic(1, 1, 1); }, true, {1}},
  };
  for (Case const& c : cases) {
    Quad q(3);
    c.build(q);
    std::vector<double> values(3, -99);
    bool flags[3] = {false, false, false};
    std::vector<unsigned int> indices(3, 99);
    unsigned int found = 99;
    EXPECT_EQ(c.expected, q.IsQuadraticSummOnly(values.data(), flags, indices.data(), &found)) << c.name;
    // The count and the summed coefficients are compared only on success; for a refused equation
    // just the answer and the cleared flags are checked.
    if (c.expected) {
      EXPECT_EQ(c.indices, std::vector<unsigned int>(indices.begin(), indices.begin() + found)) << c.name;
      for (unsigned int v : c.indices)
        EXPECT_EQ(q.GetQuadratic(v, v), values[v]) << c.name;
    }
    for (bool flag : flags)
      EXPECT_FALSE(flag) << c.name;
    // With null arrays the method has to provide its own work space and must reach the same
    // answer.
    EXPECT_EQ(c.expected, q.IsQuadraticSummOnly(nullptr, nullptr, nullptr)) << c.name << " (own arrays)";
  }
}

TEST(QuadraticQueries, UnitCircleCondition) {
  struct Case {
    char const* name;
    std::function<void(Quad&)> build;
    unsigned int i, j;
    bool expected;
  };
  // The condition is a*xi^2 + a*xj^2 - a with one common non-zero a, so 2, 2, -2 passes and 1, 1,
  // -2 does not. Coefficients are summed first, 0.5 + 0.5 = 1, any other non-zero term refuses,
  // and the two variables must differ.
  Case const cases[] = {
      {"2x1^2 + 2x2^2 - 2", [](Quad& q) { q.AddQuadratic(2, 0, 0), q.AddQuadratic(2, 1, 1), q.AddConstant(-2); }, 0, 1, true},
      {"asked the other way round", [](Quad& q) { q.AddQuadratic(2, 0, 0), q.AddQuadratic(2, 1, 1), q.AddConstant(-2); }, 1, 0,
       true},
      {"x1^2 + x2^2 - 2", [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddQuadratic(1, 1, 1), q.AddConstant(-2); }, 0, 1, false},
      {"x1^2 + x2^2 - 1 + x3",
       [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddQuadratic(1, 1, 1), q.AddConstant(-1), q.AddLinear(1, 2); }, 0, 1, false},
      {"a zero term of another variable",
       [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddQuadratic(1, 1, 1), q.AddConstant(-1), q.AddLinear(0, 2); }, 0, 1, true},
      {"split coefficients",
       [](Quad& q) { q.AddQuadratic(0.5, 0, 0), q.AddQuadratic(1, 1, 1), q.AddQuadratic(0.5, 0, 0), q.AddConstant(-1); }, 0, 1,
       true},
      {"cross product", [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddQuadratic(1, 1, 1), q.AddConstant(-1), q.AddQuadratic(1, 0, 1); },
       0, 1, false},
      {"linear term of x1",
       [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddQuadratic(1, 1, 1), q.AddConstant(-1), q.AddLinear(1, 0); }, 0, 1, false},
      {"all zero", [](Quad&) {}, 0, 1, false},
      {"same variable twice", [](Quad& q) { q.AddQuadratic(1, 0, 0), q.AddConstant(-1); }, 0, 0, false},
  };
  for (Case const& c : cases) {
    Quad q(3);
    c.build(q);
    EXPECT_EQ(c.expected, q.IsOTT(c.i, c.j)) << c.name;
  }
}

TEST(QuadraticQueries, SecondDerivativeAlongAVector) {
  std::unique_ptr<Quad> q = sample();
  // Second derivatives of a quadratic are constant, so the point x does not influence the result;
  // only the direction d does.
  std::vector<double> x = {5, 6, 7}, d = {1, 2, 3};
  EXPECT_EQ(2.0, q->EvalSecondDerivOnVector(x.data(), d.data()));  // 2*3*1*1 - 2*1*2
  // f(x + t d) is a parabola in t; its second difference gives the same curvature.
  auto along = [&](double t) {
    std::vector<double> p = {x[0] + t * d[0], x[1] + t * d[1], x[2] + t * d[2]};
    return q->Eval(p.data());
  };
  // For a parabola the second difference with step 1 equals the second derivative exactly, so the
  // tolerance only covers rounding.
  EXPECT_NEAR(along(1) - 2 * along(0) + along(-1), 2.0, 1e-9);
}

// ---- Transformations ------------------------------------------------------------------------

TEST(QuadraticCompress, CanonicalOrderAndMerge) {
  Quad q(4);
  q.AddConstant(5);
  q.AddLinear(2, 3);
  q.AddQuadratic(1, 2, 1);
  q.AddQuadratic(1, NONE, 0);
  q.AddQuadratic(3, 0, 0);
  q.AddQuadratic(2, 1, 2);
  q.AddConstant(-5);
  q.AddQuadratic(4, 3, 0);
  unsigned int capacity = q.GetCapacity();
  // Products come first, ordered by their smaller and then their larger index, followed by linear
  // terms by index and then the constant. The two orders of x2*x3 merge to 1 + 2 = 3, an index in
  // the second slot moves to the first, and 5 - 5 vanishes. The capacity is kept.
  q.Compress();
  EXPECT_TRUE(hasTerms(q, {{0, 0, 3}, {0, 3, 4}, {1, 2, 3}, {0, NONE, 1}, {3, NONE, 2}}));
  EXPECT_EQ(capacity, q.GetCapacity());
  EXPECT_EQ("3*x1^2 + 4*x1*x4 + 3*x2*x3 + x1 + 2*x4", text(q));
}

TEST(QuadraticCompress, CancellingTermsVanishButNaNStays) {
  Quad q(2);
  q.AddLinear(2, 1);
  q.AddLinear(-2, 1);
  q.Compress();
  EXPECT_EQ(0u, q.GetCount());
  EXPECT_EQ("0", text(q));

  Quad nan(2);
  // NaN + 1 is still NaN and must not be dropped as if it were zero, or an invalid equation would
  // look like a valid one. The plain zero term of x2 does go.
  nan.AddLinear(NaN, 0), nan.AddLinear(1, 0), nan.AddLinear(0, 1);
  nan.Compress();
  ASSERT_EQ(1u, nan.GetCount());
  EXPECT_TRUE(std::isnan(nan.GetTerm(0).coeff));
}

TEST(QuadraticCompress, KeepsTheValue) {
  Quad q(3);
  q.AddQuadratic(1.5, 2, 0), q.AddLinear(-1, 1), q.AddQuadratic(2, 0, 2), q.AddConstant(4), q.AddQuadratic(-3, NONE, 2);
  q.AddQuadratic(1, 1, 1), q.AddLinear(0.25, 1);
  // Compress works in place, so the values to compare with need a copy made first.
  std::unique_ptr<QNTEPEquation> before(q.Clone());
  q.Compress();
  for (auto const& x : points3)
    EXPECT_DOUBLE_EQ(before->Eval(x.data()), q.Eval(x.data()));
}

TEST(QuadraticReduce, RelativeAndAbsoluteScale) {
  struct Case {
    int mode;
    double eps;
    std::vector<Term> expected;
  };
  // Mode 0 scales eps by the largest coefficient: 1e12 * 1e-12 = 1, so 1e-3 is cut. Mode 1 takes
  // eps as it is, so 1e-3 survives 1e-12 but not 1e-2. A cut term becomes zero and keeps its
  // place.
  Case const cases[] = {
      {0, 1e-12, {{0, NONE, 1e12}, {NONE, NONE, 0}}},
      {1, 1e-12, {{0, NONE, 1e12}, {NONE, NONE, 1e-3}}},
      {1, 1e-2, {{0, NONE, 1e12}, {NONE, NONE, 0}}},
  };
  for (Case const& c : cases) {
    Quad q(1);
    q.AddLinear(1e12, 0);
    q.AddConstant(1e-3);
    q.Reduce(c.mode, c.eps);
    EXPECT_TRUE(hasTerms(q, c.expected)) << "mode " << c.mode << " eps " << c.eps;
  }
  // With only zero coefficients the relative scale itself is zero; the term must still remain.
  Quad zeros(1);
  zeros.AddLinear(0, 0);
  zeros.Reduce(0, 1);
  EXPECT_EQ(1u, zeros.GetCount());
}

TEST(QuadraticFixVariable, ReplacesTheVariableByItsValue) {
  std::unique_ptr<Quad> q = sample();
  std::unique_ptr<QNTEPEquation> original(q->Clone());
  // With x1 = 2 the square becomes the constant 3 * 4 = 12, and -x1*x2 becomes -2*x2 with its
  // first slot empty. Terms change in place and are not merged, and the other variables keep their
  // numbers.
  q->FixVariable(0, 2);
  EXPECT_TRUE(hasTerms(*q, {{NONE, NONE, 12}, {NONE, 1, -2}, {1, NONE, 2}, {NONE, NONE, 1}}));
  EXPECT_EQ("12 - 2*x2 + 2*x2 + 1", text(*q));
  EXPECT_EQ(3u, q->GetNumberOfVariables());
  EXPECT_FALSE(q->IsPresent(0));
  // The loop takes a copy of the point because x1 is overwritten in it.
  for (auto x : points3) {
    double fixedValue = q->Eval(x.data());
    x[0] = 2;
    EXPECT_DOUBLE_EQ(original->Eval(x.data()), fixedValue);
  }
}

TEST(QuadraticSubstVariable, RewritesTermByTermInPlace) {
  Quad q(3);
  q.AddQuadratic(3, 0, 0), q.AddQuadratic(-1, 0, 1), q.AddLinear(2, 0), q.AddLinear(1, 2), q.AddConstant(1);
  std::unique_ptr<QNTEPEquation> original(q.Clone());
  // Each term is rewritten in place with its leading part, and the remaining parts go to the end:
  // 3*(2*x2 + 3)^2 leaves 12*x2^2 and appends 36*x2 and 27. Merged later, x2 has 4 + 36 - 3 = 37
  // and the constant is 1 + 27 + 6 = 34.
  EXPECT_EQ(&q, q.SubstVariable(0, 1, 2, 3));  // x1 := 2*x2 + 3
  EXPECT_EQ("12*x2^2 - 2*x2^2 + 4*x2 + x3 + 1 + 36*x2 + 27 - 3*x2 + 6", text(q));
  for (auto x : points3) {
    double substituted = q.Eval(x.data());
    x[0] = 2 * x[1] + 3;
    EXPECT_NEAR(original->Eval(x.data()), substituted, 1e-9 * (1 + std::fabs(substituted)));
  }
  q.Compress();
  EXPECT_EQ("10*x2^2 + 37*x2 + x3 + 34", text(q));
}

TEST(QuadraticSubstVariable, ExactZerosAppendNothing) {
  Quad q(3);
  q.AddQuadratic(3, 0, 0), q.AddQuadratic(-1, 2, 0), q.AddQuadratic(5, NONE, 0);
  // With no offset there are no parts to append, so the count stays at three: 3 * 16 = 48, -1 * -4
  // = 4 and 5 * -4 = -20, with the slots kept.
  q.SubstVariable(0, 1, -4, 0);  // x1 := -4*x2
  EXPECT_TRUE(hasTerms(q, {{1, 1, 48}, {2, 1, 4}, {NONE, 1, -20}}));
}

TEST(QuadraticSubstVariable, ByTheSameVariableSubstitutesOnce) {
  Quad q(1);
  q.AddQuadratic(1, 0, 0);
  // The appended terms contain x1 again. They must not be substituted a second time, so only the
  // terms present at the start are rewritten.
  q.SubstVariable(0, 0, 2, 1);  // x1 := 2*x1 + 1
  q.Compress();
  EXPECT_EQ("4*x1^2 + 4*x1 + 1", text(q));
}

TEST(QuadraticDerivative, DerivativeEquations) {
  std::unique_ptr<Quad> q = sample();
  struct Case {
    unsigned int var;
    char const* expected;  // null: no derivative
  };
  // x3 does not occur in the sample, and its derivative is null rather than an equation that is
  // zero; callers have to test for that.
  Case const cases[] = {{0, "6*x1 - x2"}, {1, " -x1 + 2"}, {2, nullptr}};
  for (Case const& c : cases) {
    std::unique_ptr<QNTEPEquation> d(q->GetDerivative(c.var));
    if (c.expected == nullptr) {
      EXPECT_EQ(nullptr, d) << "x" << c.var + 1;
      continue;
    }
    ASSERT_NE(nullptr, d) << "x" << c.var + 1;
    EXPECT_TRUE(d->IsQuadratic());
    // The derivative lives in the same space as its source, even if fewer variables occur in it.
    EXPECT_EQ(3u, d->GetNumberOfVariables());
    EXPECT_EQ(c.expected, text(*d)) << "x" << c.var + 1;
  }
}

TEST(QuadraticDerivative, NullWhenEveryTermOfTheVariableIsZero) {
  Quad q(2);
  // Both terms of x1 have zero coefficients, so x1 counts as absent although it is stored.
  q.AddQuadratic(0, 0, 1), q.AddLinear(0, 0), q.AddLinear(1, 1);
  EXPECT_EQ(nullptr, q.GetDerivative(0));
}

TEST(QuadraticDerivative, ConstantDerivativeOfALinearTerm) {
  Quad q(2);
  // The index sits in the second slot, which must be differentiated like an ordinary linear term.
  q.AddQuadratic(-4, NONE, 1);
  std::unique_ptr<QNTEPEquation> d(q.GetDerivative(1));
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(" -4", text(*d));
  EXPECT_TRUE(d->IsConstant());
}

TEST(QuadraticEvaluation, ValueGradientAndPartials) {
  std::unique_ptr<Quad> q = sample();
  std::vector<double> x = {2, -3, 5};
  EXPECT_EQ(3 * 4 + 6 - 6 + 1, q->Eval(x.data()));
  // The 99s show that the gradient is overwritten, not added to, also for x3, which has no term.
  std::vector<double> g(3, 99);
  q->EvalGradient(x.data(), g.data());
  EXPECT_EQ((std::vector<double>{12 + 3, -2 + 2, 0}), g);
  EXPECT_EQ(15.0, q->EvalFirstDeriv(0, x.data()));
  EXPECT_EQ(0.0, q->EvalFirstDeriv(1, x.data()));
  EXPECT_EQ(0.0, q->EvalFirstDeriv(2, x.data()));
}

TEST(QuadraticEvaluation, ZeroTermsAreNotEvaluated) {
  Quad q(2);
  q.AddLinear(0, 0), q.AddQuadratic(0, 1, 1), q.AddConstant(1);
  // Zero times infinity or NaN is NaN, so zero terms have to be skipped and not multiplied out.
  std::vector<double> x = {std::numeric_limits<double>::infinity(), NaN};
  EXPECT_EQ(1.0, q.Eval(x.data()));
  std::vector<double> g(2, 99);
  q.EvalGradient(x.data(), g.data());
  EXPECT_EQ((std::vector<double>{0, 0}), g);
  EXPECT_EQ(0.0, q.EvalFirstDeriv(1, x.data()));
}

TEST(QuadraticEvaluation, AnalyticDerivativesAgreeWithCentralDifferences) {
  std::vector<std::function<void(Quad&)>> const builds = {
      [](Quad& q) { q.AddQuadratic(3, 0, 0), q.AddQuadratic(-1, 0, 1), q.AddLinear(2, 1), q.AddConstant(1); },
      // uncompressed: both slot orders, duplicates, linear index in the second slot
      [](Quad& q) {
        // Here x1*x3 appears in both slot orders and x2^2 twice, so the derivatives must add up
        // over duplicates.
        q.AddQuadratic(1.5, 2, 0), q.AddQuadratic(-2, 0, 2), q.AddQuadratic(0.5, 1, 1), q.AddQuadratic(4, NONE, 2);
        q.AddLinear(-1, 1), q.AddConstant(-7), q.AddQuadratic(0.25, 1, 1);
      },
      // a distance condition |p - q|^2 - r^2 in three coordinates
      [](Quad& q) {
        q.AddQuadratic(1, 0, 0), q.AddQuadratic(-2, 0, 1), q.AddQuadratic(1, 1, 1), q.AddQuadratic(1, 2, 2);
        q.AddConstant(-4);
      },
      [](Quad& q) { q.AddLinear(1e-3, 0), q.AddLinear(2e3, 2), q.AddQuadratic(1e-2, 1, 2); },
  };
  for (size_t b = 0; b < builds.size(); ++b) {
    Quad q(3);
    builds[b](q);
    EXPECT_TRUE(CheckEquationDerivativesAt(q, points3)) << "equation " << b << ": " << text(q);
    // The same equation is checked again in canonical form, so derivatives cannot depend on how
    // the terms are stored.
    q.Compress();
    EXPECT_TRUE(CheckEquationDerivativesAt(q, points3)) << "compressed equation " << b << ": " << text(q);
  }
}

// ---- Copies -----------------------------------------------------------------------------

TEST(QuadraticClone, SameTermsAndCapacityWithoutComment) {
  std::unique_ptr<Quad> q = sample();
  // The sample's 4 terms and these 8 make 12, which pushes the capacity from 10 to 20; the copy
  // must take over that capacity and the zero terms.
  for (int k = 0; k < 8; ++k)
    q->AddConstant(0);
  q->setComment("distance");
  std::unique_ptr<QNTEPEquation> copy(q->Clone());
  Quad const& c = static_cast<Quad const&>(*copy);
  EXPECT_TRUE(copy->IsQuadratic());
  EXPECT_EQ(20u, c.GetCapacity());
  EXPECT_EQ(termsOf(*q).size(), termsOf(c).size());
  EXPECT_EQ(text(*q), text(c));
  EXPECT_STREQ("Null", copy->getComment());
  EXPECT_FALSE(*copy == *q);
  // Changing the source after the copy shows that the two do not share their terms.
  q->AddLinear(9, 2);
  EXPECT_FALSE(c.IsPresent(2));
}

TEST(QuadraticClone, MappedWithoutFixedValues) {
  Quad q(4);
  // x2 has no place in the map, but its only term is zero, so it is dropped instead of causing a
  // refusal. The linear term in the second slot moves to the first.
  q.AddQuadratic(2, 0, 2), q.AddLinear(0, 1), q.AddQuadratic(5, NONE, 3), q.AddConstant(7);
  unsigned int const map[] = {2, NONE, 0, 1};
  unsigned char const fixed[] = {0, 0, 1, 0};
  std::unique_ptr<Quad> copy(q.CloneQuadratic(3, map, nullptr, nullptr));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(3u, copy->GetNumberOfVariables());
  EXPECT_EQ(q.GetCapacity(), copy->GetCapacity());
  EXPECT_TRUE(hasTerms(*copy, {{2, 0, 2}, {1, NONE, 5}, {NONE, NONE, 7}}));
  // Fixed flags without values, or values without flags, copy every term unchanged.
  double const values[] = {1, 2, 3, 4};
  std::unique_ptr<QNTEPEquation> noValues(q.Clone(3, map, fixed, nullptr));
  std::unique_ptr<QNTEPEquation> noFlags(q.Clone(3, map, nullptr, values));
  EXPECT_EQ(text(*copy), text(*noValues));
  EXPECT_EQ(text(*copy), text(*noFlags));
}

TEST(QuadraticClone, MappedWithFixedValues) {
  // 2*x1*x2 + 3*x2*x3 + x1^2 + 4*x3 + x2 - 1 with x2 = 5, x1 -> new x2, x3 -> new x1
  Quad q(3);
  q.AddQuadratic(2, 0, 1), q.AddQuadratic(3, 1, 2), q.AddQuadratic(1, 0, 0), q.AddLinear(4, 2), q.AddLinear(1, 1);
  q.AddConstant(-1);
  q.setComment("not copied");
  unsigned int const map[] = {1, NONE, 0};
  unsigned char const fixed[] = {0, 1, 0};
  double const values[] = {0, 5, 0};
  // With x2 = 5, 2*x1*x2 gives 10 on new x2, and 3*x2*x3 gives 15, which joins 4*x3 to make 19 on
  // new x1. The constant is 5 - 1 = 4. Linear terms follow the products by new index, and the
  // constant comes last.
  std::unique_ptr<QNTEPEquation> copy(q.Clone(2, map, fixed, values));
  ASSERT_NE(nullptr, copy);
  EXPECT_TRUE(hasTerms(static_cast<Quad const&>(*copy), {{1, 1, 1}, {0, NONE, 19}, {1, NONE, 10}, {NONE, NONE, 4}}));
  EXPECT_EQ("x2^2 + 19*x1 + 10*x2 + 4", text(*copy));
  EXPECT_STREQ("Null", copy->getComment());
  for (auto const& y : std::vector<std::vector<double>>{{0, 0}, {1, 2}, {-3, 0.5}}) {
    // The map read backwards: old x1 is new x2, old x3 is new x1, and x2 holds its fixed value.
    std::vector<double> x = {y[1], 5, y[0]};
    EXPECT_DOUBLE_EQ(q.Eval(x.data()), copy->Eval(y.data()));
  }
}

TEST(QuadraticClone, MappedWithEveryVariableFixed) {
  std::unique_ptr<Quad> q = sample();
  unsigned int const map[] = {NONE, NONE, NONE};
  unsigned char const fixed[] = {1, 1, 1};
  double const values[] = {2, -3, 5};
  // With every variable fixed, a target space of zero variables and a map without places are
  // valid.
  std::unique_ptr<QNTEPEquation> copy(q->Clone(0, map, fixed, values));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("13", text(*copy));  // 12 + 6 - 6 + 1
  EXPECT_TRUE(copy->IsConstant());

  Quad cancel(1);
  // 2 * 2 - 4 = 0, so no constant term is stored and the text falls back to 0.
  cancel.AddLinear(2, 0), cancel.AddConstant(-4);
  double const two[] = {2};
  unsigned char const one[] = {1};
  std::unique_ptr<QNTEPEquation> zero(cancel.Clone(1, map, one, two));
  EXPECT_EQ("0", text(*zero));
}

TEST(QuadraticClone, MappedRefusesAFreeVariableWithoutPlace) {
  std::unique_ptr<Quad> q = sample();
  // An index of 7 does not fit into two variables and is refused just like a missing place.
  unsigned int const outside[] = {0, 7, 1};
  unsigned int const unmapped[] = {0, NONE, 1};
  unsigned char const fixed[] = {0, 0, 0};
  double const values[] = {0, 0, 0};
  EXPECT_EQ(nullptr, q->Clone(2, outside, fixed, values));
  EXPECT_EQ(nullptr, q->Clone(2, unmapped, nullptr, nullptr));
  unsigned char const secondFixed[] = {0, 1, 0};
  std::unique_ptr<QNTEPEquation> copy(q->Clone(2, unmapped, secondFixed, values));
  EXPECT_NE(nullptr, copy);  // the unmapped variable is fixed, so it needs no place
}

// The mapped copy as a table over the whole new space gathers it: linear parts summed per new
// index in term order, appended by index after the products, then the constant.
std::unique_ptr<Quad> denseMappedCopy(Quad const& q, unsigned int n, unsigned int const* map,
                                      unsigned char const* fixed, double const* values) {
  // Refusal is decided before anything is built. Zero terms are passed over, so a variable that
  // occurs only in them needs no place.
  for (Term const& t : termsOf(q))
    for (unsigned int v : {t.var1, t.var2})
      if (t.coeff != 0.0 && v != NONE && !fixed[v] && map[v] >= n)
        return nullptr;
  std::unique_ptr<Quad> copy(new Quad(n));
  copy->Resize(q.GetCapacity());
  double c0 = 0.0;
  std::vector<double> linear(n, 0.0);
  for (Term const& t : termsOf(q)) {
    // The products and sums below run in stored term order. Rounding depends on that order, so
    // changing it here would break the bitwise comparison with the tested copy.
    double c = t.coeff;
    if (c == 0.0)
      continue;
    if (t.var1 != NONE && t.var2 != NONE) {
      if (fixed[t.var1] && fixed[t.var2])
        c0 += c * values[t.var1] * values[t.var2];
      else if (fixed[t.var1])
        linear[map[t.var2]] += c * values[t.var1];
      else if (fixed[t.var2])
        linear[map[t.var1]] += c * values[t.var2];
      else
        copy->AddQuadratic(c, map[t.var1], map[t.var2]);
    } else if (t.var1 != NONE || t.var2 != NONE) {
      unsigned int v = t.var1 != NONE ? t.var1 : t.var2;
      if (fixed[v])
        c0 += c * values[v];
      else
        linear[map[v]] += c;
    } else {
      c0 += c;
    }
  }
  // A sum that cancels to exactly zero leaves no term.
  for (unsigned int k = 0; k < n; ++k)
    if (linear[k] != 0.0)
      copy->AddLinear(linear[k], k);
  if (c0 != 0.0)
    copy->AddConstant(c0);
  return copy;
}

// The copy gathers its linear terms from the equation's own terms; it must give what the table
// gives, term for term and bit for bit (the order of the sums included).
TEST(QuadraticClone, MappedWithFixedValuesEqualsTheDenseTableCopy) {
  // The fixed start value makes the 500 trials the same on every run, so a reported trial number
  // can be repeated.
  std::uint32_t state = 99u;
  auto below = [&state](unsigned int k) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the remainder is taken.
    return (state >> 8) % k;
  };
  // Gives whole numbers from -3 to 3, zero included. Divided by 3, 5 or 7 most of them are
  // inexact, so a different order of summing can show in the last bits.
  auto small = [&below]() { return static_cast<double>(static_cast<int>(below(7)) - 3); };
  for (int trial = 0; trial < 500; ++trial) {
    unsigned int n = 1 + below(8);
    Quad equation(n);
    for (unsigned int t = below(9); t > 0; --t) {
      unsigned int i = below(n), j = below(n);
      switch (below(4)) {
        case 0: equation.AddQuadratic(small() / 3.0, i, j); break;
        case 1: equation.AddLinear(small() / 7.0, i); break;
        case 2: equation.AddConstant(small()); break;
        default: equation.AddLinear(-small() / 7.0, i); break;  // a term that may cancel
      }
    }
    std::vector<unsigned char> fixed(n);
    std::vector<double> values(n);
    std::vector<unsigned int> map(n, NONE);
    unsigned int free = 0;
    for (unsigned int v = 0; v < n; ++v) {
      // About one variable in three is fixed. The others get ascending places, except for about
      // one in six, which stays without one.
      fixed[v] = below(3) == 0;
      values[v] = small() / 5.0;
      if (!fixed[v] && below(6) != 0)
        map[v] = free++;  // now and then a free variable without a place: no copy
    }
    std::unique_ptr<Quad> expected(denseMappedCopy(equation, free, map.data(), fixed.data(), values.data()));
    std::unique_ptr<Quad> copy(equation.CloneQuadratic(free, map.data(), fixed.data(), values.data()));
    // Both versions must refuse the same equations; after a common refusal there is nothing left
    // to compare.
    ASSERT_EQ(expected == nullptr, copy == nullptr) << trial;
    if (expected == nullptr)
      continue;
    ASSERT_EQ(expected->GetCount(), copy->GetCount()) << trial;
    EXPECT_EQ(expected->GetCapacity(), copy->GetCapacity()) << trial;
    EXPECT_EQ(expected->GetNumberOfVariables(), copy->GetNumberOfVariables()) << trial;
    for (unsigned int k = 0; k < expected->GetCount(); ++k) {
      EXPECT_EQ(expected->GetTerm(k).var1, copy->GetTerm(k).var1) << trial;
      EXPECT_EQ(expected->GetTerm(k).var2, copy->GetTerm(k).var2) << trial;
      // Comparing bytes is stricter than ==, which would treat 0.0 and -0.0 as equal.
      EXPECT_EQ(0, std::memcmp(&expected->GetTerm(k).coeff, &copy->GetTerm(k).coeff, sizeof(double))) << trial;
    }
  }
}

TEST(QuadraticClone, ReverseMapping) {
  std::unique_ptr<Quad> q = sample();  // 3*x1^2 - x1*x2 + 2*x2 + 1
  // The first two entries swap x1 and x2, which is its own inverse. The 9 lies outside the three
  // variables but does no harm, as the sample has no term in x3.
  unsigned int const globalIndex[] = {1, 0, 9};
  unsigned char const fixed[] = {0, 0, 0};
  double const values[] = {0, 0, 0};
  std::unique_ptr<QNTEPEquation> copy(q->CloneReverseMapping(3, globalIndex, fixed, values));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(3u, copy->GetNumberOfVariables());
  EXPECT_EQ("3*x2^2 - x2*x1 + 2*x1 + 1", text(*copy));
}
