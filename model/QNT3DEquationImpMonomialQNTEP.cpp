/*
 * Builds monomials and changes their coefficient and multipliers through change(). After a
 * substitution that turned the monomial into a linear form, these setters return false and change
 * nothing.
 */
#include "model/QNT3DEquationImpMonomialQNTEP.h"

#include "equations/QNTEPMonomialEquation.h"

QNT3DEquationImpMonomialQNTEP::QNT3DEquationImpMonomialQNTEP(unsigned int n, double coefficient)
    : QNT3DEquationImpKindQNTEP(new QNTEPMonomialEquation(n, coefficient)) {}

QNT3DEquationImpMonomialQNTEP::QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation*& adopted)
    : QNT3DEquationImpKindQNTEP(adopted) {
  // Cleared only after the base has taken the pointer, so that one owner remains.
  adopted = nullptr;
}

QNT3DEquationImpMonomialQNTEP::QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation const* source)
    : QNT3DEquationImpKindQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpMonomialQNTEP::addMultiplier(unsigned int variable, int power) {
  return change([&](QNTEPMonomialEquation& equation) { equation.AddMultiplier(variable, power); });
}

bool QNT3DEquationImpMonomialQNTEP::setCoeff(double coefficient) {
  return change([&](QNTEPMonomialEquation& equation) { equation.SetCoeff(coefficient); });
}
