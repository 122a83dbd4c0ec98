#ifndef QNT3DEQUATIONLINEARFORM_H
#define QNT3DEQUATIONLINEARFORM_H

#include "model/QNT3DEquation.h"

// A weighted sum of equations of any kind: sum c_k g_k(x).
class QNT3DEquationLinearForm : public QNT3DEquation {
public:
  QNT3DEquation* clone() const override { return cloneLinearForm(); }
  QNT3DEquation* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    return cloneLinearForm(n, map, fixed, values);
  }
  QNT3DEquation* getDerivative(unsigned int i) const override { return getDerivativeLinearForm(i); }
  // Only quadratic equations report linear coefficients.
  double getLinear(unsigned int) const override { return 0.0; }

  virtual QNT3DEquationLinearForm* cloneLinearForm() const = 0;
  virtual QNT3DEquationLinearForm* cloneLinearForm(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                   double const* values) const = 0;
  virtual QNT3DEquationLinearForm* getDerivativeLinearForm(unsigned int i) const = 0;
  // Appends c and a copy of the term's equation: the caller keeps its term. False for a null term
  // or one without equation below it.
  virtual bool addEquationTerm(double c, QNT3DEquation const* term) = 0;
  virtual bool removeAllTerms() = 0;
};

// A new equation of this kind over n variables, owned by the caller.
QNT3DEquationLinearForm* QNT3DCreateEquationLinearForm(unsigned int n);

#endif
