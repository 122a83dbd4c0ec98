#ifndef QNT3DCONRADIUS_H
#define QNT3DCONRADIUS_H

#include "constraints/QNT3DConExtDimensional.h"
#include "constraints/QNT3DConExtWithoutAxis.h"
#include "model/QNT3DGeomExtConstraint.h"

// The caller's radius of one circle, cylinder or sphere.
class QNT3DConRadius : public QNT3DConExtDimensional<QNT3DConExtWithoutAxis<QNT3DGeomExtConstraint>> {
public:
  QNT3DConRadius(QNT3DContextOptions const& options, double value);
  QNT3DConRadius(QNT3DConRadius const& other);
  ~QNT3DConRadius() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  unsigned int getNbOfArguments() const override;
  QNT3DGeomExtConstraint* cloneExt() const override;

  // The radius class of the argument's kind; CON_NONE without argument or for a kind without
  // radius.
  ConstraintType internalType(QNT3DTolerances const& tolerances) const;
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override;

  static char const* _stype;
  static int _nRadii;
};

#endif
