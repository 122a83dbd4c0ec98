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
constexpr size_t MaxText = 8192;
constexpr unsigned int MaxDerivatives = 3;
constexpr unsigned long MaxDerivedNodes = 300;

void check(bool condition) {
  if (!condition)
    std::abort();
}

void exercise(QNTEPCommonEquation& equation) {
  unsigned int n = equation.GetNumberOfVariables();
  check(n >= 1 && n <= QNTEPEquationParser::MaxVariableIndex + 1);
  std::vector<double> x(n);
  for (unsigned int i = 0; i < n; ++i)
    x[i] = 0.25 + 0.5 * static_cast<double>(i % 7);
  equation.Eval(x.data());
  equation.Eval(nullptr);
  unsigned long nodes = equation.GetTree() != nullptr ? equation.GetTree()->CountNodes() : 0;
  bool small = nodes <= MaxDerivedNodes;
  std::vector<double> gradient(n);
  if (small && equation.GetListedCount() <= 16)
    equation.EvalGradient(x.data(), gradient.data());

  std::vector<unsigned int> present(n);
  check(equation.GetPresentVariables(present.data()) <= equation.GetListedCount());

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
  std::vector<unsigned int> map(n);
  std::vector<unsigned char> fixed(n, 0);
  std::vector<double> values(n, 1.5);
  for (unsigned int i = 0; i < n; ++i)
    map[i] = i;
  if (n > 1)
    fixed[n - 1] = 1;
  std::unique_ptr<QNTEPCommonEquation> copy(equation.CloneCommon(n, map.data(), fixed.data(), values.data()));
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
    std::vector<double> x(quadratic->GetNumberOfVariables(), 0.5);
    quadratic->Eval(x.data());
    std::ostringstream out;
    quadratic->Write(out);
  }
  return 0;
}
