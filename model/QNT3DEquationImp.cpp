/*
 * Forwards operations on an equation to the processor equation behind getEquationQNTEP, which
 * derived classes supply. The class keeps no data itself, so whether an equation is present is
 * decided anew when an operation runs, and a derived class may swap its equation between calls.
 * Queries answer with a neutral value when there is none, which a caller cannot tell from a real 0
 * or empty text; the bool results do show it.
 */
#include "model/QNT3DEquationImp.h"

#include "equations/QNTEPEquation.h"

QNT3DEquationImp::~QNT3DEquationImp() {}

// Ends in the char overload, which is not virtual: a derived class that overrides only this one
// leaves the other's path unchanged.
bool QNT3DEquationImp::setComment(QNTString const& comment) { return setComment(comment.c_str()); }

bool QNT3DEquationImp::setComment(char const* comment) {
  QNTEPEquation* equation = getEquationQNTEP();
  if (equation == nullptr)
    return false;
  equation->setComment(comment);
  return true;
}

QNTString QNT3DEquationImp::getComment() const {
  QNTEPEquation const* equation = getEquationQNTEP();
  return equation != nullptr ? QNTString(equation->getComment()) : QNTString();
}

unsigned int QNT3DEquationImp::getNumberOfVariables() const {
  QNTEPEquation const* equation = getEquationQNTEP();
  return equation != nullptr ? equation->GetNumberOfVariables() : 0;
}

bool QNT3DEquationImp::setNumberOfVariables(unsigned int n) {
  QNTEPEquation* equation = getEquationQNTEP();
  if (equation == nullptr)
    return false;
  equation->SetNumberOfVariables(n);
  return true;
}

bool QNT3DEquationImp::fixVariable(unsigned int i, double value) {
  QNTEPEquation* equation = getEquationQNTEP();
  if (equation == nullptr)
    return false;
  equation->FixVariable(i, value);
  return true;
}

// A missing equation evaluates to 0.0, which is also the right value for a derivative by a
// variable that does not occur.
double QNT3DEquationImp::eval(double const* x) const {
  QNTEPEquation const* equation = getEquationQNTEP();
  return equation != nullptr ? equation->Eval(x) : 0.0;
}

// On false the gradient array has not been written, so the caller must not read it as zeros.
bool QNT3DEquationImp::evalGradient(double const* x, double* gradient) const {
  QNTEPEquation const* equation = getEquationQNTEP();
  if (equation == nullptr)
    return false;
  equation->EvalGradient(x, gradient);
  return true;
}

double QNT3DEquationImp::evalFirstDeriv(unsigned int i, double const* x) const {
  QNTEPEquation const* equation = getEquationQNTEP();
  return equation != nullptr ? equation->EvalFirstDeriv(i, x) : 0.0;
}

// With no equation the count is 0 and the array is left untouched.
unsigned int QNT3DEquationImp::getPresentVariables(unsigned int* variables) const {
  QNTEPEquation const* equation = getEquationQNTEP();
  return equation != nullptr ? equation->GetPresentVariables(variables) : 0;
}

bool QNT3DEquationImp::isPresent(unsigned int i) const {
  QNTEPEquation const* equation = getEquationQNTEP();
  return equation != nullptr && equation->IsPresent(i);
}

bool QNT3DEquationImp::ableToSubstituteLinear() const {
  QNTEPEquation const* equation = getEquationQNTEP();
  return equation != nullptr && equation->AbleToSubstituteLinear();
}

QNT3DEquationImp* QNT3DEquationImp::substVariable(unsigned int i, unsigned int j, double a, double b) {
  QNTEPEquation* equation = getEquationQNTEP();
  if (equation == nullptr)
    return nullptr;
  QNTEPEquation* result = equation->SubstVariable(i, j, a, b);
  // The same pointer back means the equation was changed in place. A null result also passes this
  // test by, and deleting null does nothing.
  if (result == equation)
    return this;
  // A replacement equation has no owner here: refused, and this one stays as it was.
  delete result;
  return nullptr;
}

bool QNT3DEquationImp::write(std::ostream& out) const {
  QNTEPEquation const* equation = getEquationQNTEP();
  if (equation == nullptr)
    return false;
  equation->Write(out);
  return true;
}

bool QNT3DEquationImp::write(nbstream& out) const {
  QNTEPEquation const* equation = getEquationQNTEP();
  if (equation == nullptr)
    return false;
  equation->Write(out);
  return true;
}

bool QNT3DEquationImp::operator==(QNT3DEquationImp const& other) const {
  if (this == &other)
    return true;
  QNTEPEquation const* mine = getEquationQNTEP();
  QNTEPEquation const* theirs = other.getEquationQNTEP();
  // At least one side is missing inside this branch, so comparing the pointers gives true only
  // when both are.
  if (mine == nullptr || theirs == nullptr)
    return mine == theirs;
  return *mine == *theirs;
}
