#include "model/QNT3DEquationQuadraticQNTEP.h"

QNT3DEquationQuadraticQNTEP::QNT3DEquationQuadraticQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(new QNT3DEquationImpQuadraticQNTEP(n)) {}

QNT3DEquationQuadraticQNTEP::QNT3DEquationQuadraticQNTEP(QNT3DEquationImpQuadraticQNTEP*& adopted)
    : QNT3DEquationFacadeQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationQuadraticQNTEP::QNT3DEquationQuadraticQNTEP(QNT3DEquationImpQuadraticQNTEP const* source)
    : QNT3DEquationFacadeQNTEP(source != nullptr ? source->cloneQuadraticQNTEP() : nullptr) {}

QNT3DEquationQuadraticQNTEP::QNT3DEquationQuadraticQNTEP(QNT3DEquationQuadraticQNTEP const& other)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr ? other.getEquationImp()->cloneQuadraticQNTEP()
                                                                 : nullptr) {}

QNT3DEquationQuadraticQNTEP::QNT3DEquationQuadraticQNTEP(QNT3DEquationQuadraticQNTEP const& other, unsigned int n,
                                                         unsigned int const* map, unsigned char const* fixed,
                                                         double const* values)
    : QNT3DEquationFacadeQNTEP(other.getEquationImp() != nullptr
                                   ? other.getEquationImp()->cloneQuadraticQNTEP(n, map, fixed, values)
                                   : nullptr) {}

QNT3DEquationQuadratic* QNT3DEquationQuadraticQNTEP::cloneQuadratic() const {
  return new QNT3DEquationQuadraticQNTEP(*this);
}

QNT3DEquationQuadratic* QNT3DEquationQuadraticQNTEP::cloneQuadratic(unsigned int n, unsigned int const* map,
                                                                    unsigned char const* fixed,
                                                                    double const* values) const {
  QNT3DEquationImpQuadraticQNTEP const* imp = getEquationImp();
  if (imp == nullptr)
    return new QNT3DEquationQuadraticQNTEP(*this);
  QNT3DEquationImpQuadraticQNTEP* copy = imp->cloneQuadraticQNTEP(n, map, fixed, values);
  return copy != nullptr ? new QNT3DEquationQuadraticQNTEP(copy) : nullptr;
}

QNT3DEquationQuadratic* QNT3DEquationQuadraticQNTEP::getDerivativeQuadratic(unsigned int i) const {
  QNT3DEquationImpQuadraticQNTEP const* imp = getEquationImp();
  QNT3DEquationImpQuadraticQNTEP* derivative = imp != nullptr ? imp->getDerivativeQuadraticQNTEP(i) : nullptr;
  return new QNT3DEquationQuadraticQNTEP(derivative);
}

bool QNT3DEquationQuadraticQNTEP::addQuadratic(double c, unsigned int i, unsigned int j) {
  QNT3DEquationImpQuadraticQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addQuadratic(c, i, j);
}

bool QNT3DEquationQuadraticQNTEP::addLinear(double c, unsigned int i) {
  QNT3DEquationImpQuadraticQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addLinear(c, i);
}

bool QNT3DEquationQuadraticQNTEP::addConstant(double c) {
  QNT3DEquationImpQuadraticQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->addConstant(c);
}

bool QNT3DEquationQuadraticQNTEP::multiplyByScalar(double s) {
  QNT3DEquationImpQuadraticQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->multiplyByScalar(s);
}

int QNT3DEquationQuadraticQNTEP::multiplyBy(unsigned int i) {
  QNT3DEquationImpQuadraticQNTEP* imp = getEquationImp();
  return imp != nullptr ? imp->multiplyBy(i) : 1;
}

double QNT3DEquationQuadraticQNTEP::getConstant() const {
  QNT3DEquationImpQuadraticQNTEP const* imp = getEquationImp();
  return imp != nullptr ? imp->getConstant() : 0.0;
}

double QNT3DEquationQuadraticQNTEP::getLinear(unsigned int i) const {
  QNT3DEquationImpQuadraticQNTEP const* imp = getEquationImp();
  return imp != nullptr ? imp->getLinear(i) : 0.0;
}

double QNT3DEquationQuadraticQNTEP::getQuadratic(unsigned int i, unsigned int j) const {
  QNT3DEquationImpQuadraticQNTEP const* imp = getEquationImp();
  return imp != nullptr ? imp->getQuadratic(i, j) : 0.0;
}

bool QNT3DEquationQuadraticQNTEP::compress() {
  QNT3DEquationImpQuadraticQNTEP* imp = getEquationImp();
  return imp != nullptr && imp->compress();
}

QNT3DEquationQuadratic* QNT3DCreateEquationQuadratic(unsigned int n) { return new QNT3DEquationQuadraticQNTEP(n); }
