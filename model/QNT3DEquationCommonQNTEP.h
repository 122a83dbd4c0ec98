#ifndef QNT3DEQUATIONCOMMONQNTEP_H
#define QNT3DEQUATIONCOMMONQNTEP_H

#include "model/QNT3DEquationCommon.h"
#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpCommonQNTEP.h"

// The expression-tree equation over the equation processor.
class QNT3DEquationCommonQNTEP
    : public QNT3DEquationFacadeQNTEP<QNT3DEquationCommon, QNT3DEquationImpCommonQNTEP, QNT3DEquationCommonQNTEP> {
public:
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationCommonQNTEP(QNT3DEquationImpCommonQNTEP*& adopted) : QNT3DEquationFacadeQNTEP(adopted) {
    adopted = nullptr;
  }
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationCommonQNTEP(QNT3DEquationImpCommonQNTEP const* source)
      : QNT3DEquationFacadeQNTEP(copyOf(source)) {}
  QNT3DEquationCommonQNTEP(QNT3DEquationCommonQNTEP const& other)
      : QNT3DEquationFacadeQNTEP(copyOf(other.getEquationImp())) {}
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationCommonQNTEP(QNT3DEquationCommonQNTEP const& other, unsigned int n, unsigned int const* map,
                           unsigned char const* fixed, double const* values)
      : QNT3DEquationFacadeQNTEP(mappedCopyOf(other.getEquationImp(), n, map, fixed, values)) {}

  QNT3DEquationCommon* cloneCommon() const override { return copy(); }
  QNT3DEquationCommon* cloneCommon(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                   double const* values) const override {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationCommon* getDerivativeCommon(unsigned int i) const override { return derivative(i); }
};

#endif
