/*
 * Evaluates one equation whose value comes from a caller's procedure, along with its derivatives.
 * SetEvalProc installs one of three kinds of procedure; each parameter is then either fixed or
 * read from the variable its global index names, cut to its range, and passed on. A single integer
 * names a derivative: its base-n digits, n being the parameter count, list the parameters derived
 * by, and a derivative equation is a copy with a longer index. Where a curve or parameter
 * procedure does not serve a derivative, it is differenced from the one an order lower. Even const
 * evaluation writes parameterValues, so one object must not be evaluated by two threads at once.
 */
#include "equations/QNTEPBlackBoxEquation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/nbstream.h"

namespace {

// Step of every first derivative: central differences of 5e-9 on each side.
constexpr double kStep = 1e-8;
// Up to this many whole periods are taken off one at a time, so a value a few periods away
// from its range is shifted exactly as by repeated steps; beyond, the remainder is computed.
constexpr int kLiteralPeriodSteps = 4;

// The order k of a derivative index with the first index of that order, S_k = 1 + n + ... +
// n^(k-1), and n^k.
struct Order {
  unsigned int k;
  std::uint64_t base;
  std::uint64_t power;
};

// With n = 3, index 0 is the value, 1 to 3 are the first derivatives and 4 to 12 the second, so d
// = 9 gives k = 2, base = 4 and power = 9.
Order orderOf(unsigned int d, unsigned int n) {
  if (d == 0 || n == 0)
    return {0, 0, 1};
  if (n == 1)
    return {d, d, 1};  // every digit is 0: the index is the order
  std::uint64_t base = 1, power = n;
  unsigned int k = 1;
  while (d >= base + power) {  // power <= d here, so power * n stays in 64 bits
    base += power;
    power *= n;
    ++k;
  }
  return {k, base, power};
}

// The first call has no buffer and only learns the order, so that the vector can be sized for the
// second. Index 0 gives an empty vector.
std::vector<unsigned int> digitsOf(unsigned int d, unsigned int n) {
  unsigned int k = 0;
  QNTEPBlackBoxEquation::DecodeDerivative(d, n, k, nullptr);
  std::vector<unsigned int> digits(k);
  QNTEPBlackBoxEquation::DecodeDerivative(d, n, k, digits.data());
  return digits;
}

// v moved up by whole periods until it is not below lower.
double shiftUp(double v, double lower, double period) {
  if (!(lower > v))
    return v;
  if ((lower - v) / period <= kLiteralPeriodSteps) {
    double w = v;
    // Allows one step more than the quotient limit, since rounding in the sums can leave w just
    // short of lower. If that is not enough either, the remainder below decides.
    for (int step = 0; lower > w && step <= kLiteralPeriodSteps; ++step)
      w += period;
    if (!(lower > w))
      return w;
  }
  double r = std::fmod(v - lower, period);  // exact, in (-period, 0]
  // With lower 0 and period 1, -10.25 leaves r = -0.25 and gives 0.75. A whole number of periods,
  // such as -10, gives lower itself and not lower + period.
  return r == 0.0 ? lower : lower + (r + period);
}

// v moved down by whole periods until it is not above upper. Not the mirror image of shiftUp
// through negation: an exact cancellation gives +0 both ways, so the mirror would answer -0.
double shiftDown(double v, double upper, double period) {
  if (!(v > upper))
    return v;
  if ((v - upper) / period <= kLiteralPeriodSteps) {
    double w = v;
    for (int step = 0; w > upper && step <= kLiteralPeriodSteps; ++step)
      w -= period;
    if (!(w > upper))
      return w;
  }
  double r = std::fmod(v - upper, period);  // exact, in [0, period)
  // With upper 1 and period 1, 11.25 leaves r = 0.25 and gives 0.25, while 11 gives upper itself.
  return r == 0.0 ? upper : upper + (r - period);
}

// The period by which cut_value shifts a parameter of that range and period; 0 when it clamps.
double shiftingPeriod(double lower, double upper, double period) {
  // This must stay the same test as in cut_value. Otherwise AutoCalcDerivative would correct for a
  // shift that never happened, or miss one that did.
  period = std::fabs(period);
  return period != 0.0 && period <= std::fabs(upper - lower) ? period : 0.0;
}

// From from to to, less the whole periods between them: a difference point that cut_value
// shifted across an end of the range is still beside the point it was taken about.
double offsetWithinPeriod(double from, double to, double period) {
  // On a range of 0 to 1 with period 1, the point 5e-9 below 0 is shifted to 1 - 5e-9. The raw
  // offset from there to 0 is about -1; taking off round(-1) periods gives back 5e-9.
  double offset = to - from;
  return period != 0.0 ? offset - period * std::round(offset / period) : offset;
}

}  // namespace

