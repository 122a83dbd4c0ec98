#ifndef QNT3DOBJEXTCYLINDER_H
#define QNT3DOBJEXTCYLINDER_H

#include "model/QNT3DObjExtAxisRadius.h"

// A cylinder as the caller gave it: a point of the axis, the axis direction, radius and radius
// state.
class QNT3DObjExtCylinder : public QNT3DObjExtAxisRadius {
public:
  explicit QNT3DObjExtCylinder(QNT3DContextOptions const& options);
  QNT3DObjExtCylinder(QNT3DObjExtCylinder const& other);
  ~QNT3DObjExtCylinder() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  QNT3DGeomIntObject* getInternalObject() const override;
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nCylinders;
};

#endif
