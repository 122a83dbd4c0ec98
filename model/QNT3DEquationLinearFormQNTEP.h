#ifndef QNT3DEQUATIONLINEARFORMQNTEP_H
#define QNT3DEQUATIONLINEARFORMQNTEP_H

#include "model/QNT3DEquationFacadeQNTEP.h"
#include "model/QNT3DEquationImpLinearFormQNTEP.h"
#include "model/QNT3DEquationLinearForm.h"

// The linear form over the equation processor.
class QNT3DEquationLinearFormQNTEP
    : public QNT3DEquationFacadeQNTEP<QNT3DEquationLinearForm, QNT3DEquationImpLinearFormQNTEP,
                                      QNT3DEquationLinearFormQNTEP> {
public:
  explicit QNT3DEquationLinearFormQNTEP(unsigned int n);
  // Takes the implementation object over and clears the caller's pointer.
  explicit QNT3DEquationLinearFormQNTEP(QNT3DEquationImpLinearFormQNTEP*& adopted) : QNT3DEquationFacadeQNTEP(adopted) {
    adopted = nullptr;
  }
  // A copy of the implementation object; none for null.
  explicit QNT3DEquationLinearFormQNTEP(QNT3DEquationImpLinearFormQNTEP const* source)
      : QNT3DEquationFacadeQNTEP(copyOf(source)) {}
  QNT3DEquationLinearFormQNTEP(QNT3DEquationLinearFormQNTEP const& other)
      : QNT3DEquationFacadeQNTEP(copyOf(other.getEquationImp())) {}
  // The mapped copy (see QNT3DEquation::clone); without equation when mapping fails.
  QNT3DEquationLinearFormQNTEP(QNT3DEquationLinearFormQNTEP const& other, unsigned int n, unsigned int const* map,
                               unsigned char const* fixed, double const* values)
      : QNT3DEquationFacadeQNTEP(mappedCopyOf(other.getEquationImp(), n, map, fixed, values)) {}

  QNT3DEquationLinearForm* cloneLinearForm() const override { return copy(); }
  QNT3DEquationLinearForm* cloneLinearForm(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                           double const* values) const override {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationLinearForm* getDerivativeLinearForm(unsigned int i) const override { return derivative(i); }
  bool addEquationTerm(double c, QNT3DEquation const* term) override;
  bool removeAllTerms() override;
};

#endif