// Until SetEvalProc is called there are no parameters and no callback, and Eval answers 0.
// numberOfVariables is the size of the variable space, which is independent of parameterCount.
QNTEPBlackBoxEquation::QNTEPBlackBoxEquation(unsigned int numberOfVariables)
    : QNTEPEquation(numberOfVariables),
      parameterCount(0),
      ownDerivativeIndex(0),
      component(0),
      storedValue(0.0),
      id(0),
      userData(nullptr),
      curveProc(nullptr),
      prepareProc(nullptr),
      generalProc(nullptr),
      parameterProc(nullptr),
      gradientProc(nullptr),
      allFixed(0),
      unfixedCount(0),
      codeTerm(0),
      orderStride(0),
      highestOrder(2) {}

// Only the userData pointer is copied, and the destructor does not free it. What it points to has
// to outlive each copy, clone and derivative equation that still evaluates.
QNTEPBlackBoxEquation::QNTEPBlackBoxEquation(QNTEPBlackBoxEquation const& other)
    : QNTEPEquation(other),
      parameterCount(other.parameterCount),
      globalIndices(other.globalIndices),
      ownDerivativeIndex(other.ownDerivativeIndex),
      component(other.component),
      lowerBounds(other.lowerBounds),
      upperBounds(other.upperBounds),
      storedValue(other.storedValue),
      periods(other.periods),
      id(other.id),
      userData(other.userData),
      curveProc(other.curveProc),
      prepareProc(other.prepareProc),
      generalProc(other.generalProc),
      parameterProc(other.parameterProc),
      gradientProc(other.gradientProc),
      fixedFlags(other.fixedFlags),
      allFixed(other.allFixed),
      unfixedCount(other.unfixedCount),
      byVariable(other.byVariable),
      fixedValues(other.fixedValues),
      codeTerm(other.codeTerm),
      orderStride(other.orderStride),
      highestOrder(other.highestOrder),
      parameterValues(other.parameterValues) {}

QNTEPBlackBoxEquation::~QNTEPBlackBoxEquation() {}

// Drops everything an earlier setup left, including bounds and fixed values, and clears all five
// procedure pointers, so it has to run before the new ones are stored. By default parameter i
// reads variable i, runs from 0 to 1 and is not periodic.
void QNTEPBlackBoxEquation::reset(unsigned int n, unsigned int const* indices, double const* periodValues,
                                  double const* ranges) {
  parameterCount = n;
  globalIndices.resize(n);
  for (unsigned int i = 0; i < n; ++i)
    globalIndices[i] = indices != nullptr ? indices[i] : i;
  lowerBounds.assign(n, 0.0);
  upperBounds.assign(n, 1.0);
  periods.assign(n, 0.0);
  if (periodValues != nullptr)
    periods.assign(periodValues, periodValues + n);
  if (ranges != nullptr)
    for (unsigned int i = 0; i < n; ++i) {
      // ranges holds lower and upper in pairs, so parameter 1 has its bounds at positions 2 and 3.
      lowerBounds[i] = ranges[2 * i];
      upperBounds[i] = ranges[2 * i + 1];
    }
  fixedFlags.assign(n, 0);
  fixedValues.assign(n, 0.0);
  parameterValues.assign(n, 0.0);
  allFixed = 0;
  // Needs the new global indices and the cleared flags, as it sorts by the former and counts the
  // latter.
  indexParameters();
  storedValue = 0.0;
  curveProc = nullptr;
  prepareProc = nullptr;
  generalProc = nullptr;
  parameterProc = nullptr;
  gradientProc = nullptr;
  component = 0;
  codeTerm = 0;
  orderStride = 0;
  highestOrder = 2;
}

