/*
 * Manages the lifetime of the owned equation, which is either on the heap or built inside the
 * derived object, and replaces or copies it on request.
 */
#include "model/QNT3DEquationImpQNTEP.h"

#include "equations/QNTEPEquation.h"

QNT3DEquationImpQNTEP::~QNT3DEquationImpQNTEP() { releaseEquation(); }

void QNT3DEquationImpQNTEP::releaseEquation() {
  dispose(equation_);
  equation_ = nullptr;
}

void QNT3DEquationImpQNTEP::dispose(QNTEPEquation* equation) {
  // Storage inside the object must not reach delete, so only the destructor runs there. Without
  // the null test, two null pointers would match and a destructor would be called on null.
  if (equation != nullptr && equation == inPlace_) {
    equation->~QNTEPEquation();
    inPlace_ = nullptr;
  } else {
    delete equation;
  }
}

QNT3DEquationImp* QNT3DEquationImpQNTEP::substVariable(unsigned int i, unsigned int j, double a, double b) {
  if (equation_ == nullptr)
    return nullptr;
  QNTEPEquation* result = equation_->SubstVariable(i, j, a, b);
  if (result == nullptr)
    return nullptr;
  // The old equation is ended only once a different one has arrived; a null result above leaves it
  // in place.
  if (result != equation_) {
    dispose(equation_);
    equation_ = result;
  }
  return this;
}

QNTEPEquation* QNT3DEquationImpQNTEP::copyEquation() const {
  return equation_ != nullptr ? equation_->Clone() : nullptr;
}

QNTEPEquation* QNT3DEquationImpQNTEP::copyEquation(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                   double const* values, bool& ok) const {
  // The flag tells the two null results apart: copy() in the kind class makes an object without
  // equation when ok is true, and returns null when it is false.
  ok = true;
  if (equation_ == nullptr)
    return nullptr;
  QNTEPEquation* copy = equation_->Clone(n, map, fixed, values);
  ok = copy != nullptr;
  return copy;
}

QNTEPEquation* QNT3DEquationImpQNTEP::derivativeEquation(unsigned int i) const {
  return equation_ != nullptr ? equation_->GetDerivative(i) : nullptr;
}
