#ifndef QNT3DCONCYLINDERRADIUS_H
#define QNT3DCONCYLINDERRADIUS_H

#include "constraints/QNT3DConObjectRadius.h"

// The radius of one cylinder (the only argument) equals the stored value.
class QNT3DConCylinderRadius : public QNT3DConObjectRadius {
public:
  QNT3DConCylinderRadius(QNT3DContextOptions const& options, double value);
  QNT3DConCylinderRadius(QNT3DConCylinderRadius const& other);
  ~QNT3DConCylinderRadius() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;

  static char const* _stype;
  static int _nCylinderRadii;
};

#endif
