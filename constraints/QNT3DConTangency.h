#ifndef QNT3DCONTANGENCY_H
#define QNT3DCONTANGENCY_H

#include "constraints/QNT3DConExtWithoutAxis.h"
#include "model/QNT3DGeomExtConstraintWithHelpPoints.h"

// The caller's tangency of two objects, with its help points and the dot product that tells
// the plane-circle and circle-cylinder tangencies on which side they touch.
class QNT3DConTangency : public QNT3DConExtWithoutAxis<QNT3DGeomExtConstraintWithHelpPoints> {
public:
  explicit QNT3DConTangency(QNT3DContextOptions const& options);
  QNT3DConTangency(QNT3DConTangency const& other);
  ~QNT3DConTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  QNT3DGeomExtConstraint* cloneExt() const override;

  double getDotProduct() const { return dotProduct_; }
  void setDotProduct(double dotProduct) { dotProduct_ = dotProduct; }

  // The code by the pair of argument kinds; CON_NONE for a pair without tangency.
  ConstraintType internalType(QNT3DTolerances const& tolerances) const;
  // The internal class; with help points in use they are handed over and the orientations
  // worked out again from them.
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override;

  static char const* _stype;
  static int _nTangency;

private:
  double dotProduct_;
};

#endif
