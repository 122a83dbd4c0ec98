#ifndef QNT3DCONDISTANCE_H
#define QNT3DCONDISTANCE_H

#include "constraints/QNT3DConExtDimensional.h"
#include "constraints/QNT3DConExtWithoutAxis.h"
#include "model/QNT3DGeomExtConstraintWithHelpPoints.h"

// The caller's distance between two objects. It becomes the distance class of the pair of
// kinds, or the pair's coincidence for a fixed distance below the linear tolerance. It keeps
// no help points, although its base could.
class QNT3DConDistance : public QNT3DConExtDimensional<QNT3DConExtWithoutAxis<QNT3DGeomExtConstraintWithHelpPoints>> {
public:
  QNT3DConDistance(QNT3DContextOptions const& options, double value);
  QNT3DConDistance(QNT3DConDistance const& other);
  ~QNT3DConDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int getNbOfHelpPoints() const override;
  Math3Point getHelpPoint(unsigned int i) const override;
  bool useHelpPoint(unsigned int i) const override;
  bool setHelpPoint(unsigned int i, Math3Point const& point) override;
  bool setUseHelpPoint(unsigned int i, unsigned char flag) override;
  QNT3DGeomExtConstraint* cloneExt() const override;

  // The code by the pair of argument kinds; CON_NONE for a pair without distance.
  ConstraintType internalType(QNT3DTolerances const& tolerances) const;
  // The internal class with the stored value (which a coincidence ignores).
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override;

  static char const* _stype;
  static int _nDistances;
};

#endif
