#include "model/QNT3DEquationImpBlackBoxQNTEP.h"

#include "equations/QNTEPBlackBoxEquation.h"

namespace {

// The curve form always asks the callback for derivatives up to the second order.
constexpr unsigned int CurveHighestOrder = 2;

}  // namespace

QNT3DEquationImpBlackBoxQNTEP::QNT3DEquationImpBlackBoxQNTEP(unsigned int n)
    : QNT3DEquationImpQNTEP(new QNTEPBlackBoxEquation(n)) {}

QNT3DEquationImpBlackBoxQNTEP::QNT3DEquationImpBlackBoxQNTEP(QNTEPBlackBoxEquation*& adopted)
    : QNT3DEquationImpQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpBlackBoxQNTEP::QNT3DEquationImpBlackBoxQNTEP(QNTEPBlackBoxEquation const* source)
    : QNT3DEquationImpQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpBlackBoxQNTEP::getBounds(double& low, double& high, unsigned int variable) const {
  QNTEPBlackBoxEquation const* equation = kindEquation<QNTEPBlackBoxEquation>();
  if (equation == nullptr)
    return false;
  equation->GetBounds(low, high, variable);
  return true;
}

bool QNT3DEquationImpBlackBoxQNTEP::setBounds(double low, double high, unsigned int variable) {
  QNTEPBlackBoxEquation* equation = kindEquation<QNTEPBlackBoxEquation>();
  if (equation == nullptr)
    return false;
  equation->SetBounds(low, high, variable);
  return true;
}

bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(CurveEvalProc curve, PrepareEvalProc prepare, void* data,
                                                unsigned int id, unsigned int ownDerivative, unsigned int component,
                                                unsigned int codeTerm, unsigned int n, unsigned int orderStride) {
  QNTEPBlackBoxEquation* equation = kindEquation<QNTEPBlackBoxEquation>();
  if (equation == nullptr)
    return false;
  equation->SetEvalProc(curve, prepare, data, id, ownDerivative, component, codeTerm, n, orderStride,
                        CurveHighestOrder);
  return true;
}

bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(unsigned int const* indices, GeneralEvalProc general, void* data,
                                                unsigned int id, unsigned int ownDerivative, unsigned int component,
                                                unsigned int codeTerm, unsigned int n, unsigned int orderStride) {
  QNTEPBlackBoxEquation* equation = kindEquation<QNTEPBlackBoxEquation>();
  if (equation == nullptr)
    return false;
  equation->SetEvalProc(indices, general, data, id, ownDerivative, component, codeTerm, n, orderStride);
  return true;
}

bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(double const* periods, double const* bounds,
                                                unsigned int const* indices, GeneralEvalProc general, void* data,
                                                unsigned int id, unsigned int ownDerivative, unsigned int n,
                                                unsigned int codeTerm) {
  QNTEPBlackBoxEquation* equation = kindEquation<QNTEPBlackBoxEquation>();
  if (equation == nullptr)
    return false;
  equation->SetEvalProc(periods, bounds, indices, general, data, id, ownDerivative, n, codeTerm);
  return true;
}

bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(unsigned int const* indices, unsigned int id,
                                                ParameterEvalProc parameter, void* data, unsigned int ownDerivative,
                                                unsigned int n, unsigned int codeTerm) {
  QNTEPBlackBoxEquation* equation = kindEquation<QNTEPBlackBoxEquation>();
  if (equation == nullptr)
    return false;
  equation->SetEvalProc(indices, id, parameter, data, ownDerivative, n, codeTerm);
  return true;
}

bool QNT3DEquationImpBlackBoxQNTEP::setEvalProc(double const* periods, double const* bounds,
                                                unsigned int const* indices, unsigned int id,
                                                ParameterEvalProc parameter, void* data, unsigned int ownDerivative,
                                                unsigned int n, unsigned int codeTerm) {
  QNTEPBlackBoxEquation* equation = kindEquation<QNTEPBlackBoxEquation>();
  if (equation == nullptr)
    return false;
  equation->SetEvalProc(periods, bounds, indices, id, parameter, data, ownDerivative, n, codeTerm);
  return true;
}

QNT3DEquationImpBlackBoxQNTEP* QNT3DEquationImpBlackBoxQNTEP::cloneBlackBoxQNTEP() const {
  return new QNT3DEquationImpBlackBoxQNTEP(Adopt(), copyEquation());
}

QNT3DEquationImpBlackBoxQNTEP* QNT3DEquationImpBlackBoxQNTEP::cloneBlackBoxQNTEP(unsigned int n,
                                                                                 unsigned int const* map,
                                                                                 unsigned char const* fixed,
                                                                                 double const* values) const {
  bool ok = true;
  QNTEPEquation* copy = copyEquation(n, map, fixed, values, ok);
  return ok ? new QNT3DEquationImpBlackBoxQNTEP(Adopt(), copy) : nullptr;
}

QNT3DEquationImpBlackBoxQNTEP* QNT3DEquationImpBlackBoxQNTEP::getDerivativeBlackBoxQNTEP(unsigned int i) const {
  return new QNT3DEquationImpBlackBoxQNTEP(Adopt(), derivativeEquation(i));
}
