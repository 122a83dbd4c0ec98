/*
 * Builds the expression-tree object either by taking over the caller's equation or by cloning a
 * source that stays the caller's.
 */
#include "model/QNT3DEquationImpCommonQNTEP.h"

#include "equations/QNTEPCommonEquation.h"

QNT3DEquationImpCommonQNTEP::QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation*& adopted)
    : QNT3DEquationImpKindQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpCommonQNTEP::QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation const* source)
    : QNT3DEquationImpKindQNTEP(source != nullptr ? source->Clone() : nullptr) {}
