#include "model/QNT3DEquationImpQuadraticQNTEP.h"

#include "equations/QNTEPQuadraticEquation.h"

QNT3DEquationImpQuadraticQNTEP::QNT3DEquationImpQuadraticQNTEP(unsigned int n)
    : QNT3DEquationImpQNTEP(new QNTEPQuadraticEquation(n)) {}

QNT3DEquationImpQuadraticQNTEP::QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation*& adopted)
    : QNT3DEquationImpQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpQuadraticQNTEP::QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation const* source)
    : QNT3DEquationImpQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpQuadraticQNTEP::addQuadratic(double c, unsigned int i, unsigned int j) {
  QNTEPQuadraticEquation* equation = kindEquation<QNTEPQuadraticEquation>();
  if (equation == nullptr)
    return false;
  equation->AddQuadratic(c, i, j);
  return true;
}

bool QNT3DEquationImpQuadraticQNTEP::addLinear(double c, unsigned int i) {
  QNTEPQuadraticEquation* equation = kindEquation<QNTEPQuadraticEquation>();
  if (equation == nullptr)
    return false;
  equation->AddLinear(c, i);
  return true;
}

bool QNT3DEquationImpQuadraticQNTEP::addConstant(double c) {
  QNTEPQuadraticEquation* equation = kindEquation<QNTEPQuadraticEquation>();
  if (equation == nullptr)
    return false;
  equation->AddConstant(c);
  return true;
}

bool QNT3DEquationImpQuadraticQNTEP::multiplyByScalar(double s) {
  QNTEPQuadraticEquation* equation = kindEquation<QNTEPQuadraticEquation>();
  if (equation == nullptr)
    return false;
  equation->MultiplyByScalar(s);
  return true;
}

int QNT3DEquationImpQuadraticQNTEP::multiplyBy(unsigned int i) {
  QNTEPQuadraticEquation* equation = kindEquation<QNTEPQuadraticEquation>();
  // 1 is the processor's own "nothing changed": a missing equation was not multiplied.
  return equation != nullptr ? equation->MultiplyBy(i) : 1;
}

double QNT3DEquationImpQuadraticQNTEP::getConstant() const {
  QNTEPQuadraticEquation const* equation = kindEquation<QNTEPQuadraticEquation>();
  return equation != nullptr ? equation->GetConstant() : 0.0;
}

double QNT3DEquationImpQuadraticQNTEP::getLinear(unsigned int i) const {
  QNTEPQuadraticEquation const* equation = kindEquation<QNTEPQuadraticEquation>();
  return equation != nullptr ? equation->GetLinear(i) : 0.0;
}

double QNT3DEquationImpQuadraticQNTEP::getQuadratic(unsigned int i, unsigned int j) const {
  QNTEPQuadraticEquation const* equation = kindEquation<QNTEPQuadraticEquation>();
  return equation != nullptr ? equation->GetQuadratic(i, j) : 0.0;
}

bool QNT3DEquationImpQuadraticQNTEP::compress() {
  QNTEPQuadraticEquation* equation = kindEquation<QNTEPQuadraticEquation>();
  if (equation == nullptr)
    return false;
  equation->Compress();
  return true;
}

QNT3DEquationImpQuadraticQNTEP* QNT3DEquationImpQuadraticQNTEP::cloneQuadraticQNTEP() const {
  return new QNT3DEquationImpQuadraticQNTEP(Adopt(), copyEquation());
}

QNT3DEquationImpQuadraticQNTEP* QNT3DEquationImpQuadraticQNTEP::cloneQuadraticQNTEP(unsigned int n,
                                                                                    unsigned int const* map,
                                                                                    unsigned char const* fixed,
                                                                                    double const* values) const {
  bool ok = true;
  QNTEPEquation* copy = copyEquation(n, map, fixed, values, ok);
  return ok ? new QNT3DEquationImpQuadraticQNTEP(Adopt(), copy) : nullptr;
}

QNT3DEquationImpQuadraticQNTEP* QNT3DEquationImpQuadraticQNTEP::getDerivativeQuadraticQNTEP(unsigned int i) const {
  return new QNT3DEquationImpQuadraticQNTEP(Adopt(), derivativeEquation(i));
}
