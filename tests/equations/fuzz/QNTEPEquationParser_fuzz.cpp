// Fuzz target for the formula parser: every text either gives an equation that evaluates,
// differentiates, converts, copies and writes itself, or a null with a known error code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPCommonEquation.h"
#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPEquationParser.h"
#include "equations/QNTEPQuadraticEquation.h"

namespace {

// Longer texts only repeat what shorter ones reach. Derivatives grow with the square of the
// tree; those of large trees are the unit tests' business and would only slow fuzzing down.
// So are gradients over huge variable spaces: a copy of the point and a cleared gradient of
// a million entries each teach nothing that a small space does not.
constexpr size_t MaxText = 8192;
constexpr unsigned int MaxDerivatives = 3;
constexpr unsigned long MaxDerivedNodes = 150;
constexpr unsigned int MaxGradientSpace = 4096;

void check(bool condition) {
  if (!condition)
    std::abort();
}

// Arrays over the variable space, kept from one input to the next: a formula may span a
// million variables, and filling fresh arrays of that size for every input would be most of
// the fuzzing time. Entries below the size hold the point x_i, the identity map, no fixed
// variable and the value 1.5; present and gradient are outputs.
struct Space {
  std::vector<double> x, gradient, values;
  std::vector<unsigned int> present, map;
  std::vector<unsigned char> fixed;

  void fit(unsigned int n) {
    for (unsigned int i = static_cast<unsigned int>(x.size()); i < n; ++i) {
      x.push_back(0.25 + 0.5 * static_cast<double>(i % 7));
      map.push_back(i);
    }
    if (gradient.size() < n) {
      gradient.resize(n);
      values.resize(n, 1.5);
      present.resize(n);
      fixed.resize(n, 0);
    }
  }
};

Space space;

void exercise(QNTEPCommonEquation& equation) {
  unsigned int n = equation.GetNumberOfVariables();
  check(n >= 1 && n <= QNTEPEquationParser::MaxVariableIndex + 1);
  space.fit(n);
  std::vector<double>& x = space.x;
  equation.Eval(x.data());
  equation.Eval(nullptr);
  unsigned long nodes = equation.GetTree() != nullptr ? equation.GetTree()->CountNodes() : 0;
  bool small = nodes <= MaxDerivedNodes;
  if (small && equation.GetListedCount() <= 16 && n <= MaxGradientSpace)
    equation.EvalGradient(x.data(), space.gradient.data());

  check(equation.GetPresentVariables(space.present.data()) <= equation.GetListedCount());

  std::ostringstream text;
  equation.Write(text);
  QNTEPEquationParser again;
  std::unique_ptr<QNTEPCommonEquation> reparsed(again.ParseToCommon(text.str().c_str()));
  check(reparsed != nullptr || again.GetError() <= QNTEPEquationParser::Too_Deep);

  for (unsigned int k = 0; small && k < equation.GetListedCount() && k < MaxDerivatives; ++k) {
    std::unique_ptr<QNTEPEquation> derivative(equation.GetDerivative(equation.GetListedIndex(k)));
    if (derivative) {
      check(derivative->GetNumberOfVariables() == n);
      derivative->Eval(x.data());
    }
  }
  if (n > 1)
    space.fixed[n - 1] = 1;
  std::unique_ptr<QNTEPCommonEquation> copy(
      equation.CloneCommon(n, space.map.data(), space.fixed.data(), space.values.data()));
  space.fixed[n - 1] = 0;
  check(copy != nullptr);
  copy->Eval(x.data());
  if (equation.GetListedCount() > 0)
    equation.FixVariable(equation.GetListedIndex(0), 2.0);
  equation.Eval(x.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  if (size > MaxText)
    return 0;
  std::string text(reinterpret_cast<char const*>(data), size);
  QNTEPEquationParser parser;
  std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(text.c_str()));
  check(parser.GetError() <= QNTEPEquationParser::Too_Deep);
  check(equation == nullptr || parser.GetError() == 0);
  check(parser.GetPosition() <= text.size());
  if (equation)
    exercise(*equation);
  std::unique_ptr<QNTEPQuadraticEquation> quadratic(parser.ParseToQuadratic(text.c_str()));
  if (quadratic) {
    check(equation != nullptr);
    space.fit(quadratic->GetNumberOfVariables());
    quadratic->Eval(space.x.data());
    std::ostringstream out;
    quadratic->Write(out);
  }
  return 0;
}
