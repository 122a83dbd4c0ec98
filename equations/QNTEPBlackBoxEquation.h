#ifndef QNTEPBLACKBOXEQUATION_H
#define QNTEPBLACKBOXEQUATION_H

#include <vector>

#include "equations/QNTEPEquation.h"

// An equation whose value and derivatives come from the caller's callbacks. The equation
// knows which global variable feeds each of the function's n parameters, keeps every
// parameter inside its range (or period), and differentiates numerically whatever the
// callback does not deliver.
//
// Derivative index: 0 is the function itself; the derivative of order k by the parameters
// p1 ... pk (in the order of differentiation) is (1 + n + ... + n^(k-1)) plus the number
// whose base-n digits are p1 ... pk, p1 the most significant.
//
// Evaluation writes the working parameter values, also through the const operations: one
// equation must not be evaluated from two threads at once.
class QNTEPBlackBoxEquation : public QNTEPEquation {
public:
  // One coordinate of the curve, or of its derivative of some order, at t; code = component
  // + code term + order * order stride.
  typedef int (*CurveProc)(void* data, unsigned int id, double t, double* out, int code);
  // Called before each direct curve call with the parameter values from the third on.
  typedef int (*PrepareProc)(void* data, unsigned int id, double* rest);
  // code = code term * derivative index + component.
  typedef int (*GeneralProc)(void* data, unsigned int id, double* values, double* out, int code);
  // The derivative with index d (0: the value); a negative result refuses it.
  typedef int (*ParameterProc)(void* data, unsigned int id, unsigned int n, double* values, double* out, int d);
  // out[i]: the derivative by parameter i of the derivative with index d; 0 = done.
  typedef int (*GradientProc)(void* data, unsigned int id, unsigned int n, double* values, double* out, int d);

  explicit QNTEPBlackBoxEquation(unsigned int numberOfVariables);
  // A full copy (parameters, ranges, periods, fixed state, stored value, callbacks, codes);
  // no comment.
  QNTEPBlackBoxEquation(QNTEPBlackBoxEquation const& other);
  QNTEPBlackBoxEquation& operator=(QNTEPBlackBoxEquation const&) = delete;
  ~QNTEPBlackBoxEquation() override;

  // Each form starts over: n parameters with range [0, 1], no period, none fixed, and only
  // the given callbacks. periods (n values) and ranges (n pairs lower, upper) may be null.
  // Curve form: parameter i is fed by global variable i; parameter 0 is a coordinate,
  // parameter 1 the curve parameter t, the others go to the prepare callback.
  void SetEvalProc(CurveProc curve, PrepareProc prepare, void* data, unsigned int id, unsigned int ownDerivative,
                   unsigned int component, unsigned int codeTerm, unsigned int n, unsigned int orderStride,
                   unsigned int highestOrder);
  void SetEvalProc(unsigned int const* globalIndices, GeneralProc general, void* data, unsigned int id,
                   unsigned int ownDerivative, unsigned int component, unsigned int codeTerm, unsigned int n,
                   unsigned int orderStride);
  void SetEvalProc(double const* periods, double const* ranges, unsigned int const* globalIndices, GeneralProc general,
                   void* data, unsigned int id, unsigned int ownDerivative, unsigned int n, unsigned int codeTerm);
  void SetEvalProc(unsigned int const* globalIndices, unsigned int id, ParameterProc parameter, void* data,
                   unsigned int ownDerivative, unsigned int n, unsigned int codeTerm);
  void SetEvalProc(unsigned int const* globalIndices, unsigned int id, ParameterProc parameter, GradientProc gradient,
                   void* data, unsigned int ownDerivative, unsigned int n, unsigned int codeTerm);
  void SetEvalProc(double const* periods, double const* ranges, unsigned int const* globalIndices, unsigned int id,
                   ParameterProc parameter, void* data, unsigned int ownDerivative, unsigned int n,
                   unsigned int codeTerm);

  // The range of the first unfixed parameter fed by var; with a single parameter, that one
  // whatever var is. Nothing when none matches.
  void SetBounds(double lower, double upper, unsigned int var);
  void GetBounds(double& lower, double& upper, unsigned int var) const;
  // value brought into parameter i's range: shifted by whole periods when the period is not
  // larger than the range, else clamped. Non-finite values are left as they are.
  double cut_value(unsigned int i, double value) const;

