#ifndef QNT3DEQUATIONIMPBLACKBOXQNTEP_H
#define QNT3DEQUATIONIMPBLACKBOXQNTEP_H

#include "model/QNT3DEquationBlackBox.h"
#include "model/QNT3DEquationImpKindQNTEP.h"

class QNTEPBlackBoxEquation;

// The implementation object of a black-box equation.
class QNT3DEquationImpBlackBoxQNTEP
    : public QNT3DEquationImpKindQNTEP<QNT3DEquationImpBlackBoxQNTEP, QNTEPBlackBoxEquation> {
public:
  explicit QNT3DEquationImpBlackBoxQNTEP(unsigned int n);
  // Takes the equation over and clears the caller's pointer.
  explicit QNT3DEquationImpBlackBoxQNTEP(QNTEPBlackBoxEquation*& adopted);
  // A copy of the equation; none for null.
  explicit QNT3DEquationImpBlackBoxQNTEP(QNTEPBlackBoxEquation const* source);
  explicit QNT3DEquationImpBlackBoxQNTEP(Adopted adopted) : QNT3DEquationImpKindQNTEP(adopted.equation) {}

  typedef QNT3DEquationBlackBox::CurveEvalProc CurveEvalProc;
  typedef QNT3DEquationBlackBox::PrepareEvalProc PrepareEvalProc;
  typedef QNT3DEquationBlackBox::GeneralEvalProc GeneralEvalProc;
  typedef QNT3DEquationBlackBox::ParameterEvalProc ParameterEvalProc;

  bool getBounds(double& low, double& high, unsigned int variable) const;
  bool setBounds(double low, double high, unsigned int variable);
  // Curve form; the highest derivative order handed on is always 2.
  bool setEvalProc(CurveEvalProc curve, PrepareEvalProc prepare, void* data, unsigned int id,
                   unsigned int ownDerivative, unsigned int component, unsigned int codeTerm, unsigned int n,
                   unsigned int orderStride);
  // General form over an index array.
  bool setEvalProc(unsigned int const* indices, GeneralEvalProc general, void* data, unsigned int id,
                   unsigned int ownDerivative, unsigned int component, unsigned int codeTerm, unsigned int n,
                   unsigned int orderStride);
  // General form with one period per variable (0 none) and (low, high) pairs.
  bool setEvalProc(double const* periods, double const* bounds, unsigned int const* indices, GeneralEvalProc general,
                   void* data, unsigned int id, unsigned int ownDerivative, unsigned int n, unsigned int codeTerm);
  // n-parameter form.
  bool setEvalProc(unsigned int const* indices, unsigned int id, ParameterEvalProc parameter, void* data,
                   unsigned int ownDerivative, unsigned int n, unsigned int codeTerm);
  // n-parameter form with periods and bounds.
  bool setEvalProc(double const* periods, double const* bounds, unsigned int const* indices, unsigned int id,
                   ParameterEvalProc parameter, void* data, unsigned int ownDerivative, unsigned int n,
                   unsigned int codeTerm);
  QNT3DEquationImpBlackBoxQNTEP* cloneBlackBoxQNTEP() const { return copy(); }
  // Null when the processor cannot map the equation.
  QNT3DEquationImpBlackBoxQNTEP* cloneBlackBoxQNTEP(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                    double const* values) const {
    return copy(n, map, fixed, values);
  }
  QNT3DEquationImpBlackBoxQNTEP* getDerivativeBlackBoxQNTEP(unsigned int i) const { return derivative(i); }
};

#endif
