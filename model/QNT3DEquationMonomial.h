#ifndef QNT3DEQUATIONMONOMIAL_H
#define QNT3DEQUATIONMONOMIAL_H

#include "model/QNT3DEquation.h"

// c * prod x_i^p_i with integer powers.
class QNT3DEquationMonomial : public QNT3DEquation {
public:
  QNT3DEquation* clone() const override { return cloneMonomial(); }
  QNT3DEquation* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    return cloneMonomial(n, map, fixed, values);
  }
  QNT3DEquation* getDerivative(unsigned int i) const override { return getDerivativeMonomial(i); }
  // Only quadratic equations report linear coefficients.
  double getLinear(unsigned int) const override { return 0.0; }

  virtual QNT3DEquationMonomial* cloneMonomial() const = 0;
  virtual QNT3DEquationMonomial* cloneMonomial(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                               double const* values) const = 0;
  virtual QNT3DEquationMonomial* getDerivativeMonomial(unsigned int i) const = 0;
  virtual bool addMultiplier(unsigned int variable, int power) = 0;
  virtual bool setCoeff(double coefficient) = 0;
};

// A new equation of this kind over n variables, owned by the caller.
QNT3DEquationMonomial* QNT3DCreateEquationMonomial(unsigned int n, double coefficient);

#endif
