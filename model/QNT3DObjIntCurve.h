#ifndef QNT3DOBJINTCURVE_H
#define QNT3DOBJINTCURVE_H

#include "model/QNT3DObjIntFreeForm.h"

// A free-form curve of the cartesian model: a black box of one parameter.
class QNT3DObjIntCurve : public QNT3DObjIntFreeForm {
public:
  explicit QNT3DObjIntCurve(QNT3DContextOptions const& options);
  QNT3DObjIntCurve(QNT3DObjIntCurve const& other);
  ~QNT3DObjIntCurve() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  QNT3DGeomIntObject* cloneInt() const override;

  static int _nCurves;
};

#endif
