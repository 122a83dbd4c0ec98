#ifndef QNT3DEQUATIONBLACKBOX_H
#define QNT3DEQUATIONBLACKBOX_H

#include "model/QNT3DEquation.h"

// An equation evaluated through the caller's procedures (see QNTEPBlackBoxEquation for the
// layout numbers of each form).
class QNT3DEquationBlackBox : public QNT3DEquation {
public:
  // The procedure types of the equation processor's black-box equation.
  typedef int (*CurveEvalProc)(void* data, unsigned int id, double t, double* out, int mode);
  typedef int (*PrepareEvalProc)(void* data, unsigned int id, double* rest);
  typedef int (*GeneralEvalProc)(void* data, unsigned int id, double* x, double* out, int mode);
  typedef int (*ParameterEvalProc)(void* data, unsigned int id, unsigned int n, double* x, double* out, int mode);

  QNT3DEquation* clone() const override { return cloneBlackBox(); }
  QNT3DEquation* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                       double const* values) const override {
    return cloneBlackBox(n, map, fixed, values);
  }
  QNT3DEquation* getDerivative(unsigned int i) const override { return getDerivativeBlackBox(i); }
  // Only quadratic equations report linear coefficients.
  double getLinear(unsigned int) const override { return 0.0; }

  virtual QNT3DEquationBlackBox* cloneBlackBox() const = 0;
  virtual QNT3DEquationBlackBox* cloneBlackBox(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                               double const* values) const = 0;
  virtual QNT3DEquationBlackBox* getDerivativeBlackBox(unsigned int i) const = 0;
  virtual bool getBounds(double& low, double& high, unsigned int variable) const = 0;
  virtual bool setBounds(double low, double high, unsigned int variable) = 0;
  // Curve form; the highest derivative order handed on is always 2.
  virtual bool setEvalProc(CurveEvalProc curve, PrepareEvalProc prepare, void* data, unsigned int id,
                           unsigned int ownDerivative, unsigned int component, unsigned int codeTerm, unsigned int n,
                           unsigned int orderStride) = 0;
  // General form over an index array.
  virtual bool setEvalProc(unsigned int const* indices, GeneralEvalProc general, void* data, unsigned int id,
                           unsigned int ownDerivative, unsigned int component, unsigned int codeTerm, unsigned int n,
                           unsigned int orderStride) = 0;
  // General form with one period per variable (0 none) and (low, high) pairs.
  virtual bool setEvalProc(double const* periods, double const* bounds, unsigned int const* indices,
                           GeneralEvalProc general, void* data, unsigned int id, unsigned int ownDerivative,
                           unsigned int n, unsigned int codeTerm) = 0;
  // n-parameter form.
  virtual bool setEvalProc(unsigned int const* indices, unsigned int id, ParameterEvalProc parameter, void* data,
                           unsigned int ownDerivative, unsigned int n, unsigned int codeTerm) = 0;
  // n-parameter form with periods and bounds.
  virtual bool setEvalProc(double const* periods, double const* bounds, unsigned int const* indices, unsigned int id,
                           ParameterEvalProc parameter, void* data, unsigned int ownDerivative, unsigned int n,
                           unsigned int codeTerm) = 0;
};

// A new equation of this kind over n variables, owned by the caller.
QNT3DEquationBlackBox* QNT3DCreateEquationBlackBox(unsigned int n);

#endif