// The curve form: parameter 0 is the coordinate, parameter 1 is t, and those from 2 on go to
// prepare. The range of 0 to 1 applies to the coordinate too, so other bounds must be set after
// this call.
void QNTEPBlackBoxEquation::SetEvalProc(CurveProc curve, PrepareProc prepare, void* data, unsigned int id,
                                        unsigned int ownDerivative, unsigned int component, unsigned int codeTerm,
                                        unsigned int n, unsigned int orderStride, unsigned int highestOrder) {
  reset(n, nullptr, nullptr, nullptr);
  identify(data, id, ownDerivative, codeTerm);
  curveProc = curve;
  prepareProc = prepare;
  this->component = component;
  this->orderStride = orderStride;
  this->highestOrder = highestOrder;
}

void QNTEPBlackBoxEquation::SetEvalProc(unsigned int const* globalIndices, GeneralProc general, void* data,
                                        unsigned int id, unsigned int ownDerivative, unsigned int component,
                                        unsigned int codeTerm, unsigned int n, unsigned int orderStride) {
  reset(n, globalIndices, nullptr, nullptr);
  identify(data, id, ownDerivative, codeTerm);
  generalProc = general;
  this->component = component;
  this->orderStride = orderStride;
}

// Takes n before codeTerm, whereas the overload above takes codeTerm first. Both are unsigned, so
// swapped arguments still compile. component stays at the 0 set by reset.
void QNTEPBlackBoxEquation::SetEvalProc(double const* periods, double const* ranges, unsigned int const* globalIndices,
                                        GeneralProc general, void* data, unsigned int id, unsigned int ownDerivative,
                                        unsigned int n, unsigned int codeTerm) {
  reset(n, globalIndices, periods, ranges);
  identify(data, id, ownDerivative, codeTerm);
  generalProc = general;
}

void QNTEPBlackBoxEquation::SetEvalProc(unsigned int const* globalIndices, unsigned int id, ParameterProc parameter,
                                        void* data, unsigned int ownDerivative, unsigned int n, unsigned int codeTerm) {
  SetEvalProc(nullptr, nullptr, globalIndices, id, parameter, data, ownDerivative, n, codeTerm);
}

void QNTEPBlackBoxEquation::SetEvalProc(unsigned int const* globalIndices, unsigned int id, ParameterProc parameter,
                                        GradientProc gradient, void* data, unsigned int ownDerivative, unsigned int n,
                                        unsigned int codeTerm) {
  SetEvalProc(nullptr, nullptr, globalIndices, id, parameter, data, ownDerivative, n, codeTerm);
  // Stored after the inner call, whose reset clears gradientProc.
  gradientProc = gradient;
}

// The parameter form hands the procedure the derivative index itself. A negative return refuses
// that index, and evaluate passes the refusal up so that its caller can difference instead.
void QNTEPBlackBoxEquation::SetEvalProc(double const* periods, double const* ranges, unsigned int const* globalIndices,
                                        unsigned int id, ParameterProc parameter, void* data,
                                        unsigned int ownDerivative, unsigned int n, unsigned int codeTerm) {
  reset(n, globalIndices, periods, ranges);
  identify(data, id, ownDerivative, codeTerm);
  parameterProc = parameter;
}

// What every form passes back to its callback, and the derivative the equation stands for.
void QNTEPBlackBoxEquation::identify(void* data, unsigned int id, unsigned int ownDerivative, unsigned int codeTerm) {
  userData = data;
  this->id = id;
  ownDerivativeIndex = ownDerivative;
  this->codeTerm = codeTerm;
}

