#ifndef QNT3DEQUATIONTRIGONOMETRIC_H
#define QNT3DEQUATIONTRIGONOMETRIC_H

#include "model/QNT3DEquation.h"

// Sums of c * f1(x_i) * f2(x_j), each factor 1, x, cos x or sin x (kinds 0 to 3).
class QNT3DEquationTrigonometric : public QNT3DEquation {
public:
  QNT3DEquation* clone() const override { return cloneTrigonometric(); }
  QNT3DEquation* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    return cloneTrigonometric(n, map, fixed, values);
  }
  QNT3DEquation* getDerivative(unsigned int i) const override { return getDerivativeTrigonometric(i); }
  // Only quadratic equations report linear coefficients.
  double getLinear(unsigned int) const override { return 0.0; }

  virtual QNT3DEquationTrigonometric* cloneTrigonometric() const = 0;
  virtual QNT3DEquationTrigonometric* cloneTrigonometric(unsigned int n, unsigned int const* map,
                                                         unsigned char const* fixed, double const* values) const = 0;
  virtual QNT3DEquationTrigonometric* getDerivativeTrigonometric(unsigned int i) const = 0;
  virtual bool addFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2) = 0;
  // The summed coefficient of the terms of that form.
  virtual double getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2) const = 0;
};

// A new equation of this kind over n variables, owned by the caller.
QNT3DEquationTrigonometric* QNT3DCreateEquationTrigonometric(unsigned int n);

#endif
