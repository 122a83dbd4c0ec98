#ifndef QNT3DEQUATIONCOMMONQNTEP_H
#define QNT3DEQUATIONCOMMONQNTEP_H

#include "model/QNT3DEquationCommon.h"
#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpCommonQNTEP.h"

// The kind Common over the equation processor.
class QNT3DEquationCommonQNTEP : public QNT3DEquationFacadeQNTEP<QNT3DEquationCommon, QNT3DEquationImpCommonQNTEP> {
 public:
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationCommonQNTEP(QNT3DEquationImpCommonQNTEP*& adopted);
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationCommonQNTEP(QNT3DEquationImpCommonQNTEP const* source);
  QNT3DEquationCommonQNTEP(QNT3DEquationCommonQNTEP const& other);
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationCommonQNTEP(QNT3DEquationCommonQNTEP const& other, unsigned int n, unsigned int const* map,
                           unsigned char const* fixed, double const* values);

  QNT3DEquationCommon* cloneCommon() const override;
  QNT3DEquationCommon* cloneCommon(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                   double const* values) const override;
  QNT3DEquationCommon* getDerivativeCommon(unsigned int i) const override;
};

#endif