// Rebuilds the lookup from variable to parameters and the count of unfixed ones; call it after
// changing globalIndices or after setting flags other than through fix_variable. The stable sort
// keeps parameters of the same variable in ascending order.
void QNTEPBlackBoxEquation::indexParameters() {
  byVariable.resize(parameterCount);
  for (unsigned int i = 0; i < parameterCount; ++i)
    byVariable[i] = i;
  std::stable_sort(byVariable.begin(), byVariable.end(),
                   [this](unsigned int a, unsigned int b) { return globalIndices[a] < globalIndices[b]; });
  unfixedCount = static_cast<unsigned int>(std::count(fixedFlags.begin(), fixedFlags.end(), 0));
}

// Returns parameterCount when nothing matches. With global indices 5, 2, 5 the sorted order is 1,
// 0, 2, so variable 5 finds parameter 0 first and, once that is fixed, parameter 2.
unsigned int QNTEPBlackBoxEquation::firstUnfixedFedBy(unsigned int var) const {
  auto it = std::lower_bound(byVariable.begin(), byVariable.end(), var,
                             [this](unsigned int i, unsigned int v) { return globalIndices[i] < v; });
  for (; it != byVariable.end() && globalIndices[*it] == var; ++it)
    if (!fixedFlags[*it])
      return *it;
  return parameterCount;
}

// With a single parameter var is ignored. Values already fixed are not cut again to the new
// bounds.
void QNTEPBlackBoxEquation::SetBounds(double lower, double upper, unsigned int var) {
  unsigned int i = parameterCount == 1 ? 0 : firstUnfixedFedBy(var);
  if (i >= parameterCount)
    return;
  lowerBounds[i] = lower;
  upperBounds[i] = upper;
}

// When no unfixed parameter matches, lower and upper keep what the caller had in them.
void QNTEPBlackBoxEquation::GetBounds(double& lower, double& upper, unsigned int var) const {
  unsigned int i = parameterCount == 1 ? 0 : firstUnfixedFedBy(var);
  if (i >= parameterCount)
    return;
  lower = lowerBounds[i];
  upper = upperBounds[i];
}

// Shifts by whole periods if the period fits in the range, otherwise clamps. On 0 to 1, the value
// 1.25 becomes 0.25 with period 1 but 1 with period 2 or 0. Because the period is no longer than
// the range, moving down from above upper cannot fall below lower.
double QNTEPBlackBoxEquation::cut_value(unsigned int i, double value) const {
  double lower = lowerBounds[i], upper = upperBounds[i];
  double range = std::fabs(upper - lower);
  double period = std::fabs(periods[i]);
  if (period != 0.0 && period <= range) {
    // Whole periods come off arithmetically: one at a time never ends for an infinite value
    // and takes billions of steps for a large one.
    if (!std::isfinite(value))
      return value;
    return shiftDown(shiftUp(value, lower, period), upper, period);
  }
  if (value < lower)
    value = lower;
  if (value > upper)
    value = upper;
  return value;
}

// With n = 3, d = 9 has base 4 and rest 5 = 1 * 3 + 2, so the order is 2 and the digits are 1, 2.
// Pass null digits to learn the order first; the buffer needs that many entries.
void QNTEPBlackBoxEquation::DecodeDerivative(unsigned int d, unsigned int n, unsigned int& order, unsigned int* digits) {
  Order o = orderOf(d, n);
  order = o.k;
  if (digits == nullptr)
    return;
  std::uint64_t rest = d - o.base;
  // Division yields the last digit first, so the buffer is filled from its end.
  for (unsigned int j = o.k; j-- > 0;) {
    digits[j] = n > 1 ? static_cast<unsigned int>(rest % n) : 0;
    if (n > 1)
      rest /= n;
  }
}

// The inverse of DecodeDerivative: digits 1, 2 with n = 3 give base 4 plus number 5, which is 9.
// The result has to fit in 32 bits, as the cast drops the rest.
unsigned int QNTEPBlackBoxEquation::EncodeDerivative(unsigned int n, unsigned int order, unsigned int const* digits) {
  std::uint64_t base = 0, power = 1, number = 0;
  for (unsigned int j = 0; j < order; ++j) {
    base += power;
    power *= n;
    number = number * n + digits[j];
  }
  return static_cast<unsigned int>(base + number);
}

