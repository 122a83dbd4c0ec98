#ifndef QNT3DCONCOINCIDENCE_H
#define QNT3DCONCOINCIDENCE_H

#include "constraints/QNT3DConExtWithoutAxis.h"
#include "model/QNT3DGeomExtConstraintWithHelpPoints.h"

// The caller's coincidence of two objects, with its help points. A point, line or plane on a
// plane becomes the zero distance of the pair.
class QNT3DConCoincidence : public QNT3DConExtWithoutAxis<QNT3DGeomExtConstraintWithHelpPoints> {
public:
  explicit QNT3DConCoincidence(QNT3DContextOptions const& options);
  QNT3DConCoincidence(QNT3DConCoincidence const& other);
  ~QNT3DConCoincidence() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  QNT3DGeomExtConstraint* cloneExt() const override;

  // The code by the pair of argument kinds; CON_NONE for a pair without coincidence.
  ConstraintType internalType(QNT3DTolerances const& tolerances) const;
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override;

  static char const* _stype;
  static int _nCoincidences;
};

#endif
