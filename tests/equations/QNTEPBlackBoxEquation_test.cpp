/*
 * Tests an equation whose value and derivatives come from C callbacks, in three forms: a curve
 * minus a coordinate, a general function with coded derivatives, and a parameter procedure that
 * takes derivative indices. The callbacks at the top compute known functions and log what they are
 * asked in a data struct, so tests can check the requests as well as the results. Variables feed
 * parameters, which are cut to their ranges before a callback sees them. Where a callback refuses
 * or does not serve an order, the equation falls back on differences.
 */
#include "equations/QNTEPBlackBoxEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/nbstream.h"
#include "foundation/QNTMath.h"
#include "support/EquationDerivativeChecker.h"

namespace {

typedef QNTEPBlackBoxEquation BlackBox;
constexpr unsigned int NONE = QNTEP_NO_VARIABLE;
double const Inf = std::numeric_limits<double>::infinity();
double const NaN = std::numeric_limits<double>::quiet_NaN();

std::string text(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

// ---- A curve: coordinate t^3 + q t, its derivatives by t served up to order 2 ----------------

struct CurveData {
  // A code is component + stride * order: with 1 and 10, codes 1, 11 and 21 ask for orders 0, 1
  // and 2.
  unsigned int component = 1;
  unsigned int stride = 10;
  double q = 0;  // set by the prepare callback
  std::vector<int> codes;
  std::vector<double> prepared;
};

int curveProc(void* data, unsigned int id, double t, double* out, int code) {
  CurveData& c = *static_cast<CurveData*>(data);
  EXPECT_EQ(7u, id);
  c.codes.push_back(code);
  int order = (code - static_cast<int>(c.component)) / static_cast<int>(c.stride);
  // Order 3 is known here although the fixture declares 2 as the highest. Any other order gives
  // NaN, which fails the comparisons in the tests.
  double const values[] = {t * t * t + c.q * t, 3 * t * t + c.q, 6 * t, 6};
  *out = order >= 0 && order < 4 ? values[order] : NaN;
  return 0;
}

// Receives the parameters after the coordinate and t, so rest[0] is x3. It has to run before
// curveProc, which reads q.
int prepareProc(void* data, unsigned int id, double* rest) {
  CurveData& c = *static_cast<CurveData*>(data);
  EXPECT_EQ(7u, id);
  c.q = rest[0];
  c.prepared.push_back(rest[0]);
  return 0;
}

// Parameters: x1 the coordinate, x2 the curve parameter t, x3 the shape value q; ranges wide.
struct CurveFixture : ::testing::Test {
  CurveData data;
  BlackBox curve{3};
  void SetUp() override {
    // After the data come the id 7, own derivative index 0, the component, code term 0, three
    // parameters, the order stride and the highest served order 2.
    curve.SetEvalProc(curveProc, prepareProc, &data, 7, 0, data.component, 0, 3, data.stride, 2);
    // SetEvalProc leaves each range at [0, 1]; without wider bounds a t of 2 would be cut to 1.
    for (unsigned int v = 0; v < 3; ++v)
      curve.SetBounds(-10, 10, v);
  }
};

// ---- A surface-like general function f(u, v) = u^2 v + sin v -----------------------------

struct GeneralData {
  unsigned int codeTerm = 10;
  unsigned int component = 1;
  int calls = 0;
  std::vector<double> lastValues;
};

// Indices for two parameters: 0 is the value, 1 and 2 are the derivatives by u and v, and 3 to 6
// the second ones in the order uu, uv, vu, vv. The mixed one appears twice, as 2u.
double generalDerivative(unsigned int d, double u, double v) {
  double const values[] = {u * u * v + std::sin(v), 2 * u * v, u * u + std::cos(v), 2 * v, 2 * u, 2 * u, -std::sin(v)};
  return d < 7 ? values[d] : NaN;
}

int generalProc(void* data, unsigned int id, double* values, double* out, int code) {
  GeneralData& g = *static_cast<GeneralData*>(data);
  EXPECT_EQ(3u, id);
  ++g.calls;
  g.lastValues.assign(values, values + 2);
  // Undoes code = component + codeTerm * d: code 21 gives (21 - 1) / 10 = 2, the derivative by v.
  unsigned int d = (static_cast<unsigned int>(code) - g.component) / g.codeTerm;
  *out = generalDerivative(d, values[0], values[1]);
  return 0;
}

// ---- A parameter procedure f(a, b) = a e^b + a^3 that may refuse ------------------------------

struct ParameterData {
  bool refuseValue = false;
  bool refuseDerivatives = false;
  int gradientResult = 0;
  int deliveredResult = 0;  // what the procedure answers when it writes the result
  int calls = 0;
  int gradientCalls = 0;
  std::vector<int> indices;
  std::vector<double> lastValues;
};

double parameterDerivative(int d, double a, double b) {
  double e = std::exp(b);
  double const values[] = {a * e + a * a * a, e + 3 * a * a, a * e, 6 * a, e, e, a * e};
  return d >= 0 && d < 7 ? values[d] : NaN;
}

int parameterProc(void* data, unsigned int id, unsigned int n, double* values, double* out, int d) {
  ParameterData& p = *static_cast<ParameterData*>(data);
  EXPECT_EQ(5u, id);
  EXPECT_EQ(2u, n);
  ++p.calls;
  // Logged before the refusal below, so refused requests show up in the list and in the count too.
  p.indices.push_back(d);
  p.lastValues.assign(values, values + n);
  // A refusal returns a negative number and leaves out untouched.
  if ((d == 0 && p.refuseValue) || (d > 0 && p.refuseDerivatives))
    return -1;
  *out = parameterDerivative(d, values[0], values[1]);
  return p.deliveredResult;
}

int gradientProc(void* data, unsigned int, unsigned int n, double* values, double* out, int d) {
  ParameterData& p = *static_cast<ParameterData*>(data);
  ++p.gradientCalls;
  if (p.gradientResult != 0) {
    out[0] = out[1] = 1e6;  // garbage the equation must not keep
    return p.gradientResult;
  }
  // Appends parameter 0, then parameter 1, to the derivative that d already stands for. For d = 0
  // that gives indices 1 and 2; for d = 1 it gives 3 and 4.
  unsigned int k = 0;
  unsigned int digits[8] = {};
  BlackBox::DecodeDerivative(static_cast<unsigned int>(d), n, k, digits);
  digits[k] = 0;
  out[0] = parameterDerivative(static_cast<int>(BlackBox::EncodeDerivative(n, k + 1, digits)), values[0], values[1]);
  digits[k] = 1;
  out[1] = parameterDerivative(static_cast<int>(BlackBox::EncodeDerivative(n, k + 1, digits)), values[0], values[1]);
  return 0;
}

// a is fed by x2, b by x4, in a space of five; both ranges [-5, 5].
struct ParameterFixture : ::testing::Test {
  ParameterData data;
  BlackBox box{5};
  unsigned int const globals[2] = {1, 3};
  double const ranges[4] = {-5, 5, -5, 5};
  void SetUp() override { box.SetEvalProc(nullptr, ranges, globals, 5, parameterProc, &data, 0, 2, 0); }
  // The other three places feed no parameter; the nonzero numbers there would expose a wrong
  // lookup.
  static std::vector<double> at(double a, double b) { return {0.5, a, -0.5, b, 2}; }
};

// The points stay well inside the ranges, where a small difference step is not cut.
std::vector<std::vector<double>> const curvePoints = {{0.5, 1.5, 0.25}, {-2, -0.75, 2}, {3, 2.5, -1}};
std::vector<std::vector<double>> const parameterPoints = {
    ParameterFixture::at(1, 0.5), ParameterFixture::at(-2, 1.25), ParameterFixture::at(0.3, -3)};

}  // namespace

// ---- Derivative indices ----------------------------------------------------------------------

TEST(BlackBoxIndices, DecodeAndEncodeWithThreeParameters) {
  struct Case {
    unsigned int d;
    std::vector<unsigned int> digits;
  };
  // Appending digit i to index d gives 3d + i + 1. So {1, 2} is 3 * 2 + 2 + 1 = 9, and orders 1 to
  // 4 start at 1, 4, 13 and 40.
  Case const cases[] = {{0, {}},     {1, {0}},    {2, {1}},    {3, {2}},       {4, {0, 0}},
                        {9, {1, 2}}, {12, {2, 2}}, {13, {0, 0, 0}}, {39, {2, 2, 2}}, {40, {0, 0, 0, 0}}};
  for (Case const& c : cases) {
    // The wrong start value shows that decoding sets the order even when it is 0.
    unsigned int order = 99;
    unsigned int digits[8] = {};
    BlackBox::DecodeDerivative(c.d, 3, order, digits);
    EXPECT_EQ(c.digits.size(), order) << c.d;
    EXPECT_EQ(c.digits, std::vector<unsigned int>(digits, digits + order)) << c.d;
    EXPECT_EQ(c.d, BlackBox::EncodeDerivative(3, order, digits)) << c.d;
  }
}

TEST(BlackBoxIndices, AppendAndRemoveTheLastDigit) {
  BlackBox box(4);
  unsigned int globals[3] = {0, 1, 2};
  box.SetEvalProc(globals, 0, parameterProc, nullptr, 2, 3, 0);
  EXPECT_EQ(9u, box.DerivativeIndex(2));
  // Removing a digit matches (d - 1) / 3 in whole numbers: 9 gives 2 and 3 gives 0. Index 0 has no
  // digit to remove and stays 0.
  EXPECT_EQ(2u, box.ReduceDerivativeIndex(9));
  EXPECT_EQ(0u, box.ReduceDerivativeIndex(3));
  EXPECT_EQ(0u, box.ReduceDerivativeIndex(0));
  box.SetEvalProc(globals, 0, parameterProc, nullptr, 0, 3, 0);
  for (unsigned int i = 0; i < 3; ++i)
    EXPECT_EQ(i + 1, box.DerivativeIndex(i));
  // With one parameter every digit is 0 and the index is the order.
  box.SetEvalProc(globals, 0, parameterProc, nullptr, 5, 1, 0);
  EXPECT_EQ(6u, box.DerivativeIndex(0));
  EXPECT_EQ(5u, box.ReduceDerivativeIndex(6));
  unsigned int order = 0;
  // No digit array could reasonably hold an order this large, so null is passed and just the order
  // is returned.
  BlackBox::DecodeDerivative(4000000000u, 1, order, nullptr);
  EXPECT_EQ(4000000000u, order);
}

// ---- Parameter ranges -----------------------------------------------------------------------

namespace {

// The shift by one period at a time, for comparison on values a few periods away.
double shiftedOneAtATime(double v, double lower, double upper, double period) {
  // A period of 0 would loop for ever on a value outside the range; the callers pass 2 pi.
  while (lower > v)
    v += period;
  while (v > upper)
    v -= period;
  return v;
}

}  // namespace

TEST(BlackBoxRanges, CutValueClampsOrShiftsByPeriods) {
  BlackBox box(6);
  unsigned int globals[6] = {0, 1, 2, 3, 4, 5};
  double periods[6] = {0, QNT2PI, 2, -QNT2PI, QNT2PI, 0};
  // Lower and upper bound for each parameter in turn; the last pair has its lower bound above its
  // upper.
  double ranges[12] = {0, 1, 0, QNT2PI, 0, 1, 0, QNT2PI, -QNTPI, QNTPI, 5, -5};
  box.SetEvalProc(periods, ranges, globals, 0, parameterProc, nullptr, 0, 6, 0);
  struct Case {
    char const* name;
    unsigned int i;
    double value, expected;
  };
  // A period shifts the value only if it fits the range: with period 2 on [0, 1], 1.5 would become
  // -0.5, still outside, so it is clamped to 1. In the reversed range, 0 is below 5 and becomes 5,
  // which is above -5 and becomes -5.
  Case const cases[] = {
      {"default range, above", 0, 1.5, 1},
      {"default range, below", 0, -0.5, 0},
      {"default range, inside", 0, 0.3, 0.3},
      {"one period above", 1, 7.0, 7.0 - QNT2PI},
      {"one period below", 1, -0.5, -0.5 + QNT2PI},
      {"upper bound kept", 1, QNT2PI, QNT2PI},
      {"lower bound kept", 1, 0, 0},
      {"period larger than the range clamps", 2, 1.5, 1},
      {"negative period counts by magnitude", 3, 7.0, 7.0 - QNT2PI},
      {"symmetric range", 4, 4.0, 4.0 - QNT2PI},
      {"infinity clamped without a period", 0, Inf, 1},
      {"infinity left alone with a period", 1, Inf, Inf},
      {"minus infinity left alone with a period", 1, -Inf, -Inf},
      {"reversed range clamps to lower then upper", 5, 0, -5},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.expected, box.cut_value(c.i, c.value)) << c.name;
  // NaN compares as neither below nor above a bound, so it passes through. It also equals nothing,
  // so the table's equality check could not cover it.
  EXPECT_TRUE(std::isnan(box.cut_value(1, NaN)));
}

TEST(BlackBoxRanges, LargeValuesAreReducedArithmetically) {
  BlackBox box(1);
  unsigned int global = 0;
  double period = QNT2PI;
  double range[2] = {0, QNT2PI};
  box.SetEvalProc(&period, range, &global, 0, parameterProc, nullptr, 0, 1, 0);
  // Shifting one period at a time is no use here: 1e12 needs about 1.6e11 steps, and 1e300 minus 2
  // pi rounds back to 1e300, so the loop would not end.
  for (double v : {1e12, -1e12, 1e300, -1e300, 4.5e15}) {
    double cut = box.cut_value(0, v);
    EXPECT_GE(cut, 0.0) << v;
    EXPECT_LE(cut, QNT2PI) << v;
  }
  // As exact as the difference to the bound allows (its last place is about 1e-4 here).
  EXPECT_NEAR(std::fmod(1e12, QNT2PI), box.cut_value(0, 1e12), 1e-3);
  // A few periods away the result is that of shifting one period at a time.
  for (int k = -20; k <= 20; ++k)
    for (double offset : {0.1, 3.0, 6.2}) {
      double v = offset + k * QNT2PI;
      EXPECT_NEAR(shiftedOneAtATime(v, 0, QNT2PI, QNT2PI), box.cut_value(0, v), 1e-12) << v;
      // Repeated additions gather rounding errors, so further away a tolerance is allowed; within
      // four periods both ways have to agree exactly.
      if (k >= -4 && k <= 4) {
        EXPECT_EQ(shiftedOneAtATime(v, 0, QNT2PI, QNT2PI), box.cut_value(0, v)) << v;
      }
    }
}

TEST(BlackBoxRanges, EveryEvaluationSeesCutValues) {
  GeneralData data;
  BlackBox box(2);
  unsigned int globals[2] = {0, 1};
  box.SetEvalProc(globals, generalProc, &data, 3, 0, data.component, data.codeTerm, 2, 0);
  double x[2] = {1.7, -0.2};
  double clamped[2] = {1.0, 0.0};
  // No ranges are given, so [0, 1] holds for both parameters, and 1.7 and -0.2 arrive as 1 and 0.
  EXPECT_EQ(box.Eval(clamped), box.Eval(x));
  EXPECT_EQ(std::vector<double>({1.0, 0.0}), data.lastValues);

  BlackBox periodic(2);
  double periods[2] = {0, QNT2PI};
  double ranges[4] = {-10, 10, 0, QNT2PI};
  GeneralData rangedData;
  // This overload is given no component, so the callback's is zeroed too; left at 1, a code of 0
  // would wrap round in its unsigned subtraction.
  rangedData.component = 0;
  periodic.SetEvalProc(periods, ranges, globals, generalProc, &rangedData, 3, 0, 2, rangedData.codeTerm);
  double y[2] = {2, 7.0};
  periodic.Eval(y);
  EXPECT_EQ(std::vector<double>({2, 7.0 - QNT2PI}), rangedData.lastValues);
}

namespace {

// sin t over one period, derivatives refused: they are differenced from values.
int periodicSine(void*, unsigned int, unsigned int, double* values, double* out, int d) {
  // Refusing every index but 0 leaves values as the one source for a derivative.
  if (d != 0)
    return -1;
  *out = std::sin(values[0]);
  return 0;
}

}  // namespace

TEST(BlackBoxRanges, DifferencesAcrossTheEndsOfAPeriodicRange) {
  double period = QNT2PI;
  double range[2] = {0, QNT2PI};
  unsigned int global = 0;
  BlackBox box(1);
  box.SetEvalProc(&period, range, &global, 0, periodicSine, nullptr, 0, 1, 0);
  // The points sit on the ends of the range, just inside and just outside, with one in the middle.
  // A sample at -h is seen as 2 pi - h, where the sine is the same, so a difference still gives
  // cos t as long as it is divided by the step and not by the gap between the cut values.
  double const points[] = {0.0, 1e-9, 3.0, QNT2PI - 1e-9, QNT2PI, -1e-9, QNT2PI + 2e-9};
  for (double t : points) {
    double x[1] = {t}, g[1] = {0.0};
    box.EvalGradient(x, g);
    std::unique_ptr<QNTEPEquation> d(box.GetDerivative(0));
    ASSERT_NE(nullptr, d);
    EXPECT_NEAR(std::cos(t), box.EvalFirstDeriv(0, x), 1e-6) << t;
    EXPECT_NEAR(std::cos(t), g[0], 1e-6) << t;
    EXPECT_NEAR(std::cos(t), d->Eval(x), 1e-6) << t;
  }
}

TEST(BlackBoxRanges, BoundsOfTheParameterFedByAVariable) {
  BlackBox box(4);
  // Parameter 0 is fed by x4 and parameter 1 by x2. Bounds are set and read by variable, so
  // variable 1 reaches the second parameter.
  unsigned int globals[2] = {3, 1};
  box.SetEvalProc(globals, 0, parameterProc, nullptr, 0, 2, 0);
  box.SetBounds(-2, 2, 1);
  double lower = 7, upper = 7;
  box.GetBounds(lower, upper, 1);
  EXPECT_EQ(-2.0, lower);
  EXPECT_EQ(2.0, upper);
  box.GetBounds(lower, upper, 3);
  EXPECT_EQ(0.0, lower);
  EXPECT_EQ(1.0, upper);
  // The 7s show that the outputs are left alone for a variable that feeds nothing.
  lower = upper = 7;
  box.GetBounds(lower, upper, 0);  // feeds no parameter
  EXPECT_EQ(7.0, lower);
  box.SetBounds(-9, 9, 0);
  box.GetBounds(lower, upper, 3);
  EXPECT_EQ(1.0, upper);

  BlackBox single(4);
  single.SetEvalProc(globals, 0, parameterProc, nullptr, 0, 1, 0);
  single.SetBounds(-3, 3, 2);  // a single parameter answers for any variable
  single.GetBounds(lower, upper, 0);
  EXPECT_EQ(-3.0, lower);
  EXPECT_EQ(3.0, upper);
}

// ---- Curve form ---------------------------------------------------------------------------

TEST_F(CurveFixture, ValueIsTheCoordinateMinusParameterZero) {
  double x[3] = {0.5, 2, 0.25};
  // t^3 = 8, plus q t = 0.25 * 2 = 0.5, minus the coordinate 0.5.
  EXPECT_DOUBLE_EQ(8 + 0.5 - 0.5, curve.Eval(x));
  EXPECT_EQ(std::vector<int>({1}), data.codes);
  EXPECT_EQ(std::vector<double>({0.25}), data.prepared);
}

TEST_F(CurveFixture, FirstDerivativeByTAsksOrderOne) {
  double x[3] = {0.5, 2, 0.25};
  // 3 t^2 + q = 12 + 0.25, asked for with component + stride = 11.
  EXPECT_DOUBLE_EQ(12.25, curve.EvalFirstDeriv(1, x));
  EXPECT_EQ(std::vector<int>({1 + 10}), data.codes);
  // The coordinate enters as -x1, so its derivative is -1 whatever the point. Index 5 lies beyond
  // the three variables and gives 0.
  EXPECT_EQ(-1.0, curve.EvalFirstDeriv(0, x));
  EXPECT_EQ(0.0, curve.EvalFirstDeriv(5, x));
  EXPECT_NEAR(2.0, curve.EvalFirstDeriv(2, x), 1e-6);  // by q: differences of values
}

TEST_F(CurveFixture, ConstantDerivativesAreQuadraticEquations) {
  std::unique_ptr<QNTEPEquation> byCoordinate(curve.GetDerivative(0));
  ASSERT_TRUE(byCoordinate && byCoordinate->IsQuadratic());
  EXPECT_EQ(" -1", text(*byCoordinate));
  std::unique_ptr<QNTEPEquation> byT(curve.GetDerivative(1));
  BlackBox* dt = dynamic_cast<BlackBox*>(byT.get());
  ASSERT_NE(nullptr, dt);
  // For t, parameter 1 of three, the index is 3 * 0 + 1 + 1 = 2. The derivative by t no longer
  // contains the coordinate, so the mixed one below is the constant 0.
  EXPECT_EQ(2u, dt->GetOwnDerivativeIndex());
  std::unique_ptr<QNTEPEquation> mixed(dt->GetDerivative(0));
  ASSERT_TRUE(mixed && mixed->IsQuadratic());
  double x[3] = {1, 1, 1};
  EXPECT_EQ(0.0, mixed->Eval(x));
  EXPECT_EQ(nullptr, curve.GetDerivative(4));
}

TEST_F(CurveFixture, OrdersBeyondTheHighestAreDifferencedFromTheHighest) {
  std::unique_ptr<QNTEPEquation> d1(curve.GetDerivative(1));
  std::unique_ptr<QNTEPEquation> d2(d1->GetDerivative(1));
  std::unique_ptr<QNTEPEquation> d3(d2->GetDerivative(1));
  // Each further derivative by t turns d into 3d + 2, which gives 2, 8 and 26.
  EXPECT_EQ(8u, static_cast<BlackBox&>(*d2).GetOwnDerivativeIndex());
  EXPECT_EQ(26u, static_cast<BlackBox&>(*d3).GetOwnDerivativeIndex());
  double x[3] = {0, 1.5, 0};
  EXPECT_DOUBLE_EQ(9.0, d2->Eval(x));
  EXPECT_EQ(std::vector<int>({21}), data.codes);
  data.codes.clear();
  // curveProc would return 6 for order 3, but the highest served order is 2. The equation takes 6t
  // at two nearby points instead, hence two calls with code 21.
  EXPECT_NEAR(6.0, d3->Eval(x), 1e-5);
  EXPECT_EQ(std::vector<int>({21, 21}), data.codes);
}

TEST_F(CurveFixture, CodeTermShiftsTheServedOrders) {
  // With code term 10 the callback serves the order-0 slot at code 11 and only one order more.
  curve.SetEvalProc(curveProc, prepareProc, &data, 7, 0, data.component, 10, 3, data.stride, 2);
  for (unsigned int v = 0; v < 3; ++v)
    curve.SetBounds(-10, 10, v);
  double x[3] = {0, 2, 0};
  curve.Eval(x);
  curve.EvalFirstDeriv(1, x);
  // Just the codes are checked, since curveProc itself reads 11 as order 1. The second derivative
  // would need code 31, one step past the highest, and is differenced from 21.
  EXPECT_EQ(std::vector<int>({11, 21}), data.codes);
  std::unique_ptr<QNTEPEquation> d1(curve.GetDerivative(1));
  std::unique_ptr<QNTEPEquation> d2(d1->GetDerivative(1));
  data.codes.clear();
  d2->Eval(x);
  EXPECT_EQ(std::vector<int>({21, 21}), data.codes);
}

TEST_F(CurveFixture, DerivativesAgreeWithCentralDifferences) {
  curve.FixVariable(2, 0.75);  // the shape value is differenced numerically; keep it out
  EXPECT_TRUE(CheckEquationDerivativesAt(curve, curvePoints));
  double x[3] = {0.5, 2, 9};
  // x3 = 9 has no effect once q is fixed: q t is 0.75 * 2 = 1.5.
  EXPECT_DOUBLE_EQ(8 + 1.5 - 0.5, curve.Eval(x));
  EXPECT_EQ(0.0, curve.EvalFirstDeriv(2, x));
}

TEST_F(CurveFixture, FixedParametersLeaveTheirDerivativesZero) {
  curve.FixVariable(1, 20);  // cut to 10
  double x[3] = {0.5, 0, 0};
  // t is 10 and q is 0, so t^3 is 1000. The derivative by q is t itself, the 10 expected in g[2]
  // below.
  EXPECT_DOUBLE_EQ(1000 - 0.5, curve.Eval(x));
  EXPECT_EQ(0.0, curve.EvalFirstDeriv(1, x));
  double g[3] = {9, 9, 9};
  curve.EvalGradient(x, g);
  EXPECT_EQ(-1.0, g[0]);
  EXPECT_EQ(0.0, g[1]);
  EXPECT_NEAR(10.0, g[2], 1e-4);
  EXPECT_EQ(" -1", text(*std::unique_ptr<QNTEPEquation>(curve.GetDerivative(0))));
  EXPECT_EQ("Black Box with params: x1, x3", text(curve));
}

TEST(BlackBoxCurve, TooFewParametersEvaluateToZero) {
  CurveData data;
  BlackBox curve(2);
  curve.SetEvalProc(curveProc, nullptr, &data, 7, 0, 1, 0, 1, 10, 2);
  double x[2] = {0.5, 0.5};
  // A curve needs a coordinate and a t. With one parameter it answers 0 without calling the
  // callback, yet it still hands out a derivative equation, which is 0 as well.
  EXPECT_EQ(0.0, curve.Eval(x));
  EXPECT_EQ(0.0, curve.EvalFirstDeriv(0, x));
  std::unique_ptr<QNTEPEquation> d(curve.GetDerivative(0));
  ASSERT_TRUE(d);
  EXPECT_EQ(0.0, d->Eval(x));
  EXPECT_TRUE(data.codes.empty());
  curve.SetEvalProc(curveProc, nullptr, &data, 7, 0, 1, 0, 2, 0, 2);  // no order stride
  // No prepare callback is given, so q stays 0 and the value is 0.5^3 - 0.5.
  EXPECT_EQ(0.125 - 0.5, curve.Eval(x));
  EXPECT_EQ(0.125, curve.EvalFirstDeriv(1, x));  // without a stride every order shares one code
  EXPECT_TRUE(data.prepared.empty());
}

// ---- General form -------------------------------------------------------------------------

TEST(BlackBoxGeneral, CallsWithTheDerivativeCode) {
  GeneralData data;
  BlackBox box(3);
  unsigned int globals[2] = {2, 0};
  box.SetEvalProc(globals, generalProc, &data, 3, 0, data.component, data.codeTerm, 2, 0);
  double x[3] = {0.5, 0.9, 0.25};  // u = x3, v = x1
  EXPECT_DOUBLE_EQ(0.0625 * 0.5 + std::sin(0.5), box.Eval(x));
  EXPECT_DOUBLE_EQ(2 * 0.25 * 0.5, box.EvalFirstDeriv(2, x));
  EXPECT_DOUBLE_EQ(0.0625 + std::cos(0.5), box.EvalFirstDeriv(0, x));
  EXPECT_EQ(0.0, box.EvalFirstDeriv(1, x));
  EXPECT_TRUE(CheckEquationDerivativesAt(box, {{0.5, 0.9, 0.25}, {0.1, 0, 0.8}, {0.7, 3, 0.6}}));
  unsigned int vars[3];
  // Present variables come in ascending order, while the text keeps parameter order. IsPresent
  // says true even for x2, which feeds no parameter, so it cannot be used to rule a variable out.
  ASSERT_EQ(2u, box.GetPresentVariables(vars));
  EXPECT_EQ(0u, vars[0]);
  EXPECT_EQ(2u, vars[1]);
  EXPECT_TRUE(box.IsPresent(1));
  EXPECT_EQ("Black Box with params: x3, x1", text(box));
}

TEST(BlackBoxGeneral, FirstDerivativeOfAFixedParameterIsZeroWithoutACall) {
  GeneralData data;
  BlackBox box(3);
  unsigned int globals[2] = {2, 0};
  box.SetEvalProc(globals, generalProc, &data, 3, 0, data.component, data.codeTerm, 2, 0);
  box.FixVariable(2, 0.5);
  int before = data.calls;
  double out = 7;
  // Index 1 is the derivative by u, which is fixed: the result replaces the 7 with 0 and no call
  // is made.
  box.EvalSurface(1, out, 1e-8);
  EXPECT_EQ(0.0, out);
  EXPECT_EQ(before, data.calls);
  double x[3] = {0.25, 0, 0.9};
  EXPECT_DOUBLE_EQ(0.25 * 0.25 + std::sin(0.25), box.Eval(x));
  EXPECT_EQ(0.0, box.EvalFirstDeriv(2, x));
  EXPECT_EQ(nullptr, box.GetDerivative(2));
  EXPECT_TRUE(CheckEquationDerivativesAt(box, {{0.25, 0, 0.9}, {0.6, 0, 0.1}}));
}

// ---- Parameter form -------------------------------------------------------------------------

TEST_F(ParameterFixture, AnalyticDerivativesAgreeWithCentralDifferences) {
  EXPECT_TRUE(CheckEquationDerivativesAt(box, parameterPoints));
  std::vector<double> x = at(1, 0.5);
  EXPECT_DOUBLE_EQ(parameterDerivative(0, 1, 0.5), box.Eval(x.data()));
  data.indices.clear();
  // Variable 3 feeds parameter 1, whose first derivative has index 2.
  EXPECT_DOUBLE_EQ(parameterDerivative(2, 1, 0.5), box.EvalFirstDeriv(3, x.data()));
  EXPECT_EQ(std::vector<int>({2}), data.indices);
}

TEST_F(ParameterFixture, OnlyANegativeResultRefuses) {
  // A positive result counts as delivered. If it were taken as a refusal, index 0 would appear in
  // the list below as values were fetched for differences.
  data.deliveredResult = 1;
  std::vector<double> x = at(-2, 1.25);
  data.indices.clear();
  EXPECT_EQ(parameterDerivative(1, -2, 1.25), box.EvalFirstDeriv(1, x.data()));
  double g[5];
  box.EvalGradient(x.data(), g);
  EXPECT_EQ(parameterDerivative(2, -2, 1.25), g[3]);
  EXPECT_EQ(std::vector<int>({1, 1, 2}), data.indices);  // no value calls for differences
}

TEST_F(ParameterFixture, DerivativeEquationsUseCodeTermOne) {
  std::unique_ptr<QNTEPEquation> d(box.GetDerivative(1));
  BlackBox* db = dynamic_cast<BlackBox*>(d.get());
  ASSERT_NE(nullptr, db);
  EXPECT_EQ(1u, db->GetOwnDerivativeIndex());
  EXPECT_EQ(1u, db->GetCodeTerm());
  EXPECT_EQ(5u, db->GetNumberOfVariables());
  std::unique_ptr<QNTEPEquation> dd(db->GetDerivative(3));
  // 2 * 1 + 1 + 1 = 4: by a, then by b, which is e^b.
  EXPECT_EQ(4u, static_cast<BlackBox&>(*dd).GetOwnDerivativeIndex());
  std::vector<double> x = at(-2, 1.25);
  EXPECT_DOUBLE_EQ(parameterDerivative(4, -2, 1.25), dd->Eval(x.data()));
  EXPECT_EQ(nullptr, box.GetDerivative(0));
}

TEST_F(ParameterFixture, RefusedDerivativesComeFromDifferencesOfValues) {
  data.refuseDerivatives = true;
  for (auto const& x : parameterPoints) {
    double a = x[1], b = x[3];
    EXPECT_NEAR(parameterDerivative(1, a, b), box.EvalFirstDeriv(1, x.data()), 1e-6 * (1 + std::fabs(a)));
    double g[5];
    box.EvalGradient(x.data(), g);
    EXPECT_NEAR(parameterDerivative(1, a, b), g[1], 1e-6 * (1 + std::fabs(a)));
    EXPECT_NEAR(parameterDerivative(2, a, b), g[3], 1e-6 * (1 + std::fabs(a)));
    EXPECT_EQ(0.0, g[0]);
    // A second derivative differences the differenced first derivative.
    std::unique_ptr<QNTEPEquation> d(box.GetDerivative(3));
    EXPECT_NEAR(parameterDerivative(2, a, b), d->Eval(x.data()), 1e-6 * (1 + std::fabs(a)));
    // Differencing a first derivative that is itself a difference divides its error by the step
    // again, hence the looser bound.
    EXPECT_NEAR(parameterDerivative(5, a, b), d->EvalFirstDeriv(1, x.data()), 1e-2);
  }
}

TEST_F(ParameterFixture, RefusedValueGivesZeroDerivatives) {
  data.refuseValue = data.refuseDerivatives = true;
  std::vector<double> x = at(1, 0.5);
  EXPECT_EQ(0.0, box.Eval(x.data()));
  // With no values to difference either, the derivatives are 0, and the gradient below overwrites
  // its 9s.
  EXPECT_EQ(0.0, box.EvalFirstDeriv(1, x.data()));
  double g[5] = {9, 9, 9, 9, 9};
  box.EvalGradient(x.data(), g);
  for (double v : g)
    EXPECT_EQ(0.0, v);
}

TEST_F(ParameterFixture, GradientCallbackServesTheWholeGradient) {
  box.SetEvalProc(globals, 5, parameterProc, gradientProc, &data, 0, 2, 0);
  // Setting the callbacks put the ranges back to [0, 1], which would cut both -2 and 1.25.
  for (unsigned int v : {1u, 3u})
    box.SetBounds(-5, 5, v);
  std::vector<double> x = at(-2, 1.25);
  double g[5] = {9, 9, 9, 9, 9};
  data.calls = 0;
  box.EvalGradient(x.data(), g);
  EXPECT_EQ(1, data.gradientCalls);
  EXPECT_EQ(0, data.calls);
  // The callback fills two entries in parameter order; the equation spreads them to variables 1
  // and 3 and zeroes the rest.
  EXPECT_DOUBLE_EQ(parameterDerivative(1, -2, 1.25), g[1]);
  EXPECT_DOUBLE_EQ(parameterDerivative(2, -2, 1.25), g[3]);
  EXPECT_EQ(0.0, g[0]);
  EXPECT_TRUE(CheckEquationDerivativesAt(box, parameterPoints));
}

TEST_F(ParameterFixture, RefusedGradientFallsBackOnTheParameterCallback) {
  box.SetEvalProc(globals, 5, parameterProc, gradientProc, &data, 0, 2, 0);
  for (unsigned int v : {1u, 3u})
    box.SetBounds(-5, 5, v);
  // Here a positive result does refuse, unlike that of the parameter callback. The 1e6 entries it
  // leaves behind have to be replaced.
  data.gradientResult = 1;
  std::vector<double> x = at(-2, 1.25);
  double g[5];
  box.EvalGradient(x.data(), g);
  EXPECT_EQ(1, data.gradientCalls);
  EXPECT_DOUBLE_EQ(parameterDerivative(1, -2, 1.25), g[1]);
  EXPECT_DOUBLE_EQ(parameterDerivative(2, -2, 1.25), g[3]);
  EXPECT_EQ(std::vector<double>({-2, 1.25}), data.lastValues);  // restored before the fallback
}

// ---- Fixing, text, copies -----------------------------------------------------------------

TEST_F(ParameterFixture, FixingEveryParameterStoresTheValue) {
  EXPECT_EQ("Black Box with params: x2, x4", text(box));
  box.FixVariable(1, 7);  // cut to 5
  EXPECT_EQ("Black Box with params: x4", text(box));
  EXPECT_FALSE(box.AllFixed());
  int before = data.calls;
  // Fixing the last free parameter evaluates once and stores the result: 5 e^0.5 + 5^3 = 133.244
  // to six digits. Later evaluations return that number without a callback, whatever x holds.
  box.FixVariable(3, 0.5);
  EXPECT_TRUE(box.AllFixed());
  EXPECT_EQ(before + 1, data.calls);
  EXPECT_EQ(std::vector<double>({5, 0.5}), data.lastValues);
  double stored = parameterDerivative(0, 5, 0.5);
  std::vector<double> x = at(1, 1);
  EXPECT_EQ(stored, box.Eval(x.data()));
  EXPECT_EQ(before + 1, data.calls);
  unsigned int vars[5];
  EXPECT_EQ(0u, box.GetPresentVariables(vars));
  double g[5] = {9, 9, 9, 9, 9};
  box.EvalGradient(x.data(), g);
  for (double v : g)
    EXPECT_EQ(0.0, v);
  EXPECT_EQ(0.0, box.EvalFirstDeriv(3, x.data()));
  EXPECT_EQ(nullptr, box.GetDerivative(3));
  EXPECT_TRUE(box.IsPresent(0));
  EXPECT_EQ("Black Box with fixed params. Value = 133.244", text(box));
  box.FixVariable(3, 0.0);  // already fixed: nothing changes
  EXPECT_EQ(stored, box.Eval(x.data()));
  EXPECT_EQ(before + 1, data.calls);
}

TEST_F(ParameterFixture, NotebookStreamWrapsTheStoredValue) {
  box.FixVariable(1, 1);
  // The stored value is 1 * e^0 + 1^3 = 2.
  box.FixVariable(3, 0);
  char const* name = "blackbox_notebook_test.nb";
  {
    nbstream notebook;
    notebook.open(name);
    box.Write(notebook);
  }
  std::ifstream in(name);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::remove(name);
  EXPECT_EQ("Black Box with fixed params. Value = Read[StringToStream[\"2\"],Number]", written);
  EXPECT_EQ("Black Box with fixed params. Value = 2", text(box));
}

TEST_F(ParameterFixture, SetEvalProcStartsOver) {
  box.FixVariable(1, 1);
  box.FixVariable(3, 0);
  // Frees the fixed parameters and resets the ranges, so bounds and fixings have to be applied
  // again after this call.
  box.SetEvalProc(globals, 5, parameterProc, &data, 0, 2, 0);
  EXPECT_FALSE(box.AllFixed());
  EXPECT_EQ("Black Box with params: x2, x4", text(box));
  double lower = 9, upper = 9;
  box.GetBounds(lower, upper, 1);
  EXPECT_EQ(0.0, lower);
  EXPECT_EQ(1.0, upper);
}

TEST_F(ParameterFixture, CopiesAreFullButCarryNoComment) {
  box.FixVariable(1, 2);
  box.setComment("dof");
  std::unique_ptr<QNTEPEquation> copy(box.Clone());
  // A copy without a comment reports the text Null, not a null pointer.
  EXPECT_STREQ("Null", copy->getComment());
  EXPECT_EQ(text(box), text(*copy));
  std::vector<double> x = at(-1, 0.75);
  EXPECT_EQ(box.Eval(x.data()), copy->Eval(x.data()));
  // The fixed a = 2 travels with the copy, so the -1 at x2 is ignored.
  EXPECT_DOUBLE_EQ(parameterDerivative(0, 2, 0.75), copy->Eval(x.data()));
}

TEST_F(ParameterFixture, MappedCopyRenumbersAndFixes) {
  // The map gives each old variable its new number, or NONE if it has no place. The flags choose
  // variables to fix while copying, at the numbers in values.
  unsigned int map[5] = {NONE, 0, NONE, 1, NONE};
  unsigned char none[5] = {0, 0, 0, 0, 0};
  double values[5] = {0, 9, 0, 0.25, 0};
  std::unique_ptr<QNTEPEquation> renumbered(box.Clone(2, map, none, values));
  ASSERT_TRUE(renumbered);
  EXPECT_EQ(2u, renumbered->GetNumberOfVariables());
  EXPECT_EQ("Black Box with params: x1, x2", text(*renumbered));
  double small[2] = {-2, 1.25};
  EXPECT_DOUBLE_EQ(parameterDerivative(0, -2, 1.25), renumbered->Eval(small));
  EXPECT_TRUE(CheckEquationDerivativesAt(*renumbered, {{-2, 1.25}, {1, 0.5}}));

  unsigned char fixA[5] = {0, 1, 0, 0, 0};
  EXPECT_EQ(nullptr, box.Clone(1, map, fixA, values));  // b would need new x2 in a space of one
  unsigned int mapB[5] = {NONE, NONE, NONE, 0, NONE};
  std::unique_ptr<QNTEPEquation> fixedA(box.Clone(1, mapB, fixA, values));
  ASSERT_TRUE(fixedA);
  double b = 0.5;
  EXPECT_DOUBLE_EQ(parameterDerivative(0, 5, 0.5), fixedA->Eval(&b));  // a fixed at cut(9) = 5

  unsigned char fixBoth[5] = {0, 1, 0, 1, 0};
  int before = data.calls;
  std::unique_ptr<QNTEPEquation> constant(box.Clone(0, mapB, fixBoth, values));
  ASSERT_TRUE(constant);
  EXPECT_EQ(before + 1, data.calls);
  // a is cut from 9 to 5 and b is 0.25. The value was stored while copying, so no variables are
  // read and a null pointer is enough.
  EXPECT_EQ(parameterDerivative(0, 5, 0.25), constant->Eval(nullptr));
  EXPECT_EQ(before + 1, data.calls);
}

TEST_F(ParameterFixture, MappedCopyNeedsAPlaceForEveryFreeParameter) {
  unsigned int map[5] = {NONE, 0, NONE, NONE, NONE};
  unsigned char none[5] = {0, 0, 0, 0, 0};
  double values[5] = {};
  // b is free but maps to NONE, so no copy is made; a null map gives no place to either parameter.
  EXPECT_EQ(nullptr, box.Clone(2, map, none, values));
  EXPECT_EQ(nullptr, box.Clone(2, nullptr, none, values));
  box.FixVariable(3, 0.5);  // b no longer needs a place
  // Null flags and values mean that nothing more is fixed.
  std::unique_ptr<QNTEPEquation> copy(box.Clone(1, map, nullptr, nullptr));
  ASSERT_TRUE(copy);
  EXPECT_EQ("Black Box with params: x1", text(*copy));
}

// Models fix a wide equation's variables one by one, so fixing goes through a variable index;
// it must follow shared variables and renumbering copies.
TEST(BlackBoxFixing, ASharedVariableFixesItsParametersInTurn) {
  ParameterData data;
  BlackBox box(5);
  unsigned int const shared[2] = {3, 3};
  double const ranges[4] = {-5, 5, -5, 5};
  box.SetEvalProc(nullptr, ranges, shared, 5, parameterProc, &data, 0, 2, 0);
  // Each call fixes the first parameter of x4 that is still free: a at 1, then b at 2. One call
  // does not fix both.
  box.FixVariable(3, 1.0);
  EXPECT_TRUE(box.IsParameterFixed(0));
  EXPECT_FALSE(box.IsParameterFixed(1));
  EXPECT_FALSE(box.AllFixed());
  box.FixVariable(3, 2.0);
  EXPECT_TRUE(box.AllFixed());
  EXPECT_DOUBLE_EQ(parameterDerivative(0, 1, 2), box.Eval(nullptr));
}

TEST_F(ParameterFixture, ARenumberingCopyFixesByItsNewNumbers) {
  unsigned int map[5] = {NONE, 1, NONE, 0, NONE};  // a to x2, b to x1: the order turns round
  std::unique_ptr<QNTEPEquation> copy(box.Clone(2, map, nullptr, nullptr));
  ASSERT_TRUE(copy);
  copy->FixVariable(0, 0.5);
  EXPECT_EQ("Black Box with params: x2", text(*copy));
  double x[2] = {9, 2};
  // The new x1 feeds b, fixed at 0.5, so the 9 is ignored and a reads x[1] = 2.
  EXPECT_DOUBLE_EQ(parameterDerivative(0, 2, 0.5), copy->Eval(x));
  copy->FixVariable(1, 3.0);
  EXPECT_DOUBLE_EQ(parameterDerivative(0, 3, 0.5), copy->Eval(x));
}

TEST_F(CurveFixture, MappedCopyResetsTheHighestOrder) {
  curve.SetEvalProc(curveProc, prepareProc, &data, 7, 0, data.component, 0, 3, data.stride, 3);
  unsigned int map[3] = {0, 1, 2};
  std::unique_ptr<QNTEPEquation> copy(curve.Clone(3, map, nullptr, nullptr));
  ASSERT_TRUE(copy);
  // A mapped copy goes back to highest order 2 even when the map changes nothing, while a plain
  // Clone keeps the 3.
  EXPECT_EQ(2u, static_cast<BlackBox&>(*copy).GetHighestOrder());
  std::unique_ptr<QNTEPEquation> full(curve.Clone());
  EXPECT_EQ(3u, static_cast<BlackBox&>(*full).GetHighestOrder());
}

TEST(BlackBoxEmpty, WithoutCallbackEverythingIsZero) {
  BlackBox box(3);
  double x[3] = {1, 2, 3};
  EXPECT_EQ(0.0, box.Eval(x));
  EXPECT_EQ(0.0, box.EvalFirstDeriv(0, x));
  double g[3] = {9, 9, 9};
  box.EvalGradient(x, g);
  EXPECT_EQ(0.0, g[0]);
  EXPECT_EQ(nullptr, box.GetDerivative(0));
  unsigned int vars[3];
  EXPECT_EQ(0u, box.GetPresentVariables(vars));
  EXPECT_EQ("Black Box with params: ", text(box));
  // A black box belongs to none of the simpler kinds, and it answers substitution and conversion
  // with null.
  EXPECT_FALSE(box.IsQuadratic() || box.IsLinear() || box.IsConstant() || box.AbleToSubstituteLinear());
  EXPECT_EQ(nullptr, box.SubstVariable(0, 1, 1, 0));
  EXPECT_EQ(nullptr, box.ConvertToQuadratic());
  unsigned int globals[2] = {0, 1};
  // Parameters may be set up without a callback: the value and the gradient are then 0.
  box.SetEvalProc(globals, 0, nullptr, nullptr, 0, 2, 0);
  EXPECT_EQ(0.0, box.Eval(x));
  box.EvalGradient(x, g);
  EXPECT_EQ(0.0, g[1]);
}
