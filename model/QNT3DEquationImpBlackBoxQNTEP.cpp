/*
 * Connects a black-box equation's callbacks and variable bounds to the processor equation that
 * calls them. Setters run through change() and getBounds through query(), both of which look for
 * the owned equation as a QNTEPBlackBoxEquation and give false when it is missing or of another
 * kind. The setEvalProc overloads differ in callback type and argument order, and each hands its
 * arguments to the processor in the order it received them.
 */
#include "model/QNT3DEquationImpBlackBoxQNTEP.h"

#include "equations/QNTEPBlackBoxEquation.h"

namespace {

// The curve form always asks the callback for derivatives up to the second order.
constexpr unsigned int CurveHighestOrder = 2;

}  // namespace

// The new equation goes straight to the base, which owns it from then on and deletes it.
QNT3DEquationImpBlackBoxQNTEP::QNT3DEquationImpBlackBoxQNTEP(unsigned int n)
    : QNT3DEquationImpKindQNTEP(new QNTEPBlackBoxEquation(n)) {}

QNT3DEquationImpBlackBoxQNTEP::QNT3DEquationImpBlackBoxQNTEP(QNTEPBlackBoxEquation*& adopted)
    : QNT3DEquationImpKindQNTEP(adopted) {
  // The base already holds the pointer here. Clearing the caller's copy leaves one owner, so the
  // equation is not deleted twice.
  adopted = nullptr;
}

QNT3DEquationImpBlackBoxQNTEP::QNT3DEquationImpBlackBoxQNTEP(QNTEPBlackBoxEquation const* source)
    : QNT3DEquationImpKindQNTEP(source != nullptr ? source->Clone() : nullptr) {}

// When false comes back, low and high keep whatever the caller had in them.
bool QNT3DEquationImpBlackBoxQNTEP::getBounds(double& low, double& high, unsigned int variable) const {
  return query(false, [&](QNTEPBlackBoxEquation const& equation) {
    equation.GetBounds(low, high, variable);
    return true;
  });
}

bool QNT3DEquationImpBlackBoxQNTEP::setBounds(double low, double high, unsigned int variable) {
  // Capturing by reference is fine because change() runs the lambda before it returns and does not
  // store it.
  return change([&](QNTEPBlackBoxEquation& equation) { equation.SetBounds(low, high, variable); });
}

// Unlike the other forms, this one takes no index array and adds a fixed highest order of 2 as the
// last argument.
bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(CurveEvalProc curve, PrepareEvalProc prepare, void* data,
                                                unsigned int id, unsigned int ownDerivative, unsigned int component,
                                                unsigned int codeTerm, unsigned int n, unsigned int orderStride) {
  return change([&](QNTEPBlackBoxEquation& equation) {
    equation.SetEvalProc(curve, prepare, data, id, ownDerivative, component, codeTerm, n, orderStride,
                         CurveHighestOrder);
  });
}

// Here component, codeTerm, n and orderStride follow ownDerivative, while the forms with periods
// or a parameter callback pass n before codeTerm. These are all unsigned int, so swapped arguments
// compile without an error.
bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(unsigned int const* indices, GeneralEvalProc general, void* data,
                                                unsigned int id, unsigned int ownDerivative, unsigned int component,
                                                unsigned int codeTerm, unsigned int n, unsigned int orderStride) {
  return change([&](QNTEPBlackBoxEquation& equation) {
    equation.SetEvalProc(indices, general, data, id, ownDerivative, component, codeTerm, n, orderStride);
  });
}

bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(double const* periods, double const* bounds,
                                                unsigned int const* indices, GeneralEvalProc general, void* data,
                                                unsigned int id, unsigned int ownDerivative, unsigned int n,
                                                unsigned int codeTerm) {
  return change([&](QNTEPBlackBoxEquation& equation) {
    equation.SetEvalProc(periods, bounds, indices, general, data, id, ownDerivative, n, codeTerm);
  });
}

// The id stands before the callback here and after data in the general forms; keep that order when
// adding a call.
bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(unsigned int const* indices, unsigned int id,
                                                ParameterEvalProc parameter, void* data, unsigned int ownDerivative,
                                                unsigned int n, unsigned int codeTerm) {
  return change([&](QNTEPBlackBoxEquation& equation) {
    equation.SetEvalProc(indices, id, parameter, data, ownDerivative, n, codeTerm);
  });
}

bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(double const* periods, double const* bounds,
                                                unsigned int const* indices, unsigned int id,
                                                ParameterEvalProc parameter, void* data, unsigned int ownDerivative,
                                                unsigned int n, unsigned int codeTerm) {
  // False means that no callback was registered, since the lambda runs only on an existing
  // black-box equation.
  return change([&](QNTEPBlackBoxEquation& equation) {
    equation.SetEvalProc(periods, bounds, indices, id, parameter, data, ownDerivative, n, codeTerm);
  });
}
