#ifndef QNT3DCONDIMENSIONAL_H
#define QNT3DCONDIMENSIONAL_H

#include "constraints/QNT3DConDimension.h"

class QNT3DContextOptions;

// The value and variable slots of a constraint with a dimension (angle, distance, radius),
// internal or caller-level: parameter and variable 0 only. Base is the constraint base.
template <class Base>
class QNT3DConDimensional : public Base {
public:
  QNT3DConDimensional(QNT3DContextOptions const& options, double value) : Base(options), dimension_(value) {}
  QNT3DConDimensional(QNT3DConDimensional const& other) = default;

  unsigned int getNbOfParameters() const override { return 1; }
  bool isDimensional() const override { return true; }
  // The bound variable's value, else the stored one.
  double getParam(unsigned int i) const override { return dimension_.getParam(i); }
  // Sets the bound variable too; false for any index but 0.
  bool setParam(unsigned int i, double v) override { return dimension_.setParam(i, v); }
  // Only the constant slot reads the dimension's variable; the modifiable one stays the base's.
  using Base::getVariable;
  QNT3DIntVariable const* getVariable(unsigned int i) const override { return dimension_.getVariable(i); }
  int getVariableIdx(unsigned int i) const override { return dimension_.getVariableIdx(i); }
  unsigned int getVarsCount() const override { return dimension_.getVarsCount(); }
  void setVariable(unsigned int i, QNT3DIntVariable* variable) override { dimension_.setVariable(i, variable); }

protected:
  QNT3DConDimension const& dimension() const { return dimension_; }

  QNT3DConDimension dimension_;
};

#endif
