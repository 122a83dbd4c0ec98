#include "equations/QNTEPEquationParser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPCommonEquation.h"
#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "ExpressionTreeTestHelpers.h"

namespace {

typedef QNTEPEquationParser Parser;
using treetest::listedOf;
using treetest::written;

std::string repeated(std::string const& part, unsigned int times) {
  std::string result;
  for (unsigned int k = 0; k < times; ++k)
    result += part;
  return result;
}

// Texts that parse: the written form (one-based, the tree's own order after folding), the
// variable space and the listed variables in order of first appearance.
struct ParseCase {
  char const* text;
  char const* written;
  unsigned int variables;
  std::vector<unsigned int> listed;
};

const ParseCase parseCases[] = {
    {"x0 + 2*x3", "(x1 + (2 * x4))", 4, {0, 3}},
    {"x1 + 2*sin(x2)", "(x2 + (2 * sin(x3)))", 3, {1, 2}},
    {"2", "2", 1, {}},
    {"x 1", "x2", 2, {1}},
    {"x1.5", "x2", 2, {1}},
    {"x007", "x8", 8, {7}},
    {"x3 * x1 + x3", "((x4 * x2) + x4)", 4, {3, 1}},
    {"-x1^2", "((x2 * -1) ^ 2)", 2, {1}},
    {"x1^2^3", "((x2 ^ 2) ^ 3)", 2, {1}},
    {"x1 - x2 - x3", "(x2 + (-1 * x4) + (-1 * x3))", 4, {1, 2, 3}},
    {"x1 - (x2 - x3)", "(x2 + (-1 * (x3 + (-1 * x4))))", 4, {1, 2, 3}},
    {"2^-x1", "(2 ^ (x2 * -1))", 2, {1}},
    {"x1*-x2", "(x2 * x3 * -1)", 3, {1, 2}},
    {"+x1", "x2", 2, {1}},
    {"x1 + 2 + 3", "(x2 + 3 + 2)", 2, {1}},
    {"x1 / x2 / 2", "((x2 / x3) / 2)", 3, {1, 2}},
    {"sin[x1)", "sin(x2)", 2, {1}},
    {"[x1 + x2) * 2", "((x2 + x3) * 2)", 3, {1, 2}},
    {"1.2.3", "1.2", 1, {}},
    {"5.", "5", 1, {}},
    {".5 * x0", "(0.5 * x1)", 1, {0}},
    {"  x2   *  x0  ", "(x3 * x1)", 3, {2, 0}},
    {"sin(x0) + cos(x0) + tg(x0) + ctg(x0) + arcsin(x0) + arccos(x0) + arctg(x0) + arcctg(x0) + exp(x0) + "
     "ln(x0) + lg(x0) + sqrt(x0)",
     "(sin(x1) + sqrt(x1) + lg(x1) + ln(x1) + exp(x1) + arcctg(x1) + arctg(x1) + arccos(x1) + arcsin(x1) + ctg(x1) + "
     "tg(x1) + cos(x1))",
     1,
     {0}},
    {"0 * x1", "0", 2, {1}},
    {"2 * 3 + x0^(1 + 1)", "(6 + (x1 ^ (1 + 1)))", 1, {0}},
    {"x999999", "x1000000", 1000000, {999999}},
};

TEST(QNTEPEquationParser, ParsesAndWritesTheTreeInItsOwnOrder) {
  for (ParseCase const& c : parseCases) {
    SCOPED_TRACE(c.text);
    Parser parser;
    std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(c.text));
    ASSERT_NE(equation, nullptr) << "error " << parser.GetError();
    EXPECT_EQ(parser.GetError(), 0u);
    EXPECT_EQ(written(*equation), c.written);
    EXPECT_EQ(equation->GetNumberOfVariables(), c.variables);
    EXPECT_EQ(listedOf(*equation), c.listed);
  }
}

// Precedence and associativity show in the values too.
struct ValueCase {
  char const* text;
  std::vector<double> point;
  double value;
};

