/*
 * Builds linear forms and adds weighted terms to them, reaching each term's processor equation
 * through its facade and implementation object.
 */
#include "model/QNT3DEquationImpLinearFormQNTEP.h"

#include "equations/QNTEPLinearFormEquation.h"
#include "model/QNT3DEquation.h"

QNT3DEquationImpLinearFormQNTEP::QNT3DEquationImpLinearFormQNTEP(unsigned int n)
    : QNT3DEquationImpKindQNTEP(new QNTEPLinearFormEquation(n)) {}

QNT3DEquationImpLinearFormQNTEP::QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation*& adopted)
    : QNT3DEquationImpKindQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpLinearFormQNTEP::QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation const* source)
    : QNT3DEquationImpKindQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpLinearFormQNTEP::addEquationTerm(double c, QNT3DEquation const* term) {
  QNTEPEquation const* termEquation = nullptr;
  // The facade may be null or have no implementation object, so both are checked before going down
  // to the equation. The term may be of any kind, since only the base type is needed.
  if (term != nullptr && term->getEquationImp() != nullptr)
    termEquation = term->getEquationImp()->getEquationQNTEP();
  if (termEquation == nullptr)
    return false;
  // The form stores its own copy: the caller keeps its term.
  return change([&](QNTEPLinearFormEquation& form) { form.AddEquationTerm(c, termEquation); });
}

// Gives false when a substitution has left this object with an equation that is not a linear form.
bool QNT3DEquationImpLinearFormQNTEP::removeAllTerms() {
  return change([&](QNTEPLinearFormEquation& equation) { equation.RemoveAllTerms(); });
}
