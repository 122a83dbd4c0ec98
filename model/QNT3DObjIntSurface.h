#ifndef QNT3DOBJINTSURFACE_H
#define QNT3DOBJINTSURFACE_H

#include "model/QNT3DObjIntFreeForm.h"

// A free-form surface of the cartesian model: a black box of two parameters.
class QNT3DObjIntSurface : public QNT3DObjIntFreeForm {
public:
  explicit QNT3DObjIntSurface(QNT3DContextOptions const& options);
  QNT3DObjIntSurface(QNT3DObjIntSurface const& other);
  ~QNT3DObjIntSurface() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  QNT3DGeomIntObject* cloneInt() const override;

  static int _nSurfaces;
};

#endif
