/*
 * Holds what the iterative methods share: the bound system, the arrays sized from it, the
 * precision and the state bits. Binding first resets everything, then reads the counts and carves
 * the arrays from one block. The start point and the precision take hold only while a system is
 * bound, and each setter records its outcome in a state bit that a solver can test. Rebinding
 * clears the start-point bit, so a start point is needed for each new binding, while an accepted
 * precision carries over.
 */
#include "numerics/QNTEPMethod.h"

#include "equations/QNTEPSystem.h"
#include "foundation/QNTMath.h"

#include <cmath>
#include <limits>

QNTEPMethod::QNTEPMethod()
    : _pSystem(nullptr), _aStartPoint(nullptr), _aWeights(nullptr), _aPriorities(nullptr), _aSolution(nullptr),
      _aRightSide(nullptr), _precision(0.0), _state(0), _n(0), _m(0), _pInterruptProc(nullptr),
      _pInterruptData(nullptr), _weightRoom(nullptr) {}

QNTEPMethod::~QNTEPMethod() { QNTEPMethod::RemoveSystem(); }

void QNTEPMethod::SetSystem(QNTEPSystem* system) {
  QNTEPMethod::RemoveSystem();
  // The reset has already run, so a refused system leaves the method unbound rather than bound to
  // the previous one.
  if (system == nullptr || !QNTEPSystemFits(system))
    return;
  _pSystem = system;
  _n = system->GetNumberOfVariables();
  _m = system->GetNumberOfEquations();
  bindArrays(_n);
  _state |= QNTEP_STATE_SYSTEM;
}

// Zero-filled, so that nothing reads indeterminate values before the start point is given.
void QNTEPMethod::bindArrays(unsigned int pointSize) {
  QNTEPWorkBlock::Layout layout;
  layout.add<double>(pointSize).add<double>(_n, 2).add<int>(pointSize).add<double>(_m);
  _arrays.reserve(layout);
  // The arrays are taken in the order and sizes in which the layout declared them; change both
  // together.
  _aStartPoint = _arrays.take<double>(pointSize);
  _aWeights = _weightRoom = _arrays.take<double>(_n);
  _aSolution = _arrays.take<double>(_n);
  _aPriorities = _arrays.take<int>(pointSize);
  _aRightSide = _arrays.take<double>(_m);
}

void QNTEPMethod::RemoveSystem() {
  _pSystem = nullptr;
  _aStartPoint = _aWeights = _weightRoom = _aSolution = _aRightSide = nullptr;
  _aPriorities = nullptr;
  _state &= QNTEP_STATE_PRECISION;
  _n = _m = 0;
}

QNTEPInterruptProc QNTEPMethod::SetInterruptProc(QNTEPInterruptProc proc, void* data) {
  QNTEPInterruptProc previous = _pInterruptProc;
  _pInterruptProc = proc;
  _pInterruptData = data;
  return previous;
}

void QNTEPMethod::SetStartPoint(double const* x, double const* w) {
  if (_pSystem == nullptr || x == nullptr || !QNTEPIsFinitePoint(_n, x)) {
    _state &= ~static_cast<unsigned int>(QNTEP_STATE_START_POINT);
    return;
  }
  for (unsigned int i = 0; i < _n; ++i)
    _aStartPoint[i] = x[i];
  if (w != nullptr) {
    // A call without weights set them aside; weights given again take their room back.
    _aWeights = _weightRoom;
    for (unsigned int i = 0; i < _n; ++i)
      _aWeights[i] = w[i];
  } else {
    _aWeights = nullptr;
  }
  _state |= QNTEP_STATE_START_POINT;
}

void QNTEPMethod::SetPriority(int const* priorities) {
  if (_pSystem != nullptr && priorities != nullptr) {
    for (unsigned int i = 0; i < _n; ++i)
      _aPriorities[i] = priorities[i];
    return;
  }
  for (unsigned int i = 0; i < _n; ++i)
    _aPriorities[i] = 0;
}

void QNTEPMethod::SetPrecision(double precision) {
  if (_pSystem == nullptr || !QNTEPIsPrecision(precision)) {
    _state &= ~static_cast<unsigned int>(QNTEP_STATE_PRECISION);
    return;
  }
  _precision = precision;
  _state |= QNTEP_STATE_PRECISION;
}

void QNTEPMethod::GetSolution(double* out) const {
  if (out == nullptr)
    return;
  for (unsigned int i = 0; i < _n; ++i)
    out[i] = _aSolution[i];
}

double QNTEPMethod::GetCurrentPrecision() const {
  if (_pSystem == nullptr)
    return 0.0;
  // Overwrites _aRightSide with the residuals at _aSolution, so a caller that still needs its old
  // contents must save them first.
  _pSystem->Eval(_aSolution, _aRightSide);
  return QNTEPNorm(_m, _aRightSide);
}

bool QNTEPIsFinitePoint(unsigned int n, double const* x) {
  for (unsigned int i = 0; i < n; ++i)
    if (!std::isfinite(x[i]))
      return false;
  return true;
}

bool QNTEPIsPrecision(double precision) { return std::isfinite(precision) && precision > 0.0; }

bool QNTEPIsThreshold(double threshold) { return std::isfinite(threshold) && threshold >= 0.0; }

double QNTEPSqrt(double x) { return std::sqrt(QNTFabs(x)); }

void StartPointPerturbation(unsigned int n, double* x, double* out, double a) {
  if (x == nullptr || out == nullptr)
    return;
  for (unsigned int i = 0; i < n; ++i) {
    // The index i makes equal coordinates move by different amounts. With a = 0.2, i = 0 and x = 0
    // the sum is 0 + 1, so the coordinate moves by 0.1; no shift exceeds |a| / sqrt(2).
    double argument = static_cast<double>(i) + x[i];
    out[i] = x[i] + (a / 2.0) * (std::sin(argument) + std::cos(argument));
  }
}
