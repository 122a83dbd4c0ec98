#include "numerics/QNTEPResidualEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"

namespace {

// A derived kind that evaluates otherwise: the evaluator must not take its terms for its value.
class ShiftedEquation : public QNTEPQuadraticEquation {
public:
  explicit ShiftedEquation(unsigned int n) : QNTEPQuadraticEquation(n) {}
  double Eval(double const* x) const override { return QNTEPQuadraticEquation::Eval(x) + 1.0; }
};

int countCalls(void* data, double const*) {
  ++*static_cast<int*>(data);
  return 0;
}

// 0.1 x0^2 - 0.3 x0 x1 + (zero term) + 0.7 x1 - 1/3, with terms in no canonical order.
QNTEPQuadraticEquation* fill(QNTEPQuadraticEquation* q) {
  q->AddLinear(0.7, 1);
  q->AddQuadratic(0.1, 0, 0);
  q->AddConstant(-1.0 / 3.0);
  q->AddLinear(0.0, 0);
  q->AddQuadratic(-0.3, 1, 0);
  return q;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(QNTEPResidualEvaluator, GivesTheSystemsResidualsToTheBitWhateverItsEquations) {
  struct Case {
    char const* name;
    bool derived;
    bool preprocessed;
    bool canonical;  // products, then linear terms, then constants: copied at binding
    bool plain;
  };
  Case const cases[] = {
      {"plain quadratics", false, false, false, true},
      {"plain quadratics in canonical order", false, false, true, true},
      {"a derived kind", true, false, false, false},
      {"a preprocessor", false, true, false, false},
  };
  double const x[] = {1.0 / 7.0, -2.5e3};
  for (Case const& c : cases) {
    QNTEPEquation* equations[] = {fill(new QNTEPQuadraticEquation(2)),
                                  fill(c.derived ? new ShiftedEquation(2) : new QNTEPQuadraticEquation(2))};
    if (c.canonical) {
      for (QNTEPEquation* equation : equations)
        static_cast<QNTEPQuadraticEquation*>(equation)->Compress();
      // An absent term between present ones, and a NaN one, which counts as present.
      static_cast<QNTEPQuadraticEquation*>(equations[0])->AddConstant(0.0);
      static_cast<QNTEPQuadraticEquation*>(equations[1])->AddConstant(std::nan(""));
    }
    QNTEPSystem* system = CreateQNTEPSystem(2, 2, equations);
    int calls = 0;
    if (c.preprocessed)
      system->SetPreprocessor(&calls, countCalls);
    QNTEPResidualEvaluator evaluator;
    evaluator.Bind(system);
    EXPECT_EQ(c.plain, evaluator.IsPlain()) << c.name;
    double expected[2], got[2];
    system->Eval(x, expected);
    int const callsBefore = calls;
    evaluator.Eval(x, got);
    for (int k = 0; k < 2; ++k)
      EXPECT_TRUE(sameBits(expected[k], got[k])) << c.name << " residual " << k;
    // A pair of points evaluated together, as the bisection's probes are.
    double const y[] = {-3.0, 1.0 / 3.0};
    double expectedAtY[2], gotAtX[2], gotAtY[2];
    system->Eval(y, expectedAtY);
    evaluator.EvalTwo(x, y, gotAtX, gotAtY);
    for (int k = 0; k < 2; ++k) {
      EXPECT_TRUE(sameBits(expected[k], gotAtX[k])) << c.name << " pair, residual " << k << " at x";
      EXPECT_TRUE(sameBits(expectedAtY[k], gotAtY[k])) << c.name << " pair, residual " << k << " at y";
    }
    if (c.preprocessed) {
      EXPECT_EQ(callsBefore + 4, calls) << "the preprocessor still runs before the equations, once a point";
    }
    RemoveQNTEPSystem(system);
  }
}
