#include "model/QNT3DEquationImpTrigonometricQNTEP.h"

#include "equations/QNTEPTrigonometricEquation.h"

QNT3DEquationImpTrigonometricQNTEP::QNT3DEquationImpTrigonometricQNTEP(unsigned int n)
    : QNT3DEquationImpQNTEP(new QNTEPTrigonometricEquation(n)) {}

QNT3DEquationImpTrigonometricQNTEP::QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation*& adopted)
    : QNT3DEquationImpQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpTrigonometricQNTEP::QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation const* source)
    : QNT3DEquationImpQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpTrigonometricQNTEP::addFunction(double c, unsigned int kind1, unsigned int var1,
                                                     unsigned int kind2, unsigned int var2) {
  QNTEPTrigonometricEquation* equation = kindEquation<QNTEPTrigonometricEquation>();
  if (equation == nullptr)
    return false;
  equation->AddFunction(c, kind1, var1, kind2, var2);
  return true;
}

double QNT3DEquationImpTrigonometricQNTEP::getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2,
                                                       unsigned int var2) const {
  QNTEPTrigonometricEquation const* equation = kindEquation<QNTEPTrigonometricEquation>();
  return equation != nullptr ? equation->GetFunction(kind1, var1, kind2, var2) : 0.0;
}

QNT3DEquationImpTrigonometricQNTEP* QNT3DEquationImpTrigonometricQNTEP::cloneTrigonometricQNTEP() const {
  return new QNT3DEquationImpTrigonometricQNTEP(Adopt(), copyEquation());
}

QNT3DEquationImpTrigonometricQNTEP* QNT3DEquationImpTrigonometricQNTEP::cloneTrigonometricQNTEP(
    unsigned int n, unsigned int const* map, unsigned char const* fixed, double const* values) const {
  bool ok = true;
  QNTEPEquation* copy = copyEquation(n, map, fixed, values, ok);
  return ok ? new QNT3DEquationImpTrigonometricQNTEP(Adopt(), copy) : nullptr;
}

QNT3DEquationImpTrigonometricQNTEP* QNT3DEquationImpTrigonometricQNTEP::getDerivativeTrigonometricQNTEP(
    unsigned int i) const {
  return new QNT3DEquationImpTrigonometricQNTEP(Adopt(), derivativeEquation(i));
}
