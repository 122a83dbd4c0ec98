#ifndef QNT3DEQUATIONIMPQUADRATICQNTEP_H
#define QNT3DEQUATIONIMPQUADRATICQNTEP_H

#include "equations/QNTEPQuadraticEquation.h"
#include "model/QNT3DEquationImpKindQNTEP.h"
#include "model/QNT3DEquationQuadratic.h"

// The implementation object of a quadratic equation.
class QNT3DEquationImpQuadraticQNTEP
    : public QNT3DEquationImpKindQNTEP<QNT3DEquationImpQuadraticQNTEP, QNTEPQuadraticEquation> {
public:
  explicit QNT3DEquationImpQuadraticQNTEP(unsigned int n);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation const* source);
  explicit QNT3DEquationImpQuadraticQNTEP(Adopted adopted) : QNT3DEquationImpKindQNTEP(adopted.equation) {}
  ~QNT3DEquationImpQuadraticQNTEP() override;

  bool addQuadratic(double c, unsigned int i, unsigned int j);
  bool addLinear(double c, unsigned int i);
  bool addConstant(double c);
  bool multiplyByScalar(double s);
  // 0 done; 1 nothing changed (not affine, or no equation).
  int multiplyBy(unsigned int i);
  double getConstant() const;
  double getLinear(unsigned int i) const;
  double getQuadratic(unsigned int i, unsigned int j) const;
  bool compress();
  // Back to the state of a new object over n variables; false, and nothing changed, when the
  // equation is no longer the one built within this object.
  bool renew(unsigned int n);
  QNT3DEquationImpQuadraticQNTEP* cloneQuadraticQNTEP() const { return copy(); }
  // Null when the processor cannot map the equation.
  QNT3DEquationImpQuadraticQNTEP* cloneQuadraticQNTEP(unsigned int n, unsigned int const* map,
                                                      unsigned char const* fixed, double const* values) const {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationImpQuadraticQNTEP* getDerivativeQuadraticQNTEP(unsigned int i) const { return derivative(i); }

private:
  // A new equation's processor equation: the models make quadratic equations by the thousand,
  // and this saves one allocation each.
  alignas(QNTEPQuadraticEquation) unsigned char room_[sizeof(QNTEPQuadraticEquation)];
};

#endif
