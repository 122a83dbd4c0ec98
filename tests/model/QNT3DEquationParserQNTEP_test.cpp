/*
 * Checks how expression text becomes an equation. parse yields a quadratic where the text fits
 * one, an expression tree otherwise, and null for text that is not a complete expression. A table
 * of texts drives the first test through kind, value and gradient; the second calls the quadratic
 * and tree parsers directly.
 */
#include "model/QNT3DEquationParserQNTEP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/QNT3DEquationCommon.h"
#include "model/QNT3DEquationQuadratic.h"
#include "support/DerivativeChecker.h"

namespace {

// With both flags false parse must return null, and value is then unused.
struct Case {
  char const* text;
  bool quadratic;  // parse gives the quadratic kind
  bool common;     // parse gives the expression-tree kind
  double value;    // at x0 = 0.5, x1 = 2
};

// The first text gives 0.25 + 3 - 4 = -0.75. Linear text counts as quadratic, whereas a sine or a
// cube needs the tree.
Case const cases[] = {
    {"x0^2 + 3*x0*x1 - 4", true, false, 0.25 + 3.0 - 4.0},
    {"2*x1 - x0", true, false, 3.5},
    {"sin(x0) + x1", false, true, std::sin(0.5) + 2.0},
    {"x0^3", false, true, 0.125},
    {"x0 + ", false, false, 0.0},
    {"(x0", false, false, 0.0},
    {"", false, false, 0.0},
};

}  // namespace

TEST(QNT3DEquationParserQNTEP, ParsePrefersTheQuadraticForm) {
  std::unique_ptr<QNT3DEquationParser> parser(QNT3DCreateEquationParser());
  double const x[] = {0.5, 2.0};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<QNT3DEquation> equation(parser->parse(c.text));
    ASSERT_EQ(c.quadratic || c.common, equation != nullptr);
    if (equation == nullptr)
      continue;
    EXPECT_EQ(c.quadratic, dynamic_cast<QNT3DEquationQuadratic*>(equation.get()) != nullptr);
    EXPECT_EQ(c.common, dynamic_cast<QNT3DEquationCommon*>(equation.get()) != nullptr);
    EXPECT_DOUBLE_EQ(c.value, equation->eval(x));
    EXPECT_TRUE(CheckGradient([&](std::vector<double> const& p) { return equation->eval(p.data()); },
                              [&](std::vector<double> const& p, std::vector<double>& g) {
                                g.assign(p.size(), 0.0);
                                // evalGradient fills one entry per variable of the equation, so it
                                // gets a buffer of that size. The test point takes equally many
                                // values from x, which holds two: the texts may use x0 and x1
                                // only.
                                std::vector<double> full(equation->getNumberOfVariables(), 0.0);
                                equation->evalGradient(p.data(), full.data());
                                for (unsigned int i = 0; i < g.size() && i < full.size(); ++i)
                                  g[i] = full[i];
                              },
                              std::vector<double>(x, x + equation->getNumberOfVariables())));
  }
}

TEST(QNT3DEquationParserQNTEP, EachFormParsesWhatItCanHold) {
  QNT3DEquationParserQNTEP parser;
  std::unique_ptr<QNT3DEquationQuadratic> quadratic(parser.parseToQuadratic("x0*x1 + 1"));
  ASSERT_NE(nullptr, quadratic);
  EXPECT_DOUBLE_EQ(1.0, quadratic->getQuadratic(0, 1));
  EXPECT_EQ(nullptr, parser.parseToQuadratic("sin(x0)"));
  // Each variable has degree 2 at most, but the product has degree 3.
  EXPECT_EQ(nullptr, parser.parseToQuadratic("x0^2*x1"));
  std::unique_ptr<QNT3DEquationCommon> common(parser.parseToCommon("x0*x1 + 1"));
  ASSERT_NE(nullptr, common);
  double const x[] = {3.0, 4.0};
  EXPECT_DOUBLE_EQ(13.0, common->eval(x));
  EXPECT_EQ(nullptr, parser.parseToCommon("x0 +* 1"));
  // A copy and a derivative of a parsed expression are expression trees too.
  std::unique_ptr<QNT3DEquationCommon> copy(common->cloneCommon());
  EXPECT_DOUBLE_EQ(13.0, copy->eval(x));
  std::unique_ptr<QNT3DEquationCommon> derivative(common->getDerivativeCommon(0));
  // The derivative of x0*x1 + 1 by x0 is x1, which is 4 here.
  EXPECT_DOUBLE_EQ(4.0, derivative->eval(x));
}
