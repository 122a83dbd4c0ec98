/*
 * Sits between the trigonometric facade and the processor's equation. The constructors give the
 * base an equation that is new, taken over or cloned; adding and reading terms then goes through
 * the base's change and query helpers, which get the actual call as a lambda.
 */
#include "model/QNT3DEquationImpTrigonometricQNTEP.h"

#include "equations/QNTEPTrigonometricEquation.h"

QNT3DEquationImpTrigonometricQNTEP::QNT3DEquationImpTrigonometricQNTEP(unsigned int n)
    : QNT3DEquationImpKindQNTEP(new QNTEPTrigonometricEquation(n)) {}

QNT3DEquationImpTrigonometricQNTEP::QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation*& adopted)
    : QNT3DEquationImpKindQNTEP(adopted) {
  // The base is constructed before this body runs, so it has read the pointer by now, and clearing
  // the caller's leaves one owner.
  adopted = nullptr;
}

QNT3DEquationImpTrigonometricQNTEP::QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation const* source)
    : QNT3DEquationImpKindQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpTrigonometricQNTEP::addFunction(double c, unsigned int kind1, unsigned int var1,
                                                     unsigned int kind2, unsigned int var2) {
  return change([&](QNTEPTrigonometricEquation& equation) { equation.AddFunction(c, kind1, var1, kind2, var2); });
}

double QNT3DEquationImpTrigonometricQNTEP::getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2,
                                                       unsigned int var2) const {
  return query(
      0.0, [&](QNTEPTrigonometricEquation const& equation) { return equation.GetFunction(kind1, var1, kind2, var2); });
}
