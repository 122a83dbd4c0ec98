#ifndef QNT3DCONDIMENSION_H
#define QNT3DCONDIMENSION_H

class QNT3DIntVariable;

// The dimension of a dimensional constraint (a distance or an angle with a value): the value as
// given and, optionally, the geometry's variable that carries it as an unknown. The variable is
// not owned: the geometry owns its variables, and a copy of the constraint shares the pointer.
// Only parameter and variable 0 exist; the classes forward their parameter and variable slots here.
class QNT3DConDimension {
public:
  explicit QNT3DConDimension(double value) : value_(value), variable_(nullptr) {}

  // The value as stored, whatever a bound variable holds.
  double value() const { return value_; }
  QNT3DIntVariable* variable() const { return variable_; }
  bool hasVariable() const { return variable_ != nullptr; }
  // What the dimension is now: the bound variable's value, else the stored value.
  double target() const;
  // The bound variable's unknown in the equation system; -1 when none is bound.
  long equationIndex() const;
  // False when a variable is bound but has no unknown in the system: its place in an equation
  // would name no unknown, and the equation would silently lose its target.
  bool hasUnknown() const { return variable_ == nullptr || equationIndex() >= 0; }

  // The parameter and variable slots of the constraint base.
  double getParam(unsigned int i) const { return i == 0 ? target() : 0.0; }
  bool setParam(unsigned int i, double v);
  QNT3DIntVariable* getVariable(unsigned int i) const { return i == 0 ? variable_ : nullptr; }
  int getVariableIdx(unsigned int i) const;
  unsigned int getVarsCount() const { return variable_ != nullptr ? 1 : 0; }
  void setVariable(unsigned int i, QNT3DIntVariable* variable);

private:
  double value_;
  QNT3DIntVariable* variable_;
};

#endif
