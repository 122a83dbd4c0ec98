#ifndef QNT3DEQUATIONIMPCOMMONQNTEP_H
#define QNT3DEQUATIONIMPCOMMONQNTEP_H

#include "model/QNT3DEquationCommon.h"
#include "model/QNT3DEquationImpKindQNTEP.h"

class QNTEPCommonEquation;

// The implementation object of an expression-tree equation.
class QNT3DEquationImpCommonQNTEP : public QNT3DEquationImpKindQNTEP<QNT3DEquationImpCommonQNTEP, QNTEPCommonEquation> {
public:
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation const* source);
  explicit QNT3DEquationImpCommonQNTEP(Adopted adopted) : QNT3DEquationImpKindQNTEP(adopted.equation) {}

  QNT3DEquationImpCommonQNTEP* cloneCommonQNTEP() const { return copy(); }
  // Null when the processor cannot map the equation.
  QNT3DEquationImpCommonQNTEP* cloneCommonQNTEP(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                double const* values) const {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationImpCommonQNTEP* getDerivativeCommonQNTEP(unsigned int i) const { return derivative(i); }
};

#endif
