#ifndef QNT3DEQUATIONIMPQNTEP_H
#define QNT3DEQUATIONIMPQNTEP_H

#include "model/QNT3DEquationImp.h"

class QNTEPEquation;

// What the implementation objects of every kind share: the owned equation of the equation
// processor. It is held as the processor's base type because a derivative or a substitution
// may be an equation of another kind (the derivative of a linear form with one term is that
// term's derivative; substituting in a monomial gives a linear form). Such an object still
// evaluates, differentiates and solves; only the operations of its own kind then find no
// equation of that kind and give the empty result.
class QNT3DEquationImpQNTEP : public QNT3DEquationImp {
public:
  ~QNT3DEquationImpQNTEP() override;

  // The processor may hand back a new equation for this one; it then replaces the old one.
  QNT3DEquationImp* substVariable(unsigned int i, unsigned int j, double a, double b) override;
  QNTEPEquation* getEquationQNTEP() override { return equation_; }
  QNTEPEquation const* getEquationQNTEP() const override { return equation_; }

protected:
  // An equation handed to a constructor to be taken over.
  struct Adopted {
    QNTEPEquation* equation;
  };

  // Takes the equation over (null allowed).
  explicit QNT3DEquationImpQNTEP(QNTEPEquation* adopted) : equation_(adopted) {}

  // Owns an equation built within the derived object's storage: it is ended there, not deleted.
  void ownInPlace(QNTEPEquation* built) { equation_ = inPlace_ = built; }
  // Whether the owned equation is still the one built within the derived object's storage.
  bool ownsInPlace() const { return equation_ != nullptr && equation_ == inPlace_; }
  // Ends or deletes the owned equation. The destructor of a kind whose equation may be in its
  // storage calls it while that storage is still there.
  void releaseEquation();

  // The owned equation as its kind, null when it is missing or of another kind.
  template <class P>
  P* kindEquation() {
    return dynamic_cast<P*>(equation_);
  }
  template <class P>
  P const* kindEquation() const {
    return dynamic_cast<P const*>(equation_);
  }

  // Copies for the kind clones and derivatives of the concrete classes: new equations owned
  // by the caller, or null. A mapped copy of a missing equation is missing too (ok stays
  // true); ok becomes false only when the processor refuses to map an existing equation.
  QNTEPEquation* copyEquation() const;
  QNTEPEquation* copyEquation(unsigned int n, unsigned int const* map, unsigned char const* fixed, double const* values,
                              bool& ok) const;
  QNTEPEquation* derivativeEquation(unsigned int i) const;

private:
  void dispose(QNTEPEquation* equation);

  QNTEPEquation* equation_;
  QNTEPEquation* inPlace_ = nullptr;
};

#endif