const ValueCase valueCases[] = {
    {"-x0^2", {3}, 9},                      // (-x0)^2, not -(x0^2)
    {"x0^2^3", {2}, 64},                    // (x0^2)^3, not x0^(2^3)
    {"x0 - x1 - x2", {0, 0, 1}, -1},        // (x0 - x1) - x2
    {"x0 / x1 / x2", {8, 2, 2}, 2},         // (x0 / x1) / x2
    {"2^-x0", {1}, 0.5},
    {"x0*-x1", {2, 3}, -6},
    {"1 + 2 * 3^2", {}, 19},
    {"(1 + 2) * 3", {}, 9},
    {"x0/0", {5}, 0},                       // division by an exact zero
    {"x0/(x0 - x0)", {5}, 0},
    {"(-8)^(1/3)", {}, 0},                  // negative base, fractional exponent
    {"x0^(1/3)", {-8}, 0},
    {"(-2)^3", {}, -8},
    {"x0^x1", {-2, 3}, -8},
    {"0^0", {}, 0},
    {"x0^x1", {0, 0}, 0},
    {"x0^-1", {0}, 0},
    {"sqrt(x0)", {-1}, 0},
    {"sqrt(x0)", {4}, 2},
    {"ctg(x0)", {1}, 1.0 / std::tan(1.0)},
    {"arcctg(x0)", {1}, 1.5707963267948966 - std::atan(1.0)},
    {"lg(x0)", {1000}, 3},
    {"ln(exp(x0))", {2}, 2},
    {"arcsin(x0) + arccos(x0)", {0.5}, std::asin(0.5) + std::acos(0.5)},
    {"tg(x0) * 2", {0.25}, std::tan(0.25) * 2},
};

TEST(QNTEPEquationParser, EvaluatesWithThePrecedenceAndTheDomainRules) {
  for (ValueCase const& c : valueCases) {
    SCOPED_TRACE(c.text);
    Parser parser;
    std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(c.text));
    ASSERT_NE(equation, nullptr) << "error " << parser.GetError();
    std::vector<double> point = c.point;
    point.resize(equation->GetNumberOfVariables(), 0.0);
    EXPECT_DOUBLE_EQ(equation->Eval(point.data()), c.value);
  }
}

// Texts that give no equation: the error code, and where reading stopped.
struct ErrorCase {
  char const* text;
  unsigned int error;
  size_t position;
};

const ErrorCase errorCases[] = {
    {"x-1", Parser::Missing_Variable_Index, 2},
    {"x", Parser::Missing_Variable_Index, 1},
    {"x x1", Parser::Missing_Variable_Index, 3},
    {"sin x1", Parser::Missing_Function_Bracket, 5},
    {"sin(x1", Parser::Missing_Function_Closing_Bracket, 6},
    {"sin((x1)", Parser::Missing_Function_Closing_Bracket, 8},
    {"sin((x1", Parser::Missing_Closing_Bracket, 7},
    {"(x1", Parser::Missing_Closing_Bracket, 3},
    {"(x1 x2)", Parser::Missing_Closing_Bracket, 5},
    {")", Parser::Unexpected_Closing_Bracket, 1},
    {"()", Parser::Unexpected_Closing_Bracket, 2},
    {"sin()", Parser::Unexpected_Closing_Bracket, 5},
    {"x1+", Parser::Unexpected_End, 3},
    {"x1^", Parser::Unexpected_End, 3},
    {"(", Parser::Unexpected_End, 1},
    {"   ", Parser::Unexpected_End, 3},
    {"Sin(x1)", Parser::Unexpected_Symbol, 0},
    {"X1", Parser::Unexpected_Symbol, 0},
    {"1e-3", Parser::Unexpected_Symbol, 1},
    {"1E3", Parser::Unexpected_Symbol, 1},
    {"x1 # 2", Parser::Unexpected_Symbol, 3},
    {"x1, x2", Parser::Unexpected_Symbol, 2},
    {"x1 + y", Parser::Unexpected_Symbol, 5},
    {"x1 + sinx1", Parser::Unexpected_Symbol, 5},
    {"x#", Parser::Unexpected_Symbol, 1},
    {"sin#", Parser::Unexpected_Symbol, 3},
    {"\tx1", Parser::Unexpected_Symbol, 0},
    {"x1 + \xc3\xa9", Parser::Unexpected_Symbol, 5},
    {"--x1", Parser::Unexpected_Symbol, 2},
    {"x1 * / x2", Parser::Unexpected_Symbol, 6},
    {"*x1", Parser::Unexpected_Symbol, 1},
    {".", Parser::Bad_Number, 1},
    {"x1 + ..", Parser::Bad_Number, 7},
    {"x.5", Parser::Bad_Number, 3},
    {"x1 x2", Parser::No_Error, 4},
    {"x1)", Parser::No_Error, 3},
    {"", Parser::No_Error, 0},
};

