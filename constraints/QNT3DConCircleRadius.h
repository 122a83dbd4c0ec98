#ifndef QNT3DCONCIRCLERADIUS_H
#define QNT3DCONCIRCLERADIUS_H

#include "constraints/QNT3DConObjectRadius.h"

// The radius of one circle (the only argument) equals the stored value.
class QNT3DConCircleRadius : public QNT3DConObjectRadius {
public:
  QNT3DConCircleRadius(QNT3DContextOptions const& options, double value);
  QNT3DConCircleRadius(QNT3DConCircleRadius const& other);
  ~QNT3DConCircleRadius() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;

  static char const* _stype;
  static int _nCircleRadii;
};

#endif
