#ifndef QNT3DOBJEXTSURFACE_H
#define QNT3DOBJEXTSURFACE_H

#include "model/QNT3DObjExtFreeForm.h"

// A free-form surface as the caller gave it: a black box of two parameters.
class QNT3DObjExtSurface : public QNT3DObjExtFreeForm {
public:
  explicit QNT3DObjExtSurface(QNT3DContextOptions const& options);
  QNT3DObjExtSurface(QNT3DObjExtSurface const& other);
  ~QNT3DObjExtSurface() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  // Null when the box cannot be copied for it.
  QNT3DGeomIntObject* getInternalObject() const override;
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nSurfaces;
};

#endif
