/*
 * Looks for the coefficient t that makes the residual norm small along the line from the start
 * point in the given direction. SetSystem must come before SetVector, as it provides the array
 * that SetVector fills. Solve and SolveWith run the chosen search and keep its coefficient, which
 * GetResultedPoint turns into a point. The probe arrays and the right-hand side are shared scratch
 * space that evaluations overwrite.
 */
#include "numerics/QNTEP1DOptimization.h"

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "foundation/QNTMath.h"

#include <cmath>

namespace {

// 2^-24: the first probe length of the search near the lower bound, relative to the interval.
constexpr double kFirstProbe = 5.960464477539063e-8;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kNoValue = 1e19;

}  // namespace

QNTEP1DOptimization::QNTEP1DOptimization()
    : _aDirection(nullptr), _resultedCoeff(0.0), _lowerBound(0.0), _upperBound(1.0),
      _method(static_cast<Opt1DMethod>(0)), _numberOfIterations(30), _aProbePoint(nullptr),
      _aSecondProbePoint(nullptr), _aSecondResidual(nullptr), _evaluator(&_residuals) {}

QNTEP1DOptimization::~QNTEP1DOptimization() { QNTEP1DOptimization::RemoveSystem(); }

void QNTEP1DOptimization::SetSystem(QNTEPSystem* system) {
  RemoveSystem();
  QNTEPMethod::SetSystem(system);
  if (_pSystem == nullptr)
    return;
  QNTEPWorkBlock::Layout layout;
  layout.add<double>(_n, 3).add<double>(_m);
  _searchArrays.reserve(layout);
  _aDirection = _searchArrays.take<double>(_n);
  _aProbePoint = _searchArrays.take<double>(_n);
  _aSecondProbePoint = _searchArrays.take<double>(_n);
  _aSecondResidual = _searchArrays.take<double>(_m);
  _residuals.Bind(_pSystem);
}

void QNTEP1DOptimization::RemoveSystem() {
  QNTEPMethod::RemoveSystem();
  _aDirection = _aProbePoint = _aSecondProbePoint = _aSecondResidual = nullptr;
  _residuals.Bind(nullptr);
}

int QNTEP1DOptimization::Solve() {
  _residuals.Bind(_pSystem);  // the equations as they are for this search
  return SolveWith(_residuals);
}

int QNTEP1DOptimization::SolveWith(QNTEPResidualEvaluator const& residuals) {
  if (_aDirection == nullptr || _n == 0)
    return 1;
  // Borrowed for this call only; the object's own evaluator is put back at the end, so a later
  // GetResultedPoint measures with that one.
  _evaluator = &residuals;
  _resultedCoeff = 0.0;
  double t;
  switch (_method) {
  case QNTEP_OPT1D_QUADRATIC_INTERPOLATION:
    t = QuadraticInterpolation();
    break;
  case QNTEP_OPT1D_QUADRATIC_SYSTEM:
    t = SolveQuadratic();
    break;
  default:
    t = RunBisection();
    break;
  }
  _evaluator = &_residuals;
  _resultedCoeff = t;
  return 0;
}

void QNTEP1DOptimization::SetNumberOfIterations(unsigned int count) { _numberOfIterations = count; }

void QNTEP1DOptimization::SetNumberOfIterationsStepOpt(unsigned int count) { _numberOfIterations = count; }

void QNTEP1DOptimization::SetMethod(Opt1DMethod method) { _method = method; }

void QNTEP1DOptimization::SetVector(double const* d) {
  if (_aDirection == nullptr || d == nullptr || _n == 0)
    return;
  for (unsigned int i = 0; i < _n; ++i)
    _aDirection[i] = d[i];
}

void QNTEP1DOptimization::SetCoefficientBounds(double a, double b) {
  _lowerBound = a;
  _upperBound = b;
}

double QNTEP1DOptimization::GetResultedPoint(double* out) { return calcNorm(_resultedCoeff, out); }

double QNTEP1DOptimization::calcNorm(double t, double* out) {
  for (unsigned int i = 0; i < _n; ++i)
    out[i] = _aStartPoint[i] + t * _aDirection[i];
  _evaluator->Eval(out, _aRightSide);
  return QNTEPNorm(_m, _aRightSide);
}

