#ifndef QNT3DCONEXTDIMENSIONAL_H
#define QNT3DCONEXTDIMENSIONAL_H

#include "constraints/QNT3DConDimension.h"

class QNT3DContextOptions;

// The value and variable slots of a caller-level kind with a dimension (angle, distance,
// radius): parameter and variable 0 only. Base is the kind's constraint base.
template <class Base>
class QNT3DConExtDimensional : public Base {
public:
  QNT3DConExtDimensional(QNT3DContextOptions const& options, double value) : Base(options), dimension_(value) {}

  unsigned int getNbOfParameters() const override { return 1; }
  bool isDimensional() const override { return true; }
  // The bound variable's value, else the stored one.
  double getParam(unsigned int i) const override { return dimension_.getParam(i); }
  // Sets the bound variable too; false for any index but 0.
  bool setParam(unsigned int i, double v) override { return dimension_.setParam(i, v); }
  QNT3DIntVariable* getVariable(unsigned int i) override { return dimension_.getVariable(i); }
  QNT3DIntVariable const* getVariable(unsigned int i) const override { return dimension_.getVariable(i); }
  int getVariableIdx(unsigned int i) const override { return dimension_.getVariableIdx(i); }
  unsigned int getVarsCount() const override { return dimension_.getVarsCount(); }
  void setVariable(unsigned int i, QNT3DIntVariable* variable) override { dimension_.setVariable(i, variable); }

protected:
  QNT3DConDimension const& dimension() const { return dimension_; }

private:
  QNT3DConDimension dimension_;
};

#endif
