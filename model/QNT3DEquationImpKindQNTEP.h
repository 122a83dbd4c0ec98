#ifndef QNT3DEQUATIONIMPKINDQNTEP_H
#define QNT3DEQUATIONIMPKINDQNTEP_H

#include "model/QNT3DEquationImpQNTEP.h"

// What the implementation class Self of every kind shares: copies and derivatives as new
// objects of Self, and access to the owned equation as the kind's processor class P. Self has a
// constructor from Adopted that takes the equation over.
template <class Self, class P>
class QNT3DEquationImpKindQNTEP : public QNT3DEquationImpQNTEP {
public:
  QNT3DEquationImp* clone() const override { return copy(); }
  QNT3DEquationImp* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                          double const* values) const override {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationImp* getDerivative(unsigned int i) const override { return derivative(i); }

  // The same as new objects of Self.
  Self* copy() const { return new Self(Adopted{copyEquation()}); }
  // Null when the processor cannot map the equation.
  Self* copy(unsigned int n, unsigned int const* map, unsigned char const* fixed, double const* values) const {
    bool ok = true;
    QNTEPEquation* mapped = copyEquation(n, map, fixed, values, ok);
    return ok ? new Self(Adopted{mapped}) : nullptr;
  }
  // Without equation when variable i does not occur.
  Self* derivative(unsigned int i) const { return new Self(Adopted{derivativeEquation(i)}); }

protected:
  explicit QNT3DEquationImpKindQNTEP(QNTEPEquation* adopted) : QNT3DEquationImpQNTEP(adopted) {}

  // A change of the kind's equation: false when there is none, else true after the change.
  template <class Change>
  bool change(Change apply) {
    P* equation = kindEquation<P>();
    if (equation == nullptr)
      return false;
    apply(*equation);
    return true;
  }
  // A query of the kind's equation, empty when there is none.
  template <class R, class Query>
  R query(R empty, Query ask) const {
    P const* equation = kindEquation<P>();
    return equation != nullptr ? ask(*equation) : empty;
  }
};

#endif
