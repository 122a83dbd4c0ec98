#ifndef QNT3DEQUATIONIMPTRIGONOMETRICQNTEP_H
#define QNT3DEQUATIONIMPTRIGONOMETRICQNTEP_H

#include "model/QNT3DEquationImpKindQNTEP.h"
#include "model/QNT3DEquationTrigonometric.h"

class QNTEPTrigonometricEquation;

// The implementation object of a trigonometric equation.
class QNT3DEquationImpTrigonometricQNTEP
    : public QNT3DEquationImpKindQNTEP<QNT3DEquationImpTrigonometricQNTEP, QNTEPTrigonometricEquation> {
public:
  explicit QNT3DEquationImpTrigonometricQNTEP(unsigned int n);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpTrigonometricQNTEP(QNTEPTrigonometricEquation const* source);
  explicit QNT3DEquationImpTrigonometricQNTEP(Adopted adopted) : QNT3DEquationImpKindQNTEP(adopted.equation) {}

  bool addFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2);
  double getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2) const;
  QNT3DEquationImpTrigonometricQNTEP* cloneTrigonometricQNTEP() const { return copy(); }
  // Null when the processor cannot map the equation.
  QNT3DEquationImpTrigonometricQNTEP* cloneTrigonometricQNTEP(unsigned int n, unsigned int const* map,
                                                              unsigned char const* fixed, double const* values) const {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationImpTrigonometricQNTEP* getDerivativeTrigonometricQNTEP(unsigned int i) const { return derivative(i); }
};

#endif