TEST(QNTEPEquationParser, RefusesMalformedTextWithItsErrorCode) {
  for (ErrorCase const& c : errorCases) {
    SCOPED_TRACE(c.text);
    Parser parser;
    std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(c.text));
    EXPECT_EQ(equation, nullptr);
    EXPECT_EQ(parser.GetError(), c.error);
    EXPECT_EQ(parser.GetPosition(), c.position);
    EXPECT_EQ(parser.GetLastEquation(), nullptr);
    std::unique_ptr<QNTEPQuadraticEquation> quadratic(parser.ParseToQuadratic(c.text));
    EXPECT_EQ(quadratic, nullptr);
    EXPECT_EQ(parser.GetError(), c.error);
  }
}

// The index after "x" is user input: neither overflow nor a huge variable space.
TEST(QNTEPEquationParser, RefusesVariableIndicesBeyondTheBound) {
  char const* const tooLarge[] = {"x1000000", "x4294967295", "x4294967296", "x99999999999999999999999", "2 * x12345678"};
  for (char const* text : tooLarge) {
    SCOPED_TRACE(text);
    Parser parser;
    std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(text));
    EXPECT_EQ(equation, nullptr);
    EXPECT_EQ(parser.GetError(), static_cast<unsigned int>(Parser::Bad_Number));
  }
  Parser parser;
  std::unique_ptr<QNTEPCommonEquation> largest(parser.ParseToCommon("x000999999"));
  ASSERT_NE(largest, nullptr);
  EXPECT_EQ(largest->GetNumberOfVariables(), Parser::MaxVariableIndex + 1);
}

TEST(QNTEPEquationParser, ReadsNumbersExactlyAndRefusesThoseBeyondTheDoubles) {
  struct NumberCase {
    std::string text;
    double value;
  };
  const NumberCase cases[] = {
      {"0.1", 0.1},
      {"123456789.125", 123456789.125},
      {"3.14159265358979323846", 3.141592653589793},
      {"1" + std::string(300, '0'), 1e300},
      {"0." + std::string(400, '0') + "1", 0.0},  // below the smallest double: zero
  };
  for (NumberCase const& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    Parser parser;
    std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(c.text.c_str()));
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->Eval(nullptr), c.value);
  }
  Parser parser;
  std::string huge = "x0 + 1" + std::string(400, '0');
  EXPECT_EQ(parser.ParseToCommon(huge.c_str()), nullptr);
  EXPECT_EQ(parser.GetError(), static_cast<unsigned int>(Parser::Bad_Number));
}

// Numbers read the same whatever the process locale says about decimal points.
TEST(QNTEPEquationParser, NumberReadingIgnoresTheLocale) {
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
  char const* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
  for (char const* name : commaLocales)
    if (std::setlocale(LC_NUMERIC, name) != nullptr)
      break;
  Parser parser;
  std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon("x0 * 2.5 + 0.25"));
  std::setlocale(LC_NUMERIC, previousC.c_str());
  std::locale::global(previous);
  ASSERT_NE(equation, nullptr);
  double x[] = {2.0};
  EXPECT_EQ(equation->Eval(x), 5.25);
}

// Every level of a tree costs a level of recursion in each tree operation, so the height
// and the bracket nesting are bounded; the deepest accepted formulas work in full.
TEST(QNTEPEquationParser, RefusesFormulasNestedBeyondTheDepthLimit) {
  unsigned int const limit = Parser::MaxDepth;
  std::string chain = "x0" + repeated(" + x0", limit - 1);
  struct DepthCase {
    std::string text;
    bool accepted;
  };
  const DepthCase cases[] = {
      {repeated("(", limit) + "x0" + repeated(")", limit), true},
      {repeated("(", limit + 1) + "x0" + repeated(")", limit + 1), false},
      {repeated("[", 100000) + "x0", false},
      {chain, true},
      {chain + " + x0", false},
      {"x0" + repeated("^x0", limit - 1), true},
      {"x0" + repeated("^x0", limit), false},
      {repeated("sin(", limit - 1) + "x0" + repeated(")", limit - 1), true},
      {repeated("sin(", limit) + "x0" + repeated(")", limit), false},
      {"x0" + repeated(" - x0", limit - 2), true},
      {"x0" + repeated(" - x0", limit - 1), false},
      {"x0" + repeated(" * -x0", limit - 2), true},
      {"x0" + repeated(" * -x0", limit - 1), false},
  };
  for (DepthCase const& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + " characters)");
    Parser parser;
    std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(c.text.c_str()));
    if (!c.accepted) {
      EXPECT_EQ(equation, nullptr);
      EXPECT_EQ(parser.GetError(), static_cast<unsigned int>(Parser::Too_Deep));
      continue;
    }
    ASSERT_NE(equation, nullptr) << "error " << parser.GetError();
    double x[] = {0.5};
    EXPECT_TRUE(std::isfinite(equation->Eval(x)) || std::isnan(equation->Eval(x)));
    std::unique_ptr<QNTEPEquation> derivative(equation->GetDerivative(0));
    EXPECT_NE(derivative, nullptr);
    std::unique_ptr<QNTEPQuadraticEquation> quadratic(equation->ConvertToQuadratic());
    EXPECT_FALSE(written(*equation).empty());
  }
}

