/*
 * Joins the abstract trigonometric interface to its implementation object through the facade
 * template. New, adopted and copied objects all pass through a base constructor, and the overrides
 * narrow the base's copies and derivatives to the trigonometric type.
 */
#ifndef QNT3DEQUATIONTRIGONOMETRICQNTEP_H
#define QNT3DEQUATIONTRIGONOMETRICQNTEP_H

#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpTrigonometricQNTEP.h"
#include "model/QNT3DEquationTrigonometric.h"

// The trigonometric equation over the equation processor.
class QNT3DEquationTrigonometricQNTEP
    : public QNT3DEquationFacadeQNTEP<QNT3DEquationTrigonometric, QNT3DEquationImpTrigonometricQNTEP,
                                      QNT3DEquationTrigonometricQNTEP> {
public:
  explicit QNT3DEquationTrigonometricQNTEP(unsigned int n);
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationTrigonometricQNTEP(QNT3DEquationImpTrigonometricQNTEP*& adopted)
      : QNT3DEquationFacadeQNTEP(adopted) {
    // Cleared after the base has taken the object, so that the caller does not delete what this
    // equation now holds.
    adopted = nullptr;
  }
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationTrigonometricQNTEP(QNT3DEquationImpTrigonometricQNTEP const* source)
      : QNT3DEquationFacadeQNTEP(copyOf(source)) {}
  // Copies by way of the other's implementation object; if it has none, neither has the copy.
  QNT3DEquationTrigonometricQNTEP(QNT3DEquationTrigonometricQNTEP const& other)
      : QNT3DEquationFacadeQNTEP(copyOf(other.getEquationImp())) {}
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationTrigonometricQNTEP(QNT3DEquationTrigonometricQNTEP const& other, unsigned int n, unsigned int const* map,
                                  unsigned char const* fixed, double const* values)
      : QNT3DEquationFacadeQNTEP(mappedCopyOf(other.getEquationImp(), n, map, fixed, values)) {}

  // Reached from the general clone as well, so copying through the base type keeps the
  // trigonometric kind.
  QNT3DEquationTrigonometric* cloneTrigonometric() const override { return copy(); }
  QNT3DEquationTrigonometric* cloneTrigonometric(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                 double const* values) const override {
    return copy(n, map, fixed, values);
  }
  // The family is closed under derivatives: x sin x gives sin x + x cos x, two terms of the same
  // form, so the result can keep this type.
  QNT3DEquationTrigonometric* getDerivativeTrigonometric(unsigned int i) const override { return derivative(i); }
  // With the kinds of the interface, the arguments 3.0, 2, 0, 3, 1 stand for the term 3 cos(x_0)
  // sin(x_1).
  bool addFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2) override;
  double getFunction(unsigned int kind1, unsigned int var1, unsigned int kind2, unsigned int var2) const override;
};

#endif
