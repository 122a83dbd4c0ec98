#ifndef QNT3DCONCONCENTRICITY_H
#define QNT3DCONCONCENTRICITY_H

#include "constraints/QNT3DConExtWithoutAxis.h"
#include "model/QNT3DGeomExtConstraint.h"

// The caller's concentricity of two objects: the centre or axis of one on that of the other.
class QNT3DConConcentricity : public QNT3DConExtWithoutAxis<QNT3DGeomExtConstraint> {
public:
  explicit QNT3DConConcentricity(QNT3DContextOptions const& options);
  QNT3DConConcentricity(QNT3DConConcentricity const& other);
  ~QNT3DConConcentricity() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  QNT3DGeomExtConstraint* cloneExt() const override;

  // The code by the pair of argument kinds; CON_NONE for a pair without concentricity.
  ConstraintType internalType(QNT3DTolerances const& tolerances) const;
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override;

  static char const* _stype;
  static int _nConcentrics;
};

#endif
