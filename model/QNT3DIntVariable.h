#ifndef QNT3DINTVARIABLE_H
#define QNT3DINTVARIABLE_H

#include "model/QNT3DCommonObject.h"
#include "model/QNT3DEquationVariable.h"

class QNT3DEquations;

// A scalar variable of the model (of user equations, or an auxiliary of a constraint class):
// one equation variable started at its value. Its bounds are set at construction only.
class QNT3DIntVariable : public QNT3DCommonObject {
public:
  QNT3DIntVariable(QNT3DContextOptions const& options, double value, unsigned char fixed, long equationVariable);
  QNT3DIntVariable(QNT3DIntVariable const& other);
  QNT3DIntVariable& operator=(QNT3DIntVariable const&) = delete;
  ~QNT3DIntVariable() override;

  char const* stype() const override;
  int nObjects() const override;

  double value() const { return value_; }
  void setValue(double value) { value_ = value; }
  bool isFixed() const { return fixed_ != 0; }
  void setFixed(unsigned char fixed) { fixed_ = fixed; }
  int idxGlobal() const { return globalIndex_; }
  void setIdxGlobal(int index) { globalIndex_ = index; }
  long getEquationFirstVarIdx() const { return variable_.getEqVarIdx(); }
  void setEquationFirstVarIdx(QNT3DEquationVariable const& variable) { variable_ = variable; }
  // Lower bound then upper bound; nothing for a null pointer.
  void getBounds(double* bounds) const;

  unsigned int CMGetVarNum() const { return 1; }
  bool fillStartPoints(QNT3DEquations& system);
  // Takes the next equation variable of the system and starts it at the value; no equation:
  // fixing a variable is the model's business.
  bool CMGenEquations(QNT3DEquations& system);
  // For the reduced model, which has allocated the variables already: becomes variable j when
  // the system has it; false and nothing changed otherwise.
  bool DOFRRGenEquations(QNT3DEquations& system, unsigned int j);

  // Same index, value (exact), fixed flag and bounds.
  bool operator==(QNT3DIntVariable const& other) const;

  static int _nVariables;

private:
  int globalIndex_;
  double value_;
  unsigned char fixed_;
  QNT3DEquationVariable variable_;
  double lowerBound_;
  double upperBound_;
};

#endif
