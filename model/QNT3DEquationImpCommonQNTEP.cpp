#include "model/QNT3DEquationImpCommonQNTEP.h"

#include "equations/QNTEPCommonEquation.h"

QNT3DEquationImpCommonQNTEP::QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation*& adopted)
    : QNT3DEquationImpQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpCommonQNTEP::QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation const* source)
    : QNT3DEquationImpQNTEP(source != nullptr ? source->Clone() : nullptr) {}

QNT3DEquationImpCommonQNTEP* QNT3DEquationImpCommonQNTEP::cloneCommonQNTEP() const {
  return new QNT3DEquationImpCommonQNTEP(Adopt(), copyEquation());
}

QNT3DEquationImpCommonQNTEP* QNT3DEquationImpCommonQNTEP::cloneCommonQNTEP(unsigned int n, unsigned int const* map,
                                                                           unsigned char const* fixed,
                                                                           double const* values) const {
  bool ok = true;
  QNTEPEquation* copy = copyEquation(n, map, fixed, values, ok);
  return ok ? new QNT3DEquationImpCommonQNTEP(Adopt(), copy) : nullptr;
}

QNT3DEquationImpCommonQNTEP* QNT3DEquationImpCommonQNTEP::getDerivativeCommonQNTEP(unsigned int i) const {
  return new QNT3DEquationImpCommonQNTEP(Adopt(), derivativeEquation(i));
}
