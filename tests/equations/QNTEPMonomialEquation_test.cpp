/*
 * Checks a coefficient times a product of integer powers of variables: how its factor records are
 * stored, written, evaluated, differentiated, fixed, copied and substituted. Most tests build the
 * monomial with a helper that adds factors in the listed order, then look at it through the raw
 * records, the formula text or its value. The records and the text can differ, since a cancelled
 * power stays as a record but is not written. Analytic derivatives are held against central
 * differences at points away from zero, because negative powers have no finite value there.
 */
#include "equations/QNTEPMonomialEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPLinearFormEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "support/EquationDerivativeChecker.h"

namespace {

typedef QNTEPMonomialEquation Mono;
constexpr unsigned int NONE = QNTEP_NO_VARIABLE;
double const Inf = std::numeric_limits<double>::infinity();

std::string text(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

struct Factor {
  unsigned int var;
  int power;
};

// Factors go in one by one through AddMultiplier, so repeated variables in the list are merged:
// {1, 1} followed by {1, -1} leaves one record of power zero.
Mono monomial(unsigned int n, double c, std::vector<Factor> const& factors) {
  Mono m(n, c);
  for (Factor const& f : factors)
    m.AddMultiplier(f.var, f.power);
  return m;
}

// Reads the stored records as they are, including those with power zero or without a variable,
// which the formula text leaves out.
std::vector<Factor> recordsOf(Mono const& m) {
  std::vector<Factor> records;
  for (unsigned int k = 0; k < m.GetCount(); ++k)
    records.push_back({m.GetMultiplier(k).var, m.GetMultiplier(k).power});
  return records;
}

// Comparing two vectors of Factor needs this operator, found through the type's namespace; the
// stream operator below lets a failed check print the records readably.
bool operator==(Factor const& a, Factor const& b) { return a.var == b.var && a.power == b.power; }

std::ostream& operator<<(std::ostream& out, Factor const& f) { return out << "{" << f.var << ", " << f.power << "}"; }

// Points away from zero, where negative powers are defined.
std::vector<std::vector<double>> const points3 = {{1, 2, 3}, {-1.5, 0.25, 4}, {0.3, -0.7, -2}, {2.5, 1.1, 0.5}};

}  // namespace

// ---- Building -------------------------------------------------------------------------------

TEST(MonomialBuild, AddMultiplierMergesPowersOfOneVariable) {
  Mono m(4, 1.0);
  m.AddMultiplier(2, 1);
  m.AddMultiplier(2, 1);
  EXPECT_EQ(std::vector<Factor>({{2, 2}}), recordsOf(m));
  // A zero power or a missing variable adds no record, so the list stays at x3^2.
  m.AddMultiplier(2, 0);
  m.AddMultiplier(3, 0);
  m.AddMultiplier(NONE, 3);
  EXPECT_EQ(std::vector<Factor>({{2, 2}}), recordsOf(m));
  m.AddMultiplier(0, -1);
  EXPECT_EQ(std::vector<Factor>({{2, 2}, {0, -1}}), recordsOf(m));
}

TEST(MonomialBuild, CapacityStartsAtThreeAndDoubles) {
  Mono m(6, 1.0);
  EXPECT_EQ(3u, m.GetCapacity());
  // Three records fill the first block; the fourth makes it double from 3 to 6.
  for (unsigned int v = 0; v < 4; ++v)
    m.AddMultiplier(v, 1);
  EXPECT_EQ(6u, m.GetCapacity());
  // A request below the count must not lose records: the four factors survive Resize(0).
  m.Resize(0);
  EXPECT_EQ(4u, m.GetCount());
  Mono empty(2, 1.0);
  // Doubling a capacity of zero would stay at zero, so growth from an emptied block has to start
  // at one.
  empty.Resize(0);
  empty.AddMultiplier(1, 2);
  EXPECT_EQ(1u, empty.GetCapacity());
}

TEST(MonomialBuild, CopiesKeepRecordsButNoComment) {
  Mono m = monomial(3, 2.5, {{2, 1}, {0, -2}});
  m.setComment("radius");
  std::unique_ptr<Mono> copy(m.CloneMonomial());
  EXPECT_STREQ("Null", copy->getComment());
  EXPECT_EQ(recordsOf(m), recordsOf(*copy));
  EXPECT_EQ(m.GetCapacity(), copy->GetCapacity());
  EXPECT_EQ(2.5, copy->GetCoeff());
  // Equality does not go by content: a copy with the same records and coefficient still compares
  // unequal.
  EXPECT_FALSE(*copy == m);
}

TEST(MonomialBuild, BinomialCoefficients) {
  struct Case {
    int n, k;
    double expected;
  };
  // Outside 0 <= k <= n the coefficient is zero, as for 2 over 3 and 3 over -1, so callers need no
  // range check of their own.
  Case const cases[] = {{3, 1, 3}, {4, 2, 6}, {5, 5, 1}, {2, 3, 0}, {5, 0, 1}, {3, -1, 0}, {6, 3, 20}, {0, 0, 1}};
  for (Case const& c : cases)
    EXPECT_DOUBLE_EQ(c.expected, C(c.n, c.k)) << c.n << " over " << c.k;
}

TEST(MonomialBuild, CalcPowerByRepeatedMultiplication) {
  EXPECT_EQ(1.0, Mono::calcPower(5, 0));
  EXPECT_EQ(-8.0, Mono::calcPower(-2, 3));
  EXPECT_EQ(0.25, Mono::calcPower(2, -2));
  // A negative power is the reciprocal of the positive one, so zero to the power -1 becomes
  // infinity.
  EXPECT_EQ(Inf, Mono::calcPower(0, -1));
  EXPECT_EQ(0.0, Mono::calcPower(0, 3));
}

// ---- Formula text ---------------------------------------------------------------------------

TEST(MonomialWrite, MatchesFormulaTextByteForByte) {
  struct Case {
    char const* name;
    Mono m;
    char const* expected;
  };
  // The coefficient is written even when it is 1, and so is a power of one. In the last case x2
  // has the powers 1 and -1, which sum to zero, so only x1^3 remains in the text.
  Case const cases[] = {
      {"powers, negative in parentheses", monomial(3, 2, {{0, 2}, {2, -1}}), "2 * x1^2 * x3^(-1)"},
      {"coefficient alone", monomial(3, -1.5, {}), "-1.5"},
      {"power one written", monomial(3, 1, {{1, 1}}), "1 * x2^1"},
      {"cancelled power skipped", monomial(3, 4, {{1, 1}, {1, -1}, {0, 3}}), "4 * x1^3"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.expected, text(c.m)) << c.name;
  Mono fixed = monomial(3, 2, {{0, 2}, {2, 1}});
  // Fixing x1 at 3 moves 3^2 into the coefficient, 2 * 9 = 18.
  fixed.FixVariable(0, 3);
  EXPECT_EQ("18 * x3^1", text(fixed));
}

// ---- Evaluation and derivatives -----------------------------------------------------------

TEST(MonomialEval, ValueIsTheCoefficientTimesThePowers) {
  Mono m = monomial(3, 2, {{0, 2}, {2, -1}, {1, 3}});
  for (auto const& p : points3)
    EXPECT_DOUBLE_EQ(2 * p[0] * p[0] * p[1] * p[1] * p[1] / p[2], m.Eval(p.data()));
  Mono constant(3, 7);
  EXPECT_EQ(7.0, constant.Eval(points3[0].data()));
}

TEST(MonomialEval, DerivativesAgreeWithCentralDifferences) {
  Mono const cases[] = {
      monomial(3, 2, {{0, 2}, {2, -1}, {1, 3}}),
      monomial(3, -0.5, {{1, 1}}),
      monomial(3, 3, {{2, -2}, {0, 1}}),
      monomial(3, 1.25, {}),
  };
  for (Mono const& m : cases)
    EXPECT_TRUE(CheckEquationDerivativesAt(m, points3)) << text(m);
}

TEST(MonomialEval, CancelledPowerHasAZeroGradientEntryEvenAtZero) {
  // x1 has a record of power zero here. Applying the power rule to it at x1 = 0 would multiply
  // zero by an infinite 0^(-1) and give NaN, so such a record must be skipped. The 99s show that
  // both entries are written; the second is 3 * 2 * x2 = 12.
  Mono m = monomial(2, 3, {{0, 1}, {0, -1}, {1, 2}});
  double x[2] = {0, 2};
  double g[2] = {99, 99};
  m.EvalGradient(x, g);
  EXPECT_EQ(0.0, g[0]);
  EXPECT_EQ(12.0, g[1]);
  EXPECT_EQ(0.0, m.EvalFirstDeriv(0, x));
  EXPECT_EQ(nullptr, m.GetDerivative(0));
}

TEST(MonomialDerivative, DerivativeOfALinearMonomialIsItsCoefficient) {
  Mono m = monomial(2, 5, {{0, 1}});
  // The caller owns the derivative. Lowering the power from 1 to 0 drops the record, so a bare
  // coefficient of 5 is left.
  std::unique_ptr<QNTEPEquation> d(m.GetDerivative(0));
  Mono* dm = dynamic_cast<Mono*>(d.get());
  ASSERT_NE(nullptr, dm);
  EXPECT_EQ(0u, dm->GetCount());
  EXPECT_EQ("5", text(*dm));
  for (auto const& p : points3)
    EXPECT_EQ(5.0, dm->Eval(p.data()));
  EXPECT_EQ(nullptr, m.GetDerivative(1));
}

TEST(MonomialDerivative, KeepsTheRecordOrder) {
  Mono m = monomial(3, 2, {{1, 3}, {0, -1}, {2, 1}});
  // The power comes down into the coefficient, 2 * 3 = 6, and the record changes in place to power
  // 2. By x3, whose power is 1, the record goes and the others keep their order.
  std::unique_ptr<Mono> d(static_cast<Mono*>(m.GetDerivative(1)));
  EXPECT_EQ(6.0, d->GetCoeff());
  EXPECT_EQ(std::vector<Factor>({{1, 2}, {0, -1}, {2, 1}}), recordsOf(*d));
  std::unique_ptr<Mono> dz(static_cast<Mono*>(m.GetDerivative(2)));
  EXPECT_EQ(std::vector<Factor>({{1, 3}, {0, -1}}), recordsOf(*dz));
}

// ---- Present variables, fixing, copies ---------------------------------------------------

TEST(MonomialVariables, PresentVariablesAscendingWithNonZeroPower) {
  // The records are out of order and the two powers of x4 cancel, so the list must be sorted and
  // must leave x4 out: indices 1 and 4.
  Mono m = monomial(5, 1, {{4, 1}, {1, 2}, {3, 1}, {3, -1}});
  unsigned int vars[5];
  ASSERT_EQ(2u, m.GetPresentVariables(vars));
  EXPECT_EQ(1u, vars[0]);
  EXPECT_EQ(4u, vars[1]);
  // x1 is not a factor, yet the answer is true, so this query cannot stand in for the list of
  // present variables.
  EXPECT_TRUE(m.IsPresent(0));
  EXPECT_FALSE(m.IsQuadratic());
  EXPECT_FALSE(m.IsLinear());
  EXPECT_FALSE(m.AbleToSubstituteLinear());
}

TEST(MonomialVariables, FixVariableMovesThePowerIntoTheCoefficient) {
  Mono m = monomial(3, 2, {{0, 2}, {2, -1}});
  // 2 * 4^(-1) = 0.5. The record is blanked to no variable and power zero rather than removed, so
  // the positions of the other records do not move.
  m.FixVariable(2, 4);
  EXPECT_EQ(0.5, m.GetCoeff());
  EXPECT_EQ(std::vector<Factor>({{0, 2}, {NONE, 0}}), recordsOf(m));
  double x[3] = {3, 0, 0};
  EXPECT_EQ(4.5, m.Eval(x));
  m.FixVariable(1, 10);  // not a factor
  EXPECT_EQ(0.5, m.GetCoeff());
  unsigned int vars[3];
  EXPECT_EQ(1u, m.GetPresentVariables(vars));
}

TEST(MonomialClone, MappedCopyRenumbersAndFixes) {
  Mono m = monomial(4, 3, {{3, 2}, {0, -1}, {1, 1}});
  // Old x4 becomes new x1 and old x1 becomes new x2. Old x2 is fixed at 2 and goes into the
  // coefficient, 3 * 2 = 6, so it needs no place in the map.
  unsigned int map[4] = {1, NONE, NONE, 0};
  unsigned char fixed[4] = {0, 1, 0, 0};
  double values[4] = {0, 2, 0, 0};
  std::unique_ptr<QNTEPEquation> copy(m.Clone(2, map, fixed, values));
  ASSERT_TRUE(copy);
  Mono const& c = static_cast<Mono const&>(*copy);
  EXPECT_EQ(2u, c.GetNumberOfVariables());
  EXPECT_EQ(6.0, c.GetCoeff());
  EXPECT_EQ(std::vector<Factor>({{0, 2}, {1, -1}}), recordsOf(c));
  EXPECT_EQ("6 * x1^2 * x2^(-1)", text(c));
}

TEST(MonomialClone, NullWhenAFreeVariableHasNoPlace) {
  Mono m = monomial(2, 1, {{1, 1}});
  unsigned int map[2] = {0, NONE};
  unsigned char fixed[2] = {0, 0};
  double values[2] = {0, 0};
  EXPECT_EQ(nullptr, m.Clone(1, map, fixed, values));
  // Without the tables no variable counts as fixed, so the map alone decides, and x2 has no place
  // in it.
  std::unique_ptr<QNTEPEquation> withoutTables(m.Clone(2, map, nullptr, nullptr));
  EXPECT_EQ(nullptr, withoutTables);
  unsigned int full[2] = {1, 0};
  std::unique_ptr<QNTEPEquation> mapped(m.Clone(2, full, nullptr, nullptr));
  ASSERT_TRUE(mapped);
  EXPECT_EQ("1 * x1^1", text(*mapped));
}

// ---- Conversion and substitution -----------------------------------------------------------

TEST(MonomialConvert, UpToDegreeTwoWithoutNegativePowers) {
  struct Case {
    char const* name;
    Mono m;
    char const* expected;  // null: no conversion
  };
  // What counts is the total degree: the three factors of power one have degree 3 and are refused
  // just as the cube is. The leading space of the square comes from the quadratic equation's own
  // writer.
  Case const cases[] = {
      {"product", monomial(2, 2, {{0, 1}, {1, 1}}), "2*x1*x2"},
      {"square", monomial(2, -3, {{1, 2}}), " -3*x2^2"},
      {"linear", monomial(2, 4, {{1, 1}}), "4*x2"},
      {"constant", monomial(2, 5, {}), "5"},
      {"cube", monomial(2, 1, {{0, 3}}), nullptr},
      {"negative power", monomial(2, 1, {{0, -1}}), nullptr},
      {"three factors", monomial(3, 1, {{0, 1}, {1, 1}, {2, 1}}), nullptr},
  };
  for (Case const& c : cases) {
    std::unique_ptr<QNTEPQuadraticEquation> q(c.m.ConvertToQuadratic());
    if (c.expected == nullptr) {
      EXPECT_EQ(nullptr, q) << c.name;
      continue;
    }
    ASSERT_TRUE(q) << c.name;
    EXPECT_EQ(c.expected, text(*q)) << c.name;
    for (auto const& p : {std::vector<double>{1.5, -2, 3}, std::vector<double>{0.5, 4, 1}})
      EXPECT_DOUBLE_EQ(c.m.Eval(p.data()), q->Eval(p.data())) << c.name;
  }
}

TEST(MonomialSubst, ExpandsIntoAFormOfMonomials) {
  struct Case {
    char const* name;
    Mono m;
    char const* expected;
  };
  // x1 := 2 x2 + 1
  Case const cases[] = {
      {"square", monomial(2, 3, {{0, 2}}), "( 12 * x2^2 ) + ( 12 * x2^1 ) + ( 3 )"},
      {"by is a factor", monomial(2, 3, {{0, 2}, {1, 1}}), "( 12 * x2^3 ) + ( 12 * x2^2 ) + ( 3 * x2^1 )"},
  };
  for (Case const& c : cases) {
    Mono m = c.m;
    std::unique_ptr<QNTEPEquation> result(m.SubstVariable(0, 1, 2.0, 1.0));
    ASSERT_NE(&m, result.get()) << c.name;
    QNTEPLinearFormEquation* form = dynamic_cast<QNTEPLinearFormEquation*>(result.get());
    ASSERT_NE(nullptr, form) << c.name;
    EXPECT_EQ(3u, form->GetCount()) << c.name;
    EXPECT_EQ(c.expected, text(*form)) << c.name;
  }
}

TEST(MonomialSubst, SubstitutedFormEqualsTheMonomialAtTheSubstitutedPoint) {
  struct Case {
    char const* name;
    Mono m;
    unsigned int var, by;
    double a, b;
  };
  Case const cases[] = {
      {"by before var", monomial(3, 1.5, {{1, 1}, {0, 3}, {2, -1}}), 0, 1, -0.5, 2},
      {"by absent", monomial(3, 2, {{0, 2}, {1, 1}}), 0, 2, 3, -1},
      {"b zero", monomial(3, 2, {{0, 3}, {2, 1}}), 0, 2, 0.5, 0},
      {"b zero with negative power", monomial(3, 2, {{0, -2}, {1, 1}}), 0, 1, 2, 0},
      {"a zero", monomial(3, 4, {{0, 2}, {1, 1}}), 0, 2, 0, 1.5},
      {"var by itself", monomial(3, 1, {{0, 2}}), 0, 0, 2, 1},
  };
  for (Case const& c : cases) {
    Mono original = c.m;
    Mono m = c.m;
    // A new case must contain var with a non-zero power: otherwise SubstVariable returns the
    // monomial itself, and this pointer would delete a local object.
    std::unique_ptr<QNTEPEquation> result(m.SubstVariable(c.var, c.by, c.a, c.b));
    ASSERT_TRUE(result) << c.name;
    for (auto const& p : points3) {
      std::vector<double> before = p;
      // The value is read from p and not from the changed copy, so the case that replaces a
      // variable by itself uses the old coordinate.
      before[c.var] = c.a * p[c.by] + c.b;
      double expected = original.Eval(before.data());
      EXPECT_NEAR(expected, result->Eval(p.data()), 1e-12 * (1 + std::fabs(expected))) << c.name;
    }
  }
}

TEST(MonomialSubst, UnchangedWithoutTheVariableAndNullForANegativePowerWithOffset) {
  Mono m = monomial(3, 2, {{1, 2}, {0, 1}, {0, -1}});
  EXPECT_EQ(&m, m.SubstVariable(0, 2, 2, 1));  // cancelled power: not a factor
  EXPECT_EQ(&m, m.SubstVariable(2, 1, 2, 1));
  Mono inverse = monomial(2, 1, {{0, -1}});
  // (2*x2 + 1)^(-1) has no finite expansion into monomials, so the result is null and the monomial
  // must stay as it was.
  EXPECT_EQ(nullptr, inverse.SubstVariable(0, 1, 2, 1));
  EXPECT_EQ("1 * x1^(-1)", text(inverse));
}
