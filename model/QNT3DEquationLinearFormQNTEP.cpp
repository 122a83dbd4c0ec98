#include "model/QNT3DEquationLinearFormQNTEP.h"

QNT3DEquationLinearFormQNTEP::QNT3DEquationLinearFormQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(new QNT3DEquationImpLinearFormQNTEP(n)) {}

QNT3DEquationLinearFormQNTEP::QNT3DEquationLinearFormQNTEP(QNT3DEquationImpLinearFormQNTEP*& adopted)
    : QNT3DEquationFacadeQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationLinearFormQNTEP::QNT3DEquationLinearFormQNTEP(QNT3DEquationImpLinearFormQNTEP const* source)
    : QNT3DEquationFacadeQNTEP(source != nullptr ? source->cloneLinearFormQNTEP() : nullptr) {}

QNT3DEquationLinearFormQNTEP::QNT3DEquationLinearFormQNTEP(QNT3DEquationLinearFormQNTEP const& other)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr ? other.getEquationImp()->cloneLinearFormQNTEP()
                                                                 : nullptr) {}

QNT3DEquationLinearFormQNTEP::QNT3DEquationLinearFormQNTEP(QNT3DEquationLinearFormQNTEP const& other, unsigned int n,
                                                           unsigned int const* map, unsigned char const* fixed,
                                                           double const* values)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr
                                   ? other.getEquationImp()->cloneLinearFormQNTEP(n, map, fixed, values)
                                   : nullptr) {}

QNT3DEquationLinearForm* QNT3DEquationLinearFormQNTEP::cloneLinearForm() const {
  return new QNT3DEquationLinearFormQNTEP(*this);
}

QNT3DEquationLinearForm* QNT3DEquationLinearFormQNTEP::cloneLinearForm(unsigned int n, unsigned int const* map,
                                                                       unsigned char const* fixed,
                                                                       double const* values) const {
  QNT3DEquationImpLinearFormQNTEP const* imp = getEquationImp();
  if (imp == nullptr)
    return new QNT3DEquationLinearFormQNTEP(*this);
  QNT3DEquationImpLinearFormQNTEP* copy = imp->cloneLinearFormQNTEP(n, map, fixed, values);
  return copy != nullptr ? new QNT3DEquationLinearFormQNTEP(copy) : nullptr;
}

QNT3DEquationLinearForm* QNT3DEquationLinearFormQNTEP::getDerivativeLinearForm(unsigned int i) const {
  QNT3DEquationImpLinearFormQNTEP const* imp = getEquationImp();
  QNT3DEquationImpLinearFormQNTEP* derivative = imp != nullptr ? imp->getDerivativeLinearFormQNTEP(i) : nullptr;
  return new QNT3DEquationLinearFormQNTEP(derivative);
}

bool QNT3DEquationLinearFormQNTEP::addEquationTerm(double c, QNT3DEquation const* term) {
  QNT3DEquationImpLinearFormQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addEquationTerm(c, term);
}

bool QNT3DEquationLinearFormQNTEP::removeAllTerms() {
  QNT3DEquationImpLinearFormQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->removeAllTerms();
}

QNT3DEquationLinearForm* QNT3DCreateEquationLinearForm(unsigned int n) { return new QNT3DEquationLinearFormQNTEP(n); }
