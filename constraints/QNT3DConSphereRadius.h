#ifndef QNT3DCONSPHERERADIUS_H
#define QNT3DCONSPHERERADIUS_H

#include "constraints/QNT3DConObjectRadius.h"

// The radius of one sphere (the only argument) equals the stored value.
class QNT3DConSphereRadius : public QNT3DConObjectRadius {
public:
  QNT3DConSphereRadius(QNT3DContextOptions const& options, double value);
  QNT3DConSphereRadius(QNT3DConSphereRadius const& other);
  ~QNT3DConSphereRadius() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;

  static char const* _stype;
  static int _nSphereRadii;
};

#endif
