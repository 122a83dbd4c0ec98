#ifndef QNT3DCONEQUATIONVARIABLES_H
#define QNT3DCONEQUATIONVARIABLES_H

#include <vector>

class QNT3DIntVariable;

// The variables of a user equation: variable i of the equation is reference i here. The list
// owns its references, never the variables, which belong to the geometry.
class QNT3DConEquationVariables {
public:
  QNT3DConEquationVariables() = default;
  // Copies n references; a null array gives no list at all.
  QNT3DConEquationVariables(unsigned int n, QNT3DIntVariable* const* variables);

  unsigned int count() const { return static_cast<unsigned int>(references_.size()); }
  bool isEmpty() const { return references_.empty(); }
  // Null for i at or beyond the count.
  QNT3DIntVariable* get(unsigned int i) const { return i < count() ? references_[i] : nullptr; }
  // The i-th variable's index; -1 beyond the count or for an empty reference.
  int index(unsigned int i) const;
  // Nothing for i at or beyond the count.
  void set(unsigned int i, QNT3DIntVariable* variable);
  // n empty references in place of the old ones.
  void reset(unsigned int n) { references_.assign(n, nullptr); }
  QNT3DIntVariable* const* data() const { return references_.data(); }

private:
  std::vector<QNT3DIntVariable*> references_;
};

#endif