// Appends digit i to the equation's own index. With n = 3, own index 2 has the digit 1; appending
// 2 gives 1 * 3 + 2 + 1 + 3 = 9.
unsigned int QNTEPBlackBoxEquation::DerivativeIndex(unsigned int i) const {
  Order o = orderOf(ownDerivativeIndex, parameterCount);
  std::uint64_t number = ownDerivativeIndex - o.base;
  return static_cast<unsigned int>(number * parameterCount + i + o.base + o.power);
}

// Removes the last digit, undoing DerivativeIndex: with n = 3, 9 becomes 5 / 3 + 4 - 9 / 3 = 2.
// The value, index 0, stays 0.
unsigned int QNTEPBlackBoxEquation::ReduceDerivativeIndex(unsigned int d) const {
  Order o = orderOf(d, parameterCount);
  if (o.k == 0)
    return 0;
  std::uint64_t n = parameterCount;
  std::uint64_t number = d - o.base;
  return static_cast<unsigned int>(number / n + o.base - o.power / n);
}

bool QNTEPBlackBoxEquation::hasCallback() const {
  return curveProc != nullptr || generalProc != nullptr || parameterProc != nullptr;
}

// x must not be read for a fixed parameter: after a clone into another variable space its global
// index is still the old one and may lie past the end of x.
void QNTEPBlackBoxEquation::fillValues(double const* x) const {
  for (unsigned int i = 0; i < parameterCount; ++i)
    parameterValues[i] = fixedFlags[i] ? fixedValues[i] : cut_value(i, x[globalIndices[i]]);
}

// Works on parameterValues as they stand, so they must be filled first. Only the parameter form
// can return a negative number, and h matters only to the curve form, which may difference
// internally.
int QNTEPBlackBoxEquation::evaluate(unsigned int d, double& out, double h) const {
  out = 0.0;
  if (curveProc != nullptr)
    EvalCurve(d, out, h);
  else if (generalProc != nullptr)
    EvalSurface(d, out, h);
  else if (parameterProc != nullptr)
    return parameterProc(userData, id, parameterCount, parameterValues.data(), &out, static_cast<int>(d));
  return 0;
}

void QNTEPBlackBoxEquation::EvalCurve(unsigned int d, double& out, double h) const {
  out = 0.0;
  if (parameterCount < 2 || curveProc == nullptr)
    return;  // a curve needs its coordinate and its parameter t
  std::vector<unsigned int> digits = digitsOf(d, parameterCount);
  unsigned int k = static_cast<unsigned int>(digits.size());
  if (k == 1 && fixedFlags[digits[0]])
    return;
  if (k == 1 && digits[0] == 0) {
    out = -1.0;  // the equation is the curve coordinate minus parameter 0
    return;
  }
  // The coordinate enters only as a subtracted linear term, so a second or higher derivative that
  // involves it is 0.
  if (k >= 2 && std::find(digits.begin(), digits.end(), 0u) != digits.end())
    return;
  if (k >= 1) {
    bool onlyT = std::all_of(digits.begin(), digits.end(), [](unsigned int p) { return p == 1; });
    // codeTerm may already stand for some orders. With orderStride 3 and codeTerm 3, servedFrom is
    // 1, so with highestOrder 2 a first derivative is still asked of the curve, while a second one
    // is differenced.
    unsigned int servedFrom = orderStride != 0 ? codeTerm / orderStride : 0;
    if (!onlyT || servedFrom + k > highestOrder) {
      AutoCalcDerivative(digits[k - 1], ReduceDerivativeIndex(d), out, h);
      return;
    }
  }
  // Runs before each curve call, because AutoCalcDerivative may have moved one of these parameters
  // since the last one.
  if (prepareProc != nullptr)
    prepareProc(userData, id, parameterValues.data() + 2);
  // With component 1, codeTerm 0 and orderStride 3, the value has code 1, the first derivative by
  // t code 4 and the second code 7.
  curveProc(userData, id, parameterValues[1], &out, static_cast<int>(component + codeTerm + k * orderStride));
  if (k == 0)
    out -= parameterValues[0];
}

