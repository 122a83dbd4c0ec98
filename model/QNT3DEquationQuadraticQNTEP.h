#ifndef QNT3DEQUATIONQUADRATICQNTEP_H
#define QNT3DEQUATIONQUADRATICQNTEP_H

#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpQuadraticQNTEP.h"
#include "model/QNT3DEquationQuadratic.h"

// The quadratic equation over the equation processor.
class QNT3DEquationQuadraticQNTEP
    : public QNT3DEquationFacadeQNTEP<QNT3DEquationQuadratic, QNT3DEquationImpQuadraticQNTEP,
                                      QNT3DEquationQuadraticQNTEP> {
public:
  explicit QNT3DEquationQuadraticQNTEP(unsigned int n);
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationQuadraticQNTEP(QNT3DEquationImpQuadraticQNTEP*& adopted) : QNT3DEquationFacadeQNTEP(adopted) {
    adopted = nullptr;
  }
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationQuadraticQNTEP(QNT3DEquationImpQuadraticQNTEP const* source)
      : QNT3DEquationFacadeQNTEP(copyOf(source)) {}
  QNT3DEquationQuadraticQNTEP(QNT3DEquationQuadraticQNTEP const& other)
      : QNT3DEquationFacadeQNTEP(copyOf(other.getEquationImp())) {}
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationQuadraticQNTEP(QNT3DEquationQuadraticQNTEP const& other, unsigned int n, unsigned int const* map,
                              unsigned char const* fixed, double const* values)
      : QNT3DEquationFacadeQNTEP(mappedCopyOf(other.getEquationImp(), n, map, fixed, values)) {}

  QNT3DEquationQuadratic* cloneQuadratic() const override { return copy(); }
  QNT3DEquationQuadratic* cloneQuadratic(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                         double const* values) const override {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationQuadratic* getDerivativeQuadratic(unsigned int i) const override { return derivative(i); }
  bool addQuadratic(double c, unsigned int i, unsigned int j) override;
  bool addLinear(double c, unsigned int i) override;
  bool addConstant(double c) override;
  bool multiplyByScalar(double s) override;
  int multiplyBy(unsigned int i) override;
  double getConstant() const override;
  double getLinear(unsigned int i) const override;
  double getQuadratic(unsigned int i, unsigned int j) const override;
  bool compress() override;
  // Only an object of this very class (one of a derived class would be handed out as a new
  // equation of this one) whose lower layers are still those it was made with.
  bool renew(unsigned int n) override;
};

#endif
