#include "model/QNT3DEquationMonomialQNTEP.h"

QNT3DEquationMonomialQNTEP::QNT3DEquationMonomialQNTEP(unsigned int n, double coefficient)
    : QNT3DEquationFacadeQNTEP(new QNT3DEquationImpMonomialQNTEP(n, coefficient)) {}

QNT3DEquationMonomialQNTEP::QNT3DEquationMonomialQNTEP(QNT3DEquationImpMonomialQNTEP*& adopted)
    : QNT3DEquationFacadeQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationMonomialQNTEP::QNT3DEquationMonomialQNTEP(QNT3DEquationImpMonomialQNTEP const* source)
    : QNT3DEquationFacadeQNTEP(source != nullptr ? source->cloneMonomialQNTEP() : nullptr) {}

QNT3DEquationMonomialQNTEP::QNT3DEquationMonomialQNTEP(QNT3DEquationMonomialQNTEP const& other)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr ? other.getEquationImp()->cloneMonomialQNTEP()
                                                                 : nullptr) {}

QNT3DEquationMonomialQNTEP::QNT3DEquationMonomialQNTEP(QNT3DEquationMonomialQNTEP const& other, unsigned int n,
                                                       unsigned int const* map, unsigned char const* fixed,
                                                       double const* values)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr
                                   ? other.getEquationImp()->cloneMonomialQNTEP(n, map, fixed, values)
                                   : nullptr) {}

QNT3DEquationMonomial* QNT3DEquationMonomialQNTEP::cloneMonomial() const {
  return new QNT3DEquationMonomialQNTEP(*this);
}

QNT3DEquationMonomial* QNT3DEquationMonomialQNTEP::cloneMonomial(unsigned int n, unsigned int const* map,
                                                                 unsigned char const* fixed,
                                                                 double const* values) const {
  QNT3DEquationImpMonomialQNTEP const* imp = getEquationImp();
  if (imp == nullptr)
    return new QNT3DEquationMonomialQNTEP(*this);
  QNT3DEquationImpMonomialQNTEP* copy = imp->cloneMonomialQNTEP(n, map, fixed, values);
  return copy != nullptr ? new QNT3DEquationMonomialQNTEP(copy) : nullptr;
}

QNT3DEquationMonomial* QNT3DEquationMonomialQNTEP::getDerivativeMonomial(unsigned int i) const {
  QNT3DEquationImpMonomialQNTEP const* imp = getEquationImp();
  QNT3DEquationImpMonomialQNTEP* derivative = imp != nullptr ? imp->getDerivativeMonomialQNTEP(i) : nullptr;
  return new QNT3DEquationMonomialQNTEP(derivative);
}

bool QNT3DEquationMonomialQNTEP::addMultiplier(unsigned int variable, int power) {
  QNT3DEquationImpMonomialQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addMultiplier(variable, power);
}

bool QNT3DEquationMonomialQNTEP::setCoeff(double coefficient) {
  QNT3DEquationImpMonomialQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->setCoeff(coefficient);
}

QNT3DEquationMonomial* QNT3DCreateEquationMonomial(unsigned int n, double coefficient) {
  return new QNT3DEquationMonomialQNTEP(n, coefficient);
}
