#ifndef QNT3DEQUATIONIMPMONOMIALQNTEP_H
#define QNT3DEQUATIONIMPMONOMIALQNTEP_H

#include "model/QNT3DEquationImpKindQNTEP.h"
#include "model/QNT3DEquationMonomial.h"

class QNTEPMonomialEquation;

// The implementation object of a monomial.
class QNT3DEquationImpMonomialQNTEP
    : public QNT3DEquationImpKindQNTEP<QNT3DEquationImpMonomialQNTEP, QNTEPMonomialEquation> {
public:
  explicit QNT3DEquationImpMonomialQNTEP(unsigned int n, double coefficient);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation const* source);
  explicit QNT3DEquationImpMonomialQNTEP(Adopted adopted) : QNT3DEquationImpKindQNTEP(adopted.equation) {}

  bool addMultiplier(unsigned int variable, int power);
  bool setCoeff(double coefficient);
  QNT3DEquationImpMonomialQNTEP* cloneMonomialQNTEP() const { return copy(); }
  // Null when the processor cannot map the equation.
  QNT3DEquationImpMonomialQNTEP* cloneMonomialQNTEP(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                    double const* values) const {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationImpMonomialQNTEP* getDerivativeMonomialQNTEP(unsigned int i) const { return derivative(i); }
};

#endif
