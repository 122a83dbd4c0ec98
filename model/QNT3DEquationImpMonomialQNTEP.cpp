#include "model/QNT3DEquationImpMonomialQNTEP.h"

#include "equations/QNTEPMonomialEquation.h"

QNT3DEquationImpMonomialQNTEP::QNT3DEquationImpMonomialQNTEP(unsigned int n, double coefficient)
    : QNT3DEquationImpQNTEP(new QNTEPMonomialEquation(n, coefficient)) {}

QNT3DEquationImpMonomialQNTEP::QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation*& adopted)
    : QNT3DEquationImpQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpMonomialQNTEP::QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation const* source)
    : QNT3DEquationImpQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpMonomialQNTEP::addMultiplier(unsigned int variable, int power) {
  QNTEPMonomialEquation* equation = kindEquation<QNTEPMonomialEquation>();
  if (equation == nullptr)
    return false;
  equation->AddMultiplier(variable, power);
  return true;
}

bool QNT3DEquationImpMonomialQNTEP::setCoeff(double coefficient) {
  QNTEPMonomialEquation* equation = kindEquation<QNTEPMonomialEquation>();
  if (equation == nullptr)
    return false;
  equation->SetCoeff(coefficient);
  return true;
}

QNT3DEquationImpMonomialQNTEP* QNT3DEquationImpMonomialQNTEP::cloneMonomialQNTEP() const {
  return new QNT3DEquationImpMonomialQNTEP(Adopt(), copyEquation());
}

QNT3DEquationImpMonomialQNTEP* QNT3DEquationImpMonomialQNTEP::cloneMonomialQNTEP(unsigned int n,
                                                                                 unsigned int const* map,
                                                                                 unsigned char const* fixed,
                                                                                 double const* values) const {
  bool ok = true;
  QNTEPEquation* copy = copyEquation(n, map, fixed, values, ok);
  return ok ? new QNT3DEquationImpMonomialQNTEP(Adopt(), copy) : nullptr;
}

QNT3DEquationImpMonomialQNTEP* QNT3DEquationImpMonomialQNTEP::getDerivativeMonomialQNTEP(unsigned int i) const {
  return new QNT3DEquationImpMonomialQNTEP(Adopt(), derivativeEquation(i));
}
