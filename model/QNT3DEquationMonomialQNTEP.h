/*
 * Joins the abstract monomial interface to an implementation object by way of a facade template
 * that takes this class as its last parameter. The constructors settle where the implementation
 * object comes from, and the overrides for copies and derivatives lean on the base's helpers.
 */
#ifndef QNT3DEQUATIONMONOMIALQNTEP_H
#define QNT3DEQUATIONMONOMIALQNTEP_H

#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpMonomialQNTEP.h"
#include "model/QNT3DEquationMonomial.h"

// The monomial over the equation processor.
class QNT3DEquationMonomialQNTEP : public QNT3DEquationFacadeQNTEP<QNT3DEquationMonomial, QNT3DEquationImpMonomialQNTEP,
                                                                   QNT3DEquationMonomialQNTEP> {
public:
  explicit QNT3DEquationMonomialQNTEP(unsigned int n, double coefficient);
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationMonomialQNTEP(QNT3DEquationImpMonomialQNTEP*& adopted) : QNT3DEquationFacadeQNTEP(adopted) {
    // The base has taken the object by now; a pointer left with the caller would be a second
    // owner.
    adopted = nullptr;
  }
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationMonomialQNTEP(QNT3DEquationImpMonomialQNTEP const* source)
      : QNT3DEquationFacadeQNTEP(copyOf(source)) {}
  // Goes through copyOf, so a source without implementation object gives a monomial without one.
  QNT3DEquationMonomialQNTEP(QNT3DEquationMonomialQNTEP const& other)
      : QNT3DEquationFacadeQNTEP(copyOf(other.getEquationImp())) {}
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationMonomialQNTEP(QNT3DEquationMonomialQNTEP const& other, unsigned int n, unsigned int const* map,
                             unsigned char const* fixed, double const* values)
      : QNT3DEquationFacadeQNTEP(mappedCopyOf(other.getEquationImp(), n, map, fixed, values)) {}

  // The general clone of the interface ends here, so a copy made through the base type is a
  // monomial too.
  QNT3DEquationMonomial* cloneMonomial() const override { return copy(); }
  QNT3DEquationMonomial* cloneMonomial(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                       double const* values) const override {
    return copy(n, map, fixed, values);
  }
  // A monomial's derivative is again a monomial, as 3 x^2 y by x gives 6 x y, so the result can
  // keep this type.
  QNT3DEquationMonomial* getDerivativeMonomial(unsigned int i) const override { return derivative(i); }
  bool addMultiplier(unsigned int variable, int power) override;
  bool setCoeff(double coefficient) override;
};

#endif