void QNTEPBlackBoxEquation::EvalSurface(unsigned int d, double& out, double) const {
  out = 0.0;
  if (generalProc == nullptr)
    return;
  if (d >= 1 && d <= parameterCount && fixedFlags[d - 1])
    return;
  // With codeTerm 3 and component 2, derivative index 2 is requested as code 8.
  generalProc(userData, id, parameterValues.data(), &out, static_cast<int>(codeTerm * d + component));
}

// Differences derivative d by parameter i, moving that parameter in parameterValues and putting it
// back on each way out. Nested differences and the caller's next evaluation rely on that.
void QNTEPBlackBoxEquation::AutoCalcDerivative(unsigned int i, unsigned int d, double& out, double h) const {
  out = 0.0;
  if (i >= parameterCount || fixedFlags[i])
    return;
  double x0 = parameterValues[i];
  double lo = cut_value(i, x0 - h / 2), hi = cut_value(i, x0 + h / 2);
  double period = shiftingPeriod(lowerBounds[i], upperBounds[i], periods[i]);
  // At a clamped end the difference becomes one-sided: on 0 to 1 without a period, x0 = 0 gives lo
  // = 0, hi = 5e-9 and a width of 5e-9, not h. A range of no length gives width 0, and the
  // derivative stays 0.
  double width = offsetWithinPeriod(lo, x0, period) + offsetWithinPeriod(x0, hi, period);
  if (width == 0.0)
    return;
  // Inner differences take a wider step, 1e-4 under 1e-8. Their rounding error is divided by the
  // outer width again, and for values near 1 two steps of 1e-8 would leave an error as large as
  // the result.
  double step = std::sqrt(h);
  double at[2] = {lo, hi};
  double f[2] = {0.0, 0.0};
  for (int side = 0; side < 2; ++side) {
    parameterValues[i] = at[side];
    if (evaluate(d, f[side], step) >= 0)
      continue;
    // Refused: the value has no fallback, a derivative is differenced from the one below it.
    if (d == 0) {
      parameterValues[i] = x0;
      return;
    }
    // The last digit of d is (d - 1) % n: with n = 3, index 9 is differenced by parameter 2 from
    // index 2.
    AutoCalcDerivative((d - 1) % parameterCount, ReduceDerivativeIndex(d), f[side], step);
  }
  parameterValues[i] = x0;
  out = (f[1] - f[0]) / width;
}

void QNTEPBlackBoxEquation::computeStoredValue() {
  for (unsigned int i = 0; i < parameterCount; ++i)
    parameterValues[i] = fixedValues[i];
  evaluate(ownDerivativeIndex, storedValue, kStep);
}

// Expects a value already cut to the range. Ignoring a fixed parameter keeps unfixedCount from
// being lowered twice for it, which would wrap the unsigned count or end the equation early.
void QNTEPBlackBoxEquation::fix_variable(unsigned int i, double value) {
  if (i >= parameterCount || fixedFlags[i])
    return;
  fixedFlags[i] = 1;
  fixedValues[i] = value;
  parameterValues[i] = value;
  if (--unfixedCount != 0)
    return;
  // From here on Eval returns storedValue and no longer reads its variables or calls the
  // procedure.
  allFixed = 1;
  computeStoredValue();
}

QNTEPBlackBoxEquation* QNTEPBlackBoxEquation::CloneBlackBox() const { return new QNTEPBlackBoxEquation(*this); }

