/*
 * Forwards the edits and queries of a quadratic equation to its implementation object. Without
 * one, the bool edits answer false, the coefficients read as zero and multiplyBy reports that
 * nothing changed. Renewal has stricter conditions, since a renewed equation is handed out in
 * place of a new one.
 */
#include "model/QNT3DEquationQuadraticQNTEP.h"

#include <typeinfo>

QNT3DEquationQuadraticQNTEP::QNT3DEquationQuadraticQNTEP(unsigned int n)
    : QNT3DEquationFacadeQNTEP(InPlace{}, n) {}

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
  // Zero is success here, the reverse of the bool edits, so the result must not be tested as a
  // flag.
  return imp != nullptr ? imp->multiplyBy(i) : 1;
}

double QNT3DEquationQuadraticQNTEP::getConstant() const {
  QNT3DEquationImpQuadraticQNTEP const* imp = getEquationImp();
  // A caller cannot tell this 0.0 from a constant that really is zero.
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

bool QNT3DEquationQuadraticQNTEP::renew(unsigned int n) {
  // The order matters: typeid looks at the dynamic class of the object, and impInPlace must hold
  // before getEquationImp is dereferenced, because that pointer is not tested for null here.
  return typeid(*this) == typeid(QNT3DEquationQuadraticQNTEP) && impInPlace() && getEquationImp()->renew(n);
}

QNT3DEquationQuadratic* QNT3DCreateEquationQuadratic(unsigned int n) { return new QNT3DEquationQuadraticQNTEP(n); }
