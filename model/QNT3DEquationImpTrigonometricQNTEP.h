#ifndef QNT3DEQUATIONIMPTRIGONOMETRICQNTEP_H
#define QNT3DEQUATIONIMPTRIGONOMETRICQNTEP_H

#include "model/QNT3DEquationImpQNTEP.h"
#include "model/QNT3DEquationTrigonometric.h"

class QNTEPTrigonometricEquation;

// The implementation object of the kind Trigonometric.
class QNT3DEquationImpTrigonometricQNTEP : public QNT3DEquationImpQNTEP {
 public:
  explicit QNT3DEquationImpTrigonometricQNTEP(unsigned int n);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation const* source);

  bool addFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2);
  // The summed coefficient of the terms of that form.
  double getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2) const;
  QNT3DEquationImpTrigonometricQNTEP* cloneTrigonometricQNTEP() const;
  // Null when the processor cannot map the equation.
  QNT3DEquationImpTrigonometricQNTEP* cloneTrigonometricQNTEP(unsigned int n, unsigned int const* map,
                                                              unsigned char const* fixed, double const* values) const;
  QNT3DEquationImpTrigonometricQNTEP* getDerivativeTrigonometricQNTEP(unsigned int i) const;

  QNT3DEquationImp* clone() const override { return cloneTrigonometricQNTEP(); }
  QNT3DEquationImp* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                          double const* values) const override {
    return cloneTrigonometricQNTEP(n, map, fixed, values);
  }
  QNT3DEquationImp* getDerivative(unsigned int i) const override { return getDerivativeTrigonometricQNTEP(i); }

 private:
  struct Adopt {};
  QNT3DEquationImpTrigonometricQNTEP(Adopt, QNTEPEquation* adopted) : QNT3DEquationImpQNTEP(adopted) {}
};

#endif
