/*
 * Forwards the edits of a linear form to its implementation object, fetched anew on each call.
 * Both edits answer false when there is no such object, and otherwise pass on its own answer.
 */
#include "model/QNT3DEquationLinearFormQNTEP.h"

QNT3DEquationLinearFormQNTEP::QNT3DEquationLinearFormQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(InPlace{}, n) {}

bool QNT3DEquationLinearFormQNTEP::addEquationTerm(double c, QNT3DEquation const* term) {
  QNT3DEquationImpLinearFormQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addEquationTerm(c, term);
}

bool QNT3DEquationLinearFormQNTEP::removeAllTerms() {
  QNT3DEquationImpLinearFormQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->removeAllTerms();
}

QNT3DEquationLinearForm* QNT3DCreateEquationLinearForm(unsigned int n) { return new QNT3DEquationLinearFormQNTEP(n); }
