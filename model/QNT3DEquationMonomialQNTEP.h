#ifndef QNT3DEQUATIONMONOMIALQNTEP_H
#define QNT3DEQUATIONMONOMIALQNTEP_H

#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpMonomialQNTEP.h"
#include "model/QNT3DEquationMonomial.h"

// The kind Monomial over the equation processor.
class QNT3DEquationMonomialQNTEP
    : public QNT3DEquationFacadeQNTEP<QNT3DEquationMonomial, QNT3DEquationImpMonomialQNTEP> {
 public:
  explicit QNT3DEquationMonomialQNTEP(unsigned int n, double coefficient);
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationMonomialQNTEP(QNT3DEquationImpMonomialQNTEP*& adopted);
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationMonomialQNTEP(QNT3DEquationImpMonomialQNTEP const* source);
  QNT3DEquationMonomialQNTEP(QNT3DEquationMonomialQNTEP const& other);
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationMonomialQNTEP(QNT3DEquationMonomialQNTEP const& other, unsigned int n, unsigned int const* map,
                             unsigned char const* fixed, double const* values);

  QNT3DEquationMonomial* cloneMonomial() const override;
  QNT3DEquationMonomial* cloneMonomial(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                       double const* values) const override;
  QNT3DEquationMonomial* getDerivativeMonomial(unsigned int i) const override;
  bool addMultiplier(unsigned int variable, int power) override;
  bool setCoeff(double coefficient) override;
};

#endif
