/*
 * Settles the general clone and derivative calls for expression-tree equations by handing them to
 * virtuals that return this kind, so a caller holding this type needs no cast.
 */
#ifndef QNT3DEQUATIONCOMMON_H
#define QNT3DEQUATIONCOMMON_H

#include "model/QNT3DEquation.h"

// An expression-tree equation, made by the parser only.
class QNT3DEquationCommon : public QNT3DEquation {
public:
  QNT3DEquation* clone() const override { return cloneCommon(); }
  QNT3DEquation* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    return cloneCommon(n, map, fixed, values);
  }
  QNT3DEquation* getDerivative(unsigned int i) const override { return getDerivativeCommon(i); }
  // Only quadratic equations report linear coefficients.
  double getLinear(unsigned int) const override { return 0.0; }

  // Concrete classes override these three functions rather than clone or getDerivative, which
  // keeps both routes giving the same result.
  virtual QNT3DEquationCommon* cloneCommon() const = 0;
  virtual QNT3DEquationCommon* cloneCommon(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                           double const* values) const = 0;
  virtual QNT3DEquationCommon* getDerivativeCommon(unsigned int i) const = 0;
};

#endif