// Copies the equation into a space of n variables, where map gives the new number of each old one.
// Variables flagged in fixed are replaced by their entry in values, for all parameters they feed.
// The caller owns the result.
QNTEPBlackBoxEquation* QNTEPBlackBoxEquation::CloneBlackBox(unsigned int n, unsigned int const* map,
                                                            unsigned char const* fixed, double const* values) const {
  if (map == nullptr)
    return nullptr;
  bool withFixed = fixed != nullptr && values != nullptr;
  unsigned int oldSpace = GetNumberOfVariables();
  // All checks come before the allocation, so a null return leaves nothing to free. The map entry
  // of a variable that is being fixed is not checked, since it is not used.
  for (unsigned int i = 0; i < parameterCount; ++i) {
    unsigned int g = globalIndices[i];
    if (fixedFlags[i])
      continue;
    if (g >= oldSpace)
      return nullptr;
    if (!(withFixed && fixed[g]) && map[g] >= n)
      return nullptr;
  }
  QNTEPBlackBoxEquation* copy = new QNTEPBlackBoxEquation(*this);
  copy->SetNumberOfVariables(n);
  copy->highestOrder = 2;
  for (unsigned int i = 0; i < parameterCount; ++i) {
    unsigned int g = globalIndices[i];
    if (fixedFlags[i])
      continue;
    if (withFixed && fixed[g]) {
      copy->fixedFlags[i] = 1;
      copy->fixedValues[i] = cut_value(i, values[g]);
    } else {
      copy->globalIndices[i] = map[g];
    }
  }
  // Both indices and flags were written directly, so the lookup and unfixedCount are stale until
  // this call; the test below depends on the new count.
  copy->indexParameters();
  if (parameterCount > 0 && copy->unfixedCount == 0) {
    copy->allFixed = 1;
    copy->computeStoredValue();
  }
  return copy;
}

QNTEPEquation* QNTEPBlackBoxEquation::Clone() const { return CloneBlackBox(); }

QNTEPEquation* QNTEPBlackBoxEquation::Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                            double const* values) const {
  return CloneBlackBox(n, map, fixed, values);
}

// Writes ascending variable numbers without repeats and returns how many: global indices 5, 2, 5
// give 2, 5 and a count of 2. The buffer needs room for one entry per distinct variable of the
// unfixed parameters.
unsigned int QNTEPBlackBoxEquation::GetPresentVariables(unsigned int* variables) const {
  if (allFixed)
    return 0;
  std::vector<unsigned int> found;
  for (unsigned int i = 0; i < parameterCount; ++i)
    if (!fixedFlags[i] && globalIndices[i] < GetNumberOfVariables())
      found.push_back(globalIndices[i]);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::copy(found.begin(), found.end(), variables);
  return static_cast<unsigned int>(found.size());
}

bool QNTEPBlackBoxEquation::IsPresent(unsigned int) const { return true; }

// Each call fixes one parameter: if the variable feeds parameters 0 and 2, the first call fixes 0
// and the next fixes 2.
void QNTEPBlackBoxEquation::FixVariable(unsigned int var, double value) {
  if (allFixed)
    return;
  unsigned int i = firstUnfixedFedBy(var);
  if (i < parameterCount)
    fix_variable(i, cut_value(i, value));
}

double QNTEPBlackBoxEquation::Eval(double const* x) const {
  if (allFixed)
    return storedValue;
  if (parameterCount == 0 || !hasCallback())
    return 0.0;
  fillValues(x);
  double out = 0.0;
  // A derivative equation whose procedure refuses its index differences the derivative
  // below it, as every nested numeric derivative does; a refused value stays 0.
  if (evaluate(ownDerivativeIndex, out, kStep) < 0 && ownDerivativeIndex != 0)
    AutoCalcDerivative((ownDerivativeIndex - 1) % parameterCount, ReduceDerivativeIndex(ownDerivativeIndex), out, kStep);
  return out;
}

// The common gate for single derivatives: parameterCount means there is nothing to derive by, and
// callers turn that into 0 or null.
unsigned int QNTEPBlackBoxEquation::derivedParameter(unsigned int var) const {
  if (!hasCallback() || allFixed || parameterCount == 0)
    return parameterCount;
  return firstUnfixedFedBy(var);
}

// Call fillValues first. The procedure is asked for the exact derivative, and a refusal leads to
// differencing the equation's own index by parameter i.
double QNTEPBlackBoxEquation::derivativeBy(unsigned int i) const {
  double out = 0.0;
  if (evaluate(DerivativeIndex(i), out, kStep) < 0)
    AutoCalcDerivative(i, ownDerivativeIndex, out, kStep);
  return out;
}

