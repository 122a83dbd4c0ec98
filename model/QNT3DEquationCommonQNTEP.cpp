#include "model/QNT3DEquationCommonQNTEP.h"

QNT3DEquationCommonQNTEP::QNT3DEquationCommonQNTEP(QNT3DEquationImpCommonQNTEP*& adopted)
    : QNT3DEquationFacadeQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationCommonQNTEP::QNT3DEquationCommonQNTEP(QNT3DEquationImpCommonQNTEP const* source)
    : QNT3DEquationFacadeQNTEP(source != nullptr ? source->cloneCommonQNTEP() : nullptr) {}

QNT3DEquationCommonQNTEP::QNT3DEquationCommonQNTEP(QNT3DEquationCommonQNTEP const& other)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr ? other.getEquationImp()->cloneCommonQNTEP()
                                                                 : nullptr) {}

QNT3DEquationCommonQNTEP::QNT3DEquationCommonQNTEP(QNT3DEquationCommonQNTEP const& other, unsigned int n,
                                                   unsigned int const* map, unsigned char const* fixed,
                                                   double const* values)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr
                                   ? other.getEquationImp()->cloneCommonQNTEP(n, map, fixed, values)
                                   : nullptr) {}

QNT3DEquationCommon* QNT3DEquationCommonQNTEP::cloneCommon() const { return new QNT3DEquationCommonQNTEP(*this); }

QNT3DEquationCommon* QNT3DEquationCommonQNTEP::cloneCommon(unsigned int n, unsigned int const* map,
                                                           unsigned char const* fixed, double const* values) const {
  QNT3DEquationImpCommonQNTEP const* imp = getEquationImp();
  if (imp == nullptr)
    return new QNT3DEquationCommonQNTEP(*this);
  QNT3DEquationImpCommonQNTEP* copy = imp->cloneCommonQNTEP(n, map, fixed, values);
  return copy != nullptr ? new QNT3DEquationCommonQNTEP(copy) : nullptr;
}

QNT3DEquationCommon* QNT3DEquationCommonQNTEP::getDerivativeCommon(unsigned int i) const {
  QNT3DEquationImpCommonQNTEP const* imp = getEquationImp();
  QNT3DEquationImpCommonQNTEP* derivative = imp != nullptr ? imp->getDerivativeCommonQNTEP(i) : nullptr;
  return new QNT3DEquationCommonQNTEP(derivative);
}
