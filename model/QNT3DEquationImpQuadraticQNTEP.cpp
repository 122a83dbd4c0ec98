/*
 * Holds a quadratic equation, built in the object's own room_ when made from a variable count and
 * on the heap when adopted or cloned. Coefficient changes and queries go through the kind lookup,
 * so they give false or 0.0 once the equation is of another kind. The destructor here must release
 * the equation before room_ goes; the base destructor then finds nothing left to release.
 */
#include "model/QNT3DEquationImpQuadraticQNTEP.h"

#include <new>

#include "equations/QNTEPQuadraticEquation.h"

// The cast picks the base-type constructor, as a bare nullptr would fit the one for the kind's
// class equally well.
QNT3DEquationImpQuadraticQNTEP::QNT3DEquationImpQuadraticQNTEP(unsigned int n)
    : QNT3DEquationImpKindQNTEP(static_cast<QNTEPEquation*>(nullptr)) {
  // Done in the body because the base is constructed before room_. This also replaces the null
  // equation the base started with.
  ownKindInPlace(new (room_) QNTEPQuadraticEquation(n));
}

// The equation may live in room_, which goes with this object.
QNT3DEquationImpQuadraticQNTEP::~QNT3DEquationImpQuadraticQNTEP() { releaseEquation(); }

QNT3DEquationImpQuadraticQNTEP::QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation*& adopted)
    : QNT3DEquationImpKindQNTEP(adopted) {
  adopted = nullptr;
}

QNT3DEquationImpQuadraticQNTEP::QNT3DEquationImpQuadraticQNTEP(QNTEPQuadraticEquation const* source)
    : QNT3DEquationImpKindQNTEP(source != nullptr ? source->Clone() : nullptr) {}

bool QNT3DEquationImpQuadraticQNTEP::addQuadratic(double c, unsigned int i, unsigned int j) {
  return change([&](QNTEPQuadraticEquation& equation) { equation.AddQuadratic(c, i, j); });
}

bool QNT3DEquationImpQuadraticQNTEP::addLinear(double c, unsigned int i) {
  return change([&](QNTEPQuadraticEquation& equation) { equation.AddLinear(c, i); });
}

bool QNT3DEquationImpQuadraticQNTEP::addConstant(double c) {
  return change([&](QNTEPQuadraticEquation& equation) { equation.AddConstant(c); });
}

bool QNT3DEquationImpQuadraticQNTEP::multiplyByScalar(double s) {
  return change([&](QNTEPQuadraticEquation& equation) { equation.MultiplyByScalar(s); });
}

int QNT3DEquationImpQuadraticQNTEP::multiplyBy(unsigned int i) {
  // Uses kind() directly because change() would drop the processor's int result.
  QNTEPQuadraticEquation* equation = kind();
  // 1 is the processor's own "nothing changed": a missing equation was not multiplied.
  return equation != nullptr ? equation->MultiplyBy(i) : 1;
}

double QNT3DEquationImpQuadraticQNTEP::getConstant() const {
  return query(0.0, [&](QNTEPQuadraticEquation const& equation) { return equation.GetConstant(); });
}

double QNT3DEquationImpQuadraticQNTEP::getLinear(unsigned int i) const {
  return query(0.0, [&](QNTEPQuadraticEquation const& equation) { return equation.GetLinear(i); });
}

double QNT3DEquationImpQuadraticQNTEP::getQuadratic(unsigned int i, unsigned int j) const {
  return query(0.0, [&](QNTEPQuadraticEquation const& equation) { return equation.GetQuadratic(i, j); });
}

// An adopted or cloned equation was never in room_, so renew refuses it, as it does after a
// substitution brought in a replacement.
bool QNT3DEquationImpQuadraticQNTEP::renew(unsigned int n) {
  if (!ownsInPlace())
    return false;
  // The cast needs no run-time check: an equation still in place is the quadratic one the
  // constructor built.
  QNTEPQuadraticEquation* equation = static_cast<QNTEPQuadraticEquation*>(getEquationQNTEP());
  equation->Empty(n);
  // Sets the kind again, since a substitution that kept the same equation will have cleared the
  // known flag.
  ownKindInPlace(equation);
  return true;
}

bool QNT3DEquationImpQuadraticQNTEP::compress() {
  return change([&](QNTEPQuadraticEquation& equation) { equation.Compress(); });
}