  static void DecodeDerivative(unsigned int d, unsigned int n, unsigned int& order, unsigned int* digits);
  static unsigned int EncodeDerivative(unsigned int n, unsigned int order, unsigned int const* digits);
  // The own derivative index with parameter i appended as last digit.
  unsigned int DerivativeIndex(unsigned int i) const;
  // d with its last digit removed.
  unsigned int ReduceDerivativeIndex(unsigned int d) const;

  // Evaluation steps on the working parameter values.
  void EvalCurve(unsigned int d, double& out, double h) const;
  void EvalSurface(unsigned int d, double& out, double h) const;
  // The derivative by parameter i of the derivative with index d, by a central difference of
  // total width h.
  void AutoCalcDerivative(unsigned int i, unsigned int d, double& out, double h) const;
  void fix_variable(unsigned int i, double value);

  QNTEPBlackBoxEquation* CloneBlackBox() const;
  // Null when map is null or an unfixed parameter's variable has no place (outside this
  // space, or map[var] >= n).
  QNTEPBlackBoxEquation* CloneBlackBox(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                       double const* values) const;

  unsigned int GetNumberOfParameters() const { return parameterCount; }
  unsigned int GetGlobalIndex(unsigned int i) const { return globalIndices[i]; }
  bool IsParameterFixed(unsigned int i) const { return fixedFlags[i] != 0; }
  bool AllFixed() const { return allFixed != 0; }
  unsigned int GetOwnDerivativeIndex() const { return ownDerivativeIndex; }
  unsigned int GetCodeTerm() const { return codeTerm; }
  unsigned int GetHighestOrder() const { return highestOrder; }

  // QNTEPEquation
  unsigned int GetPresentVariables(unsigned int* variables) const override;
  bool IsPresent(unsigned int var) const override;
  QNTEPEquation* Clone() const override;
  QNTEPEquation* Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override;
  void FixVariable(unsigned int var, double value) override;
  double Eval(double const* x) const override;
  double EvalFirstDeriv(unsigned int var, double const* x) const override;
  void EvalGradient(double const* x, double* grad) const override;
  QNTEPEquation* GetDerivative(unsigned int var) const override;
  void Write(nbstream& out) const override;
  using QNTEPEquation::Write;

private:
  void reset(unsigned int n, unsigned int const* indices, double const* periods, double const* ranges);
  void identify(void* data, unsigned int id, unsigned int ownDerivative, unsigned int codeTerm);
  bool hasCallback() const;
  // The first unfixed parameter fed by var, or parameterCount; through the variable index,
  // since models fix every variable of a wide equation one at a time.
  unsigned int firstUnfixedFedBy(unsigned int var) const;
  // Rebuilds the variable index and the unfixed count after the parameters changed.
  void indexParameters();
  void fillValues(double const* x) const;
  // The derivative with index d by the active form; the parameter callback's result, else 0.
  int evaluate(unsigned int d, double& out, double h) const;
  // The parameter a first derivative by var is taken by; parameterCount when it is 0 (no
  // callback, everything fixed, or no unfixed parameter fed by var).
  unsigned int derivedParameter(unsigned int var) const;
  // The first derivative by parameter i on the working values; differenced where refused.
  double derivativeBy(unsigned int i) const;
  void computeStoredValue();

  unsigned int parameterCount;
  std::vector<unsigned int> globalIndices;
  unsigned int ownDerivativeIndex;
  unsigned int component;
  std::vector<double> lowerBounds;
  std::vector<double> upperBounds;
  double storedValue;
  std::vector<double> periods;
  unsigned int id;
  void* userData;
  CurveProc curveProc;
  PrepareProc prepareProc;
  GeneralProc generalProc;
  ParameterProc parameterProc;
  GradientProc gradientProc;
  std::vector<unsigned char> fixedFlags;
  unsigned char allFixed;
  unsigned int unfixedCount;
  // Parameter numbers ordered by feeding variable, then by number.
  std::vector<unsigned int> byVariable;
  std::vector<double> fixedValues;
  unsigned int codeTerm;
  unsigned int orderStride;
  unsigned int highestOrder;
  mutable std::vector<double> parameterValues;
};

#endif
