#ifndef QNT3DEQUATIONIMPQUADRATICQNTEP_H
#define QNT3DEQUATIONIMPQUADRATICQNTEP_H

#include "model/QNT3DEquationImpQNTEP.h"

class QNTEPQuadraticEquation;

// The implementation object of a quadratic equation.
class QNT3DEquationImpQuadraticQNTEP : public QNT3DEquationImpQNTEP {
 public:
  explicit QNT3DEquationImpQuadraticQNTEP(unsigned int n);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation const* source);

  bool addQuadratic(double c, unsigned int i, unsigned int j);
  bool addLinear(double c, unsigned int i);
  bool addConstant(double c);
  bool multiplyByScalar(double s);
  int multiplyBy(unsigned int i);
  double getConstant() const;
  double getLinear(unsigned int i) const;
  double getQuadratic(unsigned int i, unsigned int j) const;
  bool compress();
  QNT3DEquationImpQuadraticQNTEP* cloneQuadraticQNTEP() const;
  // Null when the processor cannot map the equation.
  QNT3DEquationImpQuadraticQNTEP* cloneQuadraticQNTEP(unsigned int n, unsigned int const* map,
                                                      unsigned char const* fixed, double const* values) const;
  QNT3DEquationImpQuadraticQNTEP* getDerivativeQuadraticQNTEP(unsigned int i) const;

  QNT3DEquationImp* clone() const override { return cloneQuadraticQNTEP(); }
  QNT3DEquationImp* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                          double const* values) const override {
    return cloneQuadraticQNTEP(n, map, fixed, values);
  }
  QNT3DEquationImp* getDerivative(unsigned int i) const override { return getDerivativeQuadraticQNTEP(i); }

 private:
  struct Adopt {};
  QNT3DEquationImpQuadraticQNTEP(Adopt, QNTEPEquation* adopted) : QNT3DEquationImpQNTEP(adopted) {}
};

#endif
