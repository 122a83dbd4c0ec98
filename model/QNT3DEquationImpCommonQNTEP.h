#ifndef QNT3DEQUATIONIMPCOMMONQNTEP_H
#define QNT3DEQUATIONIMPCOMMONQNTEP_H

#include "model/QNT3DEquationCommon.h"
#include "model/QNT3DEquationImpQNTEP.h"

class QNTEPCommonEquation;

// The implementation object of the kind Common.
class QNT3DEquationImpCommonQNTEP : public QNT3DEquationImpQNTEP {
 public:
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpCommonQNTEP(QNTEPCommonEquation const* source);

  QNT3DEquationImpCommonQNTEP* cloneCommonQNTEP() const;
  // Null when the processor cannot map the equation.
  QNT3DEquationImpCommonQNTEP* cloneCommonQNTEP(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                double const* values) const;
  QNT3DEquationImpCommonQNTEP* getDerivativeCommonQNTEP(unsigned int i) const;

  QNT3DEquationImp* clone() const override { return cloneCommonQNTEP(); }
  QNT3DEquationImp* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                          double const* values) const override {
    return cloneCommonQNTEP(n, map, fixed, values);
  }
  QNT3DEquationImp* getDerivative(unsigned int i) const override { return getDerivativeCommonQNTEP(i); }

 private:
  struct Adopt {};
  QNT3DEquationImpCommonQNTEP(Adopt, QNTEPEquation* adopted) : QNT3DEquationImpQNTEP(adopted) {}
};

#endif
