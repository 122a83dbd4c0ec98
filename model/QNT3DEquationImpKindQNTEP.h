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

  // A replacement equation may be of another kind: the kind is looked up again.
  QNT3DEquationImp* substVariable(unsigned int i, unsigned int j, double a, double b) override {
    kindKnown_ = false;
    return QNT3DEquationImpQNTEP::substVariable(i, j, a, b);
  }

protected:
  // The kind of an equation taken over as the base type is looked up at the first use.
  explicit QNT3DEquationImpKindQNTEP(QNTEPEquation* adopted) : QNT3DEquationImpQNTEP(adopted) {}
  explicit QNT3DEquationImpKindQNTEP(P* adopted) : QNT3DEquationImpQNTEP(adopted), kind_(adopted), kindKnown_(true) {}

  // Owns the equation built within the concrete object (see ownInPlace).
  void ownKindInPlace(P* built) {
    ownInPlace(built);
    kind_ = built;
    kindKnown_ = true;
  }

  // The owned equation as the kind's class, null when it is missing or of another kind. Looked
  // up once per equation: a model's build changes each equation term by term.
  P* kind() {
    if (!kindKnown_) {
      kind_ = kindEquation<P>();
      kindKnown_ = true;
    }
    return kind_;
  }
  P const* kind() const { return const_cast<QNT3DEquationImpKindQNTEP*>(this)->kind(); }

  // A change of the kind's equation: false when there is none, else true after the change.
  template <class Change>
  bool change(Change apply) {
    P* equation = kind();
    if (equation == nullptr)
      return false;
    apply(*equation);
    return true;
  }
  // A query of the kind's equation, empty when there is none.
  template <class R, class Query>
  R query(R empty, Query ask) const {
    P const* equation = kind();
    return equation != nullptr ? ask(*equation) : empty;
  }

private:
  P* kind_ = nullptr;
  bool kindKnown_ = false;
};

#endif
