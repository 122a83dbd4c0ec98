#ifndef QNT3DEQUATIONVARIABLE_H
#define QNT3DEQUATIONVARIABLE_H

// Where an item's equation variables start in the current equation system; -1 when the item
// has none assigned. Valid for the system of the last build only.
class QNT3DEquationVariable {
public:
  explicit QNT3DEquationVariable(long index = -1) : index_(index) {}
  QNT3DEquationVariable(QNT3DEquationVariable const& other) = default;
  QNT3DEquationVariable& operator=(QNT3DEquationVariable const& other) = default;
  virtual ~QNT3DEquationVariable();

  long getEqVarIdx() const { return index_; }

private:
  long index_;
};

#endif
