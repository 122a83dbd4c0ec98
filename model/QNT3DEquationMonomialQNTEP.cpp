/*
 * Passes monomial edits on to the implementation object, which the base builds from n and the
 * coefficient. False means either that there is no such object or that the object itself reported
 * failure.
 */
#include "model/QNT3DEquationMonomialQNTEP.h"

QNT3DEquationMonomialQNTEP::QNT3DEquationMonomialQNTEP(unsigned int n, double coefficient)
    : QNT3DEquationFacadeQNTEP(InPlace{}, n, coefficient) {}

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
