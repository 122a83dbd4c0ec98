#include "model/QNT3DEquationImpLinearFormQNTEP.h"

#include "equations/QNTEPLinearFormEquation.h"
#include "model/QNT3DEquation.h"

QNT3DEquationImpLinearFormQNTEP::QNT3DEquationImpLinearFormQNTEP(unsigned int n)
    : QNT3DEquationImpQNTEP(new QNTEPLinearFormEquation(n)) {}

QNT3DEquationImpLinearFormQNTEP::QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation*& adopted)
    : QNT3DEquationImpQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpLinearFormQNTEP::QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation const* source)
    : QNT3DEquationImpQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpLinearFormQNTEP::addEquationTerm(double c, QNT3DEquation const* term) {
  QNTEPLinearFormEquation* equation = kindEquation<QNTEPLinearFormEquation>();
  if (equation == nullptr || term == nullptr || term->getEquationImp() == nullptr)
    return false;
  QNTEPEquation const* termEquation = term->getEquationImp()->getEquationQNTEP();
  if (termEquation == nullptr)
    return false;
  // The form stores its own copy: the caller keeps its term.
  equation->AddEquationTerm(c, termEquation);
  return true;
}

bool QNT3DEquationImpLinearFormQNTEP::removeAllTerms() {
  QNTEPLinearFormEquation* equation = kindEquation<QNTEPLinearFormEquation>();
  if (equation == nullptr)
    return false;
  equation->RemoveAllTerms();
  return true;
}

QNT3DEquationImpLinearFormQNTEP* QNT3DEquationImpLinearFormQNTEP::cloneLinearFormQNTEP() const {
  return new QNT3DEquationImpLinearFormQNTEP(Adopt(), copyEquation());
}

QNT3DEquationImpLinearFormQNTEP* QNT3DEquationImpLinearFormQNTEP::cloneLinearFormQNTEP(unsigned int n,
                                                                                       unsigned int const* map,
                                                                                       unsigned char const* fixed,
                                                                                       double const* values) const {
  bool ok = true;
  QNTEPEquation* copy = copyEquation(n, map, fixed, values, ok);
  return ok ? new QNT3DEquationImpLinearFormQNTEP(Adopt(), copy) : nullptr;
}

QNT3DEquationImpLinearFormQNTEP* QNT3DEquationImpLinearFormQNTEP::getDerivativeLinearFormQNTEP(unsigned int i) const {
  return new QNT3DEquationImpLinearFormQNTEP(Adopt(), derivativeEquation(i));
}
