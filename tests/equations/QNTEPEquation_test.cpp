#include "equations/QNTEPEquation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "equations/nbstream.h"
#include "support/EquationDerivativeChecker.h"

namespace {

// The smallest kind: f(x) = x1, recording what the mapped Clone is given.
class RecordingEquation : public QNTEPEquation {
public:
  explicit RecordingEquation(unsigned int n) : QNTEPEquation(n) {}
  unsigned int GetPresentVariables(unsigned int* variables) const override {
    variables[0] = 0;
    return 1;
  }
  bool IsPresent(unsigned int var) const override { return var == 0; }
  QNTEPEquation* Clone() const override { return new RecordingEquation(*this); }
  QNTEPEquation* Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    lastN = n;
    lastMap.assign(map, map + GetNumberOfVariables());
    lastFixed = fixed;
    lastValues = values;
    return new RecordingEquation(n);
  }
  void FixVariable(unsigned int, double) override {}
  double Eval(double const* x) const override { return x[0]; }
  double EvalFirstDeriv(unsigned int var, double const*) const override { return var == 0 ? 1.0 : 0.0; }
  void EvalGradient(double const*, double* grad) const override {
    for (unsigned int i = 0; i < GetNumberOfVariables(); ++i)
      grad[i] = i == 0 ? 1.0 : 0.0;
  }
  QNTEPEquation* GetDerivative(unsigned int) const override { return nullptr; }
  void Write(nbstream& out) const override { out << "x1 + " << 0.5; }
  using QNTEPEquation::Write;

  mutable unsigned int lastN = 0;
  mutable std::vector<unsigned int> lastMap;
  mutable unsigned char const* lastFixed = nullptr;
  mutable double const* lastValues = nullptr;
};

}  // namespace

TEST(QNTEPEquation, BaseAnswersOfTheKindQueries) {
  RecordingEquation e(3);
  EXPECT_FALSE(e.IsQuadratic());
  EXPECT_FALSE(e.IsLinear());
  EXPECT_FALSE(e.IsConstant());
  EXPECT_FALSE(e.AbleToSubstituteLinear());
  EXPECT_EQ(nullptr, e.SubstVariable(0, 1, 2.0, 3.0));
  EXPECT_EQ(nullptr, e.ConvertToQuadratic());
  EXPECT_EQ(3u, e.GetNumberOfVariables());
  e.SetNumberOfVariables(5);
  EXPECT_EQ(5u, e.GetNumberOfVariables());
}

TEST(QNTEPEquation, IdentityNotContent) {
  RecordingEquation e(2);
  QNTEPEquation* copy = e.Clone();
  EXPECT_TRUE(e == e);
  EXPECT_FALSE(e == *copy);
  EXPECT_FALSE(*copy == e);
  delete copy;
}

TEST(QNTEPEquation, CommentIsOwnedAndNeverCopied) {
  RecordingEquation e(2);
  EXPECT_STREQ("Null", e.getComment());
  std::string text = "distance p1 p2";
  e.setComment(text.c_str());
  text[0] = 'X';
  EXPECT_STREQ("distance p1 p2", e.getComment());
  e.setComment("");
  EXPECT_STREQ("", e.getComment());
  e.setComment("again");
  EXPECT_STREQ("again", e.getComment());
  QNTEPEquation* copy = e.Clone();
  EXPECT_STREQ("Null", copy->getComment());
  unsigned int map[] = {0, 1};
  QNTEPEquation* mapped = e.Clone(2, map, nullptr, nullptr);
  EXPECT_STREQ("Null", mapped->getComment());
  e.setComment(nullptr);
  EXPECT_STREQ("Null", e.getComment());
  delete copy;
  delete mapped;
}

// A removed comment reads as none, whatever storage it leaves; shorter and longer texts after
// it read as themselves, and so does the comment's own text set again.
TEST(QNTEPEquation, CommentAfterARemovedOneReadsAsSet) {
  RecordingEquation e(2);
  e.setComment("a longer comment");
  e.setComment(nullptr);
  EXPECT_STREQ("Null", e.getComment());
  e.setComment("short");
  EXPECT_STREQ("short", e.getComment());
  e.setComment(e.getComment());
  EXPECT_STREQ("short", e.getComment());
  e.setComment(nullptr);
  e.setComment("a comment longer than any before");
  EXPECT_STREQ("a comment longer than any before", e.getComment());
}

