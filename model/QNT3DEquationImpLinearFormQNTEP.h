#ifndef QNT3DEQUATIONIMPLINEARFORMQNTEP_H
#define QNT3DEQUATIONIMPLINEARFORMQNTEP_H

#include "model/QNT3DEquationImpQNTEP.h"
#include "model/QNT3DEquationLinearForm.h"

class QNTEPLinearFormEquation;

// The implementation object of the kind LinearForm.
class QNT3DEquationImpLinearFormQNTEP : public QNT3DEquationImpQNTEP {
 public:
  explicit QNT3DEquationImpLinearFormQNTEP(unsigned int n);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation const* source);

  // Appends c and a copy of the term's equation: the caller keeps its term. False for a null term
  // or one without equation below it.
  bool addEquationTerm(double c, QNT3DEquation const* term);
  bool removeAllTerms();
  QNT3DEquationImpLinearFormQNTEP* cloneLinearFormQNTEP() const;
  // Null when the processor cannot map the equation.
  QNT3DEquationImpLinearFormQNTEP* cloneLinearFormQNTEP(unsigned int n, unsigned int const* map,
                                                        unsigned char const* fixed, double const* values) const;
  QNT3DEquationImpLinearFormQNTEP* getDerivativeLinearFormQNTEP(unsigned int i) const;

  QNT3DEquationImp* clone() const override { return cloneLinearFormQNTEP(); }
  QNT3DEquationImp* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                          double const* values) const override {
    return cloneLinearFormQNTEP(n, map, fixed, values);
  }
  QNT3DEquationImp* getDerivative(unsigned int i) const override { return getDerivativeLinearFormQNTEP(i); }

 private:
  struct Adopt {};
  QNT3DEquationImpLinearFormQNTEP(Adopt, QNTEPEquation* adopted) : QNT3DEquationImpQNTEP(adopted) {}
};

#endif
