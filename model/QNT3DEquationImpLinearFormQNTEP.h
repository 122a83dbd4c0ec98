#ifndef QNT3DEQUATIONIMPLINEARFORMQNTEP_H
#define QNT3DEQUATIONIMPLINEARFORMQNTEP_H

#include "model/QNT3DEquationImpKindQNTEP.h"
#include "model/QNT3DEquationLinearForm.h"

class QNTEPLinearFormEquation;

// The implementation object of a linear form.
class QNT3DEquationImpLinearFormQNTEP
    : public QNT3DEquationImpKindQNTEP<QNT3DEquationImpLinearFormQNTEP, QNTEPLinearFormEquation> {
public:
  explicit QNT3DEquationImpLinearFormQNTEP(unsigned int n);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpLinearFormQNTEP(QNTEPLinearFormEquation const* source);
  explicit QNT3DEquationImpLinearFormQNTEP(Adopted adopted) : QNT3DEquationImpKindQNTEP(adopted.equation) {}

  // False for a null term or one without equation below it; the form keeps a copy.
  bool addEquationTerm(double c, QNT3DEquation const* term);
  bool removeAllTerms();
  QNT3DEquationImpLinearFormQNTEP* cloneLinearFormQNTEP() const { return copy(); }
  // Null when the processor cannot map the equation.
  QNT3DEquationImpLinearFormQNTEP* cloneLinearFormQNTEP(unsigned int n, unsigned int const* map,
                                                        unsigned char const* fixed, double const* values) const {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationImpLinearFormQNTEP* getDerivativeLinearFormQNTEP(unsigned int i) const { return derivative(i); }
};

#endif