TEST(QNTEPEquation, CloneReverseMappingBuildsTheForwardTable) {
  RecordingEquation e(4);
  unsigned int const globalIndex[] = {3, 9, 0};  // 9 lies outside the old space
  unsigned char const fixed[] = {0, 1, 0, 0};
  double const values[] = {0, 2, 0, 0};
  QNTEPEquation* copy = e.CloneReverseMapping(3, globalIndex, fixed, values);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(3u, copy->GetNumberOfVariables());
  EXPECT_EQ(3u, e.lastN);
  EXPECT_EQ((std::vector<unsigned int>{2, QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE, 0}), e.lastMap);
  EXPECT_EQ(fixed, e.lastFixed);
  EXPECT_EQ(values, e.lastValues);
  delete copy;
}

TEST(QNTEPEquation, WriteOnAPlainStreamUsesPlainNumbers) {
  RecordingEquation e(1);
  std::ostringstream out;
  e.Write(out);
  EXPECT_EQ("x1 + 0.5", out.str());
}

namespace {

// f(x) = x1 * x2 with one deliberately wrong derivative operation at a time.
class FaultyProduct : public RecordingEquation {
public:
  enum Fault { NONE_FAULTY, GRADIENT, FIRST_DERIV, DERIVATIVE_EQUATION };
  explicit FaultyProduct(Fault f) : RecordingEquation(2), fault(f) {}
  double Eval(double const* x) const override { return x[0] * x[1]; }
  double EvalFirstDeriv(unsigned int var, double const* x) const override {
    double d = var == 0 ? x[1] : x[0];
    return fault == FIRST_DERIV && var == 1 ? d + 1 : d;
  }
  void EvalGradient(double const* x, double* grad) const override {
    grad[0] = x[1];
    grad[1] = fault == GRADIENT ? 2 * x[0] : x[0];
  }
  // d/dx1 = x2 and d/dx2 = x1; fault DERIVATIVE_EQUATION drops d/dx1 (null stands for zero).
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  Fault fault;
};

class Coordinate : public RecordingEquation {
public:
  Coordinate(unsigned int n, unsigned int index) : RecordingEquation(n), index(index) {}
  double Eval(double const* x) const override { return x[index]; }
  void EvalGradient(double const*, double* grad) const override {
    for (unsigned int i = 0; i < GetNumberOfVariables(); ++i)
      grad[i] = i == index ? 1.0 : 0.0;
  }
  double EvalFirstDeriv(unsigned int var, double const*) const override { return var == index ? 1.0 : 0.0; }
  unsigned int index;
};

QNTEPEquation* FaultyProduct::GetDerivative(unsigned int var) const {
  if (fault == DERIVATIVE_EQUATION && var == 0)
    return nullptr;
  return new Coordinate(2, var == 0 ? 1 : 0);
}

}  // namespace

TEST(EquationDerivativeChecker, AcceptsCorrectAndFlagsEachWrongDerivative) {
  std::vector<std::vector<double>> const points = {{1, 2}, {-0.5, 3}};
  EXPECT_TRUE(CheckEquationDerivativesAt(FaultyProduct(FaultyProduct::NONE_FAULTY), points));
  FaultyProduct::Fault const faults[] = {FaultyProduct::GRADIENT, FaultyProduct::FIRST_DERIV,
                                         FaultyProduct::DERIVATIVE_EQUATION};
  for (FaultyProduct::Fault fault : faults)
    EXPECT_FALSE(CheckEquationDerivativesAt(FaultyProduct(fault), points)) << "fault " << fault;
  EXPECT_FALSE(CheckEquationDerivatives(FaultyProduct(FaultyProduct::NONE_FAULTY), {1, 2, 3}));  // wrong point size
}
