/*
 * Passes bounds and evaluation procedures of a black-box equation down to its implementation
 * object, and answers false when there is none. The setEvalProc overloads are told apart by the
 * procedure's type and by the order of the leading arguments, and each hands its arguments on in
 * the order received. The factory at the end gives code that knows only the abstract class a
 * working equation.
 */
#include "model/QNT3DEquationBlackBoxQNTEP.h"

// The InPlace tag has the base construct the implementation inside this object's own storage,
// passing n to its constructor. The base destructor recognises that address and runs the
// destructor there instead of delete.
QNT3DEquationBlackBoxQNTEP::QNT3DEquationBlackBoxQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(InPlace{}, n) {}

// Without an implementation low and high keep the caller's values.
bool QNT3DEquationBlackBoxQNTEP::getBounds(double& low, double& high, unsigned int variable) const {
  QNT3DEquationImpBlackBoxQNTEP const* imp = getEquationImp();
  return imp != nullptr && imp->getBounds(low, high, variable);
}

bool QNT3DEquationBlackBoxQNTEP::setBounds(double low, double high, unsigned int variable) {
  QNT3DEquationImpBlackBoxQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->setBounds(low, high, variable);
}

bool QNT3DEquationBlackBoxQNTEP::setEvalProc(CurveEvalProc curve, PrepareEvalProc prepare, void* data, unsigned int id,
                                             unsigned int ownDerivative, unsigned int component, unsigned int codeTerm,
                                             unsigned int n, unsigned int orderStride) {
  QNT3DEquationImpBlackBoxQNTEP* imp = getEquationImp();
  return imp != nullptr &&
         imp->setEvalProc(curve, prepare, data, id, ownDerivative, component, codeTerm, n, orderStride);
}

// Here codeTerm comes before n, as in the curve form, while the three overloads below take n
// before codeTerm. Both are unsigned int, so a swapped pair compiles without complaint.
bool QNT3DEquationBlackBoxQNTEP::setEvalProc(unsigned int const* indices, GeneralEvalProc general, void* data,
                                             unsigned int id, unsigned int ownDerivative, unsigned int component,
                                             unsigned int codeTerm, unsigned int n, unsigned int orderStride) {
  QNT3DEquationImpBlackBoxQNTEP* imp = getEquationImp();
  return imp != nullptr &&
         imp->setEvalProc(indices, general, data, id, ownDerivative, component, codeTerm, n, orderStride);
}

bool QNT3DEquationBlackBoxQNTEP::setEvalProc(double const* periods, double const* bounds, unsigned int const* indices,
                                             GeneralEvalProc general, void* data, unsigned int id,
                                             unsigned int ownDerivative, unsigned int n, unsigned int codeTerm) {
  QNT3DEquationImpBlackBoxQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->setEvalProc(periods, bounds, indices, general, data, id, ownDerivative, n, codeTerm);
}

// The id stands before the procedure in the n-parameter forms and after data in the general ones.
bool QNT3DEquationBlackBoxQNTEP::setEvalProc(unsigned int const* indices, unsigned int id, ParameterEvalProc parameter,
                                             void* data, unsigned int ownDerivative, unsigned int n,
                                             unsigned int codeTerm) {
  QNT3DEquationImpBlackBoxQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->setEvalProc(indices, id, parameter, data, ownDerivative, n, codeTerm);
}

bool QNT3DEquationBlackBoxQNTEP::setEvalProc(double const* periods, double const* bounds, unsigned int const* indices,
                                             unsigned int id, ParameterEvalProc parameter, void* data,
                                             unsigned int ownDerivative, unsigned int n, unsigned int codeTerm) {
  QNT3DEquationImpBlackBoxQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->setEvalProc(periods, bounds, indices, id, parameter, data, ownDerivative, n, codeTerm);
}

// The caller owns the result and may delete it through the abstract type, since the root
// destructor is virtual.
QNT3DEquationBlackBox* QNT3DCreateEquationBlackBox(unsigned int n) { return new QNT3DEquationBlackBoxQNTEP(n); }