TEST(QNTEPEquationParser, KeepsTheLastEquationAndStartsEachParseAfresh) {
  Parser parser;
  std::unique_ptr<QNTEPCommonEquation> first(parser.ParseToCommon("x5 * x2"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(parser.GetLastEquation(), nullptr);
  EXPECT_NE(parser.GetLastEquation(), first.get());
  EXPECT_EQ(written(*parser.GetLastEquation()), "(x6 * x3)");

  std::unique_ptr<QNTEPCommonEquation> second(parser.ParseToCommon("x1"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetNumberOfVariables(), 2u);
  EXPECT_EQ(listedOf(*second), std::vector<unsigned int>{1});
  EXPECT_EQ(written(*first), "(x6 * x3)");

  // A failed parse drops the last equation; a null text changes nothing at all.
  EXPECT_EQ(parser.ParseToCommon("x1 +"), nullptr);
  EXPECT_EQ(parser.GetError(), static_cast<unsigned int>(Parser::Unexpected_End));
  EXPECT_EQ(parser.GetLastEquation(), nullptr);
  EXPECT_EQ(parser.ParseToCommon(nullptr), nullptr);
  EXPECT_EQ(parser.GetError(), static_cast<unsigned int>(Parser::Unexpected_End));
  std::unique_ptr<QNTEPCommonEquation> third(parser.ParseToCommon("x1"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(parser.ParseToCommon(nullptr), nullptr);
  EXPECT_EQ(parser.GetError(), 0u);
  EXPECT_NE(parser.GetLastEquation(), nullptr);
}

TEST(QNTEPEquationParser, ListsManyVariablesInOrderOfFirstAppearance) {
  std::string text = "x0";
  std::vector<unsigned int> expected = {0};
  for (unsigned int k = 1; k < 600; ++k) {
    unsigned int index = (k * 7919u) % 5000u;
    text += (k % 50 == 0 ? ") + (x" : " + x") + std::to_string(index) + " + x0";
    bool seen = false;
    for (unsigned int e : expected)
      seen = seen || e == index;
    if (!seen)
      expected.push_back(index);
  }
  text = "(" + text + ")";
  Parser parser;
  std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(text.c_str()));
  ASSERT_NE(equation, nullptr) << "error " << parser.GetError();
  EXPECT_EQ(listedOf(*equation), expected);
}

TEST(QNTEPEquationParser, ParseToQuadraticGivesTheQuadraticKindForPolynomialsOfDegreeTwo) {
  Parser parser;
  std::unique_ptr<QNTEPQuadraticEquation> quadratic(parser.ParseToQuadratic("x1^2 + 3*x1*x2 - 1"));
  ASSERT_NE(quadratic, nullptr);
  EXPECT_TRUE(quadratic->IsQuadratic());
  EXPECT_EQ(quadratic->GetNumberOfVariables(), 3u);
  EXPECT_EQ(written(*quadratic), "x2^2 + 3*x2*x3 - 1");
  EXPECT_EQ(quadratic->GetQuadratic(1, 1), 1.0);
  EXPECT_EQ(quadratic->GetQuadratic(1, 2), 3.0);
  EXPECT_EQ(quadratic->GetConstant(), -1.0);

  EXPECT_EQ(parser.ParseToQuadratic("sin(x1)"), nullptr);
  EXPECT_EQ(parser.GetError(), 0u);
  EXPECT_NE(parser.GetLastEquation(), nullptr);
}

}  // namespace
