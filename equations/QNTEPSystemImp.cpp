/*
 * Holds a fixed number of equation slots, which may be empty, and evaluates them together as
 * values and first derivatives. An empty slot counts as the zero equation. An optional
 * preprocessor callback sees the point once before the equations are evaluated there. The
 * destructor leaves the equations alone, so RemoveEquations has to come first when they are to go
 * with the system. Clone and CopyFrom carry over the equations but not the callback.
 */
#include "equations/QNTEPSystemImp.h"

#include <typeinfo>

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPQuadraticEquation.h"

namespace {

// Only an equation of that very class: one of a derived class copies as its own class.
bool isPlainQuadratic(QNTEPEquation const* equation) {
  return equation != nullptr && typeid(*equation) == typeid(QNTEPQuadraticEquation);
}

// The slot's equation made a copy of the source, or replaced by the source's clone.
QNTEPEquation* copiedInto(QNTEPEquation* slot, QNTEPEquation const* source) {
  // Copying in place keeps the slot's object and its address.
  if (isPlainQuadratic(slot) && isPlainQuadratic(source)) {
    static_cast<QNTEPQuadraticEquation*>(slot)->CopyFrom(*static_cast<QNTEPQuadraticEquation const*>(source));
    return slot;
  }
  // The slot's object is deleted before the source is cloned, so the two must not be the same
  // equation.
  delete slot;
  return source != nullptr ? source->Clone() : nullptr;
}

}  // namespace

// Takes the pointers in initial as they are, without cloning; a null initial leaves the slots
// empty.
QNTEPSystemImp::QNTEPSystemImp(unsigned int n, unsigned int m, QNTEPEquation* const* initial)
    : equations(new QNTEPEquation*[m == 0 ? 1 : m]),
      numberOfVariables(n),
      numberOfEquations(m),
      preprocessorData(nullptr),
      preprocessor(nullptr) {
  for (unsigned int k = 0; k < m; ++k)
    equations[k] = initial != nullptr ? initial[k] : nullptr;
}

QNTEPSystemImp::~QNTEPSystemImp() { delete[] equations; }

QNTEPSystem* QNTEPSystemImp::Clone() const {
  QNTEPSystemImp* copy = new QNTEPSystemImp(numberOfVariables, numberOfEquations, nullptr);
  for (unsigned int k = 0; k < numberOfEquations; ++k)
    copy->equations[k] = equations[k] != nullptr ? equations[k]->Clone() : nullptr;
  return copy;
}

bool QNTEPSystemImp::CopyFrom(QNTEPSystem const& other) {
  if (other.GetNumberOfEquations() != numberOfEquations)
    return false;
  // Going on would delete an equation that is not plain quadratic and then clone the deleted
  // object.
  if (&other == this)
    return true;
  numberOfVariables = other.GetNumberOfVariables();
  preprocessorData = nullptr;
  preprocessor = nullptr;
  for (unsigned int k = 0; k < numberOfEquations; ++k)
    equations[k] = copiedInto(equations[k], other.GetEquation(k));
  return true;
}

// The replaced equation passes to the caller. Null also comes back when k is out of range or the
// equation does not fit; the system is then unchanged and the caller keeps the new equation.
QNTEPEquation* QNTEPSystemImp::ReplaceOneEquation(QNTEPEquation* equation, unsigned int k) {
  if (k >= numberOfEquations || !QNTEPEquationFits(equation, numberOfVariables))
    return nullptr;
  QNTEPEquation* previous = equations[k];
  equations[k] = equation;
  return previous;
}

void QNTEPSystemImp::RemoveEquations() {
  if (numberOfEquations > 0)
    RemoveEquations(0, numberOfEquations - 1);
}

void QNTEPSystemImp::RemoveEquations(unsigned int first, unsigned int last) {
  if (equations == nullptr || numberOfEquations == 0)
    return;
  // With 3 equations the range 1 to 9 becomes 1 to 2; those slots are emptied and the count stays
  // 3. The limit also makes the loop end, as k <= last would hold forever for the largest unsigned
  // value.
  if (last >= numberOfEquations)
    last = numberOfEquations - 1;
  for (unsigned int k = first; k <= last; ++k) {
    delete equations[k];
    equations[k] = nullptr;
  }
}

QNTEPEquation* QNTEPSystemImp::GetEquation(unsigned int k) const { return k < numberOfEquations ? equations[k] : nullptr; }

void QNTEPSystemImp::runPreprocessor(double const* x) const {
  if (PreprocessorExists())
    PreprocessSystem(x);
}

void QNTEPSystemImp::Eval(double const* x, double* r) const {
  runPreprocessor(x);
  for (unsigned int k = 0; k < numberOfEquations; ++k)
    r[k] = equations[k] != nullptr ? equations[k]->Eval(x) : 0.0;
}

void QNTEPSystemImp::EvalDeriv(double const* x, double** J) const {
  runPreprocessor(x);
  for (unsigned int k = 0; k < numberOfEquations; ++k) {
    if (equations[k] != nullptr) {
      equations[k]->EvalGradient(x, J[k]);
      continue;
    }
    // The row is cleared here so that J keeps no values from an earlier call.
    for (unsigned int i = 0; i < numberOfVariables; ++i)
      J[k][i] = 0.0;
  }
}

bool QNTEPSystemImp::PreprocessorExists() const { return preprocessor != nullptr; }

void QNTEPSystemImp::SetPreprocessor(void* data, QNTEPPreprocessor callback) {
  preprocessorData = data;
  preprocessor = callback;
}

int QNTEPSystemImp::PreprocessSystem(double const* x) const {
  if (preprocessor == nullptr)
    return 1;
  // A callback result of 0 becomes 1 and any other becomes 0.
  return preprocessor(preprocessorData, x) == 0 ? 1 : 0;
}
