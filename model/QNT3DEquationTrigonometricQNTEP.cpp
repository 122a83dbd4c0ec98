/*
 * Forwards adding and reading trigonometric terms to the implementation object below the facade.
 * Without that object an addition answers false and a coefficient reads as zero.
 */
#include "model/QNT3DEquationTrigonometricQNTEP.h"

QNT3DEquationTrigonometricQNTEP::QNT3DEquationTrigonometricQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(InPlace{}, n) {}

bool QNT3DEquationTrigonometricQNTEP::addFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2,
                                                  unsigned int var2) {
  QNT3DEquationImpTrigonometricQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addFunction(c, kind1, var1, kind2, var2);
}

double QNT3DEquationTrigonometricQNTEP::getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2,
                                                    unsigned int var2) const {
  QNT3DEquationImpTrigonometricQNTEP const* imp = getEquationImp();
  // The 0.0 for a missing implementation object looks the same as a coefficient that sums to zero,
  // as with terms of 2 and -2.
  return imp != nullptr ? imp->getFunction(kind1, var1, kind2, var2) : 0.0;
}

QNT3DEquationTrigonometric* QNT3DCreateEquationTrigonometric(unsigned int n) {
  return new QNT3DEquationTrigonometricQNTEP(n);
}
