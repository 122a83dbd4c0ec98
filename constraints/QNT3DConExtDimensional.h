#ifndef QNT3DCONEXTDIMENSIONAL_H
#define QNT3DCONEXTDIMENSIONAL_H

#include "constraints/QNT3DConDimensional.h"

// A caller-level kind with a dimension: its variable is reachable through the modifiable slot too.
template <class Base>
class QNT3DConExtDimensional : public QNT3DConDimensional<Base> {
public:
  QNT3DConExtDimensional(QNT3DContextOptions const& options, double value) : QNT3DConDimensional<Base>(options, value) {}

  using QNT3DConDimensional<Base>::getVariable;
  QNT3DIntVariable* getVariable(unsigned int i) override { return this->dimension_.getVariable(i); }
};

#endif
