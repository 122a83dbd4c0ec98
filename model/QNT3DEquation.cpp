/*
 * Forwards the common equation operations to the implementation object that the virtual
 * getEquationImp supplies, asking for it on each call so that nothing is cached here. A missing
 * implementation is answered before any argument is used, so callers need no test of their own,
 * but they cannot tell a refusal from an absent lower layer. Substitution and comparison are the
 * two operations that do more than pass the answer through.
 */
#include "model/QNT3DEquation.h"

#include "model/QNT3DEquationImp.h"

QNT3DEquation::~QNT3DEquation() {}

bool QNT3DEquation::setComment(QNTString const& comment) {
  QNT3DEquationImp* imp = getEquationImp();
  return imp != nullptr && imp->setComment(comment);
}

bool QNT3DEquation::setComment(char const* comment) {
  QNT3DEquationImp* imp = getEquationImp();
  return imp != nullptr && imp->setComment(comment);
}

QNTString QNT3DEquation::getComment() const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr ? imp->getComment() : QNTString();
}

bool QNT3DEquation::fixVariable(unsigned int i, double value) {
  QNT3DEquationImp* imp = getEquationImp();
  return imp != nullptr && imp->fixVariable(i, value);
}

double QNT3DEquation::eval(double const* x) const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr ? imp->eval(x) : 0.0;
}

// A result of 0.0 does not tell a missing implementation from a derivative that is zero at x.
double QNT3DEquation::evalFirstDeriv(unsigned int i, double const* x) const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr ? imp->evalFirstDeriv(i, x) : 0.0;
}

// Without an implementation the gradient array is left unwritten, so read it only after true.
bool QNT3DEquation::evalGradient(double const* x, double* gradient) const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr && imp->evalGradient(x, gradient);
}

unsigned int QNT3DEquation::getNumberOfVariables() const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr ? imp->getNumberOfVariables() : 0;
}

bool QNT3DEquation::setNumberOfVariables(unsigned int n) {
  QNT3DEquationImp* imp = getEquationImp();
  return imp != nullptr && imp->setNumberOfVariables(n);
}

// The count 0 for a missing implementation goes with an untouched array.
unsigned int QNT3DEquation::getPresentVariables(unsigned int* variables) const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr ? imp->getPresentVariables(variables) : 0;
}

bool QNT3DEquation::isPresent(unsigned int i) const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr && imp->isPresent(i);
}

bool QNT3DEquation::ableToSubstituteLinear() const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr && imp->ableToSubstituteLinear();
}

// The implementation's pointer serves only as a success flag. The caller gets this same facade
// back, not a new object, and must not delete it as it would a clone. With a = 2 and b = 1, x_i
// gives way to 2 * x_j + 1.
QNT3DEquation* QNT3DEquation::substVariable(unsigned int i, unsigned int j, double a, double b) {
  QNT3DEquationImp* imp = getEquationImp();
  if (imp == nullptr || imp->substVariable(i, j, a, b) == nullptr)
    return nullptr;
  return this;
}

bool QNT3DEquation::write(std::ostream& out) const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr && imp->write(out);
}

bool QNT3DEquation::write(nbstream& out) const {
  QNT3DEquationImp const* imp = getEquationImp();
  return imp != nullptr && imp->write(out);
}

bool QNT3DEquation::operator==(QNT3DEquation const& other) const {
  if (this == &other)
    return true;
  QNT3DEquationImp const* mine = getEquationImp();
  QNT3DEquationImp const* theirs = other.getEquationImp();
  // "No equation below" counts alike whether the implementation object or its equation is missing.
  bool const mineEmpty = mine == nullptr || mine->getEquationQNTEP() == nullptr;
  bool const theirsEmpty = theirs == nullptr || theirs->getEquationQNTEP() == nullptr;
  // One empty side gives false and two give true; past this test both pointers are non-null, which
  // the dereferences below rely on.
  if (mineEmpty || theirsEmpty)
    return mineEmpty && theirsEmpty;
  return *mine == *theirs;
}