// phi(p) > phi(q). Without side effects to keep in order, both probes are evaluated in one
// reading of the system, by the same operations as one after the other. Inline in the
// bisection: the call cost a fifth of a halving.
inline bool QNTEP1DOptimization::higherAtFirst(double p, double q) {
  if (!_evaluator->IsPlain())
    return phi(p) > phi(q);
  for (unsigned int i = 0; i < _n; ++i) {
    _aProbePoint[i] = _aStartPoint[i] + p * _aDirection[i];
    _aSecondProbePoint[i] = _aStartPoint[i] + q * _aDirection[i];
  }
  _evaluator->EvalTwo(_aProbePoint, _aSecondProbePoint, _aRightSide, _aSecondResidual);
  return QNTEPNorm(_m, _aRightSide) > QNTEPNorm(_m, _aSecondResidual);
}

// Compares the norm at the quarter points and keeps the half on the lower side: on 0 to 1 it tries
// 0.25 and 0.75, and a higher norm at 0.25 moves lo to 0.5. A tie keeps the lower half. The result
// can be relied on as the minimum only if the norm has a single dip between the bounds.
double QNTEP1DOptimization::Bisection() {
  double lo = _lowerBound;
  double hi = _upperBound;
  for (unsigned int k = 0; k < _numberOfIterations; ++k) {
    double mid = (lo + hi) / 2.0;
    double p = (mid + lo) / 2.0;
    double q = (mid + hi) / 2.0;
    if (higherAtFirst(p, q))
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

double QNTEP1DOptimization::RunBisection() {
  double a = _lowerBound;
  double b = _upperBound;
  double fa = phi(a);
  double fb = phi(b);
  double t1 = Bisection();
  if (fa >= phi(t1))
    return t1;
  if (t1 - a < 0.001 * (b - a))
    return t1;
  // The minimum lies very close to a: find how far the discrepancy keeps falling.
  double h = kFirstProbe * (b - a);
  double previous = fa;
  // h doubles until the norm rises. The factor 1.1 lets h = b - a itself be tried despite
  // rounding; if the norm never rises, h ends at about twice the interval.
  while (1.1 * (b - a) > h) {
    double value = phi(a + h);
    if (value > previous)
      break;
    previous = value;
    h *= 2.0;
  }
  // Bisection reads the member, so the bound is narrowed for the second run and put back before
  // returning.
  _upperBound = a + h;
  double t2 = Bisection();
  double f2 = phi(t2);
  if (f2 > fb) {
    t2 = b;
    f2 = fb;
  }
  double mid = (a + (a + h)) / 2.0;
  double fmid = phi(mid);
  if (f2 > fmid) {
    t2 = mid;
    f2 = fmid;
  }
  // The lower bound is the last candidate, so on this path the result is never worse than a.
  if (f2 > fa)
    t2 = a;
  _upperBound = b;
  return t2;
}

double QNTEP1DOptimization::QuadraticInterpolation() {
  double a = _lowerBound;
  double b = _upperBound;
  double mid = (a + b) / 2.0;
  double f0 = phi(a);
  double f1 = phi(mid);
  double f2 = phi(b);
  // With u = (t - a) / (b - a), f0 + c1 u + c2 u^2 passes through the three values and has its
  // vertex at u = -c1 / (2 c2). Values 4, 1 and 2 give c1 = -10, c2 = 8 and u = 0.625.
  double c1 = -3.0 * f0 + 4.0 * f1 - f2;
  double c2 = 2.0 * f0 - 4.0 * f1 + 2.0 * f2;
  double t3 = mid;
  double f3 = f1;
  if (QNTFabs(c2) > _precision) {
    t3 = a + (c1 / (-2.0 * c2)) * (b - a);
    f3 = phi(t3);
  }
  // This probe and t5 lie a fifth of the interval outside the bounds, so the result can lie there
  // too.
  double t4 = a - 0.2 * (b - a);
  double f4 = phi(t4);
  double t5 = b + 0.2 * (b - a);
  double f5 = phi(t5);
  double const candidates[] = {a, mid, b, t3, t4, t5};
  double const values[] = {f0, f1, f2, f3, f4, f5};
  double best = kNoValue;
  double result = a;
  for (unsigned int k = 0; k < 6; ++k)
    if (values[k] < best) {
      best = values[k];
      result = candidates[k];
    }
  return result;
}

// On the line each equation is f + g t + s t^2, and the sum of their squares has the derivative A
// t^3 + B t^2 + C t + D. For x^2 - 4 from x = 1 in direction 1, f = -3, g = 2 and s = 1 give 4,
// 12, -4 and -12.
bool QNTEP1DOptimization::collectCubic(double& A, double& B, double& C, double& D) {
  A = B = C = D = 0.0;
  for (unsigned int i = 0; i < _m; ++i) {
    QNTEPEquation* equation = _pSystem->GetEquation(i);
    // Only quadratic equations are exact polynomials of the coefficient.
    if (equation == nullptr || !equation->IsQuadratic())
      return false;
    QNTEPQuadraticEquation* quadratic = static_cast<QNTEPQuadraticEquation*>(equation);
    double f = quadratic->Eval(_aStartPoint);
    quadratic->EvalGradient(_aStartPoint, _aProbePoint);
    double g = 0.0;
    for (unsigned int j = 0; j < _n; ++j)
      g += _aProbePoint[j] * _aDirection[j];
    double s = quadratic->EvalSecondDerivOnVector(_aStartPoint, _aDirection) / 2.0;
    A += 4.0 * s * s;
    B += 6.0 * s * g;
    C += 2.0 * (2.0 * s * f + g * g);
    D += 2.0 * g * f;
  }
  return true;
}

double QNTEP1DOptimization::SolveQuadratic() {
  double bestT = 1.0;
  double bestF = phi(_upperBound);
  double A, B, C, D;
  if (!collectCubic(A, B, C, D))
    return 1.0;
  double roots[3];
  unsigned int count = 0;
  if (A != 0.0) {
    // Shifting by k removes the square term: u^3 + p u + q = 0 with t = u + k. The coefficients 4,
    // 12, -4 and -12 give p = -4, q = 0 and k = -1.
    double p = (3.0 * C / A - B * B / (A * A)) / 3.0;
    double q = (2.0 * B * B * B / (A * A * A) - 9.0 * B * C / (A * A) + 27.0 * D / A) / 27.0;
    double delta = p * p * p / 27.0 + q * q / 4.0;
    double k = B / (-3.0 * A);
    // Three real roots, found by the cosine form without complex numbers. The example gives 1, -3
    // and -1.
    if (delta <= 0.0) {
      double r = std::sqrt(q * q / 4.0 - delta);
      double rho = CubicRoot(r);
      double angle = std::acos(q / (-2.0 * r)) / 3.0;
      roots[count++] = 2.0 * rho * std::cos(angle) + k;
      roots[count++] = -rho * (std::cos(angle) + kSqrt3 * std::sin(angle)) + k;
      roots[count++] = -rho * (std::cos(angle) - kSqrt3 * std::sin(angle)) + k;
    } else {
      double root = std::sqrt(delta);
      roots[count++] = CubicRoot(root - q / 2.0) + CubicRoot(-q / 2.0 - root) + k;
    }
  } else if (B != 0.0) {
    double discriminant = C * C - 4.0 * B * D;
    if (discriminant >= 0.0) {
      double root = std::sqrt(discriminant);
      roots[count++] = (root - C) / (2.0 * B);
      roots[count++] = (-C - root) / (2.0 * B);
    }
  } else if (C != 0.0) {
    // With no curvature along the line this is the least-squares step: f = -3 and g = 2 give C =
    // 8, D = -12 and t = 1.5.
    roots[count++] = -D / C;
  }
  // The roots can include maxima and are not held to the bounds, so each is measured and taken
  // only if it lowers the norm.
  for (unsigned int i = 0; i < count; ++i) {
    double value = phi(roots[i]);
    if (bestF > value) {
      bestT = roots[i];
      bestF = value;
    }
  }
  return bestT;
}

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
// first: -8 gives about -2.
double CubicRoot(double x) {
  if (x < 0.0)
    return -std::pow(-x, 0.3333333333333333);
  return std::pow(x, 0.3333333333333333);
}
