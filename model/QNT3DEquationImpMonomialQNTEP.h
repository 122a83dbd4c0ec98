#ifndef QNT3DEQUATIONIMPMONOMIALQNTEP_H
#define QNT3DEQUATIONIMPMONOMIALQNTEP_H

#include "model/QNT3DEquationImpQNTEP.h"
#include "model/QNT3DEquationMonomial.h"

class QNTEPMonomialEquation;

// The implementation object of the kind Monomial.
class QNT3DEquationImpMonomialQNTEP : public QNT3DEquationImpQNTEP {
 public:
  explicit QNT3DEquationImpMonomialQNTEP(unsigned int n, double coefficient);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpMonomialQNTEP(QNTEPMonomialEquation const* source);

  bool addMultiplier(unsigned int variable, int power);
  bool setCoeff(double coefficient);
  QNT3DEquationImpMonomialQNTEP* cloneMonomialQNTEP() const;
  // Null when the processor cannot map the equation.
  QNT3DEquationImpMonomialQNTEP* cloneMonomialQNTEP(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                    double const* values) const;
  QNT3DEquationImpMonomialQNTEP* getDerivativeMonomialQNTEP(unsigned int i) const;

  QNT3DEquationImp* clone() const override { return cloneMonomialQNTEP(); }
  QNT3DEquationImp* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                          double const* values) const override {
    return cloneMonomialQNTEP(n, map, fixed, values);
  }
  QNT3DEquationImp* getDerivative(unsigned int i) const override { return getDerivativeMonomialQNTEP(i); }

 private:
  struct Adopt {};
  QNT3DEquationImpMonomialQNTEP(Adopt, QNTEPEquation* adopted) : QNT3DEquationImpQNTEP(adopted) {}
};

#endif
