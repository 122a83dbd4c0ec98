#ifndef QNT3DOBJEXTCIRCLE_H
#define QNT3DOBJEXTCIRCLE_H

#include "model/QNT3DObjExtAxisRadius.h"

// A circle as the caller gave it: centre, normal, radius and radius state.
class QNT3DObjExtCircle : public QNT3DObjExtAxisRadius {
public:
  explicit QNT3DObjExtCircle(QNT3DContextOptions const& options);
  QNT3DObjExtCircle(QNT3DObjExtCircle const& other);
  ~QNT3DObjExtCircle() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  QNT3DGeomIntObject* getInternalObject() const override;
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nCircles;
};

#endif
