#ifndef QNT3DCONEXTWITHOUTAXIS_H
#define QNT3DCONEXTWITHOUTAXIS_H

#include "model/QNT3DGeomExtConstraint.h"

// The axis slots of a caller-level kind that has no axis: none is reported and one given is
// ignored. Base is QNT3DGeomExtConstraint or its help-point form.
template <class Base>
class QNT3DConExtWithoutAxis : public Base {
public:
  using Base::Base;

  int idxAxis() const override { return -1; }
  QNT3DGeomObject* axis() const override { return nullptr; }
  using Base::setAxis;
  void setAxis(QNT3DGeomExtObject*) override {}
};

#endif
