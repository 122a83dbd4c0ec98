#include "model/QNT3DEquationTrigonometricQNTEP.h"

QNT3DEquationTrigonometricQNTEP::QNT3DEquationTrigonometricQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(new QNT3DEquationImpTrigonometricQNTEP(n)) {}

QNT3DEquationTrigonometricQNTEP::QNT3DEquationTrigonometricQNTEP(QNT3DEquationImpTrigonometricQNTEP*& adopted)
    : QNT3DEquationFacadeQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationTrigonometricQNTEP::QNT3DEquationTrigonometricQNTEP(QNT3DEquationImpTrigonometricQNTEP const* source)
    : QNT3DEquationFacadeQNTEP(source != nullptr ? source->cloneTrigonometricQNTEP() : nullptr) {}

QNT3DEquationTrigonometricQNTEP::QNT3DEquationTrigonometricQNTEP(QNT3DEquationTrigonometricQNTEP const& other)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr ? other.getEquationImp()->cloneTrigonometricQNTEP()
                                                                 : nullptr) {}

QNT3DEquationTrigonometricQNTEP::QNT3DEquationTrigonometricQNTEP(QNT3DEquationTrigonometricQNTEP const& other,
                                                                 unsigned int n, unsigned int const* map,
                                                                 unsigned char const* fixed, double const* values)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr
                                   ? other.getEquationImp()->cloneTrigonometricQNTEP(n, map, fixed, values)
                                   : nullptr) {}

QNT3DEquationTrigonometric* QNT3DEquationTrigonometricQNTEP::cloneTrigonometric() const {
  return new QNT3DEquationTrigonometricQNTEP(*this);
}

QNT3DEquationTrigonometric* QNT3DEquationTrigonometricQNTEP::cloneTrigonometric(unsigned int n, unsigned int const* map,
                                                                                unsigned char const* fixed,
                                                                                double const* values) const {
  QNT3DEquationImpTrigonometricQNTEP const* imp = getEquationImp();
  if (imp == nullptr)
    return new QNT3DEquationTrigonometricQNTEP(*this);
  QNT3DEquationImpTrigonometricQNTEP* copy = imp->cloneTrigonometricQNTEP(n, map, fixed, values);
  return copy != nullptr ? new QNT3DEquationTrigonometricQNTEP(copy) : nullptr;
}

QNT3DEquationTrigonometric* QNT3DEquationTrigonometricQNTEP::getDerivativeTrigonometric(unsigned int i) const {
  QNT3DEquationImpTrigonometricQNTEP const* imp = getEquationImp();
  QNT3DEquationImpTrigonometricQNTEP* derivative = imp != nullptr ? imp->getDerivativeTrigonometricQNTEP(i) : nullptr;
  return new QNT3DEquationTrigonometricQNTEP(derivative);
}

bool QNT3DEquationTrigonometricQNTEP::addFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2,
                                                  unsigned int var2) {
  QNT3DEquationImpTrigonometricQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addFunction(c, kind1, var1, kind2, var2);
}

double QNT3DEquationTrigonometricQNTEP::getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2,
                                                    unsigned int var2) const {
  QNT3DEquationImpTrigonometricQNTEP const* imp = getEquationImp();
  return imp != nullptr ? imp->getFunction(kind1, var1, kind2, var2) : 0.0;
}

QNT3DEquationTrigonometric* QNT3DCreateEquationTrigonometric(unsigned int n) {
  return new QNT3DEquationTrigonometricQNTEP(n);
}
