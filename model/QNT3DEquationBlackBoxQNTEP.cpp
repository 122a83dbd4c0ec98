#include "model/QNT3DEquationBlackBoxQNTEP.h"

QNT3DEquationBlackBoxQNTEP::QNT3DEquationBlackBoxQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(new QNT3DEquationImpBlackBoxQNTEP(n)) {}

QNT3DEquationBlackBoxQNTEP::QNT3DEquationBlackBoxQNTEP(QNT3DEquationImpBlackBoxQNTEP*& adopted)
    : QNT3DEquationFacadeQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationBlackBoxQNTEP::QNT3DEquationBlackBoxQNTEP(QNT3DEquationImpBlackBoxQNTEP const* source)
    : QNT3DEquationFacadeQNTEP(source != nullptr ? source->cloneBlackBoxQNTEP() : nullptr) {}

QNT3DEquationBlackBoxQNTEP::QNT3DEquationBlackBoxQNTEP(QNT3DEquationBlackBoxQNTEP const& other)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr ? other.getEquationImp()->cloneBlackBoxQNTEP()
                                                                 : nullptr) {}

QNT3DEquationBlackBoxQNTEP::QNT3DEquationBlackBoxQNTEP(QNT3DEquationBlackBoxQNTEP const& other, unsigned int n,
                                                       unsigned int const* map, unsigned char const* fixed,
                                                       double const* values)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr
                                   ? other.getEquationImp()->cloneBlackBoxQNTEP(n, map, fixed, values)
                                   : nullptr) {}

QNT3DEquationBlackBox* QNT3DEquationBlackBoxQNTEP::cloneBlackBox() const {
  return new QNT3DEquationBlackBoxQNTEP(*this);
}

QNT3DEquationBlackBox* QNT3DEquationBlackBoxQNTEP::cloneBlackBox(unsigned int n, unsigned int const* map,
                                                                 unsigned char const* fixed,
                                                                 double const* values) const {
  QNT3DEquationImpBlackBoxQNTEP const* imp = getEquationImp();
  if (imp == nullptr)
    return new QNT3DEquationBlackBoxQNTEP(*this);
  QNT3DEquationImpBlackBoxQNTEP* copy = imp->cloneBlackBoxQNTEP(n, map, fixed, values);
  return copy != nullptr ? new QNT3DEquationBlackBoxQNTEP(copy) : nullptr;
}

QNT3DEquationBlackBox* QNT3DEquationBlackBoxQNTEP::getDerivativeBlackBox(unsigned int i) const {
  QNT3DEquationImpBlackBoxQNTEP const* imp = getEquationImp();
  QNT3DEquationImpBlackBoxQNTEP* derivative = imp != nullptr ? imp->getDerivativeBlackBoxQNTEP(i) : nullptr;
  return new QNT3DEquationBlackBoxQNTEP(derivative);
}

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

QNT3DEquationBlackBox* QNT3DCreateEquationBlackBox(unsigned int n) { return new QNT3DEquationBlackBoxQNTEP(n); }
