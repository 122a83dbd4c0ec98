#ifndef QNT3DEQUATIONQUADRATIC_H
#define QNT3DEQUATIONQUADRATIC_H

#include "model/QNT3DEquation.h"

// A polynomial of degree at most two: c_ij x_i x_j + c_i x_i + c. The changes report false
// when the equation has nothing below it.
class QNT3DEquationQuadratic : public QNT3DEquation {
public:
  QNT3DEquation* clone() const override { return cloneQuadratic(); }
  QNT3DEquation* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    return cloneQuadratic(n, map, fixed, values);
  }
  QNT3DEquation* getDerivative(unsigned int i) const override { return getDerivativeQuadratic(i); }
  QNT3DEquationQuadratic* asQuadratic() override { return this; }

  virtual QNT3DEquationQuadratic* cloneQuadratic() const = 0;
  virtual QNT3DEquationQuadratic* cloneQuadratic(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                 double const* values) const = 0;
  virtual QNT3DEquationQuadratic* getDerivativeQuadratic(unsigned int i) const = 0;
  // Appending terms; equal monomials are merged by compress only.
  virtual bool addQuadratic(double c, unsigned int i, unsigned int j) = 0;
  virtual bool addLinear(double c, unsigned int i) = 0;
  virtual bool addConstant(double c) = 0;
  virtual bool multiplyByScalar(double s) = 0;
  // Multiplies an affine equation by x_i: 0 done; 1 nothing changed (not affine, or no
  // equation below).
  virtual int multiplyBy(unsigned int i) = 0;
  virtual double getQuadratic(unsigned int i, unsigned int j) const = 0;
  virtual double getConstant() const = 0;
  virtual bool compress() = 0;
  // Back to the state of a new equation over n variables (QNT3DEquations keeps emptied
  // equations for its next build); false, and nothing changed, when it cannot be.
  virtual bool renew(unsigned int n) = 0;
};

// A new quadratic equation over n variables, owned by the caller.
QNT3DEquationQuadratic* QNT3DCreateEquationQuadratic(unsigned int n);

#endif
