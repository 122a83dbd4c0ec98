#ifndef QNT3DCONANGLE_H
#define QNT3DCONANGLE_H

#include "constraints/QNT3DConExtDimensional.h"
#include "model/QNT3DGeomExtConstraint.h"

// The caller's angle between the directions of two objects, in radians: in space, or, with an
// axis object, the planar angle from the first argument's direction to the second's about the
// axis's direction. It becomes an angle, a parallelism or a perpendicularity.
class QNT3DConAngle : public QNT3DConExtDimensional<QNT3DGeomExtConstraint> {
public:
  QNT3DConAngle(QNT3DContextOptions const& options, double value);
  QNT3DConAngle(QNT3DConAngle const& other);
  ~QNT3DConAngle() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  int idxAngle() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomExtConstraint::setAxis;
  void setAxis(QNT3DGeomExtObject* object) override;
  QNT3DGeomExtConstraint* cloneExt() const override;

  // The internal class: none unless both arguments have a direction (lines, planes, circles,
  // cylinders); an angle for a free variable or an axis; otherwise a parallelism or a
  // perpendicularity when the value (a fixed variable's, else the stored one) is one.
  ConstraintType internalType(QNT3DTolerances const& tolerances) const;
  // The internal class with the stored value and the axis; null where there is none. A planar
  // angle whose arguments are swapped keeps the caller's value: the internal angle reads it in
  // the swapped sense.
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override;

  static char const* _stype;
  static int _nAngles;

private:
  QNT3DGeomExtObject* axis_;
};

#endif