double QNTEPBlackBoxEquation::EvalFirstDeriv(unsigned int var, double const* x) const {
  unsigned int i = derivedParameter(var);
  if (i >= parameterCount)
    return 0.0;
  fillValues(x);
  return derivativeBy(i);
}

// grad needs an entry for each variable of the space, not for each parameter; those that feed no
// unfixed parameter stay 0.
void QNTEPBlackBoxEquation::EvalGradient(double const* x, double* grad) const {
  std::fill(grad, grad + GetNumberOfVariables(), 0.0);
  if (allFixed || parameterCount == 0 || !hasCallback())
    return;
  fillValues(x);
  // These two forms cannot refuse an index, so evaluate can write straight into the gradient
  // without a fallback.
  if (parameterProc == nullptr) {  // curve or general form
    for (unsigned int i = 0; i < parameterCount; ++i)
      if (!fixedFlags[i])
        evaluate(DerivativeIndex(i), grad[globalIndices[i]], kStep);
    return;
  }
  if (gradientProc != nullptr) {
    // The procedure reads this copy while parameterValues serves as its output buffer. Here any
    // nonzero return counts as a refusal, not only a negative one.
    std::vector<double> values(parameterValues);
    int refused = gradientProc(userData, id, parameterCount, values.data(), parameterValues.data(),
                               static_cast<int>(ownDerivativeIndex));
    if (refused == 0)
      for (unsigned int i = 0; i < parameterCount; ++i)
        if (!fixedFlags[i])
          grad[globalIndices[i]] = parameterValues[i];
    // Restored even after a refusal, because the loop below evaluates and differences around these
    // values.
    parameterValues = values;
    if (refused == 0)
      return;
  }
  for (unsigned int i = 0; i < parameterCount; ++i)
    if (!fixedFlags[i])
      grad[globalIndices[i]] = derivativeBy(i);
}

// Returns a new equation that the caller owns, or null when var feeds no unfixed parameter.
QNTEPEquation* QNTEPBlackBoxEquation::GetDerivative(unsigned int var) const {
  unsigned int i = derivedParameter(var);
  if (i >= parameterCount)
    return nullptr;
  unsigned int d = DerivativeIndex(i);
  if (curveProc != nullptr && parameterCount >= 2) {
    // Derivatives known to be constant: by the coordinate parameter, and any second
    // derivative involving it.
    std::vector<unsigned int> digits = digitsOf(d, parameterCount);
    // Index 1 is the first derivative by parameter 0, and the equation is the curve coordinate
    // minus that parameter.
    bool minusOne = d == 1;
    bool zero = digits.size() == 2 && (digits[0] == 0 || digits[1] == 0);
    if (minusOne || zero) {
      QNTEPQuadraticEquation* constant = new QNTEPQuadraticEquation(GetNumberOfVariables());
      constant->AddConstant(minusOne ? -1.0 : 0.0);
      return constant;
    }
  }
  QNTEPBlackBoxEquation* derivative = new QNTEPBlackBoxEquation(*this);
  // The longer index is what makes the copy a derivative. For a curve with two parameters,
  // deriving by t gives index 2, and deriving that by t again gives 6, digits 1, 1.
  derivative->ownDerivativeIndex = d;
  derivative->highestOrder = 2;
  if (parameterProc != nullptr)
    derivative->codeTerm = 1;
  return derivative;
}

void QNTEPBlackBoxEquation::Write(nbstream& out) const {
  out << "Black Box ";
  if (allFixed) {
    out << "with fixed params. Value = " << storedValue;
    return;
  }
  out << "with params: ";
  bool first = true;
  for (unsigned int i = 0; i < parameterCount; ++i) {
    if (fixedFlags[i])
      continue;
    if (!first)
      out << ", ";
    // Variables are printed counting from 1, so global index 0 appears as x1.
    out << "x" << globalIndices[i] + 1;
    first = false;
  }
}
