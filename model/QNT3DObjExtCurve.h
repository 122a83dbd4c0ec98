#ifndef QNT3DOBJEXTCURVE_H
#define QNT3DOBJEXTCURVE_H

#include "model/QNT3DObjExtFreeForm.h"

// A free-form curve as the caller gave it: a black box of one parameter.
class QNT3DObjExtCurve : public QNT3DObjExtFreeForm {
public:
  explicit QNT3DObjExtCurve(QNT3DContextOptions const& options);
  QNT3DObjExtCurve(QNT3DObjExtCurve const& other);
  ~QNT3DObjExtCurve() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  // Null when the box cannot be copied for it.
  QNT3DGeomIntObject* getInternalObject() const override;
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nCurves;
};

#endif
